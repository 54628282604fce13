/*
 * Tests for the frmConVQSepA query window. SetUp seeds carriers, customers, items, invoices,
 * invoice lines, stock exits by batch and loads before each test. Each test then opens the window,
 * drives its boxes, ticks, radio buttons and buttons, and checks the grid's rows, bold cells,
 * messages, focus and printed pages. consulta is the shared way to pick a summary mode, the split
 * and the batch tick before running Consultar. posicao reads line positions from the first page of
 * the latest printout.
 */
#include "queries/orders/frmConVQSepA.h"
#include "core/servicos/Sql.h"
#include "NotasSaida.h"
#include "platform/Database.h"
#include "platform/Pagina.h"
#include "support/ConsultaF2.h"
#include "support/Janelas.h"
#include "support/QtGTest.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ordens::frmConVQSepA;
using namespace teste;

namespace {

// Two carriers; customers delivered in Campinas (SP) and Niterói (RJ).
// Company 01 has invoices numbered 1 in two units, and invoice 2 alone in
// load 5; invoice 1 of the main unit has a line whose stock left in no batch.
// Company 02, which the user may not see, shares number 1 and its batch; a
// cancelled and an unauthorised invoice moved stock of the same batch.
class SepATest : public NotasSaida {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // Only company 01 is granted to ADMIN, so every company 02 row below is seeded data the
        // window must leave out.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        // The default currency shows up in the value column heading as "Valor(US$)" and in the
        // printout as "VALOR (US$)".
        moeda("US$");
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", u("Niterói"), "RJ");
        item("P1", "PARAFUSO", 0.5, 0.01);
        item("P2", "PORCA", 0.2, 0.02);
        // Invoices with status "K" are the ones the tests expect listed. Status "C" in the
        // cancelled invoice below must not be listed.
        nota("01", "MATRIZ", "0000000001", "20240305", "K", "00010", "00001");
        linha("01", "MATRIZ", "0000000001", "001", "P1", 10, 100);
        linha("01", "MATRIZ", "0000000001", "002", "P2", 5, 20);
        saida("01", "MATRIZ", "0000000001", "P1", "L1", 6);
        saida("01", "MATRIZ", "0000000001", "P1", "L2", 4);
        nota("01", "FILIAL", "0000000001", "20240307", "K", "00020", "00002");
        linha("01", "FILIAL", "0000000001", "001", "P2", 3, 30.5);
        saida("01", "FILIAL", "0000000001", "P2", "L9", 3);
        // The 4 units of batch L1 here add to invoice 1's 6, so RAPIDO's L1 row shows 10 and its
        // P1 row 14.
        nota("01", "MATRIZ", "0000000002", "20240306", "K", "00020", "00001");
        linha("01", "MATRIZ", "0000000002", "001", "P1", 4, 40);
        saida("01", "MATRIZ", "0000000002", "P1", "L1", 4);
        // Same number, unit and batch as company 01's invoice 1. None of its 50 units may reach
        // any total.
        nota("02", "MATRIZ", "0000000001", "20240305", "K", "00010", "00001");
        linha("02", "MATRIZ", "0000000001", "001", "P1", 50, 500);
        saida("02", "MATRIZ", "0000000001", "P1", "L1", 50);
        // Cancelled invoice: its 100 units in L1 must stay out, or L1 would read 110 instead of
        // 10.
        nota("01", "MATRIZ", "0000000003", "20240305", "C", "00010", "00001");
        linha("01", "MATRIZ", "0000000003", "001", "P1", 100, 1000);
        saida("01", "MATRIZ", "0000000003", "P1", "L1", 100);
        // The eighth argument makes this invoice unauthorised. Its 7 units in L1 would turn the
        // expected 10 into 17.
        nota("01", "MATRIZ", "0000000004", "20240305", "K", "00010", "00001", "00000000");
        linha("01", "MATRIZ", "0000000004", "001", "P1", 7, 70);
        saida("01", "MATRIZ", "0000000004", "P1", "L1", 7);
        // Load 5 holds only invoice 2 and load 7 only FILIAL's invoice 1. Load 9 belongs to
        // company 02, so F2 lists 7 and 5 only.
        carga("0000000005", "01", "MATRIZ", "0000000002", "00001");
        carga("0000000007", "01", "FILIAL", "0000000001", "00002");
        carga("0000000009", "02", "MATRIZ", "0000000001", "00001");
    }

