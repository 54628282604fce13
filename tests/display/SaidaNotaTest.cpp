// The invoice exit worked with the keyboard alone on the demo database:
// opened from menu 2.5, the Enter chain over the filters, whose last Enter
// fills both grids; every candidate given today's exit date by Alt+T, the
// clearing of the lower grid answered No, and Alt+F.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const QString& sql) { return p.banco().openRecordset(sql).field(0).toInt(); }

TEST(SaidaNotaReal, FiltersQuerySetAllAndClearByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString hoje = QDate::currentDate().toString("yyyyMMdd");
    const QString deHoje = "SELECT COUNT(*) FROM VNDANFCD WHERE ANFCD_DATA_ENT_SAI = '" + hoje + "'";
    const QString desiguais = "SELECT COUNT(*) FROM VNDANFCD, LVFARSHD WHERE ARSHD_EMPRESA = ANFCD_EMPRESA AND ARSHD_UNIDADE = ANFCD_UNIDADE "
                              "AND ARSHD_TIPO_NF = ANFCD_TIPO_NF AND ARSHD_SERIE_NF = ANFCD_SERIE_NF AND ARSHD_NUM_NF = ANFCD_NUM_NOTA "
                              "AND ARSHD_DATA_SAI <> ANFCD_DATA_ENT_SAI";
    const int antes = conta(p, deHoje);
    // 2-. &Movimento, its fifth item (2.5).
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < 4; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNfE");
    EXPECT_TRUE(p.menu("mnuMovVqNfE").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // The last Enter queries; the focus goes back to the first date.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    const int candidatas = p.controle("frmMovVQNfE.grdconsulta").value("linhas").toInt() - 1;
    EXPECT_GT(candidatas, 1);
    EXPECT_GT(p.controle("frmMovVQNfE.grdconsultaT").value("linhas").toInt(), 2);
    ASSERT_TRUE(p.habilitado("cmdTodos"));
    ASSERT_TRUE(p.habilitado("cmdCancela"));
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNfE.png")));

    // Alt+T: every candidate leaves today, in its header and its register row.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return conta(p, deHoje) == antes + candidatas; })) << conta(p, deHoje);
    ASSERT_TRUE(p.espera([&] { return !p.habilitado("cmdTodos"); }));
    EXPECT_EQ(conta(p, desiguais), 0);

    // Alt+A is "C&ancela Seleção": it asks, No is preselected.
    p.tecla("alt+a");
    QString pergunta;
    ASSERT_TRUE(p.esperaMensagem(&pergunta)) << p.ultimo();
    EXPECT_TRUE(pergunta.contains("A data de saída das Notas Fiscais selecionadas séra excluida.")) << pergunta.toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    EXPECT_EQ(conta(p, deHoje), antes + candidatas);

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuMovVqNfE").value("marcado").toBool());
}

} // namespace
