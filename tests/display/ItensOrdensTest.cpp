// Items in packing orders worked with the keyboard alone: opened from the
// Consultas menu, the Enter chain over every filter pair to the last packing
// order box, whose Enter runs the query and returns to the initial date; then
// the screen's access key for Limpar.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(ItensOrdensReal, EnterChainQueryAndOptionsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 3-. &Consultas, its second item.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQSepOE");
    EXPECT_TRUE(p.menu("mnuConVQSepOE").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo :
         {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtCódigoTranspInicial",
          "txtCódigoTranspFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "txtCódigoEmpresaInicial",
          "txtCódigoEmpresaFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal",
          "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    const int linhas = p.controle("frmConVQSepOE.grdconsulta").value("linhas").toInt();
    EXPECT_GT(linhas, 20);
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    EXPECT_TRUE(p.habilitado("cmdImprimir"));

    // Alt+L is the screen's "&Limpar": the result goes, printing with it.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

} // namespace
