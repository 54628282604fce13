// A child screen opened and closed by keys alone: it gets the focus, its
// disabled parent never comes in front of it, and closing it only enables the
// parent again, whose focus stays on the button that opened the child.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(FilhaReal, OpenedAndClosedByKeysStaysInFrontOfItsParent) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return !p.janelas().value("popup").toString().isEmpty(); }));
    p.tecla("u");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQUtl_menu"; }));
    p.tecla("Down Return");
    ASSERT_TRUE(p.esperaFoco("txtMatricula")) << p.ultimo();
    p.digita("SEPARADOR");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdCopia"); }));

    const struct {
        const char* tecla;
        const char* filha;
        const char* primeiroFoco;
        const char* botao;
    } casos[] = {
        {"alt+c", "frmTabVQPerCop", "txtMatriculaInicial", "cmdCopia"},
        {"alt+m", "frmTabVQPerMod", "OptCopia(1)", "cmdAutoMod"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filha);
        p.tecla(c.tecla);
        ASSERT_TRUE(p.esperaFoco(c.primeiroFoco)) << p.ultimo();
        EXPECT_EQ(p.foco().value("tela").toString(), c.filha);
        EXPECT_FALSE(p.habilitado("frmTabVQPer"));
        // Tab, the work area's own Ctrl+Tab and a click on the parent: the
        // child stays the active window in front.
        p.tecla("Tab Tab Tab");
        p.tecla("ctrl+Tab");
        const QJsonArray g = p.controle("frmTabVQPer").value("geometria").toArray();
        p.clica(g[0].toInt() + g[2].toInt() - 40, g[1].toInt() + g[3].toInt() - 60);
        ASSERT_TRUE(p.espera([&] { return p.filhaAtiva() == c.filha && p.filhaDaFrente() == c.filha; }))
            << p.filhaAtiva().toStdString() << " / " << p.filhaDaFrente().toStdString();
        EXPECT_TRUE(p.espera([&] { return p.fracaoVisivel(c.filha) > 0.97; })) << p.fracaoVisivel(c.filha);
        EXPECT_EQ(p.foco().value("tela").toString(), c.filha) << "the keyboard stays with the child";

        p.tecla("alt+f");
        ASSERT_TRUE(p.esperaFoco(c.botao)) << p.ultimo();
        EXPECT_EQ(p.foco().value("tela").toString(), "frmTabVQPer");
        EXPECT_TRUE(p.habilitado("frmTabVQPer"));
        EXPECT_EQ(p.filhas().size(), 1);
    }
}

} // namespace
