/*
 * Tests the freight expense statistics screen, frmConVQFEst, against the shared freight view rows
 * plus the extra client, CT-e, item volumes and route added in SetUp. Each test opens the window,
 * sets filter boxes through filtro, clicks cmdConsultar and reads the five grids back as rows
 * joined with '|'. grdconsultaN holds the totals, grdconsulta the carriers, grdconsultaT the
 * clients, grdconsultaD the expense types and grdconsultaR the routes. The checks cover figures,
 * visibility, bold and hidden columns, widths, focus, the OrdemInvertida sort toggle and the
 * validation messages. They also check the SQL builders under each dialect, chosen by the global
 * core::gServidorSQL.
 */
#include "freight/frmConVQFEst.h"

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "freight/EstatisticasFrete.h"
#include "freight/FreteVisoes.h"
#include "support/LeGrade.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frete::frmConVQFEst;
using namespace teste;

namespace {

// The freight rows of the views' tests, and: client B with three invoices
// (two more CT-e of the other carrier, one with an expense) whose lines give
// a cubage of 13; route 1 known to the route table, route 2 not.
class FEstTest : public FreteVisoesTeste {
protected:
    // The base fixture's rows must exist first, because the invoices, CT-e and lines below extend
    // them, and the expected grids count both sets.
    void SetUp() override {
        FreteVisoesTeste::SetUp();
        nota("01", "MATRIZ", 5, "00020");
        nota("01", "MATRIZ", 6, "00020");
        cte("01", "MATRIZ", 5, "N", 6, "600", kOutra, 10, "2024-03-13 00:00:00");
        cte("01", "MATRIZ", 6, "N", 7, "700", kOutra, 10, "2024-03-13 00:00:00");
        despesa("01", "MATRIZ", 6, "N", 7, "GRIS", 10);
        // Item A has volume 0.5 and item B volume 2. A line's cubage is its quantity times the
        // volume: 10 of A gives 5 and 4 of B gives 8. That is the 5 + 8 = 13 that the client grid
        // averages over a client's invoices.
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_VOLUME) VALUES ('" + pad("A", 16) + "', 'A', 0.5), ('" +
                pad("B", 16) + "', 'B', 2)");
        linha(2, 1, "A", 10);
        linha(5, 1, "B", 4);
        linha(1, 1, "A", 10);
        linha(4, 1, "B", 4);
        // Only ROTA 1 goes into the route table, with abbreviation R1, so the route grid shows R1
        // for it and has no row for route 2.
        executa("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_DESCRICAO, AROTA_ABREVIADA) VALUES ('" + pad("ROTA 1", 10) + "', 'ROTA UM', '" +
                pad("R1", 20) + "')");
    }
    // Inserts an invoice line for company 01, unit MATRIZ and type S. The line number is
    // zero-padded to three digits (1 gives "001"), and the item is padded to 16 to match the codes
    // inserted into ENGAITCD.
    void linha(int nf, int l, const char* item, double qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                               "ANFLN_PRODUTO, ANFLN_QTD_ENTR) VALUES ('01', '%1', 'S', '%2', '%3', '%4', %5)")
                    .arg(pad("MATRIZ", 8), numero(nf), QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), pad(item, 16))
                    .arg(qtd));
    }
    // Each data row's visible cells, right-trimmed, and its hidden keys.
    static QStringList grade(const plat::Grade* g) {
        // Starts at row 1 to skip the single heading row, and reads every column, including the
        // zero-width ones.
        QStringList r;
        for (int l = 1; l < g->Rows(); ++l) {
            QStringList c;
            for (int k = 0; k < g->Cols(); ++k)
                c << core::aparaDireita(g->TextMatrix(l, k));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(FEstTest, TheFiveGridsGiveTheirFiguresBoldKeysAndHiddenSortKeys) {
    frmConVQFEst t;
    ASSERT_TRUE(ativaJanela(&t));
    // With the filters as the screen opens them, the query covers every fixture CT-e. The totals
    // grid has a single data row.
    t.cmdConsultar->click();
    EXPECT_EQ(grade(t.grdconsultaN), QStringList{"3|3|6|6|275,00|250,00"});
    // The root's two establishments form one group.
    EXPECT_EQ(grade(t.grdconsulta),
              (QStringList{"12.345.678/-|TRANSP 0001|2|3|3|3|195,00|180,00|012345678|2|3|3|3|195,00|180,00",
                           "98.765.432/-|TRANSP 0001|1|2|3|3|80,00|70,00|098765432|1|2|3|3|80,00|70,00"}));
    // Client A: invoice 1 in two units counts once; its cubage 5 + 8 over 2.
    // Client B: 13 over 3 invoices.
    EXPECT_EQ(grade(t.grdconsultaT),
              (QStringList{u("C00010|MERCADO A|SP|CAMPINAS|3|2|7|4|205,00|190,00|3|2|7|4|205,00|190,00"),
                           u("C00020|MERCADO B|RJ|NITEROI|2|3|4|3|50,00|40,00|2|3|4|3|50,00|40,00"),
                           u("C00030|LOJA D'OESTE|SP|SANTA BARBARA D'OESTE|1|1|0|1|20,00|20,00|1|1|0|1|20,00|20,00")}));
    // A CT-e with two types counts its freight in both.
    EXPECT_EQ(grade(t.grdconsultaD),
              (QStringList{"FRETE PESO|2|3|4|2|160,00|140,00|2|3|4|2|160,00|140,00",
                           "PEDAGIO|1|1|1|1|80,00|80,00|1|1|1|1|80,00|80,00",
                           "GRIS|2|3|4|2|110,00|30,00|2|3|4|2|110,00|30,00"}));
    // Route 2 is not in the route table; the city with an apostrophe gets its figures.
    EXPECT_EQ(grade(t.grdconsultaR),
              (QStringList{u("ROTA 1|R1|SP|CAMPINAS|3|1|2|7|4|205,00|190,00|3|1|2|7|4|205,00|190,00"),
                           u("ROTA 1|R1|SP|SANTA BARBARA D'OESTE|1|1|1|0|1|20,00|20,00|1|1|1|0|1|20,00|20,00")}));
    // Each grid except the totals has one fixed row. Column 0 is bold, column 1 is bold except in
    // the expense-type grid, and column 2 is not. Every column past 1 with an empty heading has
    // width 0: these hold the sort keys.
    for (plat::Grade* g : {t.grdconsulta, t.grdconsultaT, t.grdconsultaD, t.grdconsultaR}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->FixedRows(), 1);
        g->setRow(1);
        g->setCol(0);
        EXPECT_TRUE(g->CellFontBold());
        g->setCol(1);
        EXPECT_EQ(g->CellFontBold(), g != t.grdconsultaD);
        g->setCol(2);
        EXPECT_FALSE(g->CellFontBold());
        for (int k = 0; k < g->Cols(); ++k) {
            if (g->TextMatrix(0, k).isEmpty() && k > 1) {
                EXPECT_EQ(g->ColWidth(k), 0) << k;
            }
        }
    }
    // One width for the number columns: the later grids' at least the earlier's.
    EXPECT_LE(t.grdconsultaN->ColWidth(0), t.grdconsulta->ColWidth(2));
    // Number columns within a grid share one width, and later grids never get a narrower one than
    // earlier grids.
    EXPECT_EQ(t.grdconsulta->ColWidth(2), t.grdconsulta->ColWidth(7));
    EXPECT_LE(t.grdconsulta->ColWidth(7), t.grdconsultaR->ColWidth(10));
    EXPECT_EQ(t.grdconsultaT->ColWidth(4), t.grdconsultaD->ColWidth(1));
    // After a query, focus ends on the route grid, the last one filled.
    EXPECT_TRUE(esperaAte([&] { return t.grdconsultaR->hasFocus(); }));
    // A screenshot is saved only when EXPEDICAO_CAPTURAS names a folder.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQFEst.png")));
}

TEST_F(FEstTest, AnEmptySelectionShowsZerosAndHidesTheOtherGrids) {
    frmConVQFEst t;
    ASSERT_TRUE(ativaJanela(&t));
    // A range holding no CT-e raises no message. The totals grid still shows one row of zeros, and
    // the other four grids are hidden.
    t.filtro("txtEmissaoInicial")->setText(QStringLiteral("01012020"));
    t.filtro("txtEmissaoFinal")->setText(QStringLiteral("31122020"));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(grade(t.grdconsultaN), QStringList{"0|0|0|0|0,00|0,00"});
    EXPECT_TRUE(t.grdconsultaN->isVisible());
    for (plat::Grade* g : {t.grdconsulta, t.grdconsultaT, t.grdconsultaD, t.grdconsultaR})
        EXPECT_FALSE(g->isVisible()) << g->objectName().toStdString();
    // One day: the first day of a range counts.
    t.filtro("txtEmissaoInicial")->setText(QStringLiteral("12032024"));
    t.filtro("txtEmissaoFinal")->setText(QStringLiteral("12032024"));
    t.cmdConsultar->click();
    // Only the PEDAGIO CT-e falls on that day, so it alone fills the totals and the expense-type
    // grid.
    EXPECT_EQ(grade(t.grdconsultaN), QStringList{"1|1|1|1|80,00|80,00"});
    EXPECT_EQ(grade(t.grdconsultaD), QStringList{"PEDAGIO|1|1|1|1|80,00|80,00|1|1|1|1|80,00|80,00"});
    // Limpar hides all five grids, including the totals, empties the initial date and returns
    // focus to it.
    t.cmdLimpar->click();
    for (plat::Grade* g : {t.grdconsultaN, t.grdconsulta, t.grdconsultaT, t.grdconsultaD, t.grdconsultaR})
        EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(t.filtro("txtEmissaoInicial")->text().isEmpty());
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtEmissaoInicial")->hasFocus(); }));
}

TEST_F(FEstTest, OneToggleSortsEveryGridTextDescendingFirstNumbersAscendingFirst) {
    frmConVQFEst t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    const auto primeira = [](plat::Grade* g, int c) { return core::aparaDireita(g->TextMatrix(1, c)); };
    // A text heading: descending on a fresh screen.
    cliqueCabecalho(t.grdconsultaD, 0);
    // On a fresh screen the first heading click flips OrdemInvertida to true, and text then sorts
    // descending, so PEDAGIO tops FRETE PESO and GRIS.
    EXPECT_EQ(primeira(t.grdconsultaD, 0), QStringLiteral("PEDAGIO"));
    // The next click, on another grid's text column, ascends.
    cliqueCabecalho(t.grdconsultaT, 3);
    EXPECT_EQ(primeira(t.grdconsultaT, 3), QStringLiteral("CAMPINAS"));
    // A click on the second data row does nothing; on the first it sorts.
    duploClique(t.grdconsultaT, 2, 3);
    EXPECT_EQ(primeira(t.grdconsultaT, 3), QStringLiteral("CAMPINAS"));
    // Toggle now true: numbers descend.
    t.OrdemInvertida = false;
    // This click flips the toggle to true, and numbers then sort ascending (20,00 before 50,00 and
    // 205,00). The next click flips it back and puts 205,00 first.
    cliqueCabecalho(t.grdconsultaT, 8);
    EXPECT_EQ(primeira(t.grdconsultaT, 8), QStringLiteral("20,00"));
    cliqueCabecalho(t.grdconsultaT, 8);
    EXPECT_EQ(primeira(t.grdconsultaT, 8), QStringLiteral("205,00"));
    // The totals grid does not sort.
    cliqueCabecalho(t.grdconsultaN, 0);
    // The click at 219 left the toggle false, and a click on the totals grid's heading leaves it
    // unchanged.
    EXPECT_FALSE(t.OrdemInvertida);
}

TEST_F(FEstTest, TheValidationRefusesWithItsMessageAndFocus) {
    frmConVQFEst t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* caixa;
        const char* valor;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"txtEmissaoInicial", "31022024", "Data inválida, formato incorreto", "txtEmissaoInicial"},
        {"txtEmissaoFinal", "01012024", "Data Final deve ser maior ou igual a data inicial", "txtEmissaoFinal"},
        {"txtEmpresaInicial", "05", "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {"txtUnidadeInicial", "Z", "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
    };
    // The finals are set below the values the cases type, so company 05 over final 02 and unit Z
    // over final A are refused.
    t.filtro("txtEmpresaFinal")->setText(QStringLiteral("02"));
    t.filtro("txtUnidadeFinal")->setText(QStringLiteral("A"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        // Each case starts from a six-digit initial date, which the screen widens into the 2000s,
        // as checked after the loop.
        t.filtro("txtEmissaoInicial")->setText(QStringLiteral("050124"));
        t.filtro(u(c.caixa))->setText(QLatin1String(c.valor));
        t.cmdConsultar->click();
        // A refusal shows exactly one message and moves focus to the named box. Limpar and Fim
        // stay enabled, and the totals grid stays disabled.
        EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(c.foco))->hasFocus(); }));
        EXPECT_TRUE(t.cmdLimpar->isEnabled());
        EXPECT_TRUE(t.cmdFim->isEnabled());
        EXPECT_FALSE(t.grdconsultaN->isEnabled());
        // Clears the case's box so that the next case fails only on its own value.
        t.filtro(u(c.caixa))->setText(QString());
    }
    // A six-digit date is taken in the 2000s.
    EXPECT_EQ(t.filtro("txtEmissaoInicial")->text(), QStringLiteral("05012024"));
    EXPECT_TRUE(t.windowTitle().startsWith(u("Estatísticas de Despesas de Frete - ADMIN (")));
}

