// The picking selection screen as a clerk uses it: the query, the rows of
// the two grids and the totals, selecting and cancelling, the messages of
// the filters, the pick list button and the shared work tables.

#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "picking/frmMovVQSepP.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/Teclado.h"
#include "tests/picking/Pedidos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace teste;
using separacao::frmMovVQSepP;

namespace {

// Each test opens the screen with abre after seeding the default currency, two registered
// currencies, a dollar rate and three items with packaging 12.
class TelaSeparacao : public PedidosTeste {
protected:
    void SetUp() override {
        PedidosTeste::SetUp();
        core::gResAjustada = QStringLiteral("N");
        // The default currency row; a freshly opened screen shows it in txtMoeda as "R$   ".
        executa(QStringLiteral("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) VALUES ('PDRA', 'MOEDA', 'R$')"));
        // Currencies are stored padded to five, so a typed "US$" passes and "XYZ" is refused as
        // not registered.
        executa(QStringLiteral("INSERT INTO GRLAMOED VALUES ('R$   ', 'Real'), ('US$  ', 'Dólar')"));
        // One dollar counts 5 reais from this date on: 3 units at 10 dollars show as 150,00.
        executa(QStringLiteral("INSERT INTO GRLACOTA VALUES ('US$  ', '20260101', 5)"));
        for (const char* i : {"ARROZ", "FEIJAO", "OLEO"})
            item(QString::fromLatin1(i), 12);
    }
    void TearDown() override {
        // The screen is destroyed before the base tears down the database it uses.
        tela.reset();
        PedidosTeste::TearDown();
    }

    // Replaces any screen still open; a failed activation is recorded but the test goes on.
    frmMovVQSepP* abre() {
        tela = std::make_unique<frmMovVQSepP>();
        EXPECT_TRUE(ativaJanela(tela.get()));
        return tela.get();
    }

    Linha candidata(const char* pedido, const char* item, double qtd) {
        Linha l{QString::fromLatin1(pedido), QString::fromLatin1(item), qtd};
        l.selecionada = false;
        return l;
    }

