/*
 * Checks PreencheGrade, which fills a plat::Grade from column descriptions and measures each
 * column's width in twips from its texts, samples and headings. Each case builds its columns and
 * calls inicia. It then writes cells by hand or pulls rows through registros from a Recordset or a
 * Leitura. Some cases finish with conclui or estica, which fix rows and columns and stretch one
 * column to the grid's usable width. Expected widths come from largura, which uses the same font
 * the filler is given, and several tests fill twice, once per source, comparing the colunasDe
 * snapshots.
 */
#include "core/servicos/BancoDados.h"
#include "core/frames/FrameCadastro.h"
#include "core/grade/PreencheGrade.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "support/BancoTeste.h"

#include <QWidget>

using core::ColunaGrade;
using core::Medida;
using core::PreencheGrade;
using plat::Grade;

namespace {

class PreencheGradeTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The screen's font is made 4 points larger before the grid is built on it; largura and
        // every PreencheGrade below measure with this enlarged tela.font().
        QFont f = tela.font();
        f.setPointSize(f.pointSize() + 4);
        tela.setFont(f);
        grade = new Grade(&tela);
        // At 400 pixels the grid holds 400 × 15 = 6,000 twips, so util() gives 5,600, the u of the
        // stretch cases.
        grade->resize(400, 200);
    }
    // The width a measured text gives its column: a blank on either side, in
    // the screen's font, in twips.
    int largura(const QString& texto) const { return plat::larguraTexto(tela.font(), u' ' + texto + u' ') * 15; }
    // Usable width for a stretched column: the grid's width in twips less 400, so 6,000 − 400 =
    // 5,600 here.
    int util() const { return grade->width() * 15 - 400; }
    // Per column: "width: text@alignment|..." down its rows.
    static QStringList colunasDe(const Grade& g) {
        QStringList r;
        for (int c = 0; c < g.Cols(); ++c) {
            QStringList celulas;
            for (int l = 0; l < g.Rows(); ++l)
                celulas << QString("%1@%2").arg(g.TextMatrix(l, c)).arg(g.alinhamentoDe(l, c));
            r << QString("%1: %2").arg(g.ColWidth(c)).arg(celulas.join('|'));
        }
        return r;
    }
    // Column widths in column order, the form the expected vectors take.
    std::vector<int> larguras() const {
        std::vector<int> l;
        for (int c = 0; c < grade->Cols(); ++c)
            l.push_back(grade->ColWidth(c));
        return l;
    }

    QWidget tela;
    Grade* grade = nullptr;
};

// Each case resets the column count and widths on the same grid, then stretches column coluna with
// only the columns in cedem allowed to narrow.
TEST_F(PreencheGradeTest, StretchSharesTheGridsWidthLess400Twips) {
    // The same usable width util() computes: 5,600 twips.
    const int u = 400 * 15 - 400;
    // Traces: narrower, 1,000 + 500 + 0 < 5,600, so column 1 becomes 5,600 − 1,000 − 0 = 4,600; an
    // excess of 700 against column 1's own 700 leaves it unchanged; column 5 does not exist, so
    // nothing moves.
    const struct {
        const char* caso;
        std::vector<int> antes;
        int coluna;
        std::vector<int> cedem;
        std::vector<int> depois;
    } casos[] = {
        {"narrower: the column takes the rest", {1000, 500, 0}, 1, {}, {1000, u - 1000, 0}},
        {"narrower, giving columns too", {1000, 500, 0}, 1, {1}, {1000, u - 1000, 0}},
        {"exact: nothing moves", {u - 500, 500}, 0, {0}, {u - 500, 500}},
        {"wider, widen only", {u, 700}, 0, {}, {u, 700}},
        {"wider: the one column gives the excess", {u, 700}, 0, {0}, {u - 700, 700}},
        {"wider than the column itself: it keeps its width", {u, 700}, 1, {1}, {u, 700}},
        // An excess of 8,600: a share of 2,866 from each column wider than that.
        {"wider: three columns share the excess", {u, 3000, 2500, 3100}, 1, {1, 2, 3}, {u, 134, 2500, 234}},
        {"no such column", {u + 100, 100}, 5, {0}, {u + 100, 100}},
    };
    for (const auto& c : casos) {
        grade->setCols(int(c.antes.size()));
        for (size_t i = 0; i < c.antes.size(); ++i)
            grade->setColWidth(int(i), c.antes[i]);
        // A new PreencheGrade per case; estica is called here without inicia.
        PreencheGrade(*grade, tela.font()).estica(c.coluna, c.cedem);
        EXPECT_EQ(larguras(), c.depois) << c.caso;
    }
}

