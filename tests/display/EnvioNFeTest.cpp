// Sending the NF-e XML to the carriers with the keyboard alone: menu 2.9,
// the Enter chain over the filters to the last invoice box, whose Enter runs
// the query; both grids filled on the display; "Seleciona &Todos" and
// "&Envia Email" by their access keys queue one message per listed row.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const char* sql) { return p.banco().openRecordset(QString::fromLatin1(sql)).field(0).toInt(); }

TEST(EnvioNFeReal, QuerySelectAllAndSendByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // Another station has already selected one invoice: both grids fill.
    p.banco().execute(QStringLiteral(
        "INSERT INTO AuxEnvioENF SELECT EMPRESA, UNIDADE, 'S', NUMERO_NFF FROM VNDANFAN, VNDANFCD WHERE ANFCD_EMPRESA = EMPRESA "
        "AND ANFCD_UNIDADE = UNIDADE AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = NUMERO_NFF AND ANFCD_TRANSP = '00001' LIMIT 1"));
    ASSERT_EQ(conta(p, "SELECT COUNT(*) FROM AuxEnvioENF"), 1);

    // 2-. &Movimento, its ninth item.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    for (int i = 0; i < 8; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNfEt");
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtSaidaInicial",
                                "txtSaidaFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // Enter in the last box runs the query and comes back to the dates.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    ASSERT_TRUE(p.espera([&] {
        return p.controle("frmMovVQNfEt.grdconsulta").value("linhas").toInt() > 2 &&
               p.controle("frmMovVQNfEt.grdconsultaT").value("linhas").toInt() == 2;
    })) << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNfEt.png")));

    // Alt+T: "Seleciona &Todos" over the menu bar's 1-. &Tabelas.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return conta(p, "SELECT COUNT(*) FROM AuxEnvioENF") > 1 && p.habilitado("cmdGeraEmail"); })) << p.ultimo();
    const int selecionadas = p.controle("frmMovVQNfEt.grdconsultaT").value("linhas").toInt() - 1;
    // Alt+E: one message per listed row, and the selection empties.
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return conta(p, "SELECT COUNT(*) FROM AuxEnvioENF") == 0; })) << p.ultimo();
    EXPECT_EQ(conta(p, "SELECT COUNT(*) FROM GRLAEVML WHERE DATAEFE IS NULL AND ANEXO1 LIKE '%procNFe.xml%'"), selecionadas);
    ASSERT_TRUE(p.esperaFoco("cmdFim")) << p.ultimo();
}

} // namespace
