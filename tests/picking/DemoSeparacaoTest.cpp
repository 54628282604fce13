// The demo gives the picking something to do: hundreds of open orders, items
// with and without package sizes, stock over several locations and lots of
// different ages, and items that run short.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "picking/CalculoSeparacao.h"
#include "picking/FiltrosSeparacao.h"
#include "picking/SelecaoSeparacao.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

class DemoSeparacao : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Hundreds of single-statement transactions: not waiting for the
        // disk at each commit keeps the test short.
        core::gBancoDados().close();
        core::gBancoDados().open(conexao + QStringLiteral(";SyncPragma=OFF"));
    }
};

TEST_F(DemoSeparacao, HasOpenOrdersStockAndShortages) {
    plat::Database& b = core::gBancoDados();
    db::geraDemo(b);

    // The clerk sees only the head office's company.
    core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
    separacao::Caixas c = separacao::filtrosPadrao(QStringLiteral("R$"));
    ASSERT_FALSE(separacao::ValidaParametros(c, [](const QString&) { return true; }));
    const QString candidatos = QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CODIGOEMPRESA || CODIGOUNIDADE || PEDIDO), "
                                              "SUM(CODIGOEMPRESA = '02'), SUM(MOEDA <> 'R$') FROM (%1)")
                                   .arg(separacao::sqlCandidatos(c).chopped(QStringLiteral(" ORDER BY 1, 2, 3, 11, 12").size()));
    plat::Recordset rs = b.openRecordset(candidatos);
    EXPECT_GT(rs.field(1).toInt(), 200) << "open orders of company 01";
    EXPECT_GT(rs.field(0).toInt(), rs.field(1).toInt()) << "orders with two delivery addresses or currencies";
    EXPECT_EQ(rs.field(2).toInt(), 0);
    EXPECT_GT(rs.field(3).toInt(), 0) << "orders in a foreign currency";

    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM VNDAVITM WHERE AVITM_EMBALAGEM = 0")), 0);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM VNDAVITM WHERE AVITM_EMBALAGEM <> CAST(AVITM_EMBALAGEM AS INTEGER)")), 0);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM ADMAESTQ WHERE AESTQ_QTD_ESTOQUE < 0")), 0);
    // Items held in several locations, with lots received on many days.
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ADMAESTQ GROUP BY AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM "
                                   "HAVING COUNT(DISTINCT AESTQ_LOCALIZACAO) >= 3 AND COUNT(DISTINCT AESTQ_DATA_ENTRADA) >= 3)")),
              50);

    // Everything of company 01 selected and picked: most items are complete,
    // some run short, a few have no stock at all.
    const QString hoje = QStringLiteral("20261212");
    plat::Recordset cand = b.openRecordset(separacao::sqlCandidatos(c));
    for (; !cand.eof(); cand.moveNext())
        b.execute(separacao::sqlSelecionaPedido(c,
                                                {cand.text(QStringLiteral("CODIGOEMPRESA")), cand.text(QStringLiteral("CODIGOUNIDADE")),
                                                 cand.text(QStringLiteral("PEDIDO")), cand.text(QStringLiteral("END_ENTR_PEDIDO"))},
                                                hoje, false));
    const auto r = separacao::CalculaSeparacao(separacao::faixaDe(c));
    EXPECT_GT(r.itens, 100);
    EXPECT_GT(r.faltas, 5);
    EXPECT_LT(r.faltas, r.itens / 3);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed WHERE MENSAGEM LIKE 'PRODUTO SEM ESTOQUE%'")), 0);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed WHERE MENSAGEM LIKE 'ESTOQUE INSUFICIENTE%'")), 0);
    EXPECT_GT(r.alocacoes, r.itens) << "items taken from more than one lot";

    // Every day the demo's invoices and deliveries carry has its calendar
    // row, so that any of them can be changed on a working day.
    const QString semDia = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE trim(%2) <> '' AND NOT EXISTS (SELECT * FROM CPRACALE WHERE ACALE_DATA = %2)");
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM InfoEnvioNF")), 0);
    EXPECT_EQ(conta(semDia.arg(QStringLiteral("InfoEnvioNF"),
                               QStringLiteral("substr(DATA_ENTREGA, 1, 4) || substr(DATA_ENTREGA, 6, 2) || substr(DATA_ENTREGA, 9, 2)"))),
              0);
    EXPECT_EQ(conta(semDia.arg(QStringLiteral("VNDANFCD"), QStringLiteral("ANFCD_DATA_EMISSAO"))), 0);
    // ... and every delivery and its confirmation falls on a day worked, so
    // that changing one does not answer "Data improdutiva".
    const QString improdutivo = QStringLiteral(
        "SELECT COUNT(*) FROM InfoEnvioNF WHERE %1 IS NOT NULL AND NOT EXISTS (SELECT * FROM CPRACALE WHERE ACALE_DATA = "
        "substr(%1, 1, 4) || substr(%1, 6, 2) || substr(%1, 9, 2) AND (ACALE_SEQ_PROD <> '000' OR ACALE_SEQ_ADM <> '000'))");
    EXPECT_EQ(conta(improdutivo.arg(QStringLiteral("DATA_ENTREGA"))), 0);
    EXPECT_EQ(conta(improdutivo.arg(QStringLiteral("DATA_CONFIRMACAO"))), 0);
}

} // namespace