// Every column gets the same text with blanks on both sides. The default measure keeps both blank
// runs, AparadoDireita drops the trailing ones, Aparado drops both, and a sample replaces the
// text. The cells themselves keep the text exactly as written.
TEST_F(PreencheGradeTest, CellsAreMeasuredByTheirColumnsRuleAndKeptAsWritten) {
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"A"}},
        {.titulos = {"B"}, .alinhamento = plat::AlinhaDireitaCentro, .medida = Medida::AparadoDireita},
        {.titulos = {"C"}, .medida = Medida::Aparado},
        {.titulos = {"D"}, .amostra = "99/99/9999"},
        {.titulos = {"E"}, .eComercial = true},
        {.titulos = {"F"}, .oculta = true},
    };
    // inicia puts the headings in row 0, as the last checks show; novaLinha adds the row the cells
    // go into.
    PreencheGrade p(*grade, tela.font(), colunas);
    p.inicia();
    const int l = p.novaLinha();
    const QString texto = "   WWWWWWWWWWWW   ";
    // Columns 0 to 3 get identical text, so only their measure rule tells their widths apart.
    for (int c = 0; c < 4; ++c)
        p.escreve(l, c, texto);
    // The eComercial column drops the "&" from both the stored text and its width, and underlines
    // the cell.
    p.escreve(l, 4, "Sai&r do sistema");
    // Hidden: stored as written, but width 0 and alignment 0.
    p.escreve(l, 5, texto);

    // D is measured by its sample though the written text is wider; the hidden F stays 0.
    EXPECT_EQ(larguras(), std::vector<int>({largura(texto), largura("   WWWWWWWWWWWW"), largura("WWWWWWWWWWWW"),
                                            largura("99/99/9999"), largura("Sair do sistema"), 0}));
    for (int c : {0, 1, 2, 3, 5})
        EXPECT_EQ(grade->TextMatrix(l, c), texto) << c;
    EXPECT_EQ(grade->TextMatrix(l, 4), "Sair do sistema") << "the \"&\" left out";
    EXPECT_TRUE(grade->CellFontUnderline()) << "... and the cell underlined";
    EXPECT_EQ(grade->alinhamentoDe(l, 1), plat::AlinhaDireitaCentro);
    EXPECT_EQ(grade->alinhamentoDe(l, 5), 0) << "a hidden column's cell gets no alignment";
    EXPECT_EQ(grade->TextMatrix(0, 1), "B");
    EXPECT_EQ(grade->alinhamentoDe(0, 1), plat::AlinhaDireitaCentro) << "the heading through the filler too";
}

// A sampled column takes the wider of its heading and its sample. "Status" beats "W" and the long
// heading beats the date sample, while "D" loses to the sample. The cell texts play no part.
TEST_F(PreencheGradeTest, AHeadingWiderThanItsColumnsSampleWidensTheColumn) {
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"Status"}, .amostra = "W"},
        {.titulos = {"Ult. Atualização"}, .alinhamento = plat::AlinhaCentro, .amostra = "99/99/9999"},
        {.titulos = {"D"}, .amostra = "99/99/9999"},
    };
    PreencheGrade p(*grade, tela.font(), colunas);
    p.inicia();
    const int l = p.novaLinha();
    p.escreve(l, 0, "L");
    p.escreve(l, 1, "01/01/2020");
    p.escreve(l, 2, "01/01/2020");
    EXPECT_EQ(larguras(), std::vector<int>({largura("Status"), largura("Ult. Atualização"), largura("99/99/9999")}));
}