    // The line position of the first text of the printout's first page that
    // is `texto`; -1 when there is none.
    double posicao(const QString& texto) {
        // Only the last printed document's first page is searched. Texts are compared after
        // trimming, and the first match wins.
        for (const plat::TextoPagina& p : impressao.documentos.back()->paginas.front().textos)
            if (p.texto.trimmed() == texto)
                return p.linha;
        // The -1 sentinel makes a difference of positions visibly wrong when a text is missing.
        return -1;
    }

    // setChecked alone does not emit clicked, so the radio is also clicked to run its click
    // handler even when already checked. The two ticks are set without clicking, so their click
    // handlers stay out of this path and Consultar runs the query once.
    static void consulta(frmConVQSepA& t, int modo, bool grupo, bool lotes = true) {
        t.optResumo[size_t(modo)]->setChecked(true);
        t.optResumo[size_t(modo)]->click();
        t.chkGrupo->setChecked(grupo);
        t.chkTodos->setChecked(lotes);
        t.cmdConsultar->click();
    }
};

// One window is reused for every case, so each query must fully rebuild the grid, fixed rows
// included.
TEST_F(SepATest, EverySummaryWithAndWithoutTheSplitAndTheBatches) {
    // Mode 1 headings are carrier/UF/city of each invoice's customer. tn is MATRIZ's invoice 2,
    // whose customer 00020 is in Niterói, though its carrier is RAPIDO.
    const QString tf = QStringLiteral("VELOZ/RJ/") + u("Niterói");
    const QString tm = QStringLiteral("RAPIDO/SP/Campinas");
    const QString tn = QStringLiteral("RAPIDO/RJ/") + u("Niterói");
    const QString sem = QStringLiteral("SEM MATERIAL CONFIRMADO");
    // fixas is 3 with batches and 2 without in modes 0 and 1, and 2 or 1 in mode 2. With the
    // split, FILIAL comes before MATRIZ. Without it, RAPIDO (00001) comes first. In mode 2 without
    // the split, the merged PORCA carries FILIAL's batch L9, so no "SEM MATERIAL CONFIRMADO" row
    // appears.
    const struct {
        int modo;
        bool grupo, lotes;
        int fixas;
        QStringList descricoes;
    } casos[] = {
        {0, true, true, 3, {"VELOZ", "PORCA", "L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "L1", "L2", "PORCA", sem,
                            "TOTAL 00001"}},
        {0, false, true, 3, {"RAPIDO", "PARAFUSO", "L1", "L2", "PORCA", sem, "TOTAL 00001", "", "VELOZ", "PORCA", "L9",
                             "TOTAL 00002"}},
        {0, true, false, 2, {"VELOZ", "PORCA", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "PORCA", "TOTAL 00001"}},
        // The invoices numbered 1 stay apart with or without the split.
        {1, true, true, 3, {tf, "PORCA", "L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "L1", "L2", "PORCA", sem,
                            "TOTAL 0000000001", "", tn, "PARAFUSO", "L1", "TOTAL 0000000002"}},
        {1, false, true, 3, {tf, "PORCA", "L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "L1", "L2", "PORCA", sem,
                             "TOTAL 0000000001", "", tn, "PARAFUSO", "L1", "TOTAL 0000000002"}},
        {1, false, false, 2, {tf, "PORCA", "TOTAL 0000000001", "", tm, "PARAFUSO", "PORCA", "TOTAL 0000000001", "", tn,
                              "PARAFUSO", "TOTAL 0000000002"}},
        {2, true, true, 2, {"PORCA", "L9", "", "TOTAL ", "", "PARAFUSO", "L1", "L2", "", "PORCA", sem, "TOTAL "}},
        {2, false, true, 2, {"PARAFUSO", "L1", "L2", "", "PORCA", "L9", "TOTAL "}},
        {2, true, false, 1, {"PORCA", "TOTAL ", "", "PARAFUSO", "PORCA", "TOTAL "}},
        {2, false, false, 1, {"PARAFUSO", "PORCA", "TOTAL "}},
    };
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " grupo " << c.grupo << " lotes " << c.lotes);
        consulta(t, c.modo, c.grupo, c.lotes);
        // A valid query must not raise any message box.
        EXPECT_TRUE(mensagens().isEmpty());
        ASSERT_TRUE(t.grdconsulta->isVisible());
        EXPECT_EQ(t.grdconsulta->FixedRows(), c.fixas);
        // Only the description column is compared, which covers headings, items, batches, blank
        // separators and TOTAL rows.
        EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), c.descricoes);
    }
}

