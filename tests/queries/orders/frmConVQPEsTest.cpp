/*
 * Checks the form frmConVQPEs, which lists sales orders by stock availability, on the
 * PedidosEstoque data. Orders are taken oldest first, and each item's shipping quantity is
 * reserved against free stock. The tests cover the failures and item counts, the empty cases, the
 * order and focus of its nine validation refusals, the Enter chain, the F2 lookups, the printout's
 * two-line items and page rule, and the export. Each test builds its own form on the fixture's
 * data, activates it and drives it through buttons and filter boxes; the print test first adds
 * thirty orders that fail.
 */
#include "queries/orders/frmConVQPEs.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "queries/orders/PedidosEstoque.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using ordens::frmConVQPEs;
using namespace teste;

namespace {

// Gives the shared stock-and-orders data its own fixture name for these tests.
class PEsTest : public PedidosEstoque {};

TEST_F(PEsTest, OrdersTheirItemsAgainstTheStockAndTheItemCount) {
    frmConVQPEs t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith(u("Pedidos de Venda com disponibilidade no estoque - ADMIN (")));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    const QStringList l = linhas(*t.grdconsulta, 0);
    // A's 3 and 10 both ship 12, its package, while B, with package 0, ships as ordered. The
    // available quantity is what is free before this item: 30 for order 1, then 30 − 12 = 18 for
    // order 2. B's 5 all go to order 1, so order 2's B finds 0 and fails; order 2's rows stop
    // there, while Nº Itens still counts all 4 of its items.
    EXPECT_EQ(l.mid(0, 12),
              QStringList({u("Emp|Unidade|Pedido|Emissão|||Cliente||Transportadora|Rota Entr."),
                           u("|||Item||U/M|Descrição||Situação||Qtd. Pedido|Qtd. Expedição|Qtd.Disponível"),
                           "01|MATRIZ  |0000000001|01/03/2024|C|00010|MERCADO A|00001|RAPIDO|R1        ",
                           "|||A               ||UN|ITEM A||||3,000|12,000|30,000",
                           "|||B               ||UN|ITEM B||||5,000|5,000|5,000",
                           u("||||||Nº Itens: 2"),
                           "",
                           "01|MATRIZ  |0000000002|02/03/2024|C|00010|MERCADO A|00001|RAPIDO|R1        ",
                           "|||A               ||UN|ITEM A||||10,000|12,000|18,000",
                           u("|||B               ||UN|ITEM B||Sem Estoque disponível||1,000|1,000|0,000"),
                           u("||||||Nº Itens: 4"),
                           ""}));
    // These are the counts for orders 1 to 6, in that order.
    QStringList contagens = coluna(t.grdconsulta, frmConVQPEs::ColNome).filter(u("Nº Itens: "));
    EXPECT_EQ(contagens, QStringList({u("Nº Itens: 2"), u("Nº Itens: 4"), u("Nº Itens: 1"), u("Nº Itens: 2"),
                                      u("Nº Itens: 2"), u("Nº Itens: 1")}));
    // Four items fail: order 2's B, order 3's A (12 wanted, 6 left), and the D of orders 4 and 6,
    // which has no free stock. Order 5's F lines, 0.1 + 0.2 against 0.1 + 0.2, do not fail.
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQPEs::ColNomeTransp).count(u("Sem Estoque disponível")), 4);
    // A's promised stock is 24 units of kUnidade: order 1's 12 and order 2's 12, which stays even
    // though order 2 fails at B. Order 3 adds nothing.
    EXPECT_EQ(t.grdCalculo().value(ordens::chaveEstoque("01", "MATRIZ  ", "A               ")).prometido,
              24 * ordens::kUnidade);
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());

    // Consultar again: the same answer, the stock read afresh.
    t.cmdConsultar->click();
    // Equal rows show that the reservations from the first run were not carried into the second.
    EXPECT_EQ(linhas(*t.grdconsulta, 0), l);
}

