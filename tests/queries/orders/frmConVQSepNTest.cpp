/*
 * Tests the invoice separation query form frmConVQSepN against a seeded database. SepNTest's SetUp
 * grants the user one company and one invoice status, then builds carriers, customers, items,
 * invoices, lines and reservations through the NotasSaida helpers. Each test opens a form with
 * ativaJanela, sets filter boxes or the summary option and split through consulta, clicks a
 * button, and compares grid columns or rows, bold cells, messages, printed pages or lookup lists.
 * SepNReservasSomem subclasses the form to delete reservations inside SqlDetalhe, so the detail
 * read finds none for items the main read returned.
 */
#include "queries/orders/frmConVQSepN.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "NotasSaida.h"
#include "platform/Database.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ordens::frmConVQSepN;
using namespace teste;

namespace {

// Two carriers; customers delivered in Campinas (SP) and Niterói (RJ).
// Invoices of company 01 in two units, numbered 1 in both; one with a line
// that holds no reservation; one of company 02, which the user may not see,
// sharing that number; one cancelled, a status the query is not granted.
class SepNTest : public NotasSaida {
protected:
    // Calls TelaTeste::SetUp directly and then seeds every table the form reads, so each test
    // starts from the same invoices.
    void SetUp() override {
        TelaTeste::SetUp();
        // ADMIN is granted company 01 alone, which keeps company 02's invoice out of every grid
        // and lookup below.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        // Status K is granted for NFS/CONNF in both units of both companies. Company 02 is
        // therefore excluded only by the PERMISSAOVQ row above, and the cancelled invoice only
        // because C has no grant.
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const char* emp : {"01", "02"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('%1', '%2', 'NFS', 'CONNF', 'K')")
                            .arg(emp, pad(un, 8)));
        // The currency fills the value heading: "Valor(US$)" on screen and "VALOR (US$)" on the
        // printout.
        moeda("US$");
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", u("Niterói"), "RJ");
        // Weight and volume are per unit. For example, 14 units of P1 give 14 × 0.5 = 7,000 and 14
        // × 0.01 = 0,140 in the grid.
        item("P1", "PARAFUSO", 0.5, 0.01);
        item("P2", "PORCA", 0.2, 0.02);
        nota("01", "MATRIZ", "0000000001", "20240305", "K", "00010", "00001");
        linha("01", "MATRIZ", "0000000001", "001", "P1", 10, 100);
        // This line has no reservation, so PORCA at MATRIZ never shows and TOTAL 00001 stays at
        // 7,000 instead of adding 5 × 0.2.
        linha("01", "MATRIZ", "0000000001", "002", "P2", 5, 20);
        reserva("01", "MATRIZ", "0000000001", "001", "P1", "A01", "L1", 6);
        reserva("01", "MATRIZ", "0000000001", "001", "P1", "A02", "L2", 4);
        nota("01", "FILIAL", "0000000001", "20240307", "K", "00020", "00002");
        linha("01", "FILIAL", "0000000001", "001", "P2", 3, 30.5);
        reserva("01", "FILIAL", "0000000001", "001", "P2", "B01", "L9", 3);
        nota("01", "MATRIZ", "0000000002", "20240306", "K", "00020", "00001");
        linha("01", "MATRIZ", "0000000002", "001", "P1", 4, 40);
        reserva("01", "MATRIZ", "0000000002", "001", "P1", "A01", "L1", 4);
        nota("02", "MATRIZ", "0000000001", "20240305", "K", "00010", "00001");
        linha("02", "MATRIZ", "0000000001", "001", "P1", 50, 500);
        reserva("02", "MATRIZ", "0000000001", "001", "P1", "A01", "L1", 50);
        nota("01", "MATRIZ", "0000000003", "20240305", "C", "00010", "00001");
        linha("01", "MATRIZ", "0000000003", "001", "P1", 100, 1000);
        reserva("01", "MATRIZ", "0000000003", "001", "P1", "A01", "L1", 100);
    }