TEST_F(SepATest, OpensWithBatchesAndSumsValuesAsStored) {
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    // The window opens on the first summary with both ticks on. That is why the default query
    // below shows 3 fixed rows.
    EXPECT_TRUE(t.optResumo[0]->isChecked());
    EXPECT_TRUE(t.chkGrupo->isChecked());
    EXPECT_TRUE(t.chkTodos->isChecked());
    // Weights and volumes come from the item factors. P1: 14 × 0.5 = 7,000 and 14 × 0.01 = 0,140.
    // P2: 5 × 0.2 = 1,000 and 5 × 0.02 = 0,100. RAPIDO's TOTAL row therefore reads 8,000, 0,240
    // and 100 + 40 + 20 = 160,00.
    t.cmdConsultar->click();
    // Company 02's batch, the cancelled and the unauthorised invoices' moves
    // are nowhere: batch L1 holds the 6 + 4 of the two granted invoices.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({"Emp|Unidade||Transportadora",
                           "||Produto|Descrição|U/M|Qtd. NF|Peso Est.|Volume|Valor(US$)",
                           "|||Lote||Quantidade|Peso Est.|Volume",
                           "01|FILIAL|00002|VELOZ",
                           "||P2|PORCA|UN|3,000|0,600|0,060|30,50",
                           "|||L9||3,000|0,600|0,060",
                           "|||TOTAL 00002|||0,600|0,060|30,50",
                           "",
                           "01|MATRIZ|00001|RAPIDO",
                           "||P1|PARAFUSO|UN|14,000|7,000|0,140|140,00",
                           "|||L1||10,000|5,000|0,100",
                           "|||L2||4,000|2,000|0,040",
                           "||P2|PORCA|UN|5,000|1,000|0,100|20,00",
                           "|||SEM MATERIAL CONFIRMADO",
                           "|||TOTAL 00001|||8,000|0,240|160,00"}));
    // Row 9 is P1's item row under RAPIDO (rows 0–2 are fixed, then FILIAL's four rows and a
    // blank). With batches, item rows are bold in both the description and value columns.
    EXPECT_TRUE(t.celulaNegrito(9, ordens::ColDescricao));
    EXPECT_TRUE(t.celulaNegrito(9, ordens::ColExtra));
    // Row 13, the "SEM MATERIAL CONFIRMADO" line, stays plain. Row 14, the TOTAL, is bold in the
    // value column.
    EXPECT_FALSE(t.celulaNegrito(13, ordens::ColDescricao));
    EXPECT_TRUE(t.celulaNegrito(14, ordens::ColExtra));

    // Without the batches the item rows are plain; the product summary's last
    // TOTAL holds the whole result.
    consulta(t, 2, false, false);
    // Mode 2 has one fixed row, so reading starts at row 1. PORCA merges 5 + 3 = 8 units, 1,600 kg
    // and 20 + 30,50 = 50,50. The TOTAL row is 7 + 1,6 = 8,600 and 140 + 50,50 = 190,50.
    EXPECT_EQ(linhas(*t.grdconsulta, 1),
              QStringList({"||P1|PARAFUSO|UN|14,000|7,000|0,140|140,00", "||P2|PORCA|UN|8,000|1,600|0,160|50,50",
                           "|||TOTAL |||8,600|0,300|190,50"}));
    EXPECT_FALSE(t.celulaNegrito(1, ordens::ColDescricao));
    EXPECT_TRUE(t.celulaNegrito(3, ordens::ColExtra));

    // Without a default currency the title keeps its empty parentheses.
    moeda("");
    frmConVQSepA s;
    ASSERT_TRUE(ativaJanela(&s));
    s.cmdConsultar->click();
    // Row 1 is the item heading row, whose value column carries the currency.
    EXPECT_EQ(s.grdconsulta->TextMatrix(1, ordens::ColExtra), "Valor()");
}

