// The grids that stretch one column fill the grid's width less 400 twips once
// filled, each screen opened and filled with the keyboard alone.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(GradesReal, StretchedGridsFillTheirWidthLess400Twips) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const struct {
        const char* menu;     // keys from the menu bar to the item
        const char* tela;
        const char* foco;     // first focus once open
        const char* enche;    // text and keys that fill the grid
        const char* grade;    // the grid, by its screen
    } casos[] = {
        {"alt+t u Down Return", "frmTabVQPer", "txtMatricula", "SEPARADOR\r", "frmTabVQPer.grdconsulta"},
        {"alt+t u Down Down Return", "frmTabVQPerEmp", "txtMatricula", "SEPARADOR\r", "frmTabVQPerEmp.grdconsulta"},
        {"alt+t Down Down Down Return", "frmTabVQPSt", "optDocumento(0)", "", "frmTabVQPSt.grdconsulta"},
        {"alt+t u Down Down Down Down Return", "frmConTabCon", "txtMatriculaInicial", "alt+c", "frmConTabCon.grdconsulta"},
        // The code lookup of the functions screen's code (F2).
        {"alt+t u Return", "frmTabVQFun", "txtCódigo", "F2", "frmGridAll.grdconsulta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        p.tecla(QString::fromLatin1(c.menu));
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(c.foco))) << p.ultimo();
        ASSERT_EQ(p.foco().value("tela").toString(), c.tela);
        const QString enche = QString::fromLatin1(c.enche);
        if (enche.endsWith('\r')) {
            p.digita(enche.chopped(1));
            p.tecla("Return");
        } else if (!enche.isEmpty()) {
            p.tecla(enche);
        }
        const QString grade = QString::fromLatin1(c.grade);
        ASSERT_TRUE(p.espera([&] {
            const QJsonObject g = p.controle(grade);
            return g.value("visivel").toBool() && g.value("linhas").toInt() > 1 && g.value("somaLarguras").toInt() > 0;
        })) << p.controle(grade).value("linhas").toInt();
        const QJsonObject g = p.controle(grade);
        EXPECT_NEAR(g.value("largura").toInt() - g.value("somaLarguras").toInt(), 400 / 15, 2)
            << "width " << g.value("largura").toInt() << " columns " << g.value("somaLarguras").toInt();
        // Esc leaves a lookup; Alt+F ends a screen.
        if (grade.startsWith("frmGridAll")) {
            // The key reaches the lookup only once it holds the keyboard.
            ASSERT_TRUE(p.esperaJanelaAtiva("frmGridAll")) << p.ultimo();
            ASSERT_TRUE(p.esperaFoco("grdconsulta")) << p.ultimo();
            p.tecla("Escape");
            ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(c.foco))) << p.ultimo();
        }
        p.tecla("alt+f");
        ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    }
}

} // namespace
