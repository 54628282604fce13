// The bulk fill of a grid straight from a read, against the record set that
// screens walk field by field, on the column types of the schema.

#include "core/servicos/BancoDados.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "support/BancoTeste.h"

#include <QFont>

using plat::Grade;
using teste::BancoTeste;

namespace {

int numeroDoErro(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::Erro& e) {
        return e.numero;
    }
    return 0;
}

std::vector<plat::ColunaCarga> campos(int n, bool apara = false) {
    std::vector<plat::ColunaCarga> c(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        c[size_t(i)].campo = i;
        c[size_t(i)].aparaTexto = apara;
        c[size_t(i)].aparaMedida = apara;
    }
    return c;
}

QString semBrancosFinais(QString t) {
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

class CargaGrade : public BancoTeste {
protected:
    plat::Database& db() { return core::gBancoDados(); }

    // 600 rows: padded keys, names with accents, trailing blanks, empty texts
    // and nulls, a long memo, decimals and date-times; row 400's name is longer
    // than its column says, as SQLite lets it be.
    void criaTipos() {
        executa("CREATE TABLE TIPOS (ID INTEGER PRIMARY KEY, CHAVE CHAR(8) COLLATE RTRIM, NOME VARCHAR(10) COLLATE RTRIM, "
                "OBS TEXT, VALOR DECIMAL(15,4), QUANDO DATETIME)");
        db().beginTrans();
        for (int i = 0; i < 600; ++i) {
            QString nome = i % 7 == 0    ? QStringLiteral("NULL")
                           : i % 11 == 0 ? QStringLiteral("''")
                           : i == 400    ? QStringLiteral("'%1'").arg(QString(90, QChar(u'ç')))
                                         : QStringLiteral("'Ação %1  '").arg(i % 100);
            const QString obs = i == 5 ? QStringLiteral("'%1 '").arg(QString(5000, QLatin1Char('m')))
                                       : (i % 3 ? QStringLiteral("'obs %1'").arg(i) : QStringLiteral("NULL"));
            db().execute(QStringLiteral("INSERT INTO TIPOS VALUES (%1, '%2', %3, %4, %5, %6)")
                             .arg(i)
                             .arg(teste::pad(QStringLiteral("K%1").arg(i), 8))
                             .arg(nome, obs)
                             .arg(i % 5 ? QString::number(i * 1.25 - 300, 'f', 4) : QStringLiteral("NULL"))
                             .arg(i % 4 ? QStringLiteral("'2024-03-%1 10:20:30'").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("NULL")));
        }
        db().commitTrans();
    }
};

// Bound block reads (with the read restarted value by value at the over-long
// name) and value-by-value reads (a memo column) give the grid the same
// cells as the record set: nulls empty, trailing blanks kept, or cut when
// asked.
TEST_F(CargaGrade, BulkFillGivesTheRecordSetsCellsOnEveryColumnType) {
    criaTipos();
    const char* consultas[] = {
        "SELECT ID, CHAVE, NOME, VALOR, QUANDO FROM TIPOS ORDER BY ID",
        "SELECT ID, CHAVE, NOME, OBS, VALOR, QUANDO FROM TIPOS ORDER BY ID",
        "SELECT CHAVE || '-' || NOME, ID * 2, VALOR / 2 FROM TIPOS ORDER BY ID",
    };
    for (const char* sql : consultas) {
        SCOPED_TRACE(sql);
        plat::Recordset rs = db().openRecordset(QString::fromLatin1(sql));
        const int nc = rs.fieldCount();
        ASSERT_EQ(rs.recordCount(), 600);
        for (const bool apara : {false, true}) {
            Grade g;
            g.setRows(1);
            g.setCols(nc);
            plat::Leitura leitura = db().abreLeitura(QString::fromLatin1(sql));
            EXPECT_EQ(g.acrescentaLinhas(leitura, campos(nc, apara), g.font()), 600);
            ASSERT_EQ(g.Rows(), 601);
            rs.moveFirst();
            for (int l = 1; !rs.eof(); rs.moveNext(), ++l)
                for (int c = 0; c < nc; ++c) {
                    const QString esperado = rs.field(c).toString();
                    ASSERT_EQ(g.TextMatrix(l, c), apara ? semBrancosFinais(esperado) : esperado) << l << "," << c;
                }
        }
    }
    // What the record set itself holds.
    plat::Recordset rs = db().openRecordset("SELECT CHAVE, NOME, OBS, VALOR FROM TIPOS ORDER BY ID");
    const auto linha = [&](int l) {
        rs.setRow(l);
        return QStringList{rs.text("CHAVE"), rs["NOME"].isNull() ? QStringLiteral("<nulo>") : rs.text("nome"),
                           rs["OBS"].isNull() ? QStringLiteral("<nulo>") : rs.text("OBS").left(6), rs.text("VALOR")}
            .join(QLatin1Char('|'));
    };
    EXPECT_EQ(linha(0), QStringLiteral("K0      |<nulo>|<nulo>|"));
    EXPECT_EQ(linha(1), QStringLiteral("K1      |Ação 1  |obs 1|-298.75"));
    EXPECT_EQ(linha(5), QStringLiteral("K5      |Ação 5  |mmmmmm|"));
    EXPECT_EQ(linha(22), QStringLiteral("K22     ||obs 22|-272.5"));
    EXPECT_EQ(linha(400), QStringLiteral("K400    |%1|obs 40|").arg(QString(90, QChar(u'ç'))));
    rs.setRow(5);
    EXPECT_EQ(rs.text("OBS"), QString(5000, QLatin1Char('m')) + QLatin1Char(' '));
}

// Each column gets the cell routine's alignment and widens to its widest
// " text " (measured as asked), never narrowing; formatted columns show and
// measure the formatted text.
TEST_F(CargaGrade, BulkFillAlignsMeasuresAndFormatsLikeTheCellRoutine) {
    criaTipos();
    Grade g;
    g.setRows(1);
    g.setCols(4);
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, 0);
    g.setColWidth(3, 99999);
    std::vector<plat::ColunaCarga> colunas(4);
    colunas[0] = {1, plat::AlinhaEsquerdaCentro, true, false, false, {}};
    colunas[1] = {1, plat::AlinhaEsquerdaCentro, true, true, false, {}};
    colunas[2] = {4, plat::AlinhaDireitaCentro, true, false, false,
                  [](std::string_view v) { return QStringLiteral("<%1>").arg(QString::fromUtf8(v.data(), qsizetype(v.size()))); }};
    colunas[3] = {-1, plat::AlinhaCentro, true, false, false, {}};
    plat::Leitura leitura = db().abreLeitura("SELECT ID, CHAVE, NOME, OBS, VALOR FROM TIPOS WHERE ID IN (1, 10, 250) ORDER BY ID");
    ASSERT_EQ(g.acrescentaLinhas(leitura, colunas, g.font()), 3);
    const auto largura = [&](const QString& t) { return plat::larguraTexto(g.font(), {u" ", t, u" "}) * plat::kTwipsPorPixel; };
    EXPECT_EQ(g.ColWidth(0), largura(QStringLiteral("K250    ")));
    EXPECT_EQ(g.ColWidth(1), largura(QStringLiteral("K250")));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("K10     "));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("<-298.75>"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString()); // a null stays empty
    EXPECT_EQ(g.ColWidth(2), std::max(largura(QStringLiteral("<-298.75>")), largura(QStringLiteral("<12.5>"))));
    EXPECT_EQ(g.ColWidth(3), 99999);
    EXPECT_EQ(g.TextMatrix(3, 3), QString());
    const int alinhamentos[] = {plat::AlinhaEsquerdaCentro, plat::AlinhaEsquerdaCentro, plat::AlinhaDireitaCentro, plat::AlinhaCentro};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.alinhamentoDe(3, c), alinhamentos[c]) << c;
    EXPECT_EQ(g.alinhamentoDe(0, 0), 0); // the heading was not touched
}