    // Order, address, items, quantity and value of each data row.
    static QStringList resumo(const plat::Grade* g) {
        QStringList r;
        for (int l = 1; l < g->Rows(); ++l)
            r << QStringList{g->TextMatrix(l, 2), g->TextMatrix(l, 25), g->TextMatrix(l, 14), g->TextMatrix(l, 15), g->TextMatrix(l, 18)}
                     .join(QLatin1Char('|'));
        return r;
    }
    QStringList acoesAtivas() const {
        QStringList r;
        // Names come out in this fixed order, so the expected lists must follow it.
        for (QPushButton* b : {tela->cmdConsultar, tela->cmdTodos, tela->cmdVerificar, tela->cmdImprimir, tela->cmdCancela,
                               tela->cmdAltTransp, tela->cmdAltEntrega})
            if (b->isEnabled())
                r << b->objectName();
        return r;
    }
    int selecionadas() { return conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")); }

    std::unique_ptr<frmMovVQSepP> tela;
};

TEST_F(TelaSeparacao, OpeningEmptiesTheSharedTablesAndWaitsForAQuery) {
    for (const char* emp : {"01", "02"}) {
        // Rows of unit OUTRA in companies 01 and 02 are written to all three tables, and opening
        // removes every one of them.
        executa(QStringLiteral("INSERT INTO AUXORVVQPED VALUES ('%1', 'OUTRA   ', '1', '1', '1', 'X', '20260101')").arg(QString::fromLatin1(emp)));
        executa(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM) VALUES ('%1', 'OUTRA   ', 'X')").arg(QString::fromLatin1(emp)));
        executa(QStringLiteral("INSERT INTO AuxVDOrvVQPed (EMPRESA, UNIDADE, COD_ITEM) VALUES ('%1', 'OUTRA   ', 'X')").arg(QString::fromLatin1(emp)));
    }
    frmMovVQSepP* t = abre();
    EXPECT_EQ(conta(QStringLiteral("SELECT (SELECT COUNT(*) FROM AUXORVVQPED) + (SELECT COUNT(*) FROM AuxVOrvVQPed) + "
                                   "(SELECT COUNT(*) FROM AuxVDOrvVQPed)")),
              0);
    // Before a query, Consultar is the only action enabled.
    EXPECT_EQ(acoesAtivas(), QStringList{"cmdConsultar"});
    EXPECT_FALSE(t->grdconsulta->isVisible());
    EXPECT_FALSE(t->grdconsultaT->isVisible());
    EXPECT_EQ(t->txtMoeda->text(), QStringLiteral("R$   "));
    // Only the first 30 characters of the title are compared.
    EXPECT_EQ(t->windowTitle().left(30), QStringLiteral("Separação de Pedidos de Vendas"));
}

TEST_F(TelaSeparacao, QueryShowsOneRowPerOrderAndAddressWithValuesInTheChosenCurrency) {
    linha(candidata("0000000001", "ARROZ", 10));
    Linha dolar = candidata("0000000001", "ARROZ", 3);
    dolar.moeda = QStringLiteral("US$");
    linha(dolar);
    Linha endereco = candidata("0000000001", "OLEO", 2);
    endereco.endereco = QStringLiteral("01");
    linha(endereco);
    frmMovVQSepP* t = abre();
    // Written after the screen opened and already selected, so this line appears in the selection
    // grid rather than among candidates.
    linha({QStringLiteral("0000000002"), QStringLiteral("FEIJAO"), 1234.5}); // selected at another station
    t->cmdConsultar->click();

    // The item counts of the two currencies add up; the dollars at 5 reais.
    EXPECT_EQ(resumo(t->grdconsulta), (QStringList{"0000000001|00|2|13,000|250,00", "0000000001|01|1|2,000|20,00"}));
    // Numbers use "." for thousands and "," for decimals: 1234.5 units at 10 give "12.345,00".
    EXPECT_EQ(resumo(t->grdconsultaT), QStringList{"0000000002|00|1|1.234,500|12.345,00"});
    EXPECT_EQ(t->grdconsulta->TextMatrix(1, 3), QStringLiteral("01/10/2026"));
    EXPECT_EQ(t->grdconsulta->TextMatrix(1, 7), QStringLiteral("RAPIDO SUL"));
    EXPECT_EQ(t->grdconsulta->TextMatrix(1, 12), QStringLiteral("Curitiba"));
    EXPECT_EQ(t->grdconsulta->TextMatrix(2, 11), QStringLiteral("Portão"));
    EXPECT_EQ(t->grdconsulta->TextMatrix(1, 21), QStringLiteral("13,000"));
    // Column 26 joins the route padded to 10 with the carrier's type and code; column 27 joins the
    // carrier with the issue date.
    EXPECT_EQ(t->grdconsultaT->TextMatrix(1, 26), QStringLiteral("SUL       T00007"));
    EXPECT_EQ(t->grdconsultaT->TextMatrix(1, 27), QStringLiteral("T0000720261001"));
    EXPECT_EQ(t->txtTotalQ->text(), QStringLiteral("1.234,500"));
    // The total value shows three decimals, while the grid cell shows two.
    EXPECT_EQ(t->txtTotalValor->text(), QStringLiteral("12.345,000"));
    EXPECT_EQ(t->grdconsulta->ColWidth(19), 0) << "hidden sort key";
    EXPECT_EQ(t->grdconsulta->ColWidth(2), t->grdconsultaT->ColWidth(2)) << "both grids line up";
    EXPECT_EQ(acoesAtivas(), (QStringList{"cmdConsultar", "cmdTodos", "cmdVerificar", "cmdImprimir", "cmdCancela", "cmdAltTransp",
                                          "cmdAltEntrega"}));
    // What the children read is the last validation's, not a box edited since.
    t->txtCodigoEmpresaInicial->setText(QStringLiteral("5"));
    // filtrosValidados returns the values filled at the last validation: "00000" from the default,
    // not the "5" typed since.
    EXPECT_EQ(t->filtrosValidados().value(QStringLiteral("txtCódigoEmpresaInicial")), QStringLiteral("00000"));
}

// Three orders of one customer and carrier, in dollars: the carrier's name,
// the customer's address and each currency's rate are read once a fill.
TEST_F(TelaSeparacao, PartnersAndRatesAreReadOnceAFill) {
    for (const char* pedido : {"0000000001", "0000000002", "0000000003"}) {
        Linha l = candidata(pedido, "ARROZ", 2);
        l.moeda = QStringLiteral("US$");
        linha(l);
    }
    frmMovVQSepP* t = abre();
    // contaInstrucoes counts the statements that contain each fragment while the click runs.
    const std::vector<int> contagem =
        contaInstrucoes({QStringLiteral("AS NOME FROM SUPAEMPR"), QStringLiteral("AEMPR_CGC As CGC"), QStringLiteral("FROM GRLACOTA WHERE")},
                        [t] { t->cmdConsultar->click(); });
    // One carrier read and one customer read for three rows; the rate statement runs twice, not
    // once per order.
    EXPECT_EQ(contagem, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(resumo(t->grdconsulta),
              (QStringList{"0000000001|00|1|2,000|100,00", "0000000002|00|1|2,000|100,00", "0000000003|00|1|2,000|100,00"}));
    EXPECT_EQ(coluna(t->grdconsulta, 7), (QStringList{"RAPIDO SUL", "RAPIDO SUL", "RAPIDO SUL"}));
    EXPECT_EQ(coluna(t->grdconsulta, 12), (QStringList{"Curitiba", "Curitiba", "Curitiba"}));
}

TEST_F(TelaSeparacao, DoubleClickSelectsAndCancelAsksNothingAndUndoesEveryStationsSelection) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000002", "OLEO", 7));
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    // A heading row plus two orders.
    ASSERT_EQ(t->grdconsulta->Rows(), 3);
    duploClique(t->grdconsulta, 0); // the heading selects nothing
    EXPECT_EQ(selecionadas(), 0);
    // Row 2 is order 2, which moves to the selection grid; the total of 7 covers only the
    // selection.
    duploClique(t->grdconsulta, 2);
    EXPECT_EQ(coluna(t->grdconsulta, 2), QStringList{"0000000001"});
    EXPECT_EQ(coluna(t->grdconsultaT, 2), QStringList{"0000000002"});
    EXPECT_EQ(t->txtTotalQ->text(), QStringLiteral("7,000"));

    // Another station's line in the same ranges goes too.
    linha({QStringLiteral("0000000003"), QStringLiteral("FEIJAO"), 4});
    dialogos.limpa();
    // Cancelling asks nothing and empties AUXORVVQPED for the ranges, taking order 3's line that
    // the other station selected too.
    t->cmdCancela->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(selecionadas(), 0);
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000001", "0000000002", "0000000003"}));
    // An empty selection grid keeps a single blank row.
    EXPECT_EQ(linhas(*t->grdconsultaT), QStringList{QString()});
    EXPECT_EQ(t->grdconsultaT->ColWidth(10), t->grdconsulta->ColWidth(10)) << "the empty selection takes the candidates' widths";
    EXPECT_EQ(t->txtTotalQ->text(), QStringLiteral("0,000"));
    EXPECT_EQ(acoesAtivas(), (QStringList{"cmdConsultar", "cmdTodos"}));
    // The empty row of the selection opens nothing.
    dialogos.limpa();
    // Double-clicking that blank row only shows a message and sends the focus to the first company
    // box.
    duploClique(t->grdconsultaT, 1);
    EXPECT_EQ(dialogos.textos(), QStringList{"Não há Pedidos para consultar ou excluir da seleção."});
    EXPECT_TRUE(esperaAte([&] { return t->txtEmpresaInicial->hasFocus(); }));
}

TEST_F(TelaSeparacao, WhileAnActionRunsTheCompanyUnitAndCurrencyBoxesKeepOut) {
    frmMovVQSepP* t = abre();
    // Disabling Consultar puts the screen in the state these boxes treat as an action running.
    t->cmdConsultar->setEnabled(false);
    for (QLineEdit* c : {t->txtEmpresaInicial, t->txtUnidadeFinal, t->txtMoeda}) {
        t->lblComentario->clear();
        t->txtPedidoInicial->setFocus();
        // A box that is allowed shows a hint on entering, so an empty hint on the next box shows
        // that box was refused.
        ASSERT_TRUE(esperaAte([&] { return t->txtPedidoInicial->hasFocus() && !t->lblComentario->text().isEmpty(); }));
        t->lblComentario->clear();
        c->setFocus();
        EXPECT_TRUE(esperaAte([&] { return !c->hasFocus(); })) << c->objectName().toStdString();
        EXPECT_TRUE(t->lblComentario->text().isEmpty()) << "no hint";
    }
    // With the screen free again a blank currency gets the default on
    // entering (its trailing blanks trimmed, as every box's on entering).
    t->cmdConsultar->setEnabled(true);
    t->txtMoeda->clear();
    t->txtMoeda->setFocus();
    // The default "R$   " loses its trailing blanks on entering.
    EXPECT_TRUE(esperaAte([&] { return t->txtMoeda->text() == QStringLiteral("R$"); }));
}

TEST_F(TelaSeparacao, ALockHeldByAnotherStationIsToldAndTheActionGoesOn) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000002", "OLEO", 7));
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    auto outra = outraEstacao();
    // The other station's open transaction holds the database's write lock until its rollback
    // below.
    outra->beginTrans();
    outra->execute(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM) VALUES ('09', 'X', 'X')"));
    duploClique(t->grdconsulta, 1);
    t->cmdTodos->click();
    const QString trava = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");
    EXPECT_EQ(dialogos.textos(), (QStringList{trava, trava, trava}));
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000001", "0000000002"}));
    EXPECT_EQ(acoesAtivas(), (QStringList{"cmdConsultar", "cmdTodos"}));
    // Once the lock is released, the same double-click selects.
    outra->rollback();
    duploClique(t->grdconsulta, 1);
    EXPECT_EQ(coluna(t->grdconsultaT, 2), QStringList{"0000000001"});
}

TEST_F(TelaSeparacao, SelectAllTakesTheListedOrdersAndSaysSoWhenThereAreNone) {
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    linha(candidata("0000000001", "ARROZ", 10)); // arrives after the query
    // After the selection printout every button is enabled; the query found nothing.
    t->cmdTodos->setEnabled(true);
    t->cmdTodos->click();
    // After the message only Consultar stays enabled and the focus goes back to the first company
    // box.
    EXPECT_EQ(dialogos.textos(), QStringList{"Não há Pedidos de Vendas para selecionar."});
    EXPECT_EQ(selecionadas(), 0);
    EXPECT_EQ(acoesAtivas(), QStringList{"cmdConsultar"});
    EXPECT_TRUE(esperaAte([&] { return t->txtEmpresaInicial->hasFocus(); }));

    linha(candidata("0000000002", "ARROZ", 5));
    linha(candidata("0000000002", "FEIJAO", 5));
    t->cmdConsultar->click();
    // The product filter changed since the query: the listed orders, only
    // their lines within the filter now in the boxes.
    t->txtProdutoFinal->setText(QStringLiteral("BZ"));
    dialogos.limpa();
    t->cmdTodos->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    // Sorted by order and line, the third and fourth columns of AUXORVVQPED.
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(trim(PEDIDO) || '/' || LINHA) FROM (SELECT * FROM AUXORVVQPED ORDER BY 3, 4)")),
              QStringLiteral("0000000001/001,0000000002/001"));
}

