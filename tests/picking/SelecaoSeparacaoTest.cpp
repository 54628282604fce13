// The shared selection on real rows: which lines are candidates, what one
// double-click selects, two stations selecting at once, and the emptying of
// the work tables.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "picking/SelecaoSeparacao.h"
#include "tests/picking/Pedidos.h"

#include <gtest/gtest.h>

using namespace teste;
using namespace separacao;

namespace {

class SelecaoSeparacao : public PedidosTeste {
protected:
    void SetUp() override {
        PedidosTeste::SetUp();
        for (const char* i : {"ARROZ", "FEIJAO", "OLEO"})
            item(QString::fromLatin1(i), 12);
        filtros = filtrosPadrao(QStringLiteral("R$"));
        ASSERT_FALSE(ValidaParametros(filtros, [](const QString&) { return true; }));
    }

    Linha candidata(const char* pedido, const char* item, double qtd) {
        Linha l{QString::fromLatin1(pedido), QString::fromLatin1(item), qtd};
        l.selecionada = false;
        return l;
    }

    // "ORDER/ADDRESS/CURRENCY:items:quantity" per record of a statement.
    QStringList registros(const QString& sql, plat::Database& b) {
        QStringList r;
        for (plat::Recordset rs = b.openRecordset(sql); !rs.eof(); rs.moveNext())
            r << QStringLiteral("%1/%2/%3:%4:%5")
                     .arg(rs.text(QStringLiteral("PEDIDO")).trimmed(), rs.text(QStringLiteral("END_ENTR_PEDIDO")),
                          rs.text(QStringLiteral("MOEDA")).trimmed(), rs.text(QStringLiteral("NUMITENS")),
                          QString::number(rs.field(QStringLiteral("QTD")).toDouble()));
        return r;
    }
    QStringList candidatos() { return registros(sqlCandidatos(filtros), core::gBancoDados()); }
    QStringList selecionados() { return registros(sqlSelecionados(filtros), core::gBancoDados()); }

    long long seleciona(plat::Database& b, const char* pedido, const char* endereco = "00") {
        return b.execute(sqlSelecionaPedido(filtros,
                                            {QStringLiteral("01"), pad(QStringLiteral("MATRIZ"), 8), pad(QString::fromLatin1(pedido), 10),
                                             QString::fromLatin1(endereco)},
                                            QStringLiteral("20261101"), true));
    }

    Caixas filtros;
};

TEST_F(SelecaoSeparacao, CandidatesAreOpenPermittedUnselectedLinesOnePerOrderAddressAndCurrency) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000001", "FEIJAO", 5));
    Linha dolar = candidata("0000000001", "ARROZ", 3);
    dolar.moeda = QStringLiteral("US$");
    linha(dolar);
    Linha outroEndereco = candidata("0000000001", "OLEO", 2);
    outroEndereco.endereco = QStringLiteral("01");
    linha(outroEndereco);
    // Lines that never show: nothing open, cancelled, excluded, suspended,
    // another company, a customer without shipping data, already selected.
    Linha l = candidata("0000000002", "ARROZ", 10);
    l.entregue = 10;
    linha(l);
    for (const char* st : {"C", "E", "S"}) {
        l = candidata("0000000003", "ARROZ", 10);
        l.status = QString::fromLatin1(st);
        linha(l);
    }
    l = candidata("0000000004", "ARROZ", 10);
    l.empresa = QStringLiteral("02");
    linha(l);
    cliente(QStringLiteral("00002"), QStringLiteral("SUL"), false);
    l = candidata("0000000005", "ARROZ", 10);
    l.cliente = QStringLiteral("00002");
    linha(l);
    linha({QStringLiteral("0000000006"), QStringLiteral("ARROZ"), 4});

    EXPECT_EQ(candidatos(), (QStringList{"0000000001/00/R$:2:15", "0000000001/00/US$:1:3", "0000000001/01/R$:1:2"}));
    EXPECT_EQ(selecionados(), QStringList{"0000000006/00/R$:1:4"});
}