TEST_F(SepATest, TheLoadBoxByEnter) {
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* digitado;
        const char* mensagem;
    } recusados[] = {
        {"123", "Número de carga não existe. Verifique e corrija."},
        {"12A", "Número inválido. Verifique e corrija."},
        {"  ", "Número inválido. Verifique e corrija."},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.digitado);
        informa(t.txtNroCarga, QString::fromUtf8(r.digitado));
        enter(t.txtNroCarga);
        EXPECT_EQ(mensagens(), QStringList({u(r.mensagem)}));
        EXPECT_EQ(t.txtNroCarga->text(), "");
        // Focus is polled rather than read at once, so the check passes as soon as the box regains
        // it.
        EXPECT_TRUE(esperaAte([&] { return t.txtNroCarga->hasFocus(); }));
        EXPECT_FALSE(t.grdconsulta->isVisible());
    }
    // An empty box: nothing at all.
    enter(t.txtNroCarga);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(t.grdconsulta->isVisible());

    // An existing load: zero-filled, the query for its invoices alone, and
    // batch lines of those invoices only (invoice 1 also took batch L1).
    informa(t.txtNroCarga, "5");
    // "5" is zero-filled to ten digits. Only invoice 2 is listed: P1 4 units, 4 × 0.5 = 2,000 kg,
    // 40,00. Reading starts at row 3, after the three fixed rows.
    enter(t.txtNroCarga);
    EXPECT_EQ(t.txtNroCarga->text(), "0000000005");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(linhas(*t.grdconsulta, 3),
              QStringList({"01|MATRIZ|00001|RAPIDO", "||P1|PARAFUSO|UN|4,000|2,000|0,040|40,00", "|||L1||4,000|2,000|0,040",
                           "|||TOTAL 00001|||2,000|0,040|40,00"}));
    // After a successful query the focus moves to the first filter box.
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));
    // The load box is not in the Enter chain: the invoice pair's last box runs the query.
    t.filtro("txtNFFinal")->setFocus();
    // The load box still holds 0000000005, so this query stays limited to load 5 and again gives 3
    // fixed plus 4 body rows.
    enter(t.filtro("txtNFFinal"));
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));
    EXPECT_EQ(t.grdconsulta->Rows(), 3 + 4);
}

