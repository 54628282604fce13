// A record screen and a child screen worked with the keyboard alone, on a real
// display with the main window's menu bar competing for the access keys.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QString descricao(ProgramaReal& p, const QString& funcao) {
    auto rs = p.banco().openRecordset(QStringLiteral("SELECT DESCRICAO FROM ORVVQMENUSEL WHERE FUNCAO = '") + funcao +
                                      QStringLiteral("'"));
    return rs.eof() ? QStringLiteral("<nenhuma>") : rs.text(QStringLiteral("DESCRICAO")).trimmed();
}

TEST(CadastroReal, EnterChainToIncluirAndAccessKeysOverTheMenuBar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    EXPECT_FALSE(p.menu("mnuTabVQFun").value("marcavel").toBool()) << "no empty tick square";
    // With no screen open the menu's access keys act: C&alculadora starts the
    // calculator the install script brings.
    p.tecla("alt+a");
    ASSERT_TRUE(p.espera([&] { return p.temJanelaX("XCalc"); }));
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "") << "no error box";
    p.fechaJanelasX("XCalc");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 1-. &Tabelas, 1.1-. &Utilitários, its first item.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return !p.janelas().value("popup").toString().isEmpty(); }));
    p.tecla("u");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQUtl_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
    EXPECT_TRUE(p.menu("mnuTabVQFun").value("marcado").toBool()) << "ticked while open";
    {
        // The description column takes up the grid's width less 400 twips.
        const QJsonObject g = p.controle("frmTabVQFun.grdconsulta");
        const int sobra = g.value("largura").toInt() - g.value("somaLarguras").toInt();
        EXPECT_NEAR(sobra, 400 / 15, 3);
    }

    // A new code: the chain runs through the fields to Incluir; Enter presses it.
    p.digita("ZZ9");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
    p.digita("Teste do teclado");
    for (const char* proximo : {"txtNome", "txtModulo", "cmdIncluir"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(proximo)) << p.ultimo();
    }
    p.tecla("KP_Enter");
    ASSERT_TRUE(p.espera([&] { return descricao(p, "ZZ9") == "Teste do teclado"; })) << descricao(p, "ZZ9").toStdString();
    ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdIncluir"));

    // The stored code again: Alt+A presses Alterar, not the menu's C&alculadora.
    p.digita("ZZ9");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
    ASSERT_TRUE(p.habilitado("cmdAlterar"));
    p.digita("Alterada");
    p.tecla("alt+a");
    ASSERT_TRUE(p.espera([&] { return descricao(p, "ZZ9") == "Alterada"; })) << descricao(p, "ZZ9").toStdString();
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "") << "no box of the calculator";

    // Alt+E presses Excluir, twice in a row, never the &EMail menu.
    for (int vez = 0; vez < 2; ++vez) {
        p.digita("ZZ9");
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
        ASSERT_TRUE(p.habilitado("cmdExcluir"));
        p.tecla("alt+e");
        ASSERT_TRUE(p.espera([&] { return descricao(p, "ZZ9") == "<nenhuma>"; }));
        EXPECT_EQ(p.janelas().value("popup").toString(), "");
        if (vez == 0) {
            // Put it back for the second round.
            ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
            p.digita("ZZ9");
            p.tecla("Return");
            ASSERT_TRUE(p.esperaFoco("txtDescrição")) << p.ultimo();
            p.digita("De novo");
            p.tecla("alt+i");
            ASSERT_TRUE(p.espera([&] { return descricao(p, "ZZ9") == "De novo"; }));
        }
        ASSERT_TRUE(p.esperaFoco("txtCódigo")) << p.ultimo();
    }
    // Alt+F ends the screen and its tick goes.
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuTabVQFun").value("marcavel").toBool());
}

} // namespace
