// The delivery-occurrence statuses worked from menu 1.7 with the keyboard
// alone, on a real display.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QString status(ProgramaReal& p, const QString& codigo) {
    auto rs = p.banco().openRecordset(QStringLiteral("SELECT rtrim(Descricao) || '|' || ATIVO AS R FROM StatusEnv WHERE Codigo = '") +
                                      codigo + QStringLiteral("'"));
    return rs.eof() ? QStringLiteral("<nenhum>") : rs.text(QStringLiteral("R")).trimmed();
}

TEST(StatusReal, FromTheMenuThroughTheEnterChainAndTheAccessKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 1-. &Tabelas, its last item (1.7), reached upwards from the first.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Up");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
    EXPECT_TRUE(p.menu("mnuTabVQSto").value("marcado").toBool());

    // A new status: key, description, the box ticked with the space bar
    // (which moves on to Incluir), Enter presses it.
    p.digita("PX");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
    p.digita("Teste do teclado");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("chkInativo")) << p.ultimo();
    p.tecla("space");
    ASSERT_TRUE(p.esperaFoco("cmdIncluir")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return status(p, "PX") == "Teste do teclado|N"; })) << status(p, "PX").toStdString();
    ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmTabVQSto.png")));

    // Stored: Alt+E deletes it at once.
    p.digita("PX");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
    ASSERT_TRUE(p.habilitado("cmdExcluir"));
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return status(p, "PX") == "<nenhum>"; }));
    ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuTabVQSto").value("marcado").toBool());
}

} // namespace
