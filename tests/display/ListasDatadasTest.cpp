// The open order lines by delivery date and the invoices pending shipment
// worked with the keyboard alone: each opened from its Consultas submenu, the
// Enter chain over every filter pair; a final emission date before the
// initial one refused in the last box, then the last box's Enter running the
// query and returning to the initial emission date; then the screen's access
// key for Limpar.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

void capturaSePedida(ProgramaReal& p, const char* nome) {
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
}

// 3-. &Consultas, its submenu by `chave` (empty: the first, by Right), then
// `descidas` items down.
void abreDoMenu(ProgramaReal& p, const char* chave, const char* submenu, int descidas) {
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla(chave);
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == QString::fromLatin1(submenu); }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < descidas; ++i)
        p.tecla("Down");
    p.tecla("Return");
}

void percorreCadeia(ProgramaReal& p, const std::vector<const char*>& caixas) {
    for (const char* proximo : caixas) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
}

// From the initial emission date: a final date before it refused in the last
// box, then the final date emptied and Enter running the query.
void consultaPeloUltimo(ProgramaReal& p, const char* tela) {
    p.digita("02012024");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtFinal")) << p.ultimo();
    p.digita("01012024");
    p.tecla("Return");
    QString texto;
    ASSERT_TRUE(p.esperaMensagem(&texto)) << p.ultimo();
    EXPECT_EQ(texto, QString::fromUtf8("Data Final deve ser maior ou igual a data inicial"));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtFinal")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    p.tecla("ctrl+a");
    p.tecla("BackSpace");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle(QString::fromLatin1(tela) + ".grdconsulta").value("linhas").toInt(), 10);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));
}

TEST(ListasDatadasReal, OrderLinesByDeliveryDateEnterChainQueryAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    abreDoMenu(p, "Right", "mnuConVQP_menu", 1);
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQPdp");
    EXPECT_TRUE(p.menu("mnuConVQPDp").value("marcado").toBool()) << "ticked while open";

    percorreCadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtEntregaInicial", "txtEntregaFinal",
                       "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial", "txtPedidoFinal",
                       "txtRotaInicial", "txtRotaFinal", "txtInicial"});
    consultaPeloUltimo(p, "frmConVQPdp");
    EXPECT_EQ(p.texto("txtPedidoInicial"), "0000000000");
    capturaSePedida(p, "frmConVQPdp.png");

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

TEST(ListasDatadasReal, InvoicesPendingShipmentEnterChainQueryAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    abreDoMenu(p, "n", "mnuConVQNP_menu", 0);
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNdp");
    EXPECT_TRUE(p.menu("mnuConVQNDp").value("marcado").toBool()) << "ticked while open";

    percorreCadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                       "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"});
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQNdp.grdconsulta").value("linhas").toInt(), 10);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    capturaSePedida(p, "frmConVQNdp.png");

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

} // namespace