TEST_F(TelaSeparacao, FilterMessagesStopTheActionAndFocusTheBox) {
    linha(candidata("0000000001", "ARROZ", 10));
    frmMovVQSepP* t = abre();
    const struct {
        QLineEdit* caixa;
        const char* texto;
        QPushButton* botao;
        const char* mensagem;
        QLineEdit* foco;
    } casos[] = {
        // "5 " is above "10".
        {t->txtEmpresaInicial, "5", t->cmdConsultar, "Empresa inicial deve ser menor ou igual a final.", t->txtEmpresaInicial},
        {t->txtProdutoInicial, "zz", t->cmdConsultar,
         "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", t->txtProdutoFinal},
        {t->txtEntregaFinal, "31022026", t->cmdVerificar, "Data inválida, formato incorreto", t->txtEntregaFinal},
        {t->txtMoeda, "XYZ", t->cmdConsultar, "Moeda não cadastrada. Verifique e corrija", t->txtMoeda},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Limpar brings back the defaults before each case.
        t->cmdLimpar->click();
        // A work row that must survive the failed validation.
        executa(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM) VALUES ('01', 'MATRIZ  ', 'X')"));
        // "10" as the final company puts the initial "5", filled to "5 ", above it.
        t->txtEmpresaFinal->setText(QStringLiteral("10"));
        c.caixa->setText(QString::fromUtf8(c.texto));
        // Verificar is disabled before a query, so the button is enabled by hand.
        c.botao->setEnabled(true);
        dialogos.limpa();
        c.botao->click();
        EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(esperaAte([&] { return c.foco->hasFocus(); }));
        EXPECT_FALSE(t->grdconsulta->isVisible());
        EXPECT_TRUE(t->cmdLimpar->isEnabled() && t->cmdFim->isEnabled());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed")), 1) << "a failed validation deletes nothing";
        executa(QStringLiteral("DELETE FROM AuxVOrvVQPed"));
    }
}

