// Open orders against free stock worked with the keyboard alone: opened from
// Consultas → Pedidos de Venda, the Enter chain over every filter pair (the
// carrier, then the customer's type and code) to the last delivery date,
// whose Enter runs the query; a customer type range upside down refused with
// the focus on its initial box, mended, and the query run again from the
// chain's end; then the screen's access key for Limpar.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

void percorreCadeia(ProgramaReal& p, const std::vector<const char*>& caixas) {
    for (const char* proximo : caixas) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
}

TEST(DisponibilidadeEstoqueReal, EnterChainCustomerRangeQueryAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Right");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQP_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQPEs");
    EXPECT_TRUE(p.menu("mnuConVQPEs").value("marcado").toBool()) << "ticked while open";

    percorreCadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                       "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtTipoEmpresaInicial"});
    p.tecla("ctrl+a");
    p.digita("V");
    percorreCadeia(p, {"txtTipoEmpresaFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial",
                       "txtPedidoFinal", "txtRotaInicial", "txtRotaFinal", "txtEntregaInicial", "txtEntregaFinal"});
    p.tecla("Return");
    QString texto;
    ASSERT_TRUE(p.esperaMensagem(&texto)) << p.ultimo();
    EXPECT_EQ(texto, QString::fromUtf8("Tipo de Empresa inicial deve ser menor ou igual ao final."));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtTipoEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));

    p.tecla("ctrl+a");
    p.digita("C");
    percorreCadeia(p, {"txtTipoEmpresaFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial",
                       "txtPedidoFinal", "txtRotaInicial", "txtRotaFinal", "txtEntregaInicial", "txtEntregaFinal"});
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQPEs.grdconsulta").value("linhas").toInt(), 10);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtPedidoInicial"), "0000000000");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmConVQPEs.png")));

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtTipoEmpresaFinal"), "T");
}

} // namespace