    // setChecked fixes the summary, and click fires the option's handler. The split is set without
    // a click, so the query runs once, from cmdConsultar.
    static void consulta(frmConVQSepN& t, int modo, bool grupo) {
        t.optResumo[size_t(modo)]->setChecked(true);
        t.optResumo[size_t(modo)]->click();
        t.chkGrupo->setChecked(grupo);
        t.cmdConsultar->click();
    }
};

// Mode 0 groups by carrier, mode 1 by invoice (carrier/UF/city), and mode 2 by product. With the
// split, FILIAL sorts before MATRIZ. Without it, carriers go by code, so RAPIDO 00001 comes first.
TEST_F(SepNTest, EverySummaryWithAndWithoutTheSplit) {
    const QString tf = QStringLiteral("VELOZ/RJ/") + u("Niterói");
    const QString tm = QStringLiteral("RAPIDO/SP/Campinas");
    const QString tn = QStringLiteral("RAPIDO/RJ/") + u("Niterói");
    // fixas is the number of heading rows: 3 when a group row sits above the items, and 2 in the
    // product summary.
    const struct {
        int modo;
        bool grupo;
        int fixas;
        QStringList descricoes;
    } casos[] = {
        {0, true, 3, {"VELOZ", "PORCA", "B01/L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "TOTAL 00001"}},
        {0, false, 3, {"RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "TOTAL 00001", "", "VELOZ", "PORCA", "B01/L9", "TOTAL 00002"}},
        // The two invoices numbered 1 stay apart with or without the split.
        {1, true, 3, {tf, "PORCA", "B01/L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "A01/L1", "A02/L2",
                      "TOTAL 0000000001", "", tn, "PARAFUSO", "A01/L1", "TOTAL 0000000002"}},
        {1, false, 3, {tf, "PORCA", "B01/L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "A01/L1", "A02/L2",
                       "TOTAL 0000000001", "", tn, "PARAFUSO", "A01/L1", "TOTAL 0000000002"}},
        {2, true, 2, {"PORCA", "B01/L9", "", "TOTAL ", "", "PARAFUSO", "A01/L1", "A02/L2"}},
        {2, false, 2, {"PARAFUSO", "A01/L1", "A02/L2", "", "PORCA", "B01/L9"}},
    };
    // One form serves every case; each consulta replaces the grid's contents.
    frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " grupo " << c.grupo);
        consulta(t, c.modo, c.grupo);
        EXPECT_TRUE(mensagens().isEmpty());
        ASSERT_TRUE(t.grdconsulta->isVisible());
        // Checked per case because switching summaries changes the heading layout.
        EXPECT_EQ(t.grdconsulta->FixedRows(), c.fixas);
        EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), c.descricoes);
    }
}

// Worked example for P1 at MATRIZ: invoice 1 has 10 units worth 100 and invoice 2 has 4 worth 40,
// giving 14 and 140,00. Reservations of the same location/lot add up: A01/L1 is 6 + 4 = 10.
// Company 02's 50 units and the cancelled invoice's 100 do not count.
TEST_F(SepNTest, RowsCarryTheValueSummedAsStored) {
    frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    // With no option touched, the defaults apply: carrier summary with the split.
    t.cmdConsultar->click();
    // The unreserved line and the invoices of the company not granted or of a
    // status not granted are nowhere, not even among the reservations.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({"Emp|Unidade||Transportadora",
                           "||Produto|Descrição|U/M|Qtd. NF|Peso Est.|Volume|Valor(US$)",
                           "|||Local/Lote||Quantidade|Peso Est.|Volume",
                           "01|FILIAL|00002|VELOZ",
                           "||P2|PORCA|UN|3,000|0,600|0,060|30,50",
                           "|||B01/L9||3,000|0,600|0,060",
                           "|||TOTAL 00002|||0,600|0,060|30,50",
                           "",
                           "01|MATRIZ|00001|RAPIDO",
                           "||P1|PARAFUSO|UN|14,000|7,000|0,140|140,00",
                           "|||A01/L1||10,000|5,000|0,100",
                           "|||A02/L2||4,000|2,000|0,040",
                           "|||TOTAL 00001|||7,000|0,140|140,00"}));
    // Counting from 0 with three heading rows, row 9 is the PARAFUSO item and row 12 is TOTAL
    // 00001. Both carry their value in bold.
    EXPECT_TRUE(t.celulaNegrito(9, ordens::ColExtra));
    EXPECT_TRUE(t.celulaNegrito(12, ordens::ColExtra));
    // Without the split the reservations span the company range: still only
    // those of companies the user may see.
    consulta(t, 2, false);
    // 10 = 6 + 4 from company 01's two invoices. If company 02's reservation were included, A01/L1
    // would read 60.
    EXPECT_TRUE(linhas(*t.grdconsulta, 2).contains(QStringLiteral("|||A01/L1||10,000|5,000|0,100")));

    // Without a default currency the title keeps its empty parentheses.
    moeda("");
    frmConVQSepN s;
    ASSERT_TRUE(ativaJanela(&s));
    s.cmdConsultar->click();
    EXPECT_EQ(s.grdconsulta->TextMatrix(1, ordens::ColExtra), "Valor()");
    // Row 9 still holds the PARAFUSO value; only the heading changes.
    EXPECT_EQ(s.grdconsulta->TextMatrix(9, ordens::ColExtra), "140,00");
}

