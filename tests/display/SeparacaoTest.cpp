// The picking selection worked with the keyboard alone: opened from the menu,
// the Enter chain over the filters to the currency, whose Enter runs the
// query; then the screen's access keys over the menu bar's: select all, the
// pick list, the query again and the cancel, which asks nothing.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDate>
#include <QJsonObject>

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
    // Alt+S: "Imprime &Separação", not the menu's "&Sair": the pick list
    // is computed and its preview opens with the grid in focus.
    p.tecla("alt+s");
    auto naPrevia = [&](const char* controle) {
        const QJsonObject f = p.foco();
        return f.value("tela").toString() == "frmMovVQSepPVer" && f.value("nome").toString() == QLatin1String(controle);
    };
    ASSERT_TRUE(p.espera([&] { return naPrevia("grdconsulta"); })) << p.ultimo();
    EXPECT_GT(conta(p, "AuxVOrvVQPed"), 0);
    EXPECT_FALSE(p.terminou());
    EXPECT_GT(p.controle("frmMovVQSepPVer.grdconsulta").value("linhas").toInt(), 1);
    // Two buttons share L: the first Alt+L goes to "Imp. Prod. por &Local/Lote",
    // the second to "&Limpar", whose focus rebuilds the grid and focuses it.
    p.tecla("alt+l");
    ASSERT_TRUE(p.espera([&] { return naPrevia("cmdImprimirL"); })) << p.ultimo();
    p.tecla("alt+l");
    ASSERT_TRUE(p.espera([&] { return naPrevia("grdconsulta"); })) << p.ultimo();
    // "&Voltar" empties the pick tables and hands back to the selection.
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQSepP"; })) << p.ultimo();
    EXPECT_EQ(conta(p, "AuxVOrvVQPed"), 0);
    EXPECT_EQ(conta(p, "AuxVDOrvVQPed"), 0);
    // "&Imprime Seleção" asks how to print; "&Fim" leaves without printing.
    ASSERT_TRUE(p.espera([&] { return p.habilitado("frmMovVQSepP.cmdImprimir"); })) << p.ultimo();
    p.tecla("alt+i");
    ASSERT_TRUE(p.esperaJanelaAtiva("frmSelImpSep")) << p.ultimo();
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQSepP"; })) << p.ultimo();
    EXPECT_EQ(p.janelaAtiva(), "mdiMain");
    // Alt+R: "&Reprograma Entregas"; Enter through the range to the new date,
    // whose check enables and focuses Alterar; Enter presses it.
    auto em = [&](const char* tela, const char* controle) {
        const QJsonObject f = p.foco();
        return f.value("tela").toString() == QLatin1String(tela) && f.value("nome").toString() == QLatin1String(controle);
    };
    p.tecla("alt+r");
    ASSERT_TRUE(p.espera([&] { return em("frmMovVQSepPAje", "txtInicial"); })) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return em("frmMovVQSepPAje", "txtFinal"); })) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return em("frmMovVQSepPAje", "txtNovaData"); })) << p.ultimo();
    // The next day the demo calendar works.
    QDate dia = QDate::currentDate().addDays(1);
    while (dia.dayOfWeek() > 5 || (dia.dayOfWeek() == 1 && dia.day() <= 7))
        dia = dia.addDays(1);
    p.digita(dia.toString(QStringLiteral("ddMMyyyy")));
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return em("frmMovVQSepPAje", "cmdCalcular"); })) << p.ultimo();
    p.tecla("Return");
    const QString novas = QStringLiteral("SELECT COUNT(*) FROM VNDAPEPC WHERE APEPC_DATA_PREV = '%1' AND EXISTS (SELECT * FROM AUXORVVQPED "
                                         "WHERE EMPRESA = APEPC_EMPRESA AND UNIDADE = APEPC_UNIDADE AND PEDIDO = APEPC_PEDIDO "
                                         "AND LINHA = APEPC_LINHA AND PARCELA = APEPC_PARCELA)")
                              .arg(dia.toString(QStringLiteral("yyyyMMdd")));
    ASSERT_TRUE(p.espera([&] { return p.banco().openRecordset(novas).field(0).toInt() == selecionadas; })) << p.ultimo();
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQSepP"; })) << p.ultimo();
    // The actions come back with the next query; the cancel asks nothing.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdCancela"); })) << p.ultimo();
    p.tecla("alt+a");
    ASSERT_TRUE(p.espera([&] { return conta(p, "AUXORVVQPED") == 0; })) << p.ultimo();
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

} // namespace
