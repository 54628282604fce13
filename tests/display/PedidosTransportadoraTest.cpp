// Open sales orders by carrier worked with the keyboard alone: opened from
// Consultas → Pedidos de Venda, the Enter chain over every filter pair to the
// currency box, a currency the table lacks refused with the focus kept, a
// known one running the query and returning to the initial date; then the
// screen's access key for Limpar, which puts the default currency back.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(PedidosTransportadoraReal, EnterChainCurrencyQueryAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Right");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQP_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQPtr");
    EXPECT_TRUE(p.menu("mnuConVQPTr").value("marcado").toBool()) << "ticked while open";
    const QString padrao = p.texto("txtMoeda");
    EXPECT_FALSE(padrao.trimmed().isEmpty());

    for (const char* proximo :
         {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtCódigoEmpresaInicial",
          "txtCódigoEmpresaFinal", "txtPedidoInicial", "txtPedidoFinal", "txtRotaInicial", "txtRotaFinal",
          "txtEntregaInicial", "txtEntregaFinal", "txtMoeda"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.digita("XYZ");
    p.tecla("Return");
    QString texto;
    ASSERT_TRUE(p.esperaMensagem(&texto)) << p.ultimo();
    EXPECT_EQ(texto, QString::fromUtf8("Moeda não cadastrada. Verifique e corrija"));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtMoeda")) << p.ultimo();

    p.tecla("ctrl+a");
    p.digita("US$");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQPtr.grdconsulta").value("linhas").toInt(), 10);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmConVQPtr.png")));

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtMoeda"), padrao);
}

} // namespace
