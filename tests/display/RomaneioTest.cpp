// The load list worked with the keyboard alone: opened from the Consultas
// menu (3.4), the Enter chain over every filter box to Consultar, Enter on
// it runs the query on the demo's waiting invoices; then the screen's access
// key for Limpar, and Fim.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(RomaneioReal, EnterChainQueryAndClearByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 3-. &Consultas, its fourth item.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQRom");
    EXPECT_TRUE(p.menu("mnuConVQRom").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo :
         {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal",
          "txtInicial", "txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal",
          "txtNFFInicial", "txtNFFFinal", "cmdConsultar"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQRom.grdconsulta").value("linhas").toInt(), 4);
    EXPECT_EQ(p.texto("txtNFFInicial"), "0000000000");
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresaInicial")), "00000");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmConVQRom.png")));

    // Alt+L is the screen's "&Limpar": the result goes, printing with it.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtNFFInicial"), "");

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuConVQRom").value("marcado").toBool());
}

} // namespace
