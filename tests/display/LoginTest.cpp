// The login window worked from the keyboard on a real display.

#include "core/servicos/Senha.h"
#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QString senhaGravada(ProgramaReal& p, const QString& usuario) {
    return p.banco()
        .openRecordset(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = '") + usuario.leftJustified(15) +
                       QStringLiteral("'"))
        .text(QStringLiteral("AMATR_SENHA"))
        .trimmed();
}

TEST(LoginReal, EnterChainWrongPasswordAndPasswordChange) {
    ProgramaReal p;
    ASSERT_TRUE(p.esperaJanelaAtiva("MDIMainLog")) << p.ultimo();
    ASSERT_TRUE(p.esperaFoco("flConexao")) << p.ultimo();
    // A letter picks the connection file, Enter opens it.
    p.tecla("d");
    ASSERT_TRUE(p.espera([&] { return p.controle("flConexao").value("habilitado").toBool(); }));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNome")) << p.ultimo();

    // A wrong password: the box, Enter closes it, the name box again.
    p.digita("ADMIN");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtSenha")) << p.ultimo();
    p.digita("ERRADA99");
    p.tecla("KP_Enter");
    QString texto;
    ASSERT_TRUE(p.esperaMensagem(&texto)) << p.ultimo();
    EXPECT_EQ(texto, "Senha inválida do usuário ");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNome")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNome"), "");

    // A user whose password must change: Tab to the button, Enter presses it.
    p.digita("NOVO");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtSenha")) << p.ultimo();
    p.tecla("Tab");
    ASSERT_TRUE(p.esperaFoco("cmdAlterarSenha")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtSenhaAnterior")) << p.ultimo();
    EXPECT_EQ(p.texto("txtSenhaAnterior"), "") << "an empty password box gives an empty box";
    EXPECT_FALSE(p.habilitado("MDIMainLog"));
    // Centred over the login window (once the window manager has framed it).
    // A busy window manager now and then maps the dialog before it learns it
    // belongs to the login window, or frames it after the program put it in
    // place: its centre is then off by up to a title bar, still centred to the
    // eye.
    const int titulo = p.moldura("MDIMainLog").height() - p.controle("MDIMainLog").value("geometria").toArray()[3].toInt();
    EXPECT_TRUE(p.espera([&] {
        return (p.moldura("frmAltSen").center() - p.moldura("MDIMainLog").center()).manhattanLength() <= std::max(16, titulo + 4);
    })) << "dialog " << p.moldura("frmAltSen").center().x() << "," << p.moldura("frmAltSen").center().y() << " login "
        << p.moldura("MDIMainLog").center().x() << "," << p.moldura("MDIMainLog").center().y() << " title bar " << titulo;
    // A click on the disabled login window beside the dialog hands the
    // activation back to the dialog, which keeps the keyboard.
    {
        const QRect login = p.moldura("MDIMainLog");
        p.clica(login.left() + 10, login.center().y());
        ASSERT_TRUE(p.esperaJanelaAtiva("frmAltSen")) << p.ultimo();
        ASSERT_TRUE(p.esperaFoco("txtSenhaAnterior")) << p.ultimo();
    }
    const QJsonArray tamanho = p.controle("frmAltSen").value("geometria").toArray();
    p.digita("TROCAR12");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtSenhaAtual")) << p.ultimo();
    EXPECT_EQ(p.controle("frmAltSen").value("geometria").toArray()[2], tamanho[2]) << "no growth on a later activation";
    p.digita("NOVA1234");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdConfirma")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return !p.controle("frmAltSen").value("visivel").toBool(); }));
    EXPECT_EQ(senhaGravada(p, "NOVO"), core::CodificaSenha("NOVA1234", "1").left(8).trimmed());
    ASSERT_TRUE(p.espera([&] { return p.habilitado("MDIMainLog"); }));
    EXPECT_EQ(p.texto("txtSenha"), "NOVA1234");
}

} // namespace