TEST_F(PreencheGradeTest, RecordsFillTheirColumnsAndTheCapacityErrorKeepsWhatWasLoaded) {
    executa("CREATE TABLE T (K TEXT, V TEXT)");
    executa("INSERT INTO T VALUES ('a  ', 'x'), ('b  ', NULL), ('c  ', 'z'), ('d  ', 'w')");
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"K"}, .medida = Medida::AparadoDireita, .campo = "K"},
        {.titulos = {"V"}, .valor = [](const plat::Recordset& rs) { return rs.text("V").toUpper(); }},
        {.titulos = {"-"}},
    };
    PreencheGrade p(*grade, tela.font(), colunas);
    p.inicia();
    // 3 columns × 4 rows = 12 cells: the heading and three records fit, and the fourth record
    // exceeds the limit, so registros throws.
    grade->setLimiteCelulas(3 * 4);
    plat::Recordset rs = core::gBancoDados().openRecordset("SELECT K, V FROM T ORDER BY K");
    bool parou = false;
    try {
        p.registros(rs);
    } catch (const plat::Erro& e) {
        // trataCapacidade returns true for the capacity error and shows kMsgCapacidadeDelimite
        // once, with OK only.
        parou = PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeDelimite);
    }
    EXPECT_TRUE(parou);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, core::kMsgCapacidadeDelimite);
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
    // Rows 1 to 3 hold "a  ", "b  " and "c  "; "d  " never got a row.
    ASSERT_EQ(grade->Rows(), 4) << "the rows read before the limit stay";
    EXPECT_EQ(grade->TextMatrix(2, 0), "b  ");
    // Column V comes from its valor, uppercased; a NULL V gives an empty cell.
    EXPECT_EQ(grade->TextMatrix(1, 1), "X");
    EXPECT_EQ(grade->TextMatrix(2, 1), "") << "a null as empty";
    // Column "-" has neither campo nor valor, so its cells stay empty.
    EXPECT_EQ(grade->TextMatrix(3, 2), "");

    // conclui fixes the heading row and first column, puts the current row on the first record,
    // and stretches column 2 so the three widths sum to util(), 5,600 twips.
    p.conclui({.colunasFixas = 1, .estica = 2});
    EXPECT_EQ(grade->FixedRows(), 1);
    EXPECT_EQ(grade->FixedCols(), 1);
    EXPECT_EQ(grade->Row(), 1);
    EXPECT_EQ(grade->ColWidth(0) + grade->ColWidth(1) + grade->ColWidth(2), util());

    // Any other plat::Erro returns false and shows no box.
    EXPECT_FALSE(PreencheGrade::trataCapacidade(plat::Erro(plat::ErroSemRegistroCorrente, "", ""), core::kMsgCapacidadeDelimite))
        << "other errors are the caller's";
    EXPECT_EQ(dialogos.mensagens.size(), 1u);
}

