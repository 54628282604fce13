// The freight reports of the Consultas menu worked with the keyboard alone on
// the demo: opened from 3.9-. Despesas de Frete, their Enter chains to
// Consultar, Enter on it, then Limpar by its access key.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

// Opens the `item`-th entry of 3.9-. Despesas de Frete and waits for its first box.
bool abreFrete(ProgramaReal& p, int item, const QString& primeira) {
    if (!p.esperaJanelaAtiva("mdiMain"))
        return false;
    p.tecla("alt+c");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        return false;
    for (int i = 1; i < 9; ++i)
        p.tecla("Down");
    p.tecla("Return");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQDF_menu"; }))
        return false;
    for (int i = 1; i < item; ++i)
        p.tecla("Down");
    p.tecla("Return");
    return p.esperaFoco(primeira);
}

void captura(ProgramaReal& p, const char* nome) {
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral("-real.png")));
}

TEST(FreteRelatoriosReal, FreightByCarrierByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    // The root of the carrier with the most expense rows in the demo.
    const QString raiz = p.banco()
                             .openRecordset(QStringLiteral("SELECT SUBSTR(TRANSPORTADORA, 2, 8) FROM VIEWVQDESPTRANSP "
                                                           "GROUP BY SUBSTR(TRANSPORTADORA, 2, 8) ORDER BY COUNT(*) DESC"))
                             .field(0)
                             .toString();
    ASSERT_EQ(raiz.size(), 8) << "the demo holds CT-e with components";
    ASSERT_TRUE(abreFrete(p, 2, QStringLiteral("txtCódigoEmpresa"))) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNdft");
    p.digita(raiz);
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    for (const char* proxima : {"txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal", "txtRotaInicial",
                                "txtRotaFinal", "txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal",
                                "txtNFFInicial", "txtNFFFinal", "cmdConsultar"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proxima))) << proxima << " " << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQNdft.grdconsulta").value("linhas").toInt(), 3);
    captura(p, "frmConVQNdft");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco(QStringLiteral("txtCódigoEmpresa"))) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

TEST(FreteRelatoriosReal, FreightStatisticsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(abreFrete(p, 4, QStringLiteral("txtEmissaoInicial"))) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQFEst");
    for (const char* proxima : {"txtEmissaoFinal", "txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal",
                                "cmdConsultar"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proxima))) << proxima << " " << p.ultimo();
    }
    p.tecla("Return");
    // The focus ends on the last grid shown.
    ASSERT_TRUE(p.esperaFoco("grdconsultaR")) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQFEst.grdconsulta").value("linhas").toInt(), 1);
    captura(p, "frmConVQFEst");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmissaoInicial")) << p.ultimo();
}

} // namespace
