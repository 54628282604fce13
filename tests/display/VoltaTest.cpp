// "&Volta" of an interactive login: the login window stays modal until a
// login succeeds, so nothing of the previous login can be reached meanwhile.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

void entra(ProgramaReal& p, const char* usuario, const char* senha) {
    ASSERT_TRUE(p.esperaFoco("txtNome")) << p.ultimo();
    p.digita(QString::fromLatin1(usuario));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtSenha")) << p.ultimo();
    p.digita(QString::fromLatin1(senha));
    p.tecla("Return");
}

TEST(VoltaReal, LoginWindowIsModalUntilALoginSucceeds) {
    ProgramaReal p;
    ASSERT_TRUE(p.esperaFoco("flConexao")) << p.ultimo();
    p.tecla("d");
    ASSERT_TRUE(p.espera([&] { return p.controle("flConexao").value("habilitado").toBool(); }));
    p.tecla("Return");
    entra(p, "ADMIN", "ADMIN123");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();

    p.tecla("alt+v");
    ASSERT_TRUE(p.esperaJanelaAtiva("MDIMainLog")) << p.ultimo();
    EXPECT_EQ(p.janelas().value("modal").toString(), "MDIMainLog");

    // A click on the main window's menu bar reaches nothing.
    const QJsonObject principal = [&] {
        for (const auto& v : p.janelas().value("janelas").toArray())
            if (v.toObject().value("nome") == "mdiMain")
                return v.toObject();
        return QJsonObject();
    }();
    const QJsonArray dentro = principal.value("interior").toArray();
    ASSERT_EQ(dentro.size(), 4);
    p.clica(dentro[0].toInt() + 30, dentro[1].toInt() + 8);
    // A key typed after the click is handled after it: once it shows, the
    // click has been dealt with.
    ASSERT_TRUE(p.espera([&] { return p.foco().value("janela").toString() == "MDIMainLog"; }));
    const QString campo = p.nomeFoco();
    p.digita("X");
    ASSERT_TRUE(p.espera([&] { return p.texto(campo).endsWith("X"); })) << p.texto(campo).toStdString();
    EXPECT_EQ(p.janelaAtiva(), "MDIMainLog");
    EXPECT_EQ(p.janelas().value("popup").toString(), "");

    // The next user logs in; their start-up notices were not used up.
    if (campo != "txtNome") {
        p.tecla("shift+Tab");
        ASSERT_TRUE(p.esperaFoco("txtNome")) << p.ultimo();
    }
    p.tecla("ctrl+a BackSpace");
    ASSERT_TRUE(p.espera([&] { return p.texto("txtNome").isEmpty(); }));
    entra(p, "SEPARADOR", "SEPARA01");
    QString aviso;
    ASSERT_TRUE(p.esperaMensagem(&aviso)) << p.ultimo();
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_NE(p.janelas().value("modal").toString(), "MDIMainLog");
    // Each notice closes with Enter; then the main window is the active one.
    for (int n = 0; n < 5 && p.janelaAtiva() != "mdiMain"; ++n) {
        if (p.esperaMensagem(nullptr, 2000))
            p.tecla("Return");
        p.espera([&] { return p.janelaAtiva() == "mdiMain" || p.foco().value("classeJanela") == "QMessageBox"; });
    }
    EXPECT_EQ(p.janelaAtiva(), "mdiMain");
}

} // namespace