TEST_F(PEsTest, NoStockAtAllOrNoOrder) {
    frmConVQPEs t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // Printing is enabled first, so the checks below see each empty query turn it off.
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    const struct {
        const char* pedido;
        QStringList mensagens;
    } casos[] = {
        {"6", {u("Não existe estoque para os pedidos selecionados")}},
        {"9", {}},
    };
    // Order 6 alone, with D and no free stock, brings the no-stock message. Order 9 does not exist
    // and brings no message. Both leave one empty row.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        t.filtro("txtPedidoInicial")->setText(c.pedido);
        t.filtro("txtPedidoFinal")->setText(c.pedido);
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_TRUE(t.grdconsulta->isVisible());
        EXPECT_EQ(linhas(*t.grdconsulta, 2), QStringList({""}));
        EXPECT_FALSE(t.cmdImprimir->isEnabled());
        EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    }
}

TEST_F(PEsTest, TheCustomerAndCarrierBoxesAndTheOrderOfTheChecks) {
    frmConVQPEs t;
    ASSERT_TRUE(ativaJanela(&t));
    // The customer range by default from C-00000 to T-99999, its type boxes shown.
    EXPECT_EQ(t.valor("txtTipoEmpresaInicial"), "C");
    EXPECT_EQ(t.valor("txtTipoEmpresaFinal"), "T");
    EXPECT_TRUE(t.filtro("txtTipoEmpresaInicial")->isVisible());
    // The carrier type box stays hidden and holds T.
    EXPECT_FALSE(t.filtro("txtTipoTranspInicial")->isVisible());
    EXPECT_EQ(t.valor("txtTipoTranspInicial"), "T");

    const struct {
        const char *inicial, *final, *ini, *fim, *mensagem, *foco;
    } pares[] = {
        {"txtEmpresaInicial", "txtEmpresaFinal", "05", "03", "Empresa inicial deve ser menor ou igual a final.",
         "txtEmpresaInicial"},
        {"txtUnidadeInicial", "txtUnidadeFinal", "B", "A", "Unidade inicial deve ser menor ou igual a final.",
         "txtUnidadeInicial"},
        {"txtInicial", "txtFinal", "06032024", "05032024", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtCódigoTranspInicial", "txtCódigoTranspFinal", "9", "1",
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoTranspInicial"},
        {"txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "T", "C", "Tipo de Empresa inicial deve ser menor ou igual ao final.",
         "txtTipoEmpresaInicial"},
        {"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "100", "50",
         "Empresa inicial deve ser menor ou igual ao final.", "txtCódigoEmpresaInicial"},
        {"txtPedidoInicial", "txtPedidoFinal", "200", "100", "Pedido inicial deve ser menor ou igual a final.",
         "txtPedidoInicial"},
        {"txtRotaInicial", "txtRotaFinal", "R2", "R1", "Rota de Entrega inicial deve ser menor ou igual a final.",
         "txtRotaInicial"},
        {"txtEntregaInicial", "txtEntregaFinal", "12032024", "10032024",
         "Data de entrega Final deve ser maior ou igual a data de entrega inicial", "txtEntregaFinal"},
    };
    // All nine pairs are reversed at once, so each click shows only the first refusal, in this
    // order.
    for (const auto& p : pares) {
        t.filtro(u(p.inicial))->setText(u(p.ini));
        t.filtro(u(p.final))->setText(u(p.fim));
    }
    // The customer type pair mended alone still refuses type and code together.
    for (const auto& p : pares) {
        SCOPED_TRACE(p.mensagem);
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({u(p.mensagem)}));
        // The date pairs move focus to their final box; every other pair moves it to the initial
        // box.
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(p.foco))->hasFocus(); }));
        EXPECT_FALSE(t.grdconsulta->isVisible());
        if (QByteArray(p.inicial) == "txtTipoEmpresaInicial")
            t.filtro(u(p.inicial))->setText("C"), t.filtro(u(p.final))->setText("C");
        else
            t.filtro(u(p.inicial))->setText(u(p.fim));
    }
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());

    // Enter from the emission dates along the carrier and customer boxes to the order.
    t.cmdLimpar->click();
    // Enter with the final emission date left empty goes on to the initial carrier code.
    informa(t.filtro("txtFinal"), "");
    EXPECT_TRUE(esperaAte([&] { return t.filtro(u("txtCódigoTranspInicial"))->hasFocus(); }));
    for (const char* proximo : {"txtCódigoTranspFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial"}) {
        // enter presses Enter in whichever box has focus, so each step starts where the previous
        // one left it.
        enter(QApplication::focusWidget());
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(proximo))->hasFocus(); })) << proximo;
    }

    // Enter at the end of the chain with a refused pair: the focus stays on the
    // box the message names, not on the box a finished query goes back to.
    t.filtro("txtTipoEmpresaInicial")->setText("V");
    QLineEdit* ultimo = t.filtro("txtEntregaFinal");
    ultimo->setFocus();
    ASSERT_TRUE(esperaAte([&] { return ultimo->hasFocus(); }));
    enter(ultimo);
    EXPECT_EQ(mensagens(), QStringList({u("Tipo de Empresa inicial deve ser menor ou igual ao final.")}));
    EXPECT_TRUE(esperaAte([&] { return t.filtro(u("txtTipoEmpresaInicial"))->hasFocus(); }));
    // The refusal leaves Consultar enabled for another try.
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
}