TEST_F(SepATest, TheLoadBoxThroughConsultarAndF2) {
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    // A load that does not exist refuses the query instead of listing every load.
    digita(t.txtNroCarga, "77");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList({u("Número de carga não existe. Verifique e corrija.")}));
    EXPECT_EQ(t.txtNroCarga->text(), "");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_TRUE(esperaAte([&] { return t.txtNroCarga->hasFocus(); }));
    // An existing one, typed short, is zero-filled and limits the query.
    digita(t.txtNroCarga, "7");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(t.txtNroCarga->text(), "0000000007");
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), QStringList({"VELOZ", "PORCA", "L9", "TOTAL 00002"}));

    // F2 lists the loads of the user's companies, highest first; F3 nothing.
    const Consulta c = consultaF2(t.txtNroCarga);
    EXPECT_EQ(c.titulo, u("Selecione um Nº de carga"));
    EXPECT_EQ(c.codigos, QStringList({"0000000007", "0000000005"}));
    // F3 on the load box opens no dialog, so no modal widget is active afterwards.
    QTest::keyClick(t.txtNroCarga, Qt::Key_F3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A choice comes back with Enter, which checks it and runs the query.
    quandoAbrir<core::frmGridAll>([](core::frmGridAll* d) {
        duploClique(d->grdconsulta, d->grdconsulta->FixedRows() + 1, 0);
    });
    t.txtNroCarga->setFocus();
    QTest::keyClick(t.txtNroCarga, Qt::Key_F2);
    EXPECT_TRUE(esperaAte([&] { return t.txtNroCarga->text() == QLatin1String("0000000005"); }));
    // Row 3 is the carrier heading and row 4 its first item, so P1 there shows the load 5 query
    // ran.
    EXPECT_TRUE(esperaAte([&] { return t.grdconsulta->TextMatrix(4, ordens::ColCodigo) == QLatin1String("P1"); }));
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), QStringList({"RAPIDO", "PARAFUSO", "L1", "TOTAL 00001"}));

    // A hostile box value stays data in the lookups.
    t.filtro("txtUnidadeFinal")->setText("Z' OR '1'='1");
    EXPECT_EQ(consultaF2(t.filtro("txtNFFinal")).codigos, QStringList({"0000000001", "0000000002", "0000000001"}));
    EXPECT_EQ(consultaF2(t.filtro(u("txtCódigoTranspInicial"))).codigos, QStringList({"00001", "00002"}));
}

TEST_F(SepATest, TheBatchesTickRequeriesAndLimparUnticksEverything) {
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    // Before a query the tick only sends the focus to Consultar.
    t.chkTodos->click();
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_TRUE(esperaAte([&] { return t.cmdConsultar->hasFocus(); }));
    t.cmdConsultar->click();
    // Without batches the carrier summary has 2 fixed rows.
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // Once a grid exists, ticking requeries at once: 3 fixed rows, and row 5 is FILIAL's L9.
    t.chkTodos->click();
    EXPECT_EQ(t.grdconsulta->FixedRows(), 3);
    EXPECT_EQ(t.grdconsulta->TextMatrix(5, ordens::ColDescricao), "L9");

    digita(t.txtNroCarga, "5");
    // Limpar resets the ticks, every summary radio and the load box, and hides the grid.
    t.cmdLimpar->click();
    EXPECT_FALSE(t.chkTodos->isChecked());
    EXPECT_FALSE(t.chkGrupo->isChecked());
    for (QRadioButton* o : t.optResumo)
        EXPECT_FALSE(o->isChecked());
    EXPECT_EQ(t.txtNroCarga->text(), "");
    EXPECT_FALSE(t.grdconsulta->isVisible());
}

