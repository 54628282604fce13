// The carrier screens of menu 1.5 worked with the keyboard alone, on a real
// display: a route typed and stored, a range of routes through the range
// screen and back, a destination through its four key boxes.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const QString& sql) {
    auto rs = p.banco().openRecordset(QStringLiteral("SELECT count(*) AS N FROM ") + sql);
    return rs.eof() ? -1 : rs.text(QStringLiteral("N")).toInt();
}

// Menu 1.5 (&Tabelas, &Transportadoras), then its item `abaixo` steps below
// the first.
bool abre(ProgramaReal& p, int abaixo, const QString& primeiroFoco) {
    p.tecla("alt+t");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQ_menu"; }))
        return false;
    p.tecla("t");
    if (!p.espera([&] { return p.janelas().value("popup").toString() == "mnuTabVQTransp_menu"; }))
        return false;
    for (int i = 0; i < abaixo; ++i)
        p.tecla("Down");
    p.tecla("Return");
    return p.esperaFoco(primeiroFoco);
}

TEST(TransportadorasReal, RoutesOneByOneAndByRange) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.banco().execute("UPDATE SUPAEMPR SET AEMPR_STATUS = '01' WHERE AEMPR_TIPO = 'T' AND AEMPR_CODIGO = '00004'");
    ASSERT_TRUE(abre(p, 1, "txtCódigoEmpresa")) << p.ultimo();

    p.digita("4");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtRotaEntrega")) << p.ultimo();
    EXPECT_EQ(p.texto("txtCódigoEmpresa"), "00004");
    p.digita("RJ");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtObservacao")) << p.ultimo();
    p.digita("Pelo teclado");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdIncluir")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return conta(p, "TranspRotaVQ WHERE TRANSP = '00004' AND ROTA_ENTREGA = 'RJ'") == 1; }));
    ASSERT_TRUE(p.esperaFoco("txtObservacao")) << p.ultimo();
    ASSERT_TRUE(p.habilitado("cmdCopia"));

    // The range screen from its button: routes S to SZ, Enter on to Incluir.
    for (int i = 0; i < 8 && p.nomeFoco() != "cmdCopia"; ++i) {
        const QString antes = p.nomeFoco();
        p.tecla("Tab");
        ASSERT_TRUE(p.espera([&] { return p.nomeFoco() != antes; })) << p.ultimo();
    }
    ASSERT_TRUE(p.esperaFoco("cmdCopia")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtRotaEntregaInicial")) << p.ultimo();
    p.digita("S");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtRotaEntregaFinal")) << p.ultimo();
    p.tecla("ctrl+a");
    p.digita("SZ");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdIncluir")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdFim")) << p.ultimo();
    // SPCAP-N, -S, -L, -O, SPGRANDE, SPINT-CAMP, SPINT-RP, SPLITORAL, beside SUL.
    EXPECT_EQ(conta(p, "TranspRotaVQ WHERE TRANSP = '00004'"), 10);
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmTabVQTRotaC.png")));
    p.tecla("Return");
    // Back on the carrier screen, on the button that opened the range screen.
    ASSERT_TRUE(p.esperaFoco("cmdCopia")) << p.ultimo();

    // Alt+E deletes the route shown.
    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return conta(p, "TranspRotaVQ WHERE TRANSP = '00004' AND ROTA_ENTREGA = 'RJ'") == 0; }));
    ASSERT_TRUE(p.esperaFoco("txtObservacao")) << p.ultimo();
}

TEST(TransportadorasReal, ADestinationThroughItsFourKeyBoxes) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    p.banco().execute("UPDATE SUPAEMPR SET AEMPR_STATUS = '01' WHERE AEMPR_TIPO = 'T' AND AEMPR_CODIGO = '00004'");
    ASSERT_TRUE(abre(p, 3, "txtCódigoEmpresa")) << p.ultimo();
    const struct {
        const char* texto;
        const char* proximo;
    } cadeia[] = {{"4", "txtUFOrigem"},      {"SP", "txtMunicipioOrigem"}, {"SANTOS", "txtUFDestino"},
                  {"RJ", "txtMunicipioDestino"}, {"RIO DE JANEIRO", "txtObservacao"}, {"", "cmdIncluir"}};
    for (const auto& c : cadeia) {
        p.digita(QString::fromUtf8(c.texto));
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(c.proximo)) << c.texto << " " << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return conta(p, "TranspDestVQ WHERE TRANSP = '00004' AND CIDADE_DEST = 'RIO DE JANEIRO'") == 1; }));
    ASSERT_TRUE(p.esperaFoco("txtObservacao")) << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmTabVQTDest.png")));
}

} // namespace
