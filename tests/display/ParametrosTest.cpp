// The bar-code print parameters worked from menu 1.3 with the keyboard
// alone, on a real display: the Enter chain checks each box and ends on the
// first action the stored row allows.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QString tamanho(ProgramaReal& p) {
    auto rs = p.banco().openRecordset(QStringLiteral("SELECT TAMANHO FROM PARAMVQCB"));
    return rs.eof() ? QStringLiteral("<nenhum>") : rs.text(QStringLiteral("TAMANHO")).trimmed();
}

TEST(ParametrosReal, BarCodeFontFromTheMenuThroughTheEnterChain) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 1-. &Tabelas opens on its first item; 1.3 is two below it.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtFonteCB")) << p.ultimo();
    EXPECT_TRUE(p.menu("mnuTabVQCB").value("marcado").toBool());
    ASSERT_EQ(tamanho(p), "12");

    // The demo's font is installed, so Enter moves on to the size.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtTamanho")) << p.ultimo();
    p.tecla("ctrl+a");
    p.digita("9");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCaraterIni")) << p.ultimo();
    EXPECT_EQ(p.texto("txtTamanho"), "09");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCaraterFin")) << p.ultimo();
    // A stored row: the chain ends on Alterar, and Enter presses it.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdAlterar")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return tamanho(p) == "09"; })) << tamanho(p).toStdString();

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuTabVQCB").value("marcado").toBool());
}

} // namespace