// A read goes straight into the grid, a computed column computed from its
// row of the read. Either way the grid ends as the record-set fill leaves it: texts with their trailing blanks,
// nulls empty, alignments, widths by each column's rule, hidden columns
// unmeasured, a sample measured once for any number of rows.
TEST_F(PreencheGradeTest, AReadFillsTheGridAsTheRecordSetDoes) {
    // The keys carry trailing blanks, which the grid must keep as stored, as esperado[0] shows.
    executa("CREATE TABLE T (K CHAR(6) COLLATE RTRIM, N VARCHAR(20), Q DECIMAL(12,3), D DATETIME)");
    executa("INSERT INTO T VALUES ('k1    ', 'Ação', 1.5, '2024-01-02 00:00:00'), ('k22   ', NULL, NULL, NULL), "
            "('k333  ', 'Informação longa  ', -12.125, '2023-12-31 23:59:59')");
    // Column 0 names its field in lower case, "k", and still gets K's values; column 4 reads K too
    // but is hidden; column 5 has neither field nor value.
    const std::vector<ColunaGrade> lidas = {
        {.titulos = {"Chave"}, .medida = Medida::AparadoDireita, .campo = "k"},
        {.titulos = {"Nome"}, .campo = "N"},
        {.titulos = {"Qtde"}, .alinhamento = plat::AlinhaDireitaCentro, .campo = "Q"},
        {.titulos = {"Data"}, .amostra = "99/99/9999 99:99", .campo = "D"},
        {.titulos = {"Oculta"}, .oculta = true, .campo = "K"},
        {.titulos = {""}},
    };
    // The same columns, with Nome computed from the row instead of read by campo.
    std::vector<ColunaGrade> calculadas = lidas;
    calculadas[1].valor = [](const plat::Recordset& rs) { return rs.text("N"); };
    // Fills a fresh grid from the same query through a Recordset or a Leitura and returns its
    // colunasDe snapshot; registros reports the 3 rows read.
    const auto retrato = [&](const std::vector<ColunaGrade>& colunas, bool leitura) {
        Grade g(&tela);
        PreencheGrade p(g, tela.font(), colunas);
        p.inicia();
        const QString sql = "SELECT K, N, Q, D FROM T ORDER BY K";
        if (leitura) {
            plat::Leitura l = core::gBancoDados().abreLeitura(sql);
            EXPECT_EQ(p.registros(l), 3);
        } else {
            plat::Recordset rs = core::gBancoDados().openRecordset(sql);
            EXPECT_EQ(p.registros(rs), 3);
        }
        return colunasDe(g);
    };
    // The Recordset fill is the reference both read fills must match.
    const QStringList esperado = retrato(lidas, false);
    EXPECT_EQ(retrato(lidas, true), esperado);
    EXPECT_EQ(retrato(calculadas, true), esperado);
    // The key column is measured without trailing blanks, so the heading "Chave" sets its width.
    EXPECT_EQ(esperado[0], QString("%1: Chave@1|k1    @1|k22   @1|k333  @1").arg(largura("Chave")));
    // Nome keeps and measures its trailing blanks; the NULL row is empty.
    EXPECT_EQ(esperado[1], QString("%1: Nome@1|Ação@1|@1|Informação longa  @1").arg(largura("Informação longa  ")));
    // Dates stay in their stored form; the width comes from the sample "99/99/9999 99:99".
    EXPECT_EQ(esperado[3], QString("%1: Data@1|2024-01-02 00:00:00@1|@1|2023-12-31 23:59:59@1").arg(largura("99/99/9999 99:99")));
    // Hidden: width 0 and alignment 0 on every row, heading included.
    EXPECT_EQ(esperado[4], "0: Oculta@0|k1    @0|k22   @0|k333  @0");
    // An empty heading with no field still gets a width: two blanks, largura("").
    EXPECT_EQ(esperado[5], QString("%1: @1|@1|@1|@1").arg(largura("")));
}

