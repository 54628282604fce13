// The NF-e carrier change with the keyboard alone: menu 2.2.2 through its
// submenu, the Enter chain over the filters to the last invoice box, whose
// Enter runs the query; "Seleciona &Todos" by Alt+T; "&Alterar", which shares
// its access letter with "C&ancela Seleção", reached by Alt+A and run by Enter.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const char* sql) { return p.banco().openRecordset(QString::fromLatin1(sql)).field(0).toInt(); }

TEST(AlteraNFeReal, QuerySelectAllAndChangeByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    p.tecla("Down");
    p.tecla("Right");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVqTR_menu"; })) << p.ultimo();
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQAxl");
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtCódigoEmpresaInicial",
                                "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    ASSERT_TRUE(p.espera([&] { return p.controle("frmMovVQAxl.grdconsulta").value("linhas").toInt() > 2; })) << p.ultimo();

    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return conta(p, "SELECT COUNT(*) FROM AuxGeraXmlNF") > 1 && p.habilitado("cmdAlterar"); })) << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQAxl.png")));
    // Two buttons share the letter: each Alt+A moves the focus between them.
    p.tecla("alt+a");
    ASSERT_TRUE(p.espera([&] { return p.nomeFoco() == "cmdAlterar" || p.nomeFoco() == "cmdCancela"; })) << p.ultimo();
    if (p.nomeFoco() != "cmdAlterar") {
        p.tecla("alt+a");
        ASSERT_TRUE(p.esperaFoco("cmdAlterar")) << p.ultimo();
    }
    const int antes = conta(p, "SELECT COUNT(*) FROM VNDANFAN WHERE DESC_ANEXO_NFF LIKE 'ALTERACAO%'");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return conta(p, "SELECT COUNT(*) FROM VNDANFAN WHERE DESC_ANEXO_NFF LIKE 'ALTERACAO%'") > antes; }))
        << p.ultimo();
}

} // namespace
