// A load row's detail worked from the keyboard: the separation screen lists
// load 2, a double-click opens the detail on its observation box, Enter goes
// on to "&Alterar" and Enter writes; "&Voltar" hands the screen back, and in
// a second visit "&Excluir" (Alt+E, over the menu bar's "&EMail") takes the
// invoice out of its load.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QString consulta(ProgramaReal& p, const QString& sql) { return p.banco().openRecordset(sql).field(0).toString(); }

TEST(SeparacaoNfDetReal, ObservationWrittenAndInvoiceRemovedByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString carga = QStringLiteral("0000000002");
    const QString transp = consulta(p, "SELECT TRANSP FROM InfoSeparaNF WHERE NRO_CARGA = '" + carga + "'");
    // The load grid's first row: the load's invoices in company, unit and number order.
    const QString chave = consulta(p, "SELECT EMPRESA || UNIDADE || NUM_NOTA FROM InfoSeparaNF WHERE NRO_CARGA = '" + carga +
                                          "' ORDER BY EMPRESA, UNIDADE, NUM_NOTA LIMIT 1");
    const QString primeira = chave.right(10);
    const QString daPrimeira = " FROM InfoSeparaNF WHERE EMPRESA || UNIDADE || NUM_NOTA = '" + chave + "'";
    const auto naCarga = [&] { return consulta(p, "SELECT COUNT(*) FROM InfoSeparaNF WHERE NRO_CARGA = '" + carga + "'").toInt(); };
    const int antes = naCarga();
    ASSERT_GT(antes, 1);

    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    p.tecla("Down");
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresa")) << p.ultimo();
    p.digita(transp);
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtUFInicial",
                                "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal", "txtNFInicial", "txtNFFinal", "txtNroCarga"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    p.digita("2");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();

    const auto abreDetalhe = [&] {
        const QJsonArray g = p.controle("frmMovVQSepNf.grdconsultaT").value("geometria").toArray();
        if (g.size() != 4)
            return false;
        p.duploClica(g[0].toInt() + 60, g[1].toInt() + 28);
        return p.esperaFoco("txtHistorico") && p.foco().value("tela").toString() == "frmMovVQSepNfDet";
    };
    ASSERT_TRUE(abreDetalhe()) << p.ultimo();
    EXPECT_FALSE(p.menu("mnuMovVqSepNF").value("habilitado").toBool()) << "its menu item waits for the child";
    EXPECT_EQ(p.texto("txtNF"), primeira);
    EXPECT_TRUE(p.habilitado("cmdAlterar"));
    p.tecla("ctrl+a");
    p.digita("Doca 5, ligar antes");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQSepNfDet.png")));
    // Enter leaves the box for Alterar; Enter there writes.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdAlterar")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdFim")) << p.ultimo();
    EXPECT_EQ(consulta(p, "SELECT OBSERVACAO" + daPrimeira),
              QStringLiteral("Doca 5, ligar antes").leftJustified(255, ' '));
    // Voltar: the separation screen queries again.
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQSepNf"; })) << p.ultimo();
    EXPECT_TRUE(p.menu("mnuMovVqSepNF").value("habilitado").toBool());

    ASSERT_TRUE(abreDetalhe()) << p.ultimo();
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return naCarga() == antes - 1; })) << p.ultimo();
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQSepNf"; })) << p.ultimo();
    EXPECT_EQ(consulta(p, "SELECT COUNT(*)" + daPrimeira).toInt(), 0);
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "") << "no message box";
}

} // namespace