// Computed columns over a read of several blocks: each value from its own
// row, measured by its column's rule with the widest value in a late block,
// and at the grid's capacity the rows that fit stay, as the record-set fill
// leaves them.
TEST_F(PreencheGradeTest, ComputedColumnsOfAReadAreComputedRowByRowAsTheRecordSetDoes) {
    // 700 rows: row 650 holds the widest A, with trailing blanks, and every row divisible by 7 has
    // a NULL B.
    executa("CREATE TABLE T (K CHAR(8), A VARCHAR(30), B VARCHAR(10))");
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 700) "
            "INSERT INTO T SELECT printf('%-8d', I), CASE WHEN I = 650 THEN 'a mais larga de todas  ' ELSE 'a' || I END, "
            "CASE WHEN I % 7 = 0 THEN NULL ELSE 'b' || (I % 5) END FROM N");
    // rs.text("b"), in lower case, reads field B.
    const auto junta = [](const plat::Recordset& rs) { return rs.text("A") + QLatin1Char('/') + rs.text("b"); };
    // A/B joins two fields per row. Nulo is "sim" only where B is NULL and is measured by its
    // sample. Chave is computed but hidden.
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"K"}, .medida = Medida::AparadoDireita, .campo = "K"},
        {.titulos = {"A/B"}, .alinhamento = plat::AlinhaDireitaCentro, .medida = Medida::AparadoDireita, .valor = junta},
        {.titulos = {"Nulo"}, .amostra = "WWW", .valor = [](const plat::Recordset& rs) { return rs["B"].isNull() ? "sim" : ""; }},
        {.titulos = {"Chave"}, .oculta = true, .valor = [](const plat::Recordset& rs) { return rs.text("K").trimmed(); }},
    };
    // Fills a fresh grid under a cell limit and returns the plat::Erro number (0 if none) and the
    // row count, ahead of the column snapshot.
    const auto retrato = [&](bool leitura, long long limite) {
        Grade g(&tela);
        g.setLimiteCelulas(limite);
        PreencheGrade p(g, tela.font(), colunas);
        p.inicia();
        const QString sql = "SELECT K, A, B FROM T ORDER BY rowid";
        int erro = 0;
        try {
            if (leitura) {
                plat::Leitura l = core::gBancoDados().abreLeitura(sql);
                p.registros(l);
            } else {
                plat::Recordset rs = core::gBancoDados().openRecordset(sql);
                p.registros(rs);
            }
        } catch (const plat::Erro& e) {
            erro = e.numero;
        }
        return QStringList{QString("erro %1, %2 rows").arg(erro).arg(g.Rows())} + colunasDe(g);
    };
    // 16,000,000 cells take all 700 rows; 4 × 600 = 2,400 cells stop at 600 rows of 4 columns.
    for (const long long limite : {16'000'000LL, 4LL * 600}) {
        const QStringList esperado = retrato(false, limite);
        EXPECT_EQ(retrato(true, limite), esperado) << limite;
    }
    const QStringList inteira = retrato(true, 16'000'000);
    EXPECT_EQ(inteira[0], "erro 0, 701 rows");
    // Row 650: 650 % 5 = 0 gives "b0" and 650 % 7 = 6 keeps B, so the widest joined text is "a
    // mais larga de todas  /b0". Its blanks are inside the text, so they count.
    EXPECT_EQ(inteira[2].section(": ", 0, 0).toInt(), largura("a mais larga de todas  /b0"));
    // 699 % 5 = 4 and 699 % 7 = 6 give "a699/b4"; 700 % 7 = 0 makes B NULL, hence "a700/".
    EXPECT_TRUE(inteira[2].contains("|a699/b4@7|a700/@7")) << "each row's own values";
    // Row 7 is the first row with 7 % 7 = 0.
    EXPECT_TRUE(inteira[3].contains("|sim@1|")) << "row 7's null read from its own row";
    // The sample "WWW" outweighs both "sim" and the heading "Nulo".
    EXPECT_EQ(inteira[3].section(": ", 0, 0).toInt(), largura("WWW"));
    EXPECT_TRUE(inteira[4].startsWith("0: ")) << "a hidden column is never measured";
    // The heading plus 599 records make 600 rows × 4 columns = 2,400 cells, and the next record
    // raises error 7.
    EXPECT_EQ(retrato(true, 4 * 600)[0], "erro 7, 600 rows");
}

// A value appended as bytes from the row of the block at hand is the text
// the record-set fill writes for it, over several blocks and at the capacity.
TEST_F(PreencheGradeTest, ComputedBytesOfAReadAreTheTextsTheRecordSetWrites) {
    executa("CREATE TABLE T (A VARCHAR(30))");
    // Row 650 is the widest, with trailing blanks; every other row divisible by 7 is NULL.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 700) "
            "INSERT INTO T SELECT CASE WHEN I = 650 THEN 'a mais larga de todas  ' WHEN I % 7 = 0 THEN NULL ELSE 'a' || I END FROM N");
    // valorUtf8 appends a column's UTF-8 bytes to d: here the stored A, then "·ção " with a
    // trailing blank that the AparadoDireita measure drops.
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"Bytes"},
         .medida = Medida::AparadoDireita,
         .valorUtf8 = [](const plat::Recordset& rs, std::string& d) {
             // A NULL A appends nothing, leaving only the suffix.
             d += rs["A"].bytes();
             d += "·ção ";
         }},
        {.titulos = {"Chave"}, .oculta = true, .valorUtf8 = [](const plat::Recordset& rs, std::string& d) { d += rs["A"].bytes(); }},
    };
    const auto retrato = [&](bool leitura, long long limite) {
        Grade g(&tela);
        g.setLimiteCelulas(limite);
        PreencheGrade p(g, tela.font(), colunas);
        p.inicia();
        int erro = 0;
        try {
            if (leitura) {
                plat::Leitura l = core::gBancoDados().abreLeitura("SELECT A FROM T ORDER BY rowid");
                p.registros(l);
            } else {
                plat::Recordset rs = core::gBancoDados().openRecordset("SELECT A FROM T ORDER BY rowid");
                p.registros(rs);
            }
        } catch (const plat::Erro& e) {
            erro = e.numero;
        }
        return QStringList{QString("erro %1, %2 rows").arg(erro).arg(g.Rows())} + colunasDe(g);
    };
    // 2 columns × 600 rows = 1,200 cells.
    for (const long long limite : {16'000'000LL, 2LL * 600}) {
        const QStringList esperado = retrato(false, limite);
        EXPECT_EQ(retrato(true, limite), esperado) << limite;
    }
    const QStringList inteira = retrato(true, 16'000'000);
    // Rows 698 and 699 keep their own values; 700 % 7 = 0 is NULL, so only "·ção " is left.
    EXPECT_TRUE(inteira[1].endsWith("|a698·ção @1|a699·ção @1|·ção @1")) << "each row's own bytes, a null as nothing";
    // Measured without the final blank, but with A's own blanks before the suffix.
    EXPECT_EQ(inteira[1].section(": ", 0, 0).toInt(), largura("a mais larga de todas  ·ção"));
    // 600 rows × 2 columns fill the 1,200 cells; the next record raises error 7.
    EXPECT_EQ(retrato(true, 2 * 600)[0], "erro 7, 600 rows");
}

