// The two freight reports by CT-e worked with the keyboard alone: opened from
// 3-. Consultas, 3.9-. Despesas de Frete, the Enter chain over every box to
// Consultar, Enter on it runs the query on the demo's freight with its three
// totals; the screen's access key for Limpar.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

// Opens the `item`-th entry of 3.9-. Despesas de Frete and waits for its first box.
bool abre(ProgramaReal& p, int item) {
    // The menu shortcut reaches the menu bar only once the main window is active.
    if (!p.esperaJanelaAtiva("mdiMain"))
        return false;
    p.tecla("alt+c");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        return false;
    // Eight Down presses from the first entry reach the ninth one, 3.9.
    for (int i = 1; i < 9; ++i)
        p.tecla("Down");
    p.tecla("Return");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQDF_menu"; }))
        return false;
    // item 1 needs no Down press; item 3 needs two.
    for (int i = 1; i < item; ++i)
        p.tecla("Down");
    p.tecla("Return");
    return p.esperaFoco("txtEmpresaInicial");
}

// Each Enter must move the focus to the next box in the list. One more Enter reaches cmdConsultar,
// and a final Enter on it runs the query.
void cadeia(ProgramaReal& p, std::initializer_list<const char*> caixas) {
    for (const char* proxima : caixas) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proxima))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdConsultar")) << p.ultimo();
    p.tecla("Return");
}

void captura(ProgramaReal& p, const char* nome) {
    // Screenshots are saved only when EXPEDICAO_CAPTURAS names a folder, as "<name>-real.png".
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral("-real.png")));
}

TEST(RelatoriosFreteReal, FreightByCTeByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(abre(p, 1)) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNdf");
    cadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtNFFInicial", "txtNFFFinal", "txtInicial", "txtFinal",
               "txtEmissaoInicial", "txtEmissaoFinal", "txtTipoDespesaInicial", "txtTipoDespesaFinal"});
    // The print button becomes enabled once the query has filled the grid.
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    const int detalhado = p.controle("frmConVQNdf.grdconsulta").value("linhas").toInt();
    EXPECT_GT(detalhado, 20);
    EXPECT_NE(p.texto("lblTotalCTE"), "0");
    captura(p, "frmConVQNdf");
    // Alt+L clears the result and sends the focus back to the first box, and printing is disabled
    // again.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    // A main window that is still active shows that no message box opened along the way.
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

TEST(RelatoriosFreteReal, FreightExpensesByCTeByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(abre(p, 3)) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNdfC");
    cadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtNFFInicial", "txtNFFFinal", "txtInicial", "txtFinal",
               "txtEmissaoInicial", "txtEmissaoFinal", "txtChaveCTEInicial", "txtChaveCTEFinal", "txtTipoDespesaInicial",
               "txtTipoDespesaFinal"});
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQNdfC.grdconsulta").value("linhas").toInt(), 20);
    // After the chain, the final CT-e key box reads 44 Z characters.
    EXPECT_EQ(p.texto("txtChaveCTEFinal"), QString(44, QLatin1Char('Z')));
    captura(p, "frmConVQNdfC");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

} // namespace