// A column's width is its widest " text " whether the texts down it keep one
// shape (codes, dates, amounts: only digits change) or break it with a letter,
// a mark, a blank or an accent where the text above had a digit; short texts
// follow longer ones, so that the driver's slots hold bytes past their ends.
TEST_F(CargaGrade, BulkFillMeasuresTextsOfOneShapeAsTheWidestOfThem) {
    const std::vector<std::vector<const char*>> casos = {
        {"0000000001", "1111111111", "9999999999", "4444444444"},
        {"12/03/2020", "28/11/2024", "12/03/202W", "12/03/2021"},
        {"1234567890", "12", "13", "1W"},
        {"11.5", "1W.5", "11,5", "11 5", "1é.5"},
        {"W", "1", "7", "M"},
        {"12345678901234567", "12345678901234568", "1234567890123456W"},
        {"123456789012345", "W23456789012345", "123456789012340"},
    };
    executa("CREATE TABLE FORMAS (ID INTEGER PRIMARY KEY, CASO INTEGER, TEXTO VARCHAR(20))");
    int id = 0;
    for (size_t k = 0; k < casos.size(); ++k)
        for (const char* t : casos[k])
            executa(QStringLiteral("INSERT INTO FORMAS VALUES (%1, %2, '%3')").arg(++id).arg(k).arg(QString::fromUtf8(t)));
    for (size_t k = 0; k < casos.size(); ++k) {
        Grade g;
        g.setRows(1);
        g.setCols(1);
        g.setColWidth(0, 0);
        plat::Leitura leitura = db().abreLeitura(QStringLiteral("SELECT TEXTO FROM FORMAS WHERE CASO = %1 ORDER BY ID").arg(k));
        ASSERT_TRUE(leitura.ligada());
        ASSERT_EQ(g.acrescentaLinhas(leitura, campos(1), g.font()), int(casos[k].size()));
        int largura = 0;
        for (const char* t : casos[k])
            largura = std::max(largura, plat::larguraTexto(g.font(), {u" ", QString::fromUtf8(t), u" "}) * plat::kTwipsPorPixel);
        EXPECT_EQ(g.ColWidth(0), largura) << casos[k].front();
    }
}

