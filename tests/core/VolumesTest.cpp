// The four figures of an invoice, from its lines and the item master, with
// declared packages in place of the estimate.

#include "core/servicos/Volumes.h"
#include "core/servicos/BancoDados.h"
#include "platform/Database.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

class Volumes : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // A: sold, 0.5 m³ and 1.2 kg a unit; B: no sales data; C: no volume;
        // Z appears on lines but is missing from the item master.
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_VOLUME) VALUES ('A', 0.5), ('B', 0.2), ('C', 0)");
        executa("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO) VALUES ('A', 1.2), ('C', 2), ('Z', 9)");
    }
    void linha(const QString& nota, int n, const QString& item, double qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                               "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%3', %4)")
                    .arg(nota).arg(n, 3, 10, QLatin1Char('0')).arg(item).arg(qtd));
    }
    void declarado(const QString& nota, const QString& qtd, const QString& peso) {
        executa(QStringLiteral("INSERT INTO VNDANFVO VALUES ('01', 'MATRIZ  ', 'S', '%1', %2, %3)").arg(nota, qtd, peso));
    }
    static core::VolumesNota de(const QString& nota) { return core::CalculaVolumes("01", "MATRIZ  ", nota); }
};

void confere(const core::VolumesNota& v, double qtde, double volumes, double peso, double cubagem, const QString& caso) {
    EXPECT_DOUBLE_EQ(v.qtde, qtde) << caso.toStdString();
    EXPECT_DOUBLE_EQ(v.volumes, volumes) << caso.toStdString();
    EXPECT_DOUBLE_EQ(v.pesoBruto, peso) << caso.toStdString();
    EXPECT_DOUBLE_EQ(v.cubagem, cubagem) << caso.toStdString();
}

TEST_F(Volumes, FiguresFromLinesAndDeclaredPackages) {
    // 0000000002: two lines of one item.
    linha("0000000002", 1, "A", 3);
    linha("0000000002", 2, "A", 2);
    // 0000000003: an item without sales data and one without volume, beside
    // an item missing from the master.
    linha("0000000003", 1, "B", 4);
    linha("0000000003", 2, "C", 10);
    linha("0000000003", 3, "Z", 100);
    // 0000000004: the lines of 2 with declared packages 1 and 2 of 10 and 5 kg.
    linha("0000000004", 1, "A", 3);
    linha("0000000004", 2, "A", 2);
    declarado("0000000004", "1", "10");
    declarado("0000000004", "2", "5");
    // 0000000005: declared rows without any package count keep the estimate.
    linha("0000000005", 1, "A", 3);
    declarado("0000000005", "NULL", "40");
    declarado("0000000005", "NULL", "NULL");
    // 0000000006: packages counted but never weighed keep the estimated weight.
    linha("0000000006", 1, "A", 3);
    declarado("0000000006", "4", "NULL");

    struct Caso {
        const char* nota;
        double qtde, volumes, peso, cubagem;
    };
    const Caso casos[] = {
        {"0000000001", 0, 0, 0, 0},
        {"0000000002", 5, 2, 6, 2.5},
        {"0000000003", 14, 2, 20, 0.8},
        {"0000000004", 5, 3, 15, 2.5},
        {"0000000005", 3, 1, 3.6, 1.5},
        {"0000000006", 3, 4, 3.6, 1.5},
    };
    for (const Caso& c : casos)
        confere(de(c.nota), c.qtde, c.volumes, c.peso, c.cubagem, c.nota);
    // A key from outside never reaches the statement as SQL.
    confere(core::CalculaVolumes("01' OR '1'='1", "MATRIZ  ", "0000000002"), 0, 0, 0, 0, "hostil");
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Volumes, ErrorIsShownAndTheFiguresReadSoFarStay) {
    linha("0000000002", 1, "A", 3);
    executa("DROP TABLE VNDANFVO");
    confere(de("0000000002"), 3, 1, 3.6, 1.5, "sem VNDANFVO");
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("Erro obtendo volumes da nota fiscal: 01/MATRIZ/0000000002 ")) << m[0].toStdString();
}