// Reservations removed by another station between the two reads.
class SepNReservasSomem : public frmConVQSepN {
public:
    using frmConVQSepN::frmConVQSepN;
    // Deletes every reservation of each item before the detail SQL is built, so the detail read
    // comes back empty for items the main read found.
    QString SqlDetalhe(const std::vector<Item>& itens) override {
        for (const Item& item : itens)
            core::gBancoDados().execute(QStringLiteral("DELETE FROM VNDANFRE WHERE ANFRE_COD_ITEM = ") +
                                        core::literalTexto(item.produto, 16));
        // The base query is built as usual; only the data under it is gone.
        return frmConVQSepN::SqlDetalhe(itens);
    }
};

// In the product summary without the split, each item is followed by a "SEM RESERVA DE MATERIAL"
// row in place of its location/lot rows.
TEST_F(SepNTest, AnItemWhoseReservationsAreGoneSaysSo) {
    SepNReservasSomem t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t, 2, false);
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao),
              QStringList({"PARAFUSO", "SEM RESERVA DE MATERIAL", "", "PORCA", "SEM RESERVA DE MATERIAL"}));
    // Row 3 is the first "SEM RESERVA" row after two heading rows and PARAFUSO; unlike item rows,
    // it is not bold.
    EXPECT_FALSE(t.celulaNegrito(3, ordens::ColDescricao));
}