TEST_F(TelaSeparacao, HostileTextInTheBoxesStaysText) {
    linha(candidata("0000000001", "ARROZ", 10)); // route "SUL"
    frmMovVQSepP* t = abre();
    // Compared as text with the route: apostrophes became blanks.
    const struct {
        const char* texto;
        QStringList pedidos;
    } casos[] = {{"' OR '1'='1", {""}}, {"\\'", {"0000000001"}}, {";--", {""}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        t->cmdLimpar->click();
        t->txtRotaFinal->setText(QString::fromLatin1(c.texto));
        dialogos.limpa();
        t->cmdConsultar->click();
        EXPECT_TRUE(dialogos.mensagens.empty());
        EXPECT_EQ(coluna(t->grdconsulta, 2), c.pedidos);
    }
    // A double-click reads the boxes as they stand: the text is a bound
    // like any other ("ARROZ" lies below "x  OR  1 = 1"), no condition.
    t->cmdLimpar->click();
    t->cmdConsultar->click();
    // Filled as "AA  OR  1 = 1", which sorts below ARROZ, so the line falls outside the product
    // range and nothing is selected.
    t->txtProdutoFinal->setText(QStringLiteral("AA' OR '1'='1"));
    duploClique(t->grdconsulta, 1);
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(selecionadas(), 0);
    // "x" sorts above "ARROZ", so the line is within the range and one row is selected.
    t->txtProdutoFinal->setText(QStringLiteral("x' OR '1'='1"));
    t->cmdConsultar->click();
    duploClique(t->grdconsulta, 1);
    EXPECT_EQ(selecionadas(), 1);
}

TEST_F(TelaSeparacao, EnterInTheCurrencyRunsTheQueryAndGoesBackToTheFirstDate) {
    linha(candidata("0000000001", "ARROZ", 10));
    frmMovVQSepP* t = abre();
    t->txtMoeda->setFocus();
    ASSERT_TRUE(esperaAte([&] { return t->txtMoeda->hasFocus(); }));
    // Entering "US$" fills it to five characters and runs the query: 10 units at 10 reais make
    // 100, shown as 20,00 dollars at the rate of 5.
    informa(t->txtMoeda, QStringLiteral("US$"));
    EXPECT_EQ(t->txtMoeda->text(), QStringLiteral("US$  "));
    EXPECT_EQ(coluna(t->grdconsulta, 18), QStringList{"20,00"});
    EXPECT_TRUE(esperaAte([&] { return t->txtInicial->hasFocus(); }));
}

TEST_F(TelaSeparacao, HeadingClicksSortAndEveryRefillKeepsTheOrderUntilCleared) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000002", "ARROZ", 250));
    linha(candidata("0000000003", "ARROZ", 30));
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    // The first click on the quantity column sorts descending (250, 30, 10) and the second
    // ascending; a refill keeps the order and only Limpar brings back the order by order number.
    cliqueCabecalho(t->grdconsulta, 15);
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000002", "0000000003", "0000000001"}));
    cliqueCabecalho(t->grdconsulta, 15);
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000001", "0000000003", "0000000002"}));
    t->cmdConsultar->click();
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000001", "0000000003", "0000000002"}));
    t->cmdLimpar->click();
    t->cmdConsultar->click();
    EXPECT_EQ(coluna(t->grdconsulta, 2), (QStringList{"0000000001", "0000000002", "0000000003"}));
}

