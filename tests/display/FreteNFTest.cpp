// The invoice freight screen worked with the keyboard alone: opened from the
// menu, an invoice of the demo's imported CT-e confirmed box by box, a new
// typed CT-e walked through the Enter chain to Incluir and stored.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDate>
#include <QJsonArray>
#include <utility>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

TEST(FreteNFReal, InvoiceKeysAndANewTypedCteByTheEnterChain) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // Picks the first imported (MANUAL = 'N') CT-e row that has a matching invoice in VNDANFCD.
    // Ordering by company, unit and number makes the choice the same on every run.
    auto rs = p.banco().openRecordset(QStringLiteral(
        "SELECT f.EMPRESA, f.UNIDADE, f.NUM_NOTA FROM InfoDadosNFCTE f, VNDANFCD n WHERE f.MANUAL = 'N' AND n.ANFCD_EMPRESA = f.EMPRESA "
        "AND n.ANFCD_UNIDADE = f.UNIDADE AND n.ANFCD_TIPO_NOTA = f.TIPO_NOTA AND n.ANFCD_NUM_NOTA = f.NUM_NOTA ORDER BY 1, 2, 3"));
    ASSERT_FALSE(rs.eof()) << "the demo holds imported CT-e";
    // Company and unit are trimmed before typing. NUM_NOTA is kept exactly as stored so it can be
    // compared with the invoice box's text later.
    const QString empresa = rs.text("EMPRESA").trimmed(), unidade = rs.text("UNIDADE").trimmed(), nf = rs.text("NUM_NOTA");
    // The lowest carrier code (type 'T') whose status is not one marked inactive in GRLASTEM.
    const QString transp = p.banco().openRecordset(QStringLiteral("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND AEMPR_STATUS NOT IN "
                                                                   "(SELECT ASTEM_CODIGO FROM GRLASTEM WHERE ASTEM_INATIVO = 'S')"))
                               .field(0)
                               .toString();

    // 2-. &Movimento, 2.8-. Despesas de Frete, its second item.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    // Seven Down presses from the first item reach the eighth entry, which opens the freight
    // submenu. One Down there picks its second item.
    for (int i = 0; i < 7; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQFr_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQFrD");

    // Each step types its text and then presses Enter, which must move the focus to the step's
    // box. The invoice is typed without its first five characters, so "0000010003" is typed as
    // "10003". The nature text "FRETE DO TECLADO" is what later finds the stored row.
    const struct {
        QString texto;
        const char* proximo;
    } passos[] = {
        {empresa, "txtUnidade"},
        {unidade, "txtNF"},
        {nf.trimmed().mid(5), "txtChaveDoc"},
        {QStringLiteral("35991299999999999999570010000000011000000017"), "txtNumDoc"},
        {QStringLiteral("1"), "txtDataIni"},
        {QDate::currentDate().toString("ddMMyyyy"), "txtCódigoEmpresa"},
        {transp, "txtValorFrete"},
        {QStringLiteral("12,34"), "txtValorFreteF"},
        {QStringLiteral("12,34"), "txtNatOper"},
        {QStringLiteral("FRETE DO TECLADO"), "txtObservacao"},
        {QString(), "cmdIncluir"},
    };
    for (const auto& passo : passos) {
        // The last step has no text, so it only presses Enter, which carries the focus to
        // cmdIncluir.
        if (!passo.texto.isEmpty())
            p.digita(passo.texto);
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(passo.proximo)) << passo.proximo << " " << p.ultimo();
    }
    // The invoice box must show the full stored number again, even though the typed number was
    // shorter.
    EXPECT_EQ(p.texto("txtNF"), nf);
    EXPECT_TRUE(p.habilitado("cmdIncluir"));
    EXPECT_FALSE(p.habilitado("cmdAlterar"));
    // Keypad Enter on Incluir stores the typed CT-e. The check below expects exactly one manual
    // row with that nature.
    p.tecla("KP_Enter");
    auto gravado = [&] {
        return p.banco()
            .openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE MANUAL = 'S' AND NAT_OPER = 'FRETE DO TECLADO'"))
            .field(0)
            .toInt();
    };
    ASSERT_TRUE(p.espera([&] { return gravado() == 1; })) << p.ultimo();
    // After storing, the focus returns to the key box and the lower grid lists more than two rows.
    ASSERT_TRUE(p.esperaFoco("txtChaveDoc")) << p.ultimo();
    EXPECT_GT(p.controle("frmMovVQFrD.grdconsultaT").value("linhas").toInt(), 2);
    // Alt+F ends the screen.
    p.tecla("alt+f");
    // An empty list of child screens means Alt+F closed the freight screen.
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
}

