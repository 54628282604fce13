// The demo gives the loads screen something to show: several carriers with
// invoices still to leave, delivery addresses in several states, declared
// packages on some invoices, and one carrier's two loads, one of them frozen.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Volumes.h"
#include "db/Esquema.h"
#include "dispatch/Carga.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Closes the shared database and reopens it with SyncPragma=OFF appended to the connection string;
// each test then generates the demo on that connection.
class DemoDespacho : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gBancoDados().close();
        core::gBancoDados().open(conexao + QStringLiteral(";SyncPragma=OFF"));
    }
};

TEST_F(DemoDespacho, CarriersHaveInvoicesToLoadAndOneHasTwoLoads) {
    db::geraDemo(core::gBancoDados());
    // A free invoice is outbound, not flagged 'C', authorized, not yet left and in no load: the
    // candidates the loads screen lists.
    const QString livres = "FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_DATA_AUTO <> '00000000' "
                           "AND ANFCD_DATA_ENT_SAI = '00000000' AND NOT EXISTS (SELECT * FROM InfoSeparaNF WHERE EMPRESA = ANFCD_EMPRESA "
                           "AND UNIDADE = ANFCD_UNIDADE AND NUM_NOTA = ANFCD_NUM_NOTA)";
    // At least three carriers and twenty invoices are free, so the screen has something to list
    // for several carriers.
    EXPECT_GE(conta("SELECT COUNT(DISTINCT ANFCD_TRANSP) " + livres), 3);
    EXPECT_GE(conta("SELECT COUNT(*) " + livres), 20);
    // Numbered delivery addresses, customers in several states.
    const QString endereco = "FROM VNDANFCD, SUPAENDR WHERE AENDR_TIPO_EMPR = ANFCD_TIPO_EMPR AND AENDR_CODIGO = ANFCD_CLIENTE "
                             "AND AENDR_NUM_ENDER = ANFCD_END_ENTR AND ANFCD_DATA_ENT_SAI = '00000000'";
    // Some free invoices go to a numbered delivery address rather than '00', and the join checks
    // the address row exists.
    EXPECT_GT(conta("SELECT COUNT(*) " + endereco + " AND ANFCD_END_ENTR <> '00'"), 0);
    EXPECT_GE(conta("SELECT COUNT(DISTINCT AEMPR_ESTADO) FROM VNDANFCD, SUPAEMPR WHERE AEMPR_TIPO = ANFCD_TIPO_EMPR "
                    "AND AEMPR_CODIGO = ANFCD_CLIENTE AND ANFCD_DATA_ENT_SAI = '00000000'"), 3);
    // At least one item has no gross-weight row, so the code path for a missing weight is
    // exercised.
    EXPECT_GT(conta("SELECT COUNT(*) FROM ENGAITCD WHERE NOT EXISTS (SELECT * FROM VNDADFIT WHERE ADFIT_COD_ITEM = AITCD_COD_ITEM)"), 0);
    const int notas = conta("SELECT COUNT(*) FROM VNDANFCD");
    const int declaradas = conta("SELECT COUNT(*) FROM (SELECT DISTINCT ANFVO_EMPRESA, ANFVO_UNIDADE, ANFVO_NUM_NOTA FROM VNDANFVO)");
    // With 60 invoices, between 11 and 19 must have declared packages, since both bounds are
    // strict.
    EXPECT_GT(declaradas, notas / 6);
    EXPECT_LT(declaradas, notas / 3);

    // The second carrier's load is the exit detail's (a load of two invoices).
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT TRANSP) FROM InfoSeparaNF"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF WHERE NRO_CARGA = '0000000003'"), 2);
    // Load 1 is frozen and load 2 open; the next number being 4 means 3 is the highest load.
    EXPECT_TRUE(despacho::VerificaCargaEntregue("0000000001"));
    EXPECT_FALSE(despacho::VerificaCargaEntregue("0000000002"));
    EXPECT_EQ(despacho::GeraNumeroCarga(), "0000000004");
    // Reads whichever load row the query returns first and expects at least one package for that
    // invoice.
    EXPECT_GT(core::CalculaVolumes(valor("SELECT EMPRESA FROM InfoSeparaNF"), valor("SELECT UNIDADE FROM InfoSeparaNF"), valor("SELECT NUM_NOTA FROM InfoSeparaNF")).qtde, 0);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(DemoDespacho, ExitScreenHasCandidatesLeftInvoicesAndOneWithoutRegisterRow) {
    db::geraDemo(core::gBancoDados());
    // Exactly one 'K' invoice has no exit register row, and it has not left yet.
    const QString semRegistro = "FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA = 'K' AND NOT EXISTS (SELECT * FROM LVFARSHD "
                                "WHERE ARSHD_EMPRESA = ANFCD_EMPRESA AND ARSHD_UNIDADE = ANFCD_UNIDADE AND ARSHD_TIPO_NF = ANFCD_TIPO_NF "
                                "AND ARSHD_SERIE_NF = ANFCD_SERIE_NF AND ARSHD_NUM_NF = ANFCD_NUM_NOTA)";
    EXPECT_EQ(conta("SELECT COUNT(*) " + semRegistro), 1);
    EXPECT_EQ(valor("SELECT ANFCD_DATA_ENT_SAI " + semRegistro), "00000000");
    // Every register row's exit date matches its invoice's exit date, so the two tables never
    // disagree.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD, LVFARSHD WHERE ARSHD_EMPRESA = ANFCD_EMPRESA AND ARSHD_UNIDADE = ANFCD_UNIDADE "
                    "AND ARSHD_NUM_NF = ANFCD_NUM_NOTA AND ARSHD_DATA_SAI <> ANFCD_DATA_ENT_SAI"),
              0);
    const QString k = "FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA = 'K' ";
    // At least ten 'K' invoices are still to leave and ten have left with a non-blank transport
    // observation.
    EXPECT_GE(conta("SELECT COUNT(*) " + k + "AND ANFCD_DATA_ENT_SAI = '00000000'"), 10);
    EXPECT_GE(conta("SELECT COUNT(*) " + k + "AND ANFCD_DATA_ENT_SAI <> '00000000' AND trim(ANFCD_OBS_TRNS) <> ''"), 10);
}