TEST_F(TelaSeparacao, PickListOfTheSelectionThenBackToTheQueryButton) {
    // 13 units ordered with packaging 12 come out on the pick list as 24, two whole packs.
    linha(candidata("0000000001", "ARROZ", 13));
    estoque(QStringLiteral("ARROZ"), QStringLiteral("A1"), QStringLiteral("L1"), 100, QStringLiteral("20250101"));
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    duploClique(t->grdconsulta, 1);
    t->cmdVerificar->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT trim(COD_ITEM) || ':' || QUANTIDADE FROM AuxVOrvVQPed")), QStringLiteral("ARROZ:24"));
    // The only stock row, lot L1 at location A1, carries all 24.
    EXPECT_EQ(valor(QStringLiteral("SELECT trim(LOTE) || ':' || QTD_LOCAL_LOTE FROM AuxVDOrvVQPed")), QStringLiteral("L1:24"));
    EXPECT_EQ(acoesAtivas(), QStringList{"cmdConsultar"});
    EXPECT_TRUE(esperaAte([&] { return t->cmdFim->hasFocus(); }));
    EXPECT_EQ(selecionadas(), 1) << "the selection stays";
    // The preview hands back through PChave and Limpar's focus: the query
    // runs again and the actions come back.
    t->PChave->setText(QStringLiteral("VoltarVer"));
    t->cmdLimpar->setFocus();
    EXPECT_TRUE(esperaAte([&] { return t->cmdCancela->isEnabled(); }));
    EXPECT_TRUE(t->PChave->text().isEmpty());
    EXPECT_EQ(coluna(t->grdconsultaT, 2), QStringList{"0000000001"});
}

