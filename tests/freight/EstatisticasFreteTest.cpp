/*
 * Checks that the grouped statements of the freight statistics give each grid row the same figures
 * as that row's own per-row statement. comparaFiguras walks the main statements of four grids:
 * carrier groups, customers, expense types and routes. For each grid it loads the grouped results
 * into FigurasPorChave tables once, then compares each row's figure with a fresh per-row query
 * read through porLinha. The comparison runs on the views' edge rows under three filters, again
 * after a permission is added, and on the demo database with generated freight on top.
 */
#include "freight/EstatisticasFrete.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/FreteVisoes.h"
#include "db/Esquema.h"
#include "freight/FreteVisoes.h"
#include "platform/Database.h"

#include <functional>

using namespace teste;

namespace {

using frete::FiltroEstatFrete;
using frete::FigurasPorChave;

// A figure of a per-row statement, as the screen read it before: 0 for no row or a null.
double porLinha(const QString& sql, const char* campo) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    if (rs.eof() || rs.field(QString::fromLatin1(campo)).isNull())
        return 0;
    return rs.field(QString::fromLatin1(campo)).toDouble();
}

// Every row of each grouped grid's main statement gets from the grouped
// statements exactly the figures its own per-row statements give; returns the
// rows compared.
int comparaFiguras(const FiltroEstatFrete& f) {
    plat::Database& b = core::gBancoDados();
    int linhas = 0;
    // Runs one main statement and hands each row to the comparison, counting rows in the shared
    // total the function returns.
    const auto cada = [&](const QString& principal, const std::function<void(const plat::Recordset&)>& compara) {
        for (plat::Recordset rs = b.openRecordset(principal); !rs.eof(); rs.moveNext(), ++linhas)
            compara(rs);
    };
    // A key missing from the grouped result reads as 0, the same as porLinha gives for no row or a
    // null.
    const auto fig = [](const FigurasPorChave& g, std::initializer_list<QString> chave, const char* campo) {
        return g.figura(chave, QString::fromLatin1(campo)).value_or(0);
    };

    // The number after each statement matches the number of key columns its figures are looked up
    // by: one here, two for customers, three for routes.
    const FigurasPorChave clientesG(b, frete::sqlClientesPorGrupo(f), 1, 1), despesasG(b, frete::sqlDespesasPorGrupo(f), 1, 1);
    cada(frete::sqlGruposTransp(f), [&](const plat::Recordset& rs) {
        const QString g = rs.text(QStringLiteral("CNPJTRANSPG"));
        SCOPED_TRACE(g.toStdString());
        EXPECT_EQ(fig(clientesG, {g}, "CLIENTES"), porLinha(frete::sqlClientesAtendidos(f, g), "CLIENTES"));
        EXPECT_EQ(fig(despesasG, {g}, "VALOR_DESPESA"), porLinha(frete::sqlDespesasGrupo(f, g), "VALOR_DESPESA"));
    });

    const FigurasPorChave cubagemC(b, frete::sqlCubagemPorCliente(f), 2), despesasC(b, frete::sqlDespesasPorCliente(f), 2);
    cada(frete::sqlClientesFrete(f), [&](const plat::Recordset& rs) {
        const QString t = rs.text(QStringLiteral("TIPOEMPRESA")), c = rs.text(QStringLiteral("CODIGOEMPRESA"));
        SCOPED_TRACE((t + c).toStdString());
        EXPECT_EQ(fig(cubagemC, {t, c}, "VOLEST"), porLinha(frete::sqlCubagemCliente(f, t, c), "VOLEST"));
        EXPECT_EQ(fig(despesasC, {t, c}, "VALOR_DESPESA"), porLinha(frete::sqlDespesasCliente(f, t, c), "VALOR_DESPESA"));
    });

    const FigurasPorChave clientesT(b, frete::sqlClientesPorTipo(f), 1), freteT(b, frete::sqlTranspFretePorTipo(f), 1);
    cada(frete::sqlTiposDespesa(f), [&](const plat::Recordset& rs) {
        const QString t = rs.text(QStringLiteral("TIPODESPESA"));
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(fig(clientesT, {t}, "CLIENTES"), porLinha(frete::sqlClientesTipo(f, t), "CLIENTES"));
        EXPECT_EQ(fig(freteT, {t}, "VALOR_FRETE"), porLinha(frete::sqlTranspFreteTipo(f, t), "VALOR_FRETE"));
        // The same per-row statement also gives the carrier count, which is compared separately.
        EXPECT_EQ(fig(freteT, {t}, "TOTCNPJTRANSP"), porLinha(frete::sqlTranspFreteTipo(f, t), "TOTCNPJTRANSP"));
    });

    const FigurasPorChave cubagemR(b, frete::sqlCubagemPorRota(f), 3), despesasR(b, frete::sqlDespesasPorRota(f), 3);
    cada(frete::sqlRotasFrete(f), [&](const plat::Recordset& rs) {
        const QString r = rs.text(QStringLiteral("ROTA")), uf = rs.text(QStringLiteral("UF")), c = rs.text(QStringLiteral("CIDADE"));
        SCOPED_TRACE((r + uf + c).toStdString());
        EXPECT_EQ(fig(cubagemR, {r, uf, c}, "VOLEST"), porLinha(frete::sqlCubagemRota(f, r, uf, c), "VOLEST"));
        EXPECT_EQ(fig(despesasR, {r, uf, c}, "VALOR_DESPESA"), porLinha(frete::sqlDespesasRota(f, r, uf, c), "VALOR_DESPESA"));
    });
    return linhas;
}

