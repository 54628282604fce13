// A query screen by keys alone: the Enter chain over the filter pairs to
// Consultar, Enter presses it, F2 opens the code lookup, Limpar by its key.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(ConsultaReal, EnterChainToConsultarAndF2) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return !p.janelas().value("popup").toString().isEmpty(); }));
    p.tecla("u");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQUtl_menu"; }));
    p.tecla("Down Down Down Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmTabVQConPer");

    for (const char* proximo :
         {"txtEmpresaFinal", "txtMatriculaInicial", "txtMatriculaFinal", "txtFuncaoInicial", "txtFuncaoFinal", "cmdConsultar"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(proximo)) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("grdconsulta")) << p.ultimo();
    EXPECT_GT(p.controle("grdconsulta").value("linhas").toInt(), 2);

    // Alt+C is the screen's Consultar, not the menu's 3-. &Consultas.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    p.tecla("F2");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("classeModal").toString() == "core::frmGridAll"; }))
        << p.janelas().value("classeModal").toString().toStdString();
    ASSERT_TRUE(p.espera([&] { return p.foco().value("classeJanela").toString() == "core::frmGridAll"; }));
    p.tecla("Escape");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    p.tecla("alt+c");
    ASSERT_TRUE(p.esperaFoco("grdconsulta")) << p.ultimo();
    EXPECT_EQ(p.janelas().value("popup").toString(), "");
}

} // namespace