TEST_F(SelecaoSeparacao, ADoubleClickSelectsTheOrdersAddressWithinProductAndDeliveryFilters) {
    linha(candidata("0000000001", "ARROZ", 10));
    Linha tarde = candidata("0000000001", "FEIJAO", 5);
    tarde.entrega = QStringLiteral("20261130");
    linha(tarde);
    linha(candidata("0000000001", "OLEO", 7));
    Linha dolar = candidata("0000000001", "ARROZ", 3);
    dolar.moeda = QStringLiteral("US$");
    linha(dolar);
    Linha outroEndereco = candidata("0000000001", "ARROZ", 2);
    outroEndereco.endereco = QStringLiteral("01");
    linha(outroEndereco);

    filtros[QStringLiteral("txtProdutoInicial")] = pad(QStringLiteral("ARROZ"), 16);
    filtros[QStringLiteral("txtProdutoFinal")] = pad(QStringLiteral("FEIJAO"), 16);
    filtros[QStringLiteral("txtEntregaFinal")] = QStringLiteral("25112026");
    // Every currency of the address, only the lines within the filters.
    EXPECT_EQ(seleciona(core::gBancoDados(), "0000000001"), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(LINHA) FROM (SELECT LINHA FROM AUXORVVQPED ORDER BY 1)")),
              QStringLiteral("001,004"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MATR_SEL || DATA_SEL FROM AUXORVVQPED LIMIT 1")), core::gMatricula + "20261101");
    // The selection grid ignores every filter but company and unit.
    filtros = filtrosPadrao(QStringLiteral("R$"));
    ValidaParametros(filtros, [](const QString&) { return true; });
    EXPECT_EQ(selecionados(), (QStringList{"0000000001/00/R$:1:10", "0000000001/00/US$:1:3"}));
    EXPECT_EQ(candidatos(), (QStringList{"0000000001/00/R$:2:12", "0000000001/01/R$:1:2"}));

    // A selected line that stops being open leaves the selection grid but
    // keeps its row.
    executa(QStringLiteral("UPDATE VNDAPEPC SET APEPC_QTD_ENTREGUE = 3 WHERE APEPC_MOEDA = 'US$  '"));
    EXPECT_EQ(selecionados(), QStringList{"0000000001/00/R$:1:10"});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")), 2);
}

TEST_F(SelecaoSeparacao, TwoStationsShareOneSelectionAndNeverSelectALineTwice) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000001", "FEIJAO", 5));
    linha(candidata("0000000002", "OLEO", 7));
    auto outra = outraEstacao(2000);
    const QStringList antes = registros(sqlCandidatos(filtros), *outra);
    ASSERT_EQ(antes, (QStringList{"0000000001/00/R$:2:15", "0000000002/00/R$:1:7"}));

    // Station A selects P1; B, still showing it, double-clicks it too: the
    // statement's own NOT EXISTS finds the lines taken and inserts nothing.
    EXPECT_EQ(seleciona(core::gBancoDados(), "0000000001"), 2);
    EXPECT_EQ(seleciona(*outra, "0000000001"), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")), 2);
    // At its next refill B sees P1 among the selected, no longer a candidate.
    EXPECT_EQ(registros(sqlCandidatos(filtros), *outra), QStringList{"0000000002/00/R$:1:7"});
    EXPECT_EQ(registros(sqlSelecionados(filtros), *outra), QStringList{"0000000001/00/R$:2:15"});

    // Both stations at the same moment: while B's insert is not committed,
    // A's insert of the same lines is refused as locked (the screen says so
    // and goes on); once B commits, A's statement finds the lines taken.
    outra->beginTrans();
    EXPECT_EQ(seleciona(*outra, "0000000002"), 1);
    auto terceira = outraEstacao(100);
    try {
        seleciona(*terceira, "0000000002");
        ADD_FAILURE() << "an insert got past an uncommitted one";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.numero, plat::ErroRegistroBloqueado);
    }
    outra->commitTrans();
    EXPECT_EQ(seleciona(*terceira, "0000000002"), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED WHERE PEDIDO = '%1'").arg(pad(QStringLiteral("0000000002"), 10))), 1);
}

TEST_F(SelecaoSeparacao, EmptyingTakesEveryStationsRowsOfTheRangesOnly) {
    const char* const tabelas[][2] = {{"AUXORVVQPED", "PEDIDO, LINHA, PARCELA) VALUES ('%1', '%2', 'X', '1', '1')"},
                                      {"AuxVDOrvVQPed", "COD_ITEM) VALUES ('%1', '%2', 'X')"},
                                      {"AuxVOrvVQPed", "COD_ITEM) VALUES ('%1', '%2', 'X')"}};
    for (const auto& t : tabelas)
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const char* emp : {"01", "02"})
                executa(QStringLiteral("INSERT INTO %1 (EMPRESA, UNIDADE, ").arg(QString::fromLatin1(t[0])) +
                        QString::fromLatin1(t[1]).arg(QString::fromLatin1(emp), pad(QString::fromLatin1(un), 8)));
    for (const QString& sql : sqlRetiraSelecao({QStringLiteral("01"), QStringLiteral("01"), pad(QStringLiteral("G"), 8),
                                                pad(QStringLiteral("MATRIZ"), 8)}))
        executa(sql);
    for (const char* tabela : {"AUXORVVQPED", "AuxVDOrvVQPed", "AuxVOrvVQPed"})
        EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(EMPRESA || trim(UNIDADE)) FROM (SELECT * FROM %1 ORDER BY 1, 2)")
                            .arg(QString::fromLatin1(tabela))),
                  QStringLiteral("01FILIAL,02FILIAL,02MATRIZ"))
            << tabela;
}

TEST_F(SelecaoSeparacao, LookupsListCandidatesOfTheRangesAsTyped) {
    linha(candidata("0000000001", "ARROZ", 10));
    linha(candidata("0000000002", "OLEO", 7));
    linha({QStringLiteral("0000000003"), QStringLiteral("FEIJAO"), 4});
    const auto lista = [this](const QString& sql) {
        QStringList r;
        for (plat::Recordset rs = core::gBancoDados().openRecordset(sql); !rs.eof(); rs.moveNext())
            r << rs.field(0).toString().trimmed();
        return r;
    };
    // Other filters play no part.
    filtros[QStringLiteral("txtPedidoFinal")] = QStringLiteral("0000000000");
    EXPECT_EQ(lista(sqlConsultaPedidos(filtros)), (QStringList{"0000000001", "0000000002"}));
    EXPECT_EQ(lista(sqlConsultaProdutos(filtros)), (QStringList{"ARROZ", "OLEO"}));
    // Hostile text typed into the company box finds nothing and breaks nothing.
    executa(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE) VALUES ('01', 'MATRIZ  ')"));
    for (const char* hostil : {"x' OR '1'='1", "\\'", ";--"}) {
        filtros[QStringLiteral("txtEmpresaInicial")] = QString::fromLatin1(hostil);
        filtros[QStringLiteral("txtEmpresaFinal")] = QString::fromLatin1(hostil);
        EXPECT_TRUE(lista(sqlConsultaUnidades(filtros)).isEmpty()) << hostil;
        EXPECT_TRUE(lista(sqlConsultaPedidos(filtros)).isEmpty()) << hostil;
    }
}

} // namespace