// The byte limit counts every cell's text and the 8 bytes the store spends on
// it, nulls included: of rows of two 4-byte texts, every fifth with a null,
// 12 fit in 300 bytes, not 13.
TEST_F(CargaGrade, TheByteLimitCountsTextsAndTheStoreOfEveryCell) {
    executa("CREATE TABLE CURTOS (ID INTEGER PRIMARY KEY, A VARCHAR(4), B VARCHAR(4))");
    for (int i = 1; i <= 20; ++i)
        executa(QStringLiteral("INSERT INTO CURTOS VALUES (%1, 'K%2', %3)")
                    .arg(i)
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i % 5 ? QStringLiteral("'X%1'").arg(i, 3, 10, QLatin1Char('0')) : QStringLiteral("NULL")));
    Grade g;
    g.setRows(1);
    g.setCols(2);
    g.setLimiteBytes(300);
    plat::Leitura leitura = db().abreLeitura("SELECT A, B FROM CURTOS ORDER BY ID");
    ASSERT_TRUE(leitura.ligada());
    EXPECT_EQ(numeroDoErro([&] { g.acrescentaLinhas(leitura, campos(2), g.font()); }), plat::ErroFaltaMemoria);
    EXPECT_EQ(g.Rows(), 1 + 12);
    EXPECT_EQ(g.TextMatrix(12, 0), QStringLiteral("K012"));
}

// At the grid's capacity the rows that fit stay and error 7 is raised; a read
// that fails part-way leaves whole rows only and raises the driver's error.
TEST_F(CargaGrade, AFillStoppedPartWayKeepsWholeRows) {
    criaTipos();
    {
        Grade g;
        g.setRows(1);
        g.setCols(3);
        g.setColWidth(1, 0);
        g.setLimiteCelulas(3 * 301);
        plat::Leitura leitura = db().abreLeitura("SELECT ID, CHAVE, NOME FROM TIPOS ORDER BY ID");
        EXPECT_EQ(numeroDoErro([&] { g.acrescentaLinhas(leitura, campos(3), g.font()); }), plat::ErroFaltaMemoria);
        ASSERT_EQ(g.Rows(), 301);
        EXPECT_EQ(g.TextMatrix(300, 1), QStringLiteral("K299    "));
        int largura = 0;
        for (int l = 1; l < g.Rows(); ++l)
            largura = std::max(largura, plat::larguraTexto(g.font(), {u" ", g.TextMatrix(l, 1), u" "}) * plat::kTwipsPorPixel);
        EXPECT_EQ(g.ColWidth(1), largura);
    }
    {
        Grade g;
        g.setRows(1);
        g.setCols(2);
        g.setLimiteBytes(5000);
        plat::Leitura leitura = db().abreLeitura("SELECT CHAVE, NOME FROM TIPOS ORDER BY ID");
        EXPECT_EQ(numeroDoErro([&] { g.acrescentaLinhas(leitura, campos(2), g.font()); }), plat::ErroFaltaMemoria);
        ASSERT_GT(g.Rows(), 100);
        const int ultima = g.Rows() - 1;
        EXPECT_EQ(g.TextMatrix(ultima, 0), teste::pad(QStringLiteral("K%1").arg(ultima - 1), 8));
        EXPECT_EQ(g.TextMatrix(ultima, 1), db().openRecordset(QStringLiteral("SELECT NOME FROM TIPOS WHERE ID = %1").arg(ultima - 1)).text("NOME"));
    }
    {
        // Rows come from the engine one by one here, so the error arrives
        // after the first blocks were handed over.
        plat::Database outra;
        outra.open(conexao + QStringLiteral(";StepAPI=1"));
        Grade g;
        g.setRows(1);
        g.setCols(2);
        plat::Leitura leitura =
            outra.abreLeitura("SELECT CHAVE, CASE WHEN ID < 300 THEN 'ok' ELSE abs(-9223372036854775807 - 1) END FROM TIPOS ORDER BY ID");
        try {
            g.acrescentaLinhas(leitura, campos(2), g.font());
            FAIL() << "expected the driver's error";
        } catch (const plat::DbError& e) {
            EXPECT_NE(e.numero, plat::ErroFaltaMemoria);
            EXPECT_TRUE(e.descricao.contains(QLatin1String("overflow"), Qt::CaseInsensitive)) << e.descricao.toStdString();
        }
        ASSERT_GT(g.Rows(), 1);
        ASSERT_LE(g.Rows(), 301);
        for (int l = 1; l < g.Rows(); ++l)
            ASSERT_EQ(g.TextMatrix(l, 0) + g.TextMatrix(l, 1), teste::pad(QStringLiteral("K%1").arg(l - 1), 8) + QStringLiteral("ok"));
    }
}