// Spans companies 00 to 99 and units from blanks to Z's, with both dates left empty.
const FiltroEstatFrete kTudo{QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("        "), QStringLiteral("ZZZZZZZZ"), {}, {}};

// The edge rows of the views' tests, and more: customers without a city and
// with a blank city, an item without a unit cubage, and then the rights on
// the company that was hidden.
class EstatisticasFrete : public FreteVisoesTeste {
protected:
    void SetUp() override {
        FreteVisoesTeste::SetUp();
        semCidade();
        // Item A has a unit cubage of 0.5; item C has a null one.
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_VOLUME) VALUES ('" + pad("A", 16) + "', 'A', 0.5), ('" +
                pad("C", 16) + "', 'C', NULL)");
        const struct {
            int nf;
            const char* item;
            int qtd;
        } linhas[] = {{1, "A", 10}, {2, "C", 3}, {7, "A", 5}, {8, "A", 1}};
        // Invoices 1, 7 and 8 carry item A and invoice 2 carries item C, whose cubage is null; the
        // other invoices have no lines.
        for (const auto& l : linhas)
            executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                   "ANFLN_PRODUTO, ANFLN_QTD_ENTR) VALUES ('01', '%1', 'S', '%2', '001', '%3', %4)")
                        .arg(pad("MATRIZ", 8), numero(l.nf), pad(l.item, 16))
                        .arg(l.qtd));
        // Only routes 1 and 3 get a description; route 2, that of customer 00020, has none.
        executa("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_DESCRICAO, AROTA_ABREVIADA) VALUES ('" + pad("ROTA 1", 10) + "', 'UM', '" +
                pad("R1", 20) + "'), ('" + pad("ROTA 3", 10) + "', 'TRES', '" + pad("R3", 20) + "')");
    }
};

TEST_F(EstatisticasFrete, GroupedStatementsGiveEachRowItsPerRowFiguresOnEdgeRows) {
    FiltroEstatFrete umDia = kTudo;
    // A single day, written DDMMYYYY: the day a CT-e of the edge rows is dated at 23:59:59.
    umDia.dataIni = umDia.dataFin = QStringLiteral("14032024");
    FiltroEstatFrete outraEmpresa = kTudo;
    // Company 02 only, for which the user has no permission yet.
    outraEmpresa.empresaIni = outraEmpresa.empresaFin = QStringLiteral("02");
    for (const FiltroEstatFrete& f : {kTudo, umDia, outraEmpresa}) {
        SCOPED_TRACE((f.empresaIni + f.dataIni).toStdString());
        comparaFiguras(f);
    }
    // The rows compared across all four grids must exceed ten, so the checks did not pass over
    // empty results.
    EXPECT_GT(comparaFiguras(kTudo), 10);
    // The second station sees company 02 too.
    executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('02', '" + pad("ADMIN", 15) + "')");
    // Compares again with company 02's rows, CT-e 500 among them, now within the user's rights.
    comparaFiguras(kTudo);
}

class EstatisticasFreteDemo : public BancoTeste {};

// The demo holds no stored CT-e of its own: freight from the generator of the
// freight views goes on top of it.
TEST_F(EstatisticasFreteDemo, GroupedStatementsGiveEachRowItsPerRowFiguresOnTheDemoWithGeneratedFreight) {
    db::geraDemo(core::gBancoDados());
    // The session user matches the one the generator is given.
    core::gMatricula = pad("ADMIN", 15);
    db::EscalaFreteVisoes e;
    e.notas = 400;
    e.ctes = 150;
    e.grupos = 6;
    e.clientes = 40;
    e.rotas = 8;
    e.linhasPorNota = 3;
    e.tiposDespesa = 5;
    e.itens = 20;
    // The generated rows are committed together before the comparison reads them.
    core::gBancoDados().beginTrans();
    db::geraFreteVisoes(core::gBancoDados(), e, "ADMIN");
    core::gBancoDados().commitTrans();
    EXPECT_GT(comparaFiguras(kTudo), 60);
}

} // namespace