// Many invoices read by grouped statements get, bit for bit, the figures each
// gets alone: the cases above, keys padded otherwise than stored, an invoice
// listed twice, a second unit, more invoices of one unit than one statement
// takes; a few statements in all, and the read left where it was.
TEST_F(Volumes, GroupedReadGivesEachInvoiceTheFiguresOfItsOwnRead) {
    linha("0000000002", 1, "A", 3);
    linha("0000000002", 2, "B", 2.5);
    linha("0000000003", 1, "B", 4);
    linha("0000000003", 2, "C", 10);
    linha("0000000003", 3, "Z", 100);
    linha("0000000004", 1, "A", 3);
    declarado("0000000004", "1", "10");
    declarado("0000000004", "2", "5");
    declarado("0000000005", "NULL", "40");
    linha("0000000006", 1, "C", 0.3);
    declarado("0000000006", "4", "NULL");
    executa("WITH RECURSIVE N(I) AS (SELECT 10 UNION ALL SELECT I + 1 FROM N WHERE I < 900) "
            "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
            "ANFLN_PRODUTO, ANFLN_QTD_ENTR) SELECT '01', 'MATRIZ  ', 'S', printf('%010d', I), printf('%03d', K), "
            "substr('ABCZ', K, 1), (I % 7) * 0.1 + K / 3.0 FROM N, (SELECT 1 AS K UNION ALL SELECT 2 UNION ALL SELECT 4) "
            "WHERE I % 5 <> 0 OR K = 1");
    executa("INSERT INTO VNDANFVO SELECT '01', 'MATRIZ  ', 'S', printf('%010d', I), I % 3, I * 0.7 FROM "
            "(WITH RECURSIVE N(I) AS (SELECT 10 UNION ALL SELECT I + 1 FROM N WHERE I < 900) SELECT I FROM N WHERE I % 11 = 0)");
    executa("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
            "ANFLN_QTD_ENTR) VALUES ('02', 'FILIAL', 'S', '0000000002', '001', 'C', 7)");
    executa("CREATE TABLE LISTA (EMPRESA CHAR(2), UNIDADE CHAR(8), NUM_NOTA CHAR(12))");
    executa("INSERT INTO LISTA VALUES ('01', 'MATRIZ  ', '0000000001'), ('01', 'MATRIZ', '0000000002  '), "
            "('01', 'MATRIZ  ', '0000000003'), ('02', 'FILIAL  ', '0000000002'), ('01', 'MATRIZ  ', '0000000002'), "
            "('01', 'MATRIZ  ', '0000000004'), ('01', 'MATRIZ  ', '0000000005'), ('01', 'MATRIZ  ', '0000000006'), "
            "('01''', 'MATRIZ  ', '0000000002')");
    executa("INSERT INTO LISTA SELECT '01', 'MATRIZ  ', printf('%010d', I) FROM "
            "(WITH RECURSIVE N(I) AS (SELECT 10 UNION ALL SELECT I + 1 FROM N WHERE I < 910) SELECT I FROM N)");
    plat::Database& b = core::gBancoDados();
    plat::Recordset rs = b.openRecordset("SELECT EMPRESA, UNIDADE, NUM_NOTA FROM LISTA ORDER BY rowid");
    rs.moveNext();
    const long long antes = b.statementCount();
    const core::VolumesDasNotas grupo(rs);
    EXPECT_LE(b.statementCount() - antes, 10);
    EXPECT_EQ(rs.row(), 1);
    int conferidas = 0;
    for (; !rs.eof(); rs.moveNext(), ++conferidas) {
        const QString e = rs.text("EMPRESA"), u = rs.text("UNIDADE"), n = rs.text("NUM_NOTA");
        const core::VolumesNota a = core::CalculaVolumes(e, u, n);
        const core::VolumesNota g = grupo.de(rs);
        const std::string caso = (e + '/' + u + '/' + n).toStdString();
        EXPECT_EQ(g.qtde, a.qtde) << caso;
        EXPECT_EQ(g.volumes, a.volumes) << caso;
        EXPECT_EQ(g.pesoBruto, a.pesoBruto) << caso;
        EXPECT_EQ(g.cubagem, a.cubagem) << caso;
    }
    EXPECT_EQ(conferidas, 909);
    rs.setRow(3);
    confere(grupo.de(rs), 7, 1, 14, 0, "other unit");
    rs.setRow(1);
    confere(grupo.de(rs), 5.5, 2, 3.6, 2, "same invoice, other padding");
    rs.setRow(0);
    confere(grupo.de(rs), 0, 0, 0, 0, "a record before those it was made from is read alone");
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace
