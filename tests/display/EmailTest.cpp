// The internal e-mail with the keyboard alone on the demo database: "Novo"
// from menu &EMail, the address chain to the subject and the body, Alt+E
// sending over the menu bar's &EMail; then "Consulta": the Enter chain over
// the dates and hours to the kinds, Enter on "Enviadas " re-running the query
// with the received messages alone, Limpar and Consultar by their access keys.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const QString& sql) { return p.banco().openRecordset(sql).field(0).toInt(); }

void abreItem(ProgramaReal& p, int descidas) {
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuEml_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < descidas; ++i)
        p.tecla("Down");
    p.tecla("Return");
}

TEST(EmailReal, ComposeAndQueryByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString pendentes = "SELECT COUNT(*) FROM GRLAEVML WHERE DATAEFE IS NULL";
    const int antes = conta(p, pendentes);

    abreItem(p, 0);
    ASSERT_TRUE(p.esperaFoco("txtPara")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovEMLEn");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdAlterar"); })) << p.ultimo();
    p.digita("joao.conceicao@distpaulista.com.br");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCC")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCCo")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtAssunto")) << p.ultimo();
    p.digita("Teclado");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtMensagem")) << p.ultimo();
    p.digita("Linha um");
    p.tecla("Return");
    p.digita("Linha dois");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovEMLEn.png")));
    // Alt+E: "&Enviar" over the menu bar's "&EMail"; the screen empties and
    // "Para" has the focus again.
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return conta(p, pendentes) == antes + 1; })) << p.ultimo();
    EXPECT_EQ(conta(p, "SELECT COUNT(*) FROM GRLAEVML WHERE ASSUNTO = 'Teclado' AND MENSAGEM = 'Linha um' || char(10) || 'Linha dois'"), 1);
    ASSERT_TRUE(p.esperaFoco("txtPara")) << p.ultimo();
    EXPECT_EQ(p.texto("frmMovEMLEn.txtAssunto"), "");
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));

    abreItem(p, 1);
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConEMLGer");
    for (const char* proximo : {"txtFinal", "txtHoraInicio", "txtHoraFinal", "chkConcluido0"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // Enter on "Enviadas " unticks it and lists the received messages.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("grdconsulta")) << p.ultimo();
    ASSERT_TRUE(p.espera([&] { return p.controle("frmConEMLGer.grdconsulta").value("linhas").toInt() > 2; })) << p.ultimo();
    const int recebidas = p.controle("frmConEMLGer.grdconsulta").value("linhas").toInt();
    // Limpar ticks both again; Consultar lists sent and received.
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    p.tecla("alt+c");
    ASSERT_TRUE(p.esperaFoco("grdconsulta")) << p.ultimo();
    ASSERT_TRUE(p.espera([&] { return p.controle("frmConEMLGer.grdconsulta").value("linhas").toInt() > recebidas; }))
        << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmConEMLGer.png")));
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
}

} // namespace