TEST_F(PEsTest, LookupsCarriersOfOpenOrdersAndTheCustomerSearch) {
    frmConVQPEs t;
    ASSERT_TRUE(ativaJanela(&t));
    // Carrier 00002 has no open order.
    Consulta c = consultaF2(t.filtro(u("txtCódigoTranspFinal")));
    EXPECT_EQ(c.titulo, "Selecione uma Transportadora");
    EXPECT_EQ(c.codigos, QStringList({"00001"}));
    // The company text reaches the carrier lookup's SQL as '0 ': its apostrophe turns into a blank
    // and the text is cut to the two-character company width.
    t.filtro("txtEmpresaInicial")->setText("0' OR '1'='1");
    c = consultaF2(t.filtro(u("txtCódigoTranspInicial")));
    EXPECT_TRUE(c.sql.contains("APECD_EMPRESA >= '0 ' ")) << c.sql.toStdString();
    EXPECT_TRUE(mensagens().isEmpty());
    // All six open orders are offered.
    EXPECT_EQ(consultaF2(t.filtro("txtPedidoInicial")).codigos.size(), 6);

    // The customer boxes open the partner search with customers ticked; the
    // choice lands in the final pair and Enter moves on.
    bool abriu = false;
    bool clientes = false;
    bool transportadoras = true;
    // The handler records which partner types are ticked, runs the search and double-clicks a row.
    // Customer 00100 must come back into the final pair, while the initial code keeps 00000.
    quandoAbrir<core::frmBuscaCFT>(
        [&](core::frmBuscaCFT* d) {
            clientes = d->CheckTipo[2]->isChecked();
            transportadoras = d->CheckTipo[3]->isChecked();
            d->cmdConsultar->click();
            duploClique(d->grdconsulta, d->grdconsulta->FixedRows() + 1);
        },
        &abriu);
    QLineEdit* tipo = t.filtro("txtTipoEmpresaFinal");
    tipo->setFocus();
    // F2 in the final customer type box opens the partner search.
    QTest::keyClick(tipo, Qt::Key_F2);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(clientes);
    EXPECT_FALSE(transportadoras);
    EXPECT_EQ(t.valor("txtTipoEmpresaFinal"), "C");
    EXPECT_EQ(t.valor(u("txtCódigoEmpresaFinal")), "00100");
    EXPECT_EQ(t.valor(u("txtCódigoEmpresaInicial")), "00000");
}

