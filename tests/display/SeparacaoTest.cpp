// The picking selection worked with the keyboard alone: opened from the menu,
// the Enter chain over the filters to the currency, whose Enter runs the
// query; then the screen's access keys over the menu bar's: select all, the
// pick list, the query again and the cancel, which asks nothing.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const char* tabela) {
    return p.banco().openRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).field(0).toInt();
}

TEST(SeparacaoReal, FiltersQuerySelectionAndPickListByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 2-. &Movimento, its first item.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQSepP");
    EXPECT_TRUE(p.menu("mnuMovVqSepP").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial", "txtPedidoFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // A few orders only, typed over the selected default.
    p.digita("0000104520");
    for (const char* proximo : {"txtRotaInicial", "txtRotaFinal", "txtProdutoInicial", "txtProdutoFinal", "txtEntregaInicial",
                                "txtEntregaFinal", "txtMoeda"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    const int linhas = p.controle("frmMovVQSepP.grdconsulta").value("linhas").toInt();
    EXPECT_GT(linhas, 3);
    EXPECT_LT(linhas, 40);
    EXPECT_EQ(p.texto("txtPedidoInicial"), "0000000000");

    // Alt+T is the screen's "Seleciona &Todos", not the menu's 1-. &Tabelas.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdVerificar"); })) << p.ultimo();
    const int selecionadas = conta(p, "AUXORVVQPED");
    EXPECT_GT(selecionadas, 3);
    // Alt+S: "Imprime &Separação", not the menu's "&Sair".
    p.tecla("alt+s");
    ASSERT_TRUE(p.esperaFoco("cmdFim")) << p.ultimo();
    EXPECT_GT(conta(p, "AuxVOrvVQPed"), 0);
    EXPECT_FALSE(p.terminou());
    // The actions come back with the next query; the cancel asks nothing.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdCancela"); })) << p.ultimo();
    p.tecla("alt+a");
    ASSERT_TRUE(p.espera([&] { return conta(p, "AUXORVVQPED") == 0; })) << p.ultimo();
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

} // namespace