TEST_F(DemoDespacho, OpenLoadRunsOverAPageWithObservationsAndACustomerTwice) {
    db::geraDemo(core::gBancoDados());
    const QString carga2 = " FROM InfoSeparaNF WHERE NRO_CARGA = '0000000002'";
    // Twenty or more rows, so the load list runs past one page.
    EXPECT_GE(conta("SELECT COUNT(*)" + carga2), 20) << "more than a page of the load list";
    // Exactly two observations of load 2 are not blank, trimmed to 128 and 200 characters: one
    // fills a printed line exactly, the other takes two.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(L) FROM (SELECT LENGTH(RTRIM(OBSERVACAO)) AS L" + carga2 + " AND L > 0 ORDER BY L)"), "128,200");
    // At least one customer appears with two or more invoices in load 2, so a receipt block covers
    // several invoices.
    EXPECT_GE(conta("SELECT COUNT(*) FROM (SELECT ANFCD_CLIENTE FROM VNDANFCD, InfoSeparaNF WHERE ANFCD_EMPRESA = EMPRESA "
                    "AND ANFCD_UNIDADE = UNIDADE AND ANFCD_TIPO_NOTA = TIPO_NOTA AND ANFCD_NUM_NOTA = NUM_NOTA "
                    "AND NRO_CARGA = '0000000002' GROUP BY ANFCD_CLIENTE HAVING COUNT(*) > 1)"),
              1);
    // The carrier still has invoices to add.
    EXPECT_GE(conta("SELECT COUNT(*) FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_DATA_ENT_SAI = '00000000' "
                    "AND ANFCD_TRANSP = (SELECT MAX(TRANSP) FROM InfoSeparaNF WHERE NRO_CARGA = '0000000002') AND NOT EXISTS (SELECT * FROM InfoSeparaNF WHERE "
                    "EMPRESA = ANFCD_EMPRESA AND UNIDADE = ANFCD_UNIDADE AND NUM_NOTA = ANFCD_NUM_NOTA)"),
              3);
}

} // namespace