// The record screens' date cells and sort keys put together from the read's
// bytes are the texts of the general routines, whatever is stored.
TEST_F(PreencheGradeTest, RecordScreenDatesFromTheReadsBytesAreTheGeneralTexts) {
    executa("CREATE TABLE D (V VARCHAR(30))");
    // Twenty stored texts, well formed or not; the 21st row is a NULL.
    for (const char* v : {"20240131", " 20240131 ", "20240131XY", "20240229", "20230229", "00000000", "", "  ", "2024013",
                          "2024-01-31", "2024-01-31 14:05:09", "2024-01-31T14:05", "2024-02-30", "2024/01/31", "0999-01-01",
                          "abcdefgh", "2024-13-01", "\u00a020240131", "20240131\u00a0", "\u00e92024-01-31"})
        executa(QString("INSERT INTO D VALUES ('%1')").arg(QString::fromUtf8(v)));
    // Inserted on its own, since the arg() form above would store a quoted text rather than NULL.
    executa("INSERT INTO D VALUES (NULL)");
    using core::FrameCadastro;
    // Each pair builds the same cell two ways, from QString values and from raw bytes. T and U
    // hold the date text, with "vazia" given for the NULL, and K and L hold the sort key.
    const std::vector<ColunaGrade> colunas = {
        {.titulos = {"T"}, .valor = FrameCadastro::data("V", "vazia")},
        {.titulos = {"U"}, .valorUtf8 = FrameCadastro::dataUtf8("V", "vazia")},
        {.titulos = {"K"}, .valor = FrameCadastro::chaveDeData("V")},
        {.titulos = {"L"}, .valorUtf8 = FrameCadastro::chaveDeDataUtf8("V")},
    };
    PreencheGrade p(*grade, tela.font(), colunas);
    p.inicia();
    plat::Leitura l = core::gBancoDados().abreLeitura("SELECT V FROM D ORDER BY rowid");
    ASSERT_EQ(p.registros(l), 21);
    // From row 1, past the headings, each byte-built cell must equal its QString twin.
    for (int r = 1; r < grade->Rows(); ++r) {
        EXPECT_EQ(grade->TextMatrix(r, 1), grade->TextMatrix(r, 0)) << r;
        EXPECT_EQ(grade->TextMatrix(r, 3), grade->TextMatrix(r, 2)) << r;
    }
    // Row 1 holds "20240131".
    EXPECT_EQ(grade->TextMatrix(1, 1), "31/01/2024");
    // Row 18 holds the value with a leading no-break space, keyed as "20240131".
    EXPECT_EQ(grade->TextMatrix(18, 3), "20240131");
    // Row 21, the NULL, shows the given "vazia".
    EXPECT_EQ(grade->TextMatrix(21, 1), "vazia");
}

} // namespace
