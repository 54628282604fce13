// The invoice loads worked with the keyboard alone: opened from the menu, the
// carrier confirmed by Enter, the Enter chain over the filters to the load
// number, whose Enter runs the query; then "Seleciona &Todos" and a removal
// answered No, by the screen's access keys over the menu bar's.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int cargas(ProgramaReal& p) {
    return p.banco().openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoSeparaNF")).field(0).toInt();
}

TEST(SeparacaoNfReal, CarrierLoadNumberQueryAndAddAllByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString transp = p.banco().openRecordset(QStringLiteral("SELECT TRANSP FROM InfoSeparaNF")).field(0).toString();
    // 2-. &Movimento, its third item.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQSepNf");
    EXPECT_TRUE(p.menu("mnuMovVqSepNF").value("marcado").toBool()) << "ticked while open";

    p.digita(transp);
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtUFInicial",
                                "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal", "txtNFInicial", "txtNFFinal", "txtNroCarga"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // The open load of the demo, typed short: settled, queried, focus back
    // on the first filter.
    p.digita("2");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNroCarga"), "0000000002");
    EXPECT_GT(p.controle("frmMovVQSepNf.grdconsultaT").value("linhas").toInt(), 1);
    const int antes = cargas(p);

    // Alt+T is the screen's "Seleciona &Todos", not the menu's 1-. &Tabelas.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return cargas(p) > antes && p.habilitado("cmdCancela"); })) << p.ultimo();
    const int depois = cargas(p);
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQSepNf.png")));
    // The removal asks first; No (preselected) keeps the load.
    p.tecla("alt+a");
    QString pergunta;
    ASSERT_TRUE(p.esperaMensagem(&pergunta)) << p.ultimo();
    EXPECT_TRUE(pergunta.contains("As Notas Fiscais selecionadas serão excluídas da carga.")) << pergunta.toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    EXPECT_EQ(cargas(p), depois);
}

} // namespace