// Cells rewritten with longer and shorter texts, rows removed and columns cut
// leave every other cell's text intact while the store reclaims its bytes;
// a text that would pass the byte limit is refused with error 7.
TEST(GradeTextos, RewritesKeepEveryCellAndTheByteLimitHolds) {
    Grade g;
    g.setRows(200);
    g.setCols(5);
    const auto texto = [](int l, int c, int volta) { return QStringLiteral("%1·%2·").arg(l).arg(c) + QString(volta * 37 % 300, QChar(u'é')); };
    for (int volta = 0; volta < 12; ++volta)
        for (int l = 0; l < 200; ++l)
            for (int c = 0; c < 5; ++c)
                g.setTextMatrix(l, c, texto(l, c, volta + l % 3));
    g.RemoveItem(10);
    g.setCols(4);
    g.ordena(0, true);
    g.ordena(0, false, plat::TipoOrdem::Numero);
    for (int l = 1; l < 199; ++l)
        for (int c = 0; c < 4; ++c) {
            const int origem = l < 10 ? l : l + 1;
            ASSERT_EQ(g.TextMatrix(l, c), texto(origem, c, 11 + origem % 3)) << l << "," << c;
        }
    g.setLimiteBytes(2'000'000);
    const QString longo(1'900'000, QLatin1Char('x'));
    const QString antes = g.TextMatrix(5, 2);
    EXPECT_EQ(numeroDoErro([&] { g.setTextMatrix(5, 2, longo); }), plat::ErroFaltaMemoria);
    EXPECT_TRUE(g.TextMatrix(5, 2) == antes);
    g.Clear();
    g.setTextMatrix(5, 2, longo);
    EXPECT_TRUE(g.TextMatrix(5, 2) == longo);
}

TEST(LarguraTexto, CellWidthFromUtf8BytesMatchesTheTextsWidth) {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(8);
    using namespace std::string_view_literals;
    // Short ASCII texts are walked eight bytes at a time: lengths around the
    // word boundaries, control characters and NULs inside, each measured
    // twice (the second time from the filled table).
    for (const std::string_view t :
         {""sv, "K000123  "sv, "Ação São João"sv, "AVENIDA AFFONSO PENNA"sv, "€ 10,00"sv, "日本"sv, "x\xC2"sv, "AVWAV"sv,
          "AVWAVT"sv, "1234567"sv, "To Wa Yo"sv, "AV To Wa Yo V"sv, "AV To Wa Yo VA"sv, "AV To Wa Yo VAT"sv,
          "AVENIDA AFFONSO PENN"sv, "AVENIDA AFFONSO PENNAS"sv, "AVENIDA AFFONSO PENNA S"sv, "x\ty"sv, "ab\0cd"sv,
          "ab\0\0"sv, "\0"sv, "office fi"sv}) {
        const QString q = QString::fromUtf8(t.data(), qsizetype(t.size()));
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(plat::larguraCelulaUtf8(fonte, t), plat::larguraTexto(fonte, {u" ", q, u" "})) << t << vez;
    }
}

} // namespace
