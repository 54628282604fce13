// The two invoice separation queries worked with the keyboard alone: opened
// from the Consultas menu's invoice submenu, the Enter chain over every filter
// pair to the last invoice box, whose Enter runs the query and returns to the
// initial date; on the authorised invoices the load box after it (Tab), a
// load typed short and confirmed with Enter, a load that does not exist
// refused; then the screen's access key for Limpar.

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

// 3-. &Consultas, 3.3-. &Notas Fiscais..., then `descidas` items down.
void abreDoMenu(ProgramaReal& p, int descidas) {
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("n");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQNP_menu"; }))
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

TEST(SeparacaoNotasReal, ReservationsEnterChainQueryAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    abreDoMenu(p, 1);
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQSepN");
    EXPECT_TRUE(p.menu("mnuConVQSepN").value("marcado").toBool()) << "ticked while open";

    percorreCadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                       "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal",
                       "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtUFInicial", "txtUFFinal",
                       "txtMunicipioInicial", "txtMunicipioFinal", "txtNFInicial", "txtNFFinal"});
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQSepN.grdconsulta").value("linhas").toInt(), 20);
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    EXPECT_TRUE(p.habilitado("cmdImprimir"));
    capturaSePedida(p, "frmConVQSepN.png");

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.janelaAtiva(), "mdiMain") << "no box came up";
}

TEST(SeparacaoNotasReal, AuthorisedEnterChainLoadBoxAndLimpar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    abreDoMenu(p, 2);
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQSepA");
    EXPECT_TRUE(p.menu("mnuConVQSepA").value("marcado").toBool()) << "ticked while open";

    percorreCadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                       "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtUFInicial", "txtUFFinal",
                       "txtMunicipioInicial", "txtMunicipioFinal", "txtNFInicial", "txtNFFinal"});
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    const int todas = p.controle("frmConVQSepA.grdconsulta").value("linhas").toInt();
    EXPECT_GT(todas, 20);
    EXPECT_TRUE(p.habilitado("cmdImprimir"));

    // The load box follows the last invoice box in the tab order only.
    percorreCadeia(p, {"txtFinal", "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtUFInicial", "txtUFFinal",
                       "txtMunicipioInicial", "txtMunicipioFinal", "txtNFInicial", "txtNFFinal"});
    p.tecla("Tab");
    ASSERT_TRUE(p.esperaFoco("txtNroCarga")) << p.ultimo();
    p.digita("99");
    p.tecla("Return");
    QString texto;
    ASSERT_TRUE(p.esperaMensagem(&texto)) << p.ultimo();
    EXPECT_EQ(texto, QString::fromUtf8("Número de carga não existe. Verifique e corrija."));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNroCarga")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNroCarga"), "");

    p.digita("1");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNroCarga"), "0000000001");
    const int daCarga = p.controle("frmConVQSepA.grdconsulta").value("linhas").toInt();
    EXPECT_GT(daCarga, 3);
    EXPECT_LT(daCarga, todas);
    capturaSePedida(p, "frmConVQSepA.png");

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_EQ(p.texto("txtNroCarga"), "");
}

} // namespace
