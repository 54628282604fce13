// The delivery confirmation worked with the keyboard alone on the demo
// database: opened from menu 2.6, the Enter chain over the filters, whose
// last Enter runs the query and fills both grids; a withdrawal answered No by
// the screen's access key, and Alt+F.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int confirmadas(ProgramaReal& p) {
    return p.banco().openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoEnvioNF")).field(0).toInt();
}

TEST(ConfirmacaoEntregaReal, FiltersQueryAndWithdrawalByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const int antes = confirmadas(p);
    ASSERT_GT(antes, 0);
    // 2-. &Movimento, its sixth item (2.6).
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < 5; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNft");
    EXPECT_TRUE(p.menu("mnuMovVqNft").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // The last Enter queries; the focus goes back to the first date.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    EXPECT_GT(p.controle("frmMovVQNft.grdconsulta").value("linhas").toInt(), 2);
    EXPECT_GT(p.controle("frmMovVQNft.grdconsultaT").value("linhas").toInt(), 2);
    ASSERT_TRUE(p.habilitado("cmdCancela"));
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNft.png")));

    // Alt+A is the screen's "C&ancela Seleção": it asks, No is preselected.
    p.tecla("alt+a");
    QString pergunta;
    ASSERT_TRUE(p.esperaMensagem(&pergunta)) << p.ultimo();
    EXPECT_TRUE(pergunta.contains("As informações de entrega das Notas Fiscais selecionadas serão excluidas.")) << pergunta.toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    EXPECT_EQ(confirmadas(p), antes);

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuMovVqNft").value("marcado").toBool());
}

} // namespace