TEST_F(TelaSeparacao, PickListKeptWaitingPastTheBusyWaitIsToldAndLeavesTheTablesAsTheyWere) {
    linha(candidata("0000000001", "ARROZ", 13));
    estoque(QStringLiteral("ARROZ"), QStringLiteral("A1"), QStringLiteral("L1"), 100, QStringLiteral("20250101"));
    frmMovVQSepP* t = abre();
    t->cmdConsultar->click();
    duploClique(t->grdconsulta, 1);
    // A row written before the pick list, which must still stand after a failed run.
    executa(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, QUANTIDADE) VALUES ('01', '%1', '%2', 1)")
                .arg(pad(QStringLiteral("MATRIZ"), 8), pad(QStringLiteral("ANTERIOR"), 16)));
    // Another station writing, past this one's wait.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM) VALUES ('09', 'X', 'X')"));
    // Called once to discard any messages captured earlier.
    mensagens();
    t->cmdVerificar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(trim(COD_ITEM)) FROM AuxVOrvVQPed")), QStringLiteral("ANTERIOR"));
    // The failed run writes no locations and lots.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVDOrvVQPed")), 0);
    // Back as after the query, for another try.
    EXPECT_TRUE(acoesAtivas().contains(QStringLiteral("cmdVerificar")));
    EXPECT_EQ(coluna(t->grdconsultaT, 2), QStringList{"0000000001"});
    outra->rollback();
    t->cmdVerificar->click();
    EXPECT_EQ(mensagens(), QStringList());
    // After the rollback the same button builds the pick list and the earlier row is gone.
    EXPECT_EQ(valor(QStringLiteral("SELECT trim(COD_ITEM) || ':' || QUANTIDADE FROM AuxVOrvVQPed")), QStringLiteral("ARROZ:24"));
}

TEST_F(TelaSeparacao, ClosingEmptiesTheRangesInTheBoxes) {
    linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 10});
    frmMovVQSepP* t = abre();
    linha({QStringLiteral("0000000002"), QStringLiteral("ARROZ"), 10});
    Linha outra{QStringLiteral("0000000003"), QStringLiteral("ARROZ"), 10};
    outra.unidade = QStringLiteral("FILIAL");
    linha(outra);
    // With "G" as the first unit, FILIAL sorts below the range and keeps its row, while every
    // MATRIZ row goes, including order 2 written after opening.
    t->txtUnidadeInicial->setText(QStringLiteral("G"));
    t->close();
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(trim(UNIDADE)) FROM AUXORVVQPED")), QStringLiteral("FILIAL"));
}

} // namespace
