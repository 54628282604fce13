// The package labels worked with the keyboard alone on the demo database:
// menu 2.4, the Enter chain with a carrier typed over the opening "00000",
// Enter on Consultar; "&Imprimir" by Alt+I writes the label file into the
// demo's print folder (its path holds a blank), whose batch copies it into
// "Enviadas"; then Limpar by Alt+L.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(EtiquetasReal, QueryAndLabelFileByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // The active carrier with the most invoice lines still to leave.
    const QString transp =
        p.banco()
            .openRecordset(QStringLiteral("SELECT ANFCD_TRANSP FROM VNDANFCD, VNDANFLN WHERE ANFCD_TIPO_NOTA = 'S' "
                                          "AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFLN_EMPRESA = ANFCD_EMPRESA "
                                          "AND ANFLN_UNIDADE = ANFCD_UNIDADE AND ANFLN_TIPO_NOTA = 'S' "
                                          "AND ANFLN_NUM_NOTA = ANFCD_NUM_NOTA AND EXISTS (SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' "
                                          "AND AEMPR_CODIGO = ANFCD_TRANSP AND AEMPR_STATUS = '01') "
                                          "GROUP BY ANFCD_TRANSP ORDER BY COUNT(*) DESC"))
            .field(0)
            .toString()
            .trimmed();
    ASSERT_FALSE(transp.isEmpty());
    const QString enviadas = QDir(p.pasta()).filePath(QStringLiteral("Impressao Etiquetas/Enviadas"));

    // 2-. &Movimento opens on its first item; three down is 2.4.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; })) << p.ultimo();
    for (int i = 0; i < 3; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQEtq");
    EXPECT_FALSE(p.habilitado("cmdConsultar"));
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtCódigoEmpresa"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresa")), "00000");
    p.digita(QString::number(transp.toInt()));
    for (const char* proximo : {"txtInicial", "txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial",
                                "txtMunicipioFinal", "txtNFFInicial", "txtNFFFinal", "cmdConsultar"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresa")), transp);
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmMovVQEtq.grdconsulta").value("linhas").toInt(), 2);
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQEtq-real.png")));

    p.tecla("alt+i");
    QString mensagem;
    ASSERT_TRUE(p.esperaMensagem(&mensagem)) << p.ultimo();
    EXPECT_EQ(mensagem, QString::fromUtf8("Etiquetas geradas para os volumes selecionados."));
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdFim")) << p.ultimo();
    ASSERT_TRUE(p.espera([&] { return !QDir(enviadas).entryList({QStringLiteral("ET*.TXT")}, QDir::Files).isEmpty(); }))
        << enviadas.toStdString();

    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresa")), "");
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
    EXPECT_FALSE(p.habilitado("cmdConsultar"));
}

} // namespace
