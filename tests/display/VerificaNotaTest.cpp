// The invoice verification worked with the keyboard and a scanner alone, on a
// real display: item 4 reached from the menu bar, the company, unit and the
// demo's verification invoice by Enter, two readings typed into the product
// box as a scanner does, then Limpar and Fim by their access keys.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(VerificaNotaReal, CompanyUnitInvoiceAndTwoReadingsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 3-. &Consultas closed again keeps the menu bar under the keyboard;
    // one step right is item 4, which has no menu of its own.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; })) << p.ultimo();
    p.tecla("Escape");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString().isEmpty(); })) << p.ultimo();
    p.tecla("Right");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQVNf");
    EXPECT_FALSE(p.menu("mnuMovVqVNf").value("marcado").toBool()) << "item 4 is never ticked";

    // The company's Enter puts its lowest unit in place of the default one.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtUnidade")) << p.ultimo();
    EXPECT_EQ(p.texto("txtUnidade"), "CDCAMPIN");
    p.tecla("ctrl+a");
    p.digita("MATRIZ");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNFF")) << p.ultimo();
    p.digita("99001");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtProduto")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNFF"), "0000099001");
    // Four listed items: the one without a master record is left out.
    EXPECT_EQ(p.controle("frmMovVQVNf.grdconsulta").value("linhas").toInt(), 5);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));

    // The coffee's external code (one unit), then its bar code (a box of 12).
    p.digita("7891000990017");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.texto("txtTotalQtdInfo") == "1"; })) << p.ultimo();
    p.tecla("ctrl+a");
    p.digita("17891000990014");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.texto("txtTotalQtdInfo") == "13"; })) << p.ultimo();
    EXPECT_EQ(p.nomeFoco(), "txtProduto");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQVNf.png")));

    // Alt+L is the screen's Limpar: the totals back to zero, the focus on the company.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresa")) << p.ultimo();
    EXPECT_EQ(p.texto("txtTotalQtdInfo"), "0");
    EXPECT_EQ(p.texto("txtNFF"), "");
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); })) << p.ultimo();
}

} // namespace