TEST_F(SepATest, ThePrintoutPageModel) {
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    // Both heading lines are printed as fixed-width text. The item heading ends with the currency
    // in parentheses.
    const QString itens = u("            PRODUTO          DESCRIÇÃO                                        U/M              "
                            "QUANTIDADE   PESO ESTIMADO          VOLUME       VALOR (US$)");
    const QString lotes = u("                             LOTE                                                              "
                            "QUANTIDADE   PESO ESTIMADO          VOLUME");
    const struct {
        int modo;
        bool grupo, lotes;
        QString titulo;
        QStringList colunas;
    } casos[] = {
        {0, true, true, u("SEPARAÇÃO DE NOTAS FISCAIS AUTORIZADAS POR TRANSPORTADORA SEPARADO POR EMPRESA/UNIDADE"),
         {u("EM UNIDADE  TRANSPORTADORA"), itens, lotes}},
        {1, false, false, u("SEPARAÇÃO DE NOTAS FISCAIS AUTORIZADAS POR NOTA FISCAL"),
         {u("            NOTA FISCAL      TRANSP./UF/MUNICÍPIO                                 EMISSÃO"), itens}},
        {2, true, false, u("SEPARAÇÃO DE NOTAS FISCAIS AUTORIZADAS POR PRODUTO SEPARADO POR EMPRESA/UNIDADE"),
         {QStringLiteral("EM UNIDADE") + itens.mid(10)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        consulta(t, c.modo, c.grupo, c.lotes);
        t.cmdImprimir->click();
        const auto p = paginas();
        ASSERT_EQ(p.size(), 1u);
        const QStringList l = p[0];
        EXPECT_TRUE(l[1].startsWith(c.titulo + QStringLiteral("  ")));
        EXPECT_EQ(l.mid(5, c.colunas.size()), c.colunas);
        EXPECT_EQ(l[5 + 1 - (c.modo == 2 ? 1 : 0)].size(), 155);
    }
    // The split product summary without the batches: item and TOTAL rows only.
    EXPECT_EQ(paginas()[0].mid(6),
              QStringList({u("01 FILIAL   P2               PORCA                                                   UN        "
                             "     3,000           0,600           0,060             30,50"),
                           u("                             TOTAL                                                                "
                             "                  0,600           0,060             30,50"),
                           u("01 MATRIZ   P1               PARAFUSO                                                UN        "
                             "    14,000           7,000           0,140            140,00"),
                           u("01 MATRIZ   P2               PORCA                                                   UN        "
                             "     5,000           1,000           0,100             20,00"),
                           u("                             TOTAL                                                                "
                             "                  8,000           0,240            160,00")}));
    // The blank row between two carriers: an empty line with the batches, nothing without.
    for (const bool comLotes : {true, false}) {
        SCOPED_TRACE(comLotes);
        consulta(t, 0, false, comLotes);
        t.cmdImprimir->click();
        // With batches, a blank line separates TOTAL 00001 from the next carrier, so the gap is 2.
        // Without batches the next carrier follows directly, a gap of 1.
        EXPECT_EQ(posicao("00002") - posicao("TOTAL 00001"), comLotes ? 2 : 1);
    }
    QStringList l = paginas()[0];
    // The split is off and batches are on, so FILIAL's L9 batch line appears in the printout.
    consulta(t, 0, false, true);
    t.cmdImprimir->click();
    l = paginas()[0];
    // Batch lines start at column 30.
    EXPECT_TRUE(l.contains(u("                             L9                                                                     "
                             "3,000           0,600           0,060")));
    // The filter lines; the load's only with a load.
    EXPECT_EQ(l[4], u("                            NOTA FISCAL DE: 0000000000 ATÉ 9999999999"));
    // A load restricts the query and adds its number to the filter line of the printout.
    digita(t.txtNroCarga, "5");
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    l = paginas()[0];
    // With empty bounds, UF and city print a blank start and an all-Z end.
    EXPECT_EQ(l[3], u("                            UF DE:    ATÉ ZZ                        MUNICÍPIO DE:                                "
                      "ATÉ ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(l[4], u("                            NOTA FISCAL DE: 0000000000 ATÉ 9999999999   NRO. DE CARGA DE SEPARAÇÃO: "
                      "0000000005"));
}

TEST_F(SepATest, PageBreaksFollowTheHeaderAndTheHeadingRows) {
    // Sixty one-unit lines (X101 to X160) on invoice 1 push the carrier printout past one page.
    for (int i = 1; i <= 60; ++i) {
        const QByteArray codigo = "X" + QByteArray::number(100 + i);
        item(codigo.constData(), "ITEM", 1, 1);
        linha("01", "MATRIZ", "0000000001", QByteArray::number(100 + i).constData(), codigo.constData(), 1, 1);
    }
    frmConVQSepA t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        bool lotes;
        int cabecalho, reserva;
    } casos[] = {{true, 14, 3}, {false, 13, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lotes);
        consulta(t, 0, false, c.lotes);
        t.cmdImprimir->click();
        const auto p = paginas();
        ASSERT_GE(p.size(), 2u);
        // The first page holds the header, the page identification lines
        // aside, and rows until the counter and the reserve reach the page.
        EXPECT_EQ(int(p[0].size()) - (c.cabecalho - 6), linhasPorPagina() - c.cabecalho - c.reserva);
        // The second page starts again with the page identification heading.
        EXPECT_TRUE(p[1][0].startsWith(QStringLiteral("VQ -3.3.3- ")));
    }
}

} // namespace