TEST(FreteNFReal, ComponentsChildByKeysAndBackToAlterar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // The first typed CT-e (MANUAL = 'S') is loaded by typing its company, unit, invoice and key.
    // Loading it is what must enable Alterar.
    auto rs = p.banco().openRecordset(
        QStringLiteral("SELECT EMPRESA, UNIDADE, NUM_NOTA, CHAVE_CTE FROM InfoDadosNFCTE WHERE MANUAL = 'S' ORDER BY 1, 2, 3"));
    ASSERT_FALSE(rs.eof()) << "the demo holds typed CT-e";
    const QString chave = rs.text("CHAVE_CTE");
    const QString empresa = rs.text("EMPRESA").trimmed(), unidade = rs.text("UNIDADE").trimmed(), nf = rs.text("NUM_NOTA");
    // Counts the manual component rows of that key. The starting count is taken before the screen
    // opens.
    auto componentes = [&] {
        return p.banco()
            .openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNFCTE WHERE MANUAL = 'S' AND CHAVE_CTE = '%1'").arg(chave))
            .field(0)
            .toInt();
    };
    const int antes = componentes();

    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    for (int i = 0; i < 7; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQFr_menu"; }));
    p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresa")) << p.ultimo();
    // Unlike the first test, the invoice is typed here exactly as stored.
    for (const auto& [texto, proximo] : {std::pair{empresa, "txtUnidade"}, std::pair{unidade, "txtNF"}, std::pair{nf, "txtChaveDoc"},
                                         std::pair{chave, "txtNumDoc"}}) {
        p.digita(texto);
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(proximo)) << proximo << " " << p.ultimo();
    }
    ASSERT_TRUE(p.habilitado("cmdAlterar"));
    // A double-click on the components grid opens the child on its code box.
    const QJsonArray g = p.controle("frmMovVQFrD.grdconsulta").value("geometria").toArray();
    ASSERT_EQ(g.size(), 4);
    // Takes the grid's first two geometry entries as its left and top, and double-clicks 60 and 28
    // pixels inside them.
    p.duploClica(g[0].toInt() + 60, g[1].toInt() + 28);
    ASSERT_TRUE(p.esperaFoco("txtCodigoDesp")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQFrDd");
    // While the child screen is open, the screen's own menu item stays disabled.
    EXPECT_FALSE(p.menu("mnuMovVQFrD").value("habilitado").toBool()) << "its menu item waits for the child";
    // The component gets code 03 and the amount 7,5, typed with a decimal comma.
    p.digita("03");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtDespesa")) << p.ultimo();
    p.digita("7,5");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdIncluir")) << p.ultimo();
    p.tecla("Return");
    // Incluir must add exactly one component row, and the focus must return to the code box.
    ASSERT_TRUE(p.espera([&] { return componentes() == antes + 1; })) << p.ultimo();
    ASSERT_TRUE(p.esperaFoco("txtCodigoDesp")) << p.ultimo();
    // "&Voltar" hands back: Alterar has the focus and the grid the new row.
    p.tecla("alt+v");
    ASSERT_TRUE(p.esperaFoco("cmdAlterar")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQFrD");
    // One heading row plus every component, including the new one. For example, antes 2 gives 3
    // components and 4 rows.
    EXPECT_EQ(p.controle("frmMovVQFrD.grdconsulta").value("linhas").toInt(), antes + 2) << "the heading and every component";
    // An empty classeModal means no modal box is open.
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "") << "no error box";
}

} // namespace
