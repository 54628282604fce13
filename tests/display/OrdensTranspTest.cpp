// The packing-order carrier change worked with the keyboard alone: opened
// from the Movimento menu's submenu, the Enter chain over every filter to the
// last route box, whose Enter runs the query; then "&Transfere a
// Transportadora" over the screen's letters, its own Enter chain to the new
// carrier, Enter on Alterar, and "&Voltar" back to the list, queried again.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const QString& sql) { return p.banco().openRecordset(sql).field(0).toInt(); }

TEST(OrdensTranspReal, ListQueryAndRangeChangeByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 2-. &Movimento, 2.2-. its carrier submenu, 2.2.1-.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Right");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVqTR_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQOeT");
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal", "txtRotaInicial",
                                "txtRotaFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle("frmMovVQOeT.grdconsulta").value("linhas").toInt(), 2);
    EXPECT_TRUE(p.habilitado("cmdAltTransp"));
    const QString abertas = QStringLiteral("SELECT COUNT(*) FROM VNDAOECD WHERE STATUS_OE IN (' ', 'I') AND TRANSPORTADORA = '00012'");
    const int antes = conta(p, abertas);
    const QString fechadas = QStringLiteral("SELECT COUNT(*) FROM VNDAOECD WHERE STATUS_OE NOT IN (' ', 'I') AND TRANSPORTADORA = '00012'");
    const int fechadasAntes = conta(p, fechadas);

    // Alt+T: the screen's "&Transfere a Transportadora", not the menu's 1-. &Tabelas.
    p.tecla("alt+t");
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQOeTTra");
    EXPECT_FALSE(p.habilitado("frmMovVQOeTTra.cmdCalcular"));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresaFinal")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresa")) << p.ultimo();
    p.digita("12");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdCalcular")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return conta(p, abertas) > antes; })) << p.ultimo();
    // Released and confirmed packing orders keep their carriers.
    EXPECT_EQ(conta(p, fechadas), fechadasAntes);
    // Alt+V back: the list runs its query again.
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQOeT"; })) << p.ultimo();
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

} // namespace
