// The invoice exits, the delivery confirmations, the on-time performance, the
// products and lots shipped and the monthly summary, each worked with the
// keyboard alone: opened from the Consultas menu, the Enter chain over every
// box to Consultar, Enter on it runs the query on the demo; then the screen's
// access key for Limpar.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

// Opens the `item`-th entry of 3-. &Consultas and waits for its first box.
bool abre(ProgramaReal& p, int item, const QString& primeira) {
    if (!p.esperaJanelaAtiva("mdiMain"))
        return false;
    p.tecla("alt+c");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }))
        return false;
    for (int i = 1; i < item; ++i)
        p.tecla("Down");
    p.tecla("Return");
    return p.esperaFoco(primeira);
}

// Enter from box to box, ending on Consultar, which Enter then presses.
void cadeia(ProgramaReal& p, std::initializer_list<const char*> caixas) {
    for (const char* proxima : caixas) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proxima))) << p.ultimo();
    }
    // The Return after the last listed box moves the focus to Consultar and the next Return
    // presses it; the query's end is not awaited here, so each caller waits for Imprimir to become
    // enabled.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdConsultar")) << p.ultimo();
    p.tecla("Return");
}

// Saves a screenshot only when EXPEDICAO_CAPTURAS names a folder; the file is the given name plus
// "-real.png", so "frmConVQNfE" gives "frmConVQNfE-real.png".
void captura(ProgramaReal& p, const char* nome) {
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral("-real.png")));
}

TEST(ConsultasExpedicaoReal, InvoiceExitsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    // The fifth entry of Consultas takes four Down presses from the first entry.
    ASSERT_TRUE(abre(p, 5, "txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNfE");
    cadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtEmissaoInicial", "txtEmissaoFinal", "txtInicial",
               "txtFinal", "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal",
               "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial",
               "txtMunicipioFinal", "txtNFFInicial", "txtNFFFinal"});
    // Imprimir becoming enabled is the sign that the query has finished filling the grid.
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQNfE.grdconsulta").value("linhas").toInt(), 2);
    captura(p, "frmConVQNfE");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    // Limpar empties the filters and the grid, so Imprimir is disabled again.
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

TEST(ConsultasExpedicaoReal, DeliveryConfirmationsOfOneCarrierByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    // Takes the lowest carrier code among the delivery confirmations whose company is a carrier
    // ('T') with status '01', so that the filtered query has rows to show.
    const QString transp = p.banco()
                               .openRecordset(QStringLiteral("SELECT MIN(i.TRANSP) FROM InfoEnvioNF i, SUPAEMPR s "
                                                             "WHERE s.AEMPR_TIPO = 'T' AND s.AEMPR_CODIGO = i.TRANSP "
                                                             "AND s.AEMPR_STATUS = '01'"))
                               .field(0)
                               .toString()
                               .trimmed();
    ASSERT_FALSE(transp.isEmpty());
    // This screen starts on the single company type box, not on a company range, so the first box
    // awaited differs from the other screens.
    ASSERT_TRUE(abre(p, 6, "txtTipoEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNft");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco(QStringLiteral("txtCódigoEmpresa"))) << p.ultimo();
    // Typed as a number, so leading zeros are dropped: a stored "00012" is typed as "12", and the
    // check after the query expects the box to show the code again as stored.
    p.digita(QString::number(transp.toInt()));
    cadeia(p, {"txtInicial", "txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal",
               "txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtNFFInicial", "txtNFFFinal"});
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresa")), transp);
    captura(p, "frmConVQNft");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco(QStringLiteral("txtCódigoEmpresa"))) << p.ultimo();
    // Limpar clears the carrier code as well and returns the focus to its box.
    EXPECT_EQ(p.texto(QStringLiteral("txtCódigoEmpresa")), "");
}

TEST(ConsultasExpedicaoReal, OnTimePerformanceByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(abre(p, 7, "txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQAtc");
    cadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal",
               "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial", "txtPedidoFinal",
               "txtCódigoTranspInicial", "txtCódigoTranspFinal", "txtEmissaoInicial", "txtEmissaoFinal", "txtInicial",
               "txtFinal", "txtEntregaInicial", "txtEntregaFinal"});
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    // This query is expected to give more than four grid lines, unlike the other screens' two.
    EXPECT_GT(p.controle("frmConVQAtc.grdconsulta").value("linhas").toInt(), 4);
    captura(p, "frmConVQAtc");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
}

TEST(ConsultasExpedicaoReal, ProductsAndLotsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(abre(p, 8, "txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQNfP");
    cadeia(p, {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtEmissaoInicial", "txtEmissaoFinal",
               "txtFamiliaInicial", "txtFamiliaFinal", "txtProdutoInicial", "txtProdutoFinal", "txtLoteInicial",
               "txtLoteFinal"});
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    EXPECT_GT(p.controle("frmConVQNfP.grdconsulta").value("linhas").toInt(), 2);
    captura(p, "frmConVQNfP");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

TEST(ConsultasExpedicaoReal, MonthlySummaryByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    plat::Recordset rs = p.banco().openRecordset(QStringLiteral(
        "SELECT MIN(ANFCD_DATA_EMISSAO), MAX(ANFCD_DATA_EMISSAO) FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S'"));
    // Turns a stored AAAAMMDD date into the DDMMAAAA the date boxes take: mid(6, 2) is the day,
    // mid(4, 2) the month and left(4) the year.
    const auto ddmmaaaa = [](const QString& d) { return d.mid(6, 2) + d.mid(4, 2) + d.left(4); };
    // The earliest and latest emission dates of exit invoices ('S'), so that the typed period
    // covers every one of them.
    const QString de = ddmmaaaa(rs.field(0).toString()), ate = ddmmaaaa(rs.field(1).toString());
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // 3-. &Consultas, 3.3-. &Notas Fiscais..., its fourth item.
    p.tecla("alt+c");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQ_menu"; }));
    // "n" opens 3.3 Notas Fiscais inside the Consultas popup; three Down presses then reach its
    // fourth item.
    p.tecla("n");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuConVQNP_menu"; }));
    for (int i = 0; i < 3; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmConVQRon");
    // The chain is walked by hand up to the first date, because both dates have to be typed before
    // cadeia takes over.
    for (const char* proxima : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proxima))) << p.ultimo();
    }
    p.digita(de);
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtFinal")) << p.ultimo();
    p.digita(ate);
    // Starts from txtFinal, which already holds the typed end date, and runs on to Consultar.
    cadeia(p, {"txtCadastroInicial", "txtCadastroFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal"});
    ASSERT_TRUE(p.espera([&] { return p.habilitado("cmdImprimir"); })) << p.ultimo();
    // The monthly summary is expected to give more than three grid lines for the period typed.
    EXPECT_GT(p.controle("frmConVQRon.grdconsulta").value("linhas").toInt(), 3);
    captura(p, "frmConVQRon");
    p.tecla("alt+l");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_FALSE(p.habilitado("cmdImprimir"));
}

} // namespace