TEST_F(SepNTest, ThePrintoutPageModel) {
    frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        int modo;
        bool grupo;
        QString titulo;
        QStringList colunas;
    } casos[] = {
        {1, true, u("SEPARAÇÃO DE NOTAS FISCAIS COM MATERIAL EM RESERVA POR NOTA FISCAL SEPARADO POR EMPRESA/UNIDADE"),
         {u("EM UNIDADE  NOTA FISCAL      TRANSP./UF/MUNICÍPIO                                 EMISSÃO"),
          u("            PRODUTO          DESCRIÇÃO                                        U/M              QUANTIDADE   "
            "PESO ESTIMADO          VOLUME       VALOR (US$)"),
          u("                             LOCALIZAÇÃO/LOTE                                                  QUANTIDADE   "
            "PESO ESTIMADO          VOLUME")}},
        {2, true, u("SEPARAÇÃO DE NOTAS FISCAIS COM MATERIAL EM RESERVA POR PRODUTO SEPARADO POR EMPRESA/UNIDADE"),
         {u("EM UNIDADE  PRODUTO          DESCRIÇÃO                                        U/M              QUANTIDADE   "
            "PESO ESTIMADO          VOLUME       VALOR (US$)"),
          u("                             LOCALIZAÇÃO/LOTE                                                  QUANTIDADE   "
            "PESO ESTIMADO          VOLUME")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        consulta(t, c.modo, c.grupo);
        t.cmdImprimir->click();
        const auto p = paginas();
        // Everything seeded fits on a single page.
        ASSERT_EQ(p.size(), 1u);
        const QStringList l = p[0];
        // The two spaces after the title keep a title that is merely a prefix of a longer one from
        // passing.
        EXPECT_TRUE(l[1].startsWith(c.titulo + QStringLiteral("  ")));
        EXPECT_EQ(l.mid(5, c.colunas.size()), c.colunas);
        // 5 + size − 2 is the product heading, the one ending in VALOR, which sets the
        // 155-character page width.
        EXPECT_EQ(l[5 + c.colunas.size() - 2].size(), 155);
    }
    // The page printed by the last case, mode 2 with the split.
    const QStringList l = paginas()[0];
    EXPECT_EQ(l[4], u("                            UF DE:    ATÉ ZZ                        NOTA FISCAL DE: 0000000000 ATÉ "
                      "9999999999"));
    // The item row: the value right-aligned in columns 139 to 155.
    EXPECT_EQ(l.filter(QStringLiteral("PORCA")),
              QStringList({u("01 FILIAL   P2               PORCA                                                   UN        "
                             "     3,000           0,600           0,060             30,50")}));
}

// Lookups open through F2 and list only rows the user may see.
TEST_F(SepNTest, TheLookupsListWhatTheUserMaySee) {
    frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    // Both carriers are listed, each once, although RAPIDO serves several invoices.
    EXPECT_EQ(consultaF2(t.filtro(u("txtCódigoTranspInicial"))).codigos, QStringList({"00001", "00002"}));
    // Newest emission first; neither the cancelled invoice nor company 02's.
    EXPECT_EQ(consultaF2(t.filtro("txtNFFinal")).codigos, QStringList({"0000000001", "0000000002", "0000000001"}));
    // Text with embedded quotes in another filter box leaves the invoice list unchanged.
    t.filtro("txtUnidadeFinal")->setText("Z' OR '1'='1");
    EXPECT_EQ(consultaF2(t.filtro("txtNFFinal")).codigos, QStringList({"0000000001", "0000000002", "0000000001"}));
    t.filtro("txtNFInicial")->setText("3");
    // The range check runs on Consultar and reports the reversed pair.
    t.filtro("txtNFFinal")->setText("2");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList({"NF inicial deve ser menor ou igual a final."}));
}

// The customer bounds compare type and code joined together, so C00020 up to F00005 admits C00020
// but not C00010.
TEST_F(SepNTest, TheCustomerRangeIsTypeAndCodeTogether) {
    frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    // From customer 00020 up to suppliers: the Campinas customer falls out.
    t.filtro(u("txtCódigoEmpresaInicial"))->setText("00020");
    t.filtro("txtTipoEmpresaFinal")->setText("F");
    t.filtro(u("txtCódigoEmpresaFinal"))->setText("00005");
    // Mode 1 without the split. MATRIZ invoice 1, delivered to customer 00010 in Campinas, drops
    // out, and the two invoices of customer 00020 stay.
    consulta(t, 1, false);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao),
              QStringList({QStringLiteral("VELOZ/RJ/") + u("Niterói"), "PORCA", "B01/L9", "TOTAL 0000000001", "",
                           QStringLiteral("RAPIDO/RJ/") + u("Niterói"), "PARAFUSO", "A01/L1", "TOTAL 0000000002"}));
}

} // namespace
