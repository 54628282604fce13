// The invoice exit detail opened from either grid of the exit screen: its
// checks and their messages, the save of carrier, date and transport note in
// both tables, a held register row, Limpar and the hand-back that moves the
// invoice to the other grid; and the printout of the lower grid.

#include "core/servicos/MostraErro.h"
#include "dispatch/BaseSaida.h"
#include "dispatch/frmMovVQNfE.h"
#include "dispatch/frmMovVQNfEDet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace teste;

namespace {

// Builds three invoices and the exit screen around them, so each test starts with invoices 1 and 3
// in the upper grid and invoice 2 in the lower one.
class DetalheSaida : public BaseSaida {
protected:
    void SetUp() override {
        BaseSaida::SetUp();
        // 1 waits in a load of T-00001; 2 has left; 3 is in no load.
        nota({.numero = 1, .emissao = "20240301"});
        nota({.numero = 2, .emissao = "20240302", .transp = "00002", .saida = "20240305", .obs = "ABC1234 SPFrágil"});
        nota({.numero = 3, .emissao = "20240303"});
        for (int n : {1, 2, 3})
            registro(n, n == 2 ? "20240305" : "00000000");
        // This row ties invoice 1 to load 0000000001 of carrier T-00001, which is why the detail
        // later refuses any other carrier code for that invoice.
        executa("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                "VALUES ('01', 'MATRIZ  ', 'S', '" + nf(1) + "', 'T', '00001', '0000000001')");
        executa("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('I', 'S')");
        // The UF box looks codes up in this table: SP and PR are accepted and show their
        // description, and anything else is refused, including the lowercase "sp".
        executa("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, ABREVIADA_UF, DESCRICAO_UF) VALUES ('SP', 'S.PAULO', 'São Paulo'), "
                "('PR', 'PARANA', 'Paraná')");
        // Monday works, Saturday in administration only, the Tuesday not at
        // all, Sunday is missing; today works.
        executa("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('20240311', '001', '000'), "
                "('20240309', '000', '001'), ('20240312', '000', '000'), ('" + QDate::currentDate().toString("yyyyMMdd") + "', '001', '001')");
        tela = abre<despacho::frmMovVQNfE>("mnuMovVqNfE");
        ASSERT_NE(tela, nullptr);
        tela->cmdConsultar->click();
        // Invoices 1 and 3 have no exit date and wait in the upper grid; invoice 2 has left and
        // sits alone in the lower one.
        ASSERT_EQ(coluna(tela->grdconsulta, 2), (QStringList{nf(1), nf(3)}));
        ASSERT_EQ(coluna(tela->grdconsultaT, 2), QStringList{nf(2)});
    }
    // Returns null when the double-click opens no detail window or it never becomes active, so
    // callers can `ASSERT_NE` before touching its widgets.
    despacho::frmMovVQNfEDet* detalhe(plat::Grade* g, int linha) {
        duploClique(g, linha, 0);
        auto* d = qobject_cast<despacho::frmMovVQNfEDet*>(tela->filha());
        return d && esperaAtiva(d) ? d : nullptr;
    }
    // The exit screen stays disabled while the detail is open; waiting for it to re-enable is what
    // makes the grids' refill visible to the next check.
    void volta(despacho::frmMovVQNfEDet* d) {
        d->cmdFim->click();
        ASSERT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    }
    // The stored note is 55 characters: an 8-place plate, a 2-place UF and a 45-place history
    // padded with blanks.
    QString obs(int n) { return valor("SELECT ANFCD_OBS_TRNS FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(n) + "'"); }
    // Carrier type and code are joined, as in "T00002".
    QString transp(int n) { return valor("SELECT ANFCD_TIPO_TRANSP || ANFCD_TRANSP FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(n) + "'"); }

    despacho::frmMovVQNfE* tela = nullptr;
};

TEST_F(DetalheSaida, FromEitherGridEditSaveAndTheInvoiceMovesOnReturn) {
    // A candidate: only its note changes, it keeps no exit date.
    auto* d = detalhe(tela->grdconsulta, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_EQ(d->windowTitle(), "Detalhe da Saída da Nota Fiscal");
    EXPECT_EQ(d->txtNF->text(), nf(3));
    EXPECT_EQ(d->txtCadastro->text(), "00000000");
    // At opening, the label takes the grid's short name; after a save it is reloaded from storage
    // with the full name.
    EXPECT_EQ(d->lblNomeEmpresa->text(), "RAPIDO") << "the grid's short name at opening";
    EXPECT_TRUE(d->txtCodigoEmpresa->hasFocus());
    d->txtPlaca->setText("XYZ9A87");
    d->txtHistorico->setText("Doca 3");
    d->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // "XYZ9A87 " fills the 8 plate places, the blank UF takes 2 and "Doca 3" plus 39 blanks fills
    // the 45 history places: 55 in all.
    EXPECT_EQ(obs(3), "XYZ9A87   Doca 3" + QString(39, ' '));
    // The invoice date and the register date are both still zero, because only the note was
    // changed.
    EXPECT_EQ(saidas(3), "00000000/00000000");
    EXPECT_EQ(d->lblNomeEmpresa->text(), "Rápido Transportes Ltda.") << "reloaded as stored";
    EXPECT_EQ(d->txtUF->text(), "  ");
    EXPECT_TRUE(d->cmdFim->hasFocus());

    // Limpar drops what was not saved.
    d->txtHistorico->setText("não gravado");
    // Limpar reloads the stored values, so the unsaved history is lost and the focus returns to
    // the carrier code.
    d->cmdLimpar->click();
    EXPECT_EQ(d->txtHistorico->text(), "Doca 3");
    EXPECT_TRUE(d->txtCodigoEmpresa->hasFocus());

    // A date moves it to the lower grid once the exit screen is back.
    informa(d->txtCadastro, "110324");
    EXPECT_EQ(d->txtCadastro->text(), "11032024");
    d->cmdAlterar->click();
    EXPECT_EQ(saidas(3), "20240311/20240311");
    // The saved date moves invoice 3 only when the exit screen refills on return, not at the save.
    volta(d);
    EXPECT_EQ(coluna(tela->grdconsulta, 2), QStringList{nf(1)});
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{nf(2), nf(3)}));

    // A left invoice: its date cleared in both tables, its note kept whole.
    d = detalhe(tela->grdconsultaT, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtCadastro->text(), "05032024");
    EXPECT_EQ(d->txtUF->text(), "SP");
    // An empty date is taken as no exit: both tables get eight zeros, while the note and the
    // carrier keep what was stored.
    informa(d->txtCadastro, "");
    d->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(saidas(2), "00000000/00000000");
    EXPECT_EQ(obs(2), "ABC1234 SPFrágil" + QString(39, ' '));
    EXPECT_EQ(d->lblDescUF->text(), "São Paulo");
    EXPECT_EQ(transp(2), "T00002");
    volta(d);
    // With its date gone, invoice 2 returns to the upper grid next to invoice 1; invoice 3 stays
    // in the lower one.
    EXPECT_EQ(coluna(tela->grdconsulta, 2), (QStringList{nf(1), nf(2)}));
}

TEST_F(DetalheSaida, ChecksTellTheirMessagesAndAFailedSaveLeavesTheFocusOnVoltar) {
    auto* d = detalhe(tela->grdconsulta, 1); // invoice 1, in a load of T-00001
    ASSERT_NE(d, nullptr);
    // Tomorrow in the box's own ddMMyyyy form, so it passes the format check and fails only the
    // "not after today" rule.
    const QString amanha = QDate::currentDate().addDays(1).toString("ddMMyyyy");
    const struct {
        QLineEdit* caixa;
        QString texto;
        QString mensagem;
    } casos[] = {
        {d->txtCodigoEmpresa, "1a", "Código da Transportadora inválido. Deve ser > 0 e < 99999"},
        {d->txtCodigoEmpresa, "", "Código da Transportadora inválido. Deve ser > 0 e < 99999"},
        {d->txtCodigoEmpresa, "8", "Empresa não cadastrada. Verifique e corrija"},
        {d->txtCodigoEmpresa, "2", "Nota Fiscal em separação por carga para a transportadora T-00001.\r"
                                   "Não permite alteração de transportadora. Verifique e corrija"},
        {d->txtCadastro, "31022024", "Data Inválida. Verifique e corrija."},
        {d->txtCadastro, amanha, "Data maior que hoje. Corrija e tente novamente."},
        {d->txtCadastro, "10032024", "Data improdutiva. Corrija e tente novamente."},
        {d->txtCadastro, "12032024", "Data improdutiva. Corrija e tente novamente."},
        {d->txtUF, "XX", "UF inválida, verifique e corrija"},
        {d->txtUF, "sp", "UF inválida, verifique e corrija"},
    };
    // Each refused entry gives exactly one message and keeps the focus in its box. Restoring the
    // previous text means the next case starts from a valid value.
    for (const auto& c : casos) {
        const QString antes = c.caixa->text();
        informa(c.caixa, c.texto);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.texto.toStdString();
        EXPECT_TRUE(c.caixa->hasFocus()) << c.texto.toStdString();
        c.caixa->setText(antes);
    }
    // Accepted: the load's own carrier, a Saturday with administration,
    // today, no UF.
    const struct {
        QLineEdit* caixa;
        QString texto;
        QString fica;
        const char* proximo;
    } aceitos[] = {
        {d->txtCodigoEmpresa, "1", "00001", "txtCadastro"},
        {d->txtCadastro, "09032024", "09032024", "txtPlaca"},
        {d->txtCadastro, QDate::currentDate().toString("ddMMyyyy"), QDate::currentDate().toString("ddMMyyyy"), "txtPlaca"},
        {d->txtCadastro, "00000000", "00000000", "txtPlaca"},
        {d->txtUF, "", "  ", "txtHistorico"},
        {d->txtUF, "PR", "PR", "txtHistorico"},
    };
    // Each accepted entry leaves the box normalised and moves the focus to the next field: code
    // "1" becomes "00001", and an empty UF becomes two blanks.
    for (const auto& a : aceitos) {
        informa(a.caixa, a.texto);
        EXPECT_TRUE(mensagens().isEmpty()) << a.texto.toStdString();
        EXPECT_EQ(a.caixa->text(), a.fica);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), a.proximo) << a.texto.toStdString();
    }
    // The last accepted UF, PR, sets the description label.
    EXPECT_EQ(d->lblDescUF->text(), "Paraná");

    // Another kind of partner from the search is refused, an inactive
    // carrier taken after its warning (this invoice's load refuses it next).
    d->txtTipoEmpresa->setText("C");
    // With type C the search finds a partner of another kind, and it is refused before the load
    // check.
    informa(d->txtCodigoEmpresa, "1");
    EXPECT_EQ(mensagens(), QStringList{"Tipo da Empresa inválido, deve ser T-Transportadora "});
    d->txtTipoEmpresa->setText("T");
    informa(d->txtCodigoEmpresa, "3");
    // Only the first message is checked. Whatever the load check says next about carrier 3 is not
    // pinned down.
    EXPECT_EQ(mensagens().value(0), "Atenção, Empresa Inativa.");

    // The save checks again; the first failure keeps the focus on Voltar.
    d->txtCodigoEmpresa->setText("00001");
    d->txtCadastro->setText("12032024");
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{"Data improdutiva. Corrija e tente novamente."});
    EXPECT_TRUE(d->cmdFim->hasFocus());
    EXPECT_TRUE(d->cmdLimpar->isEnabled());
    EXPECT_EQ(saidas(1), "00000000/00000000");
    // The load's carrier saves.
    d->txtCadastro->setText("11032024");
    d->txtPlaca->setText("O'K");
    d->txtHistorico->setText("linha\tum");
    d->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(saidas(1), "20240311/20240311");
    // The apostrophe and the tab both become blanks. "O K     " takes the plate's 8 places, then
    // comes "PR" from the earlier UF, then "linha um" padded by 37 blanks to 45.
    EXPECT_EQ(obs(1), "O K     PRlinha um" + QString(37, ' '));
    EXPECT_EQ(transp(1), "T00001");
}

TEST_F(DetalheSaida, AHeldRegisterRowKeepsBothTablesAndTheScreenReloads) {
    auto* d = detalhe(tela->grdconsultaT, 1);
    ASSERT_NE(d, nullptr);
    // The register row is held, so the save fails. The invoice's own row also keeps its date and
    // carrier, and the screen reloads the stored values.
    travaRegistroAteAviso();
    informa(d->txtCadastro, "11032024");
    d->txtHistorico->setText("Nova");
    d->txtCodigoEmpresa->setText("1");
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(saidas(2), "20240305/20240305");
    EXPECT_EQ(transp(2), "T00002");
    EXPECT_EQ(d->txtHistorico->text(), "Frágil");
    EXPECT_EQ(d->txtCadastro->text(), "05032024");
    EXPECT_TRUE(d->cmdAlterar->isEnabled());
    EXPECT_TRUE(d->cmdFim->hasFocus());
}

// --- The printout of the lower grid ---------------------------------------------------

TEST_F(DetalheSaida, PrintoutHeaderBlocksPageBreakAndEmissionSummary) {
    // Prints the lower grid, which holds only invoice 2.
    tela->cmdImprimir->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // The company name takes the first 60 columns, and the page counter starts at column 138.
    EXPECT_EQ(p[0][0].left(60).trimmed(), "VQ -2.5- Distribuidora Paulista de Alimentos Ltda.");
    EXPECT_TRUE(p[0][0].mid(138).startsWith("PÁGINA :")) << p[0][0].toStdString();
    EXPECT_TRUE(p[0][1].startsWith("NOTAS FISCAIS SELECIONADAS PARA SAÍDA"));
    // With the boxes left at their defaults, the summary shows the full ranges: company 00 to 99,
    // a blank unit up to ZZZZZZZZ, and every emission.
    EXPECT_EQ(p[0][2].left(24), "EMPRESA DE: 00 ATÉ 99   ");
    EXPECT_EQ(p[0][2].mid(24, 33), "UNIDADE DE:" + QString(10, ' ') + "ATÉ ZZZZZZZZ");
    EXPECT_EQ(p[0][2].mid(64).trimmed(), "EMISSÃO: TODAS");
    EXPECT_EQ(p[0][3].trimmed(), "TRANSPORTADORA DE: 00000 ATÉ 99999      NOTA FISCAL DE: 0000000000 ATÉ 9999999999");
    EXPECT_TRUE(p[0][4].startsWith("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA"));
    EXPECT_EQ(p[0][5].trimmed(), "SAÍDA      PLACA   UF OBSERVAÇÃO");
    EXPECT_EQ(p[0][6].trimmed(), "CLIENTE                                                           MUNICÍPIO                      UF");
    // The page has 7 header lines plus 3 lines per invoice block.
    ASSERT_EQ(p[0].size(), 10);
    const auto semFinal = [](QString t) {
        while (t.endsWith(' '))
            t.chop(1);
        return t;
    };
    EXPECT_EQ(p[0][7], "01 MATRIZ   " + nf(2) + " 02/03/2024 T-00002 - LENTO" + QString(88, ' ') + "1" + QString(12, ' ') + "5,000");
    // Trailing blanks are cut before comparing, so only the exit date at column 23, the plate, the
    // UF and the history count.
    EXPECT_EQ(semFinal(p[0][8]), QString(23, ' ') + "05/03/2024 ABC1234  SP Frágil");
    EXPECT_EQ(p[0][9], QString(34, ' ') + "C-00001 - MERCADO SUL" + QString(45, ' ') + "CURITIBA" + QString(23, ' ') + "PR");
    for (QPushButton* b : {tela->cmdImprimir, tela->cmdCancela, tela->cmdTodos, tela->cmdConsultar})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(tela->cmdFim->hasFocus());

    // The emission summary follows the boxes given.
    const struct {
        const char* inicial;
        const char* final;
        const char* resumo;
    } resumos[] = {
        {"01032024", "31032024", "EMISSÃO DE: 1/03/2024 ATÉ 31/03/2024"},
        {"01032024", "", "EMISSÃO A PARTIR DE: 1/03/2024"},
        {"", "31032024", "EMISSÃO ATÉ: 31/03/2024"},
    };
    for (const auto& r : resumos) {
        tela->txtInicial->setText(r.inicial);
        tela->txtFinal->setText(r.final);
        tela->cmdImprimir->click();
        EXPECT_EQ(paginas()[0][2].mid(64).trimmed(), QString::fromUtf8(r.resumo));
    }

    // More invoices than a page holds: a block starts a new page with its
    // header once the lines used plus four reach the page.
    tela->txtInicial->clear();
    tela->txtFinal->clear();
    const int L = linhasPorPagina();
    int porPagina = 0;
    // This finds the smallest count with 16 + 4·count ≥ L. With L = 60, the count stops at 11,
    // since 16 + 44 = 60. Invoice 2 plus 11 new ones gives 12 blocks: page one holds 11 blocks in
    // 7 + 33 = 40 lines, and the twelfth opens page two under a fresh header.
    while (16 + 4 * porPagina < L)
        ++porPagina;
    for (int n = 10; n < 10 + porPagina; ++n)
        nota({.numero = n, .saida = "20240306"});
    tela->cmdConsultar->click();
    ASSERT_EQ(coluna(tela->grdconsultaT, 2).size(), porPagina + 1);
    tela->cmdImprimir->click();
    p = paginas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 7 + 3 * porPagina);
    EXPECT_TRUE(p[1][1].startsWith("NOTAS FISCAIS SELECIONADAS PARA SAÍDA"));
    EXPECT_EQ(p[1].size(), 7 + 3);
    // The block pushed to page two is the highest new invoice, number 9 + porPagina.
    EXPECT_TRUE(p[1][7].startsWith("01 MATRIZ   " + nf(9 + porPagina)));
}

} // namespace
