#include "queries/orders/EstoquePedidos.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "queries/orders/PedidosEstoque.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

using namespace ordens;

namespace {

Quantidade q(double v) { return std::llround(v * double(kUnidade)); }

TEST(EmEmbalagens, RoundsUpToWholePackages) {
    const struct {
        double necessidade, embalagem, expedicao;
    } casos[] = {
        {3, 12, 12},      // not above one package: one package
        {12, 12, 12},     // exactly one
        {25, 12, 36},     // a rest of 1: up to the next whole package
        {24, 12, 24},     // whole packages already
        {12.5, 0.5, 12.5}, // fractional packages, no rest
        {6, 2.5, 7.5},    // fractional package, a rest of 1
        {0.3, 0.1, 0.3},  // no rest in exact decimals
        {7, 0, 7},        // no package size: unchanged
        {0.001, 1000, 1000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(emEmbalagens(q(c.necessidade), q(c.embalagem)), q(c.expedicao)) << c.necessidade << " / " << c.embalagem;
}

class EstoqueTest : public teste::PedidosEstoque {
protected:
    FiltrosEstoque filtros(const char* pedidoIni = "0000000000", const char* pedidoFim = "9999999999") {
        FiltrosEstoque f;
        f.empresa = {"00", "99"};
        f.unidade = {"        ", "ZZZZZZZZ"};
        f.pedido = {pedidoIni, pedidoFim};
        f.tipoTransp = {"T", "T"};
        f.transp = {"00000", "99999"};
        f.tipoCliente = {"C", "T"};
        f.cliente = {"00000", "99999"};
        f.rota = {"          ", "ZZZZZZZZZZ"};
        f.matricula = core::gMatricula;
        return f;
    }

    // Each order as "number count: item open ship free [x]", x marking a failed item.
    static QStringList resumo(const ResultadoEstoque& r) {
        QStringList l;
        for (const PedidoEstoque& p : r.pedidos) {
            QString s = p.pedido + QLatin1Char(' ') + QString::number(p.numeroItens) + QLatin1Char(':');
            for (const ItemEstoque& i : p.itens)
                s += QLatin1Char(' ') + i.codigo.trimmed() + QLatin1Char(' ') + QString::number(emDouble(i.aberto)) +
                     QLatin1Char(' ') + QString::number(emDouble(i.expedicao)) + QLatin1Char(' ') +
                     QString::number(emDouble(i.disponivel)) + (i.semEstoque ? QStringLiteral(" x") : QString());
            l << s;
        }
        return l;
    }
    static QStringList saldos(const ResultadoEstoque& r) {
        QStringList l;
        for (auto it = r.estoque.cbegin(); it != r.estoque.cend(); ++it)
            l << it.key().section(QLatin1Char('|'), 2).trimmed() + QLatin1Char(' ') +
                     QString::number(emDouble(it->disponivel)) + QLatin1Char(' ') + QString::number(emDouble(it->prometido));
        l.sort();
        return l;
    }
};

TEST_F(EstoqueTest, OldestOrderFirstInWholePackagesAndAFailedItemEndsItsOrder) {
    const ResultadoEstoque r = alocaEstoque(core::gBancoDados(), filtros());
    ASSERT_EQ(r.situacao, ResultadoEstoque::Alocado);
    EXPECT_EQ(resumo(r), QStringList({
                             // B takes exactly the 5 there are.
                             "0000000001 2: A 3 12 30 B 5 5 5",
                             // B has nothing left: C and E are passed over but
                             // counted, and A's 12 stay promised.
                             "0000000002 4: A 10 12 18 B 1 1 0 x",
                             // The older orders took 24 of A's 30.
                             "0000000003 1: A 6 12 6 x",
                             // C in packages of 2.5; the blocked 50 are not free.
                             // D lies only in blocked, inactive and non-generic places.
                             "0000000004 2: C 6 7.5 100 D 1 1 0 x",
                             // No package row: the need as it is. F's two lines
                             // and two lots meet exactly, whatever the binary sums.
                             "0000000005 2: E 4 4 10 F 0.3 0.3 0.3",
                             "0000000006 1: D 2 2 0 x",
                         }));
    EXPECT_EQ(saldos(r), QStringList({"A 30 24", "B 5 5", "C 100 7.5", "E 10 4", "F 0.3 0.3"}));
    EXPECT_EQ(r.pedidos[0].nomeTransp, "RAPIDO");

    // Nothing is written: a second query starts again from the stock as read.
    const ResultadoEstoque outra = alocaEstoque(core::gBancoDados(), filtros());
    EXPECT_EQ(resumo(outra), resumo(r));
    EXPECT_EQ(saldos(outra), saldos(r));
}

TEST_F(EstoqueTest, TheOrdersChosenDecideTheStockRead) {
    // Alone, order 3 finds A's 30 whole.
    ResultadoEstoque r = alocaEstoque(core::gBancoDados(), filtros("0000000003", "0000000003"));
    EXPECT_EQ(resumo(r), QStringList({"0000000003 1: A 6 12 30"}));
    EXPECT_EQ(saldos(r), QStringList({"A 30 12"}));
    // D has no free stock anywhere: nothing to allocate at all.
    r = alocaEstoque(core::gBancoDados(), filtros("0000000006", "0000000006"));
    EXPECT_EQ(r.situacao, ResultadoEstoque::SemEstoque);
    EXPECT_TRUE(r.pedidos.empty());
    // A null stock sum is no stock either.
    executa("UPDATE ADMAESTQ SET AESTQ_QTD_ESTOQUE = NULL WHERE AESTQ_COD_ITEM = 'A               '");
    EXPECT_EQ(alocaEstoque(core::gBancoDados(), filtros("0000000003", "0000000003")).situacao, ResultadoEstoque::SemEstoque);
    // No open order: no stock is read.
    r = alocaEstoque(core::gBancoDados(), filtros("0000000009", "0000000009"));
    EXPECT_EQ(r.situacao, ResultadoEstoque::SemPedidos);
    EXPECT_TRUE(r.estoque.isEmpty());
}

TEST_F(EstoqueTest, OnlyOpenLinesTheUserMaySeeNeedStock) {
    // A delivered line, a cancelled one and one in a status not granted.
    linha("0000000003", "002", "B", 0);
    linha("0000000003", "003", "C", 4, "C");
    linha("0000000003", "004", "E", 4, "S");
    // Another company's order of the same number is not the user's.
    executa("INSERT INTO VNDAPECD VALUES ('02', 'MATRIZ  ', '0000000003', '20240301', 'T', '00001', 'C', '00010')");
    executa("INSERT INTO VNDAPEIT VALUES ('02', 'MATRIZ  ', '0000000003', '001', 'A               ')");
    executa("INSERT INTO VNDAPEPC VALUES ('02', 'MATRIZ  ', '0000000003', '001', '01', 9, 0, ' ', '20240310', '00', "
            "'R$   ', 1, 0)");
    const ResultadoEstoque r = alocaEstoque(core::gBancoDados(), filtros("0000000003", "0000000003"));
    EXPECT_EQ(resumo(r), QStringList({"0000000003 1: A 6 12 30"}));
}

} // namespace