TEST_F(PEsTest, ThePrintoutTwoLineItemsAndThePageRule) {
    // Many orders after the others, every one failing at its item: each item
    // row prints two lines.
    for (int i = 0; i < 30; ++i) {
        // These are orders 0000000100 to 0000000129, dated after the six others.
        const QByteArray n = QByteArray::number(100 + i).rightJustified(10, '0');
        pedido(n.constData(), "20240320", "00010");
        // E, for even i, wants 50 against at most 10 free, and D has no free stock, so every added
        // order fails at its only item.
        linha(n.constData(), "001", i % 2 ? "D" : "E", 50);
    }
    frmConVQPEs t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_GE(p.size(), 2u);
    const QStringList& l = p[0];
    EXPECT_TRUE(l[0].startsWith(u("VQ -3.1.3- ")));
    EXPECT_TRUE(l[1].startsWith(u("PEDIDOS DE VENDAS COM DISPONIBILIDADE NO ESTOQUE ")));
    // A failing item prints its quantities and then its situation on a second line, and the grid's
    // empty rows print no text between orders.
    EXPECT_EQ(l.mid(2, 17),
              QStringList({u("EMPRESA DE: 00 ATÉ 99         UNIDADE DE:          ATÉ ZZZZZZZZ    EMISSÃO: TODAS                   "
                             "        PEDIDO DE VENDAS DE: 0000000000 ATÉ 9999999999"),
                           u("EMPRESA: C-00000 ATÉ T-99999  TRANSPORTADORA DE: 00000 ATÉ 99999   ENTREGA: TODAS                   "
                             "        ROTA DE ENTREGA DE:            ATÉ ZZZZZZZZZZ"),
                           u("EM UNIDADE  NRO.PEDIDO EMISSÃO    CLIENTE                        TRANSPORTADORA                 ROTA"
                             " ENTR."),
                           u("                       CÓDIGO DE ITEM   DESCRIÇÃO                                               U/M "
                             "            QTD. PEDIDO  QTD. EXPEDIÇÃO QTD. DISPONÍVEL"),
                           u("                                        SITUAÇÃO"),
                           u("01 MATRIZ   0000000001 01/03/2024 C-00010 MERCADO A              00001-RAPIDO                   R1"),
                           u("                       A                ITEM A                                                  UN  "
                             "                  3,000          12,000          30,000"),
                           u("                       B                ITEM B                                                  UN  "
                             "                  5,000           5,000           5,000"),
                           u("                                        Nº Itens: 2"),
                           u("01 MATRIZ   0000000002 02/03/2024 C-00010 MERCADO A              00001-RAPIDO                   R1"),
                           u("                       A                ITEM A                                                  UN  "
                             "                 10,000          12,000          18,000"),
                           u("                       B                ITEM B                                                  UN  "
                             "                  1,000           1,000           0,000"),
                           u("                                        Sem Estoque disponível"),
                           u("                                        Nº Itens: 4"),
                           u("01 MATRIZ   0000000003 03/03/2024 C-00100 MERCADO B              00001-RAPIDO                   R1"),
                           u("                       A                ITEM A                                                  UN  "
                             "                  6,000          12,000           6,000"),
                           u("                                        Sem Estoque disponível")}));

    // The page rule over the grid's rows: a new page before a row once the
    // counter (11 after the header) and the reserve of 5 reach the page; an
    // item with a situation counts two lines, an empty row one that carries
    // no text. 7 of the header's lines carry text.
    const int P = linhasPorPagina();
    std::vector<int> esperado;
    // 9999 forces a page before the first row.
    int contador = 9999;
    const plat::Grade& g = *t.grdconsulta;
    for (int r = 2; r < g.Rows(); ++r) {
        // The situation shares the carrier-name column with the order heading, so an item row with
        // a situation is told apart by its filled ordered quantity.
        const bool doisNiveis = !g.TextMatrix(r, frmConVQPEs::ColNomeTransp).isEmpty() &&
                                !g.TextMatrix(r, frmConVQPEs::ColAberto).isEmpty();
        bool vazia = true;
        for (int c = 0; c < g.Cols(); ++c)
            vazia = vazia && g.TextMatrix(r, c).isEmpty();
        // With P = 66, for example, a row starts a new page once the counter is 61 or more.
        if (contador + 5 >= P) {
            esperado.push_back(0);
            contador = 11;
        }
        esperado.back() += vazia ? 0 : doisNiveis ? 2 : 1;
        contador += doisNiveis ? 2 : 1;
    }
    ASSERT_EQ(p.size(), esperado.size());
    for (size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(int(p[i].size()) - 7, esperado[i]) << "page " << i + 1;

    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("estoque.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // 0000000129 is the last added order, so the export covers rows well past the first page.
    for (const char* parte : {"0000000129", "RAPIDO", "12,000"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    delete e;
}

} // namespace