TEST_F(FEstTest, ValuesReadBackKeepTheirApostropheDoubledInEveryDialect) {
    frete::FiltroEstatFrete f{"00", "99", "", "ZZZZZZZZ", "", ""};
    // A city read back with an apostrophe goes into the route cubage statement with the apostrophe
    // doubled.
    const QString s = frete::sqlCubagemRota(f, "ROTA 1", "SP", u("SANTA BARBARA D'OESTE"));
    EXPECT_TRUE(s.contains(u("'SANTA BARBARA D''OESTE'"))) << s.toStdString();
    // Under SQL Server and Sybase, the carrier grouping uses SUBSTRING over the first nine CNPJ
    // characters, and the client key is joined with '+'.
    for (const char* d : {core::kSqlServer, core::kSybaseSrv}) {
        core::gServidorSQL = QLatin1String(d);
        EXPECT_TRUE(frete::sqlGruposTransp(f).contains(QStringLiteral("SUBSTRING(InfoDadosNFCTE.CNPJTRANSP,1,9)")));
        EXPECT_TRUE(frete::sqlClientesAtendidos(f).contains(QStringLiteral("ANFCD_TIPO_EMPR + ANFCD_CLIENTE")));
    }
    // Restoring SQLite keeps later tests on the fixture's dialect. With this filter the totals
    // statement carries no DATA_RECEBTO lower bound.
    core::gServidorSQL = QLatin1String(core::kSqlite);
    EXPECT_FALSE(frete::sqlTotaisFrete(f).contains(QStringLiteral("DATA_RECEBTO >=")));
}

} // namespace
