// The delivery occurrences worked with the keyboard alone on the demo
// database: opened from menu 2.7, an invoice's key through the Enter chain
// (its occurrences listed), a new occurrence typed to the end and written by
// Enter on Incluir, then Alt+F.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

// Drives the delivery-occurrence screen from the main menu by keys alone and checks that a new
// occurrence reaches the database. The helper counts the rows of InfoEnvioNFh. The test reads that
// count before opening the screen and polls it after Incluir, expecting exactly one more. Each
// keystroke is followed by a wait on the expected focus, so a step runs only once the previous one
// has landed.
int ocorrencias(ProgramaReal& p) {
    return p.banco().openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoEnvioNFh")).field(0).toInt();
}

TEST(OcorrenciaEntregaReal, KeyChainListsAndANewOccurrenceByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const int antes = ocorrencias(p);
    // The demo database must already hold occurrences, and the new one is measured against this
    // count.
    ASSERT_GT(antes, 0);
    // 2-. &Movimento, its seventh item (2.7).
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    // Six Downs from the first item reach the seventh, 2.7.
    for (int i = 0; i < 6; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNftAco");

    p.digita("01");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtUnidade")) << p.ultimo();
    p.digita("MATRIZ");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNF")) << p.ultimo();
    p.digita("10001");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDataIni")) << p.ultimo();
    // The invoice key alone lists more than two occurrences before any is added.
    EXPECT_GT(p.controle("frmMovVQNftAco.grdconsulta").value("linhas").toInt(), 2);
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNftAco.png")));

    // Today's date is typed as day, month and year digits with no separators.
    p.digita(QDate::currentDate().toString("ddMMyyyy"));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicio")) << p.ultimo();
    p.digita("0001");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtStatus")) << p.ultimo();
    p.digita("EN");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtResponsavel")) << p.ultimo();
    p.digita("ADMIN");
    p.tecla("Return");
    // The same text goes into each box; Enter on the last one lands on Incluir.
    for (const char* proximo : {"txtContato", "txtAssunto", "txtHistorico"}) {
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
        p.digita("Teclado");
        p.tecla("Return");
    }
    ASSERT_TRUE(p.esperaFoco("cmdIncluir")) << p.ultimo();
    p.tecla("Return");
    // The count is polled rather than read once, because the row may be written after the key
    // returns.
    ASSERT_TRUE(p.espera([&] { return ocorrencias(p) == antes + 1; })) << p.ultimo();
    ASSERT_TRUE(p.esperaFoco("txtInicio")) << p.ultimo();

    // Alt+F closes the screen, which is gone once no child windows remain.
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
}

} // namespace
