// The changes of the picking as a clerk makes them: an order's detail with
// its carrier change and its removal from the selection, the carrier and
// delivery-date changes over the selection, and the packing-order list with
// its printout and its carrier changes, one and over a range. Each checks
// the rows written (only the carrier code or the date), the parent's refresh
// through PChave, rows another station holds, and hostile text.

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "picking/AlteracaoTransportadora.h"
#include "picking/frmMovVQOeT.h"
#include "picking/frmMovVQOeTDet.h"
#include "picking/frmMovVQOeTTra.h"
#include "picking/frmMovVQSepP.h"
#include "picking/frmMovVQSepPAje.h"
#include "picking/frmMovVQSepPDet.h"
#include "picking/frmMovVQSepPTra.h"
#include "picking/Registro.h"
#include "platform/Impressora.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/Paginas.h"
#include "support/QtGTest.h"
#include "support/Teclado.h"
#include "tests/picking/Pedidos.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace teste;
using namespace separacao;

namespace {

// Fixture for every test here: SetUp seeds a currency, carriers 00012 and 00077 active and 00050
// with status 'I', a type 'C' row that reuses code 00012, and three items. Each test opens either
// the picking screen (tela) or the packing-order list (lista), and filha reads the child window of
// whichever one is open.
class AlteracoesSeparacao : public PedidosTeste {
protected:
    // The 'C' row with code 00012 sits beside the 'T' carrier 00012, so a carrier lookup that
    // ignored the type could show the customer's name instead of NOVA TRANSPORTES LTDA.
    void SetUp() override {
        PedidosTeste::SetUp();
        separacao::registraTelas();
        core::gResAjustada = QStringLiteral("N");
        // Window titles cut this name to its first 15 characters, "Distribuidora T", while the
        // printout header shows it whole; the range and print tests check both forms.
        core::gNomeEmpresa = QStringLiteral("Distribuidora Teste de Alimentos");
        executa(QStringLiteral("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) VALUES ('PDRA', 'MOEDA', 'R$')"));
        executa(QStringLiteral("INSERT INTO GRLAMOED VALUES ('R$   ', 'Real')"));
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES "
                               "('T', '00012', 'NOVA', 'NOVA TRANSPORTES LTDA', ''), ('T', '00077', 'SETE', 'SETE CARGAS', ''), "
                               "('T', '00050', 'PARADA', 'PARADA LTDA', 'I'), ('C', '00012', 'CLIENTE 12', 'CLIENTE DOZE', '')"));
        // Status 'I ' is flagged inactive, and carrier 00050 carries status 'I'; this pairing is
        // behind the "Empresa Inativa" case of the carrier check.
        executa(QStringLiteral("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('I ', 'Inativa', 'S')"));
        for (const char* i : {"ARROZ", "FEIJAO", "OLEO"})
            item(QString::fromLatin1(i), 12);
    }
    // The child window is deleted while its parent still exists, and both screens go before the
    // base teardown; only one of tela or lista is set in any test.
    void TearDown() override {
        if (tela && tela->filha())
            delete tela->filha();
        tela.reset();
        lista.reset();
        PedidosTeste::TearDown();
    }

    // The picking screen listing the selection: order 1 with lines for
    // addresses 00 and 01, order 2, and order 3 left out of the selection.
    frmMovVQSepP* abreSelecao() {
        // Opening the screen comes first, and the lines are inserted after it; cmdConsultar then
        // reads them all in one query.
        tela = std::make_unique<frmMovVQSepP>();
        EXPECT_TRUE(ativaJanela(tela.get()));
        // Two ARROZ lines of order 1 at the default address 00; the detail grid merges them into
        // one row of 15.
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 10});
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 5});
        Linha outra{QStringLiteral("0000000001"), QStringLiteral("FEIJAO"), 4};
        outra.endereco = QStringLiteral("01");
        linha(outra);
        linha({QStringLiteral("0000000002"), QStringLiteral("OLEO"), 2});
        // Order 3 is marked as not selected, so the query leaves it out, and the range and date
        // changes must leave it as seeded.
        Linha fora{QStringLiteral("0000000003"), QStringLiteral("OLEO"), 2};
        fora.selecionada = false;
        linha(fora);
        tela->cmdConsultar->click();
        return tela.get();
    }
    // The row of an order and address in the selection grid.
    int linhaDe(const char* pedido, const char* endereco) {
        // Row 0 is the header, so the search starts at 1; column 2 holds the order and column 25
        // the address. -1 means no such row, which the removal test uses to show that a row is
        // gone.
        for (int l = 1; l < tela->grdconsultaT->Rows(); ++l)
            if (tela->grdconsultaT->TextMatrix(l, 2) == QLatin1String(pedido) &&
                tela->grdconsultaT->TextMatrix(l, 25) == QLatin1String(endereco))
                return l;
        return -1;
    }
    template <typename T>
    T* filha() {
        // The picking screen is used whenever it exists, otherwise the packing list, so a test
        // that opens lista must leave tela unset.
        auto* f = qobject_cast<T*>(tela ? tela->filha() : lista->filha());
        EXPECT_NE(f, nullptr);
        if (f) {
            // Waits for the child to become active before the test types into it, and also fails
            // the test if no child of type T opened.
            EXPECT_TRUE(esperaAtiva(f));
        }
        return f;
    }
    frmMovVQSepPDet* abreDetalhe(const char* pedido, const char* endereco) {
        // The row is chosen before the handler is called directly, because the handler reads the
        // current row of grdconsultaT.
        tela->grdconsultaT->setRow(linhaDe(pedido, endereco));
        tela->grdconsultaT_DblClick();
        return filha<frmMovVQSepPDet>();
    }
    // Joins carrier type, carrier, customer type, customer and emission date with '|', e.g.
    // "T|00007|C|00001|20261001" for an untouched order.
    QString cabecalho(const char* pedido) {
        return valor(QStringLiteral("SELECT APECD_TIPO_TRANS || '|' || APECD_TRANSP || '|' || APECD_TIPO_CLI || '|' || APECD_CLIENTE "
                                    "|| '|' || APECD_DATA_EMISSAO FROM VNDAPECD WHERE APECD_PEDIDO = '%1'")
                         .arg(QString::fromLatin1(pedido)));
    }
    // Each entry is the last digit of the order, '/', the line and '=', then the planned date,
    // sorted by order and line, e.g. "1/002=20261020".
    QStringList datas() {
        QStringList r;
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT APEPC_PEDIDO, APEPC_LINHA, APEPC_DATA_PREV FROM VNDAPEPC ORDER BY 1, 2"));
        for (; !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("APEPC_PEDIDO")).right(1) + QLatin1Char('/') + rs.text(QStringLiteral("APEPC_LINHA")) +
                     QLatin1Char('=') + rs.text(QStringLiteral("APEPC_DATA_PREV"));
        return r;
    }

    std::unique_ptr<frmMovVQSepP> tela;
    std::unique_ptr<frmMovVQOeT> lista;
    // Receives what a screen prints, and paginas splits it into pages and lines.
    plat::ImpressaoRoteirizada impressao;
};

// --- The order detail ---------------------------------------------------------------------

TEST_F(AlteracoesSeparacao, DetailListsTheRowsItemsOnceTabbingOntoLimpar) {
    abreSelecao();
    frmMovVQSepPDet* d = abreDetalhe("0000000001", "00");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtEmpresa->text(), QStringLiteral("01"));
    EXPECT_EQ(d->txtPedido->text(), QStringLiteral("0000000001"));
    EXPECT_EQ(d->txtEmissao->text(), QStringLiteral("01/10/2026"));
    EXPECT_EQ(d->txtCodigoEmpresa->text(), QStringLiteral("00007"));
    EXPECT_EQ(d->txtParamEnd->text(), QStringLiteral("00"));
    EXPECT_TRUE(d->txtCodigoEmpresa->hasFocus());
    EXPECT_FALSE(d->grdconsulta->isVisible()) << "nothing until Limpar takes the focus";
    QTest::keyClick(d->txtCodigoEmpresa, Qt::Key_Tab);
    ASSERT_TRUE(esperaAte([&] { return d->grdconsulta->hasFocus(); }));
    // Address 00 only: ARROZ once with 10 + 5.
    EXPECT_EQ(linhas(*d->grdconsulta), QStringList{"ARROZ           |Item ARROZ|UN|15,000"});
}

// Each case types a code, leaves the box, and compares the messages and what the box then holds;
// an empty mensagem means no message is expected.
TEST_F(AlteracoesSeparacao, CarrierCheckZeroFillsAndRefusesWhatIsNoCarrier) {
    abreSelecao();
    frmMovVQSepPDet* d = abreDetalhe("0000000001", "00");
    ASSERT_NE(d, nullptr);
    mensagens();
    const struct {
        const char* digitado;
        const char* mensagem;
        const char* caixa;
    } casos[] = {
        {"12", "", "00012"},
        {"ABC", "Código da Transportadora inválido. Deve ser > 0 e < 99999", "ABC"},
        {"", "Código da Transportadora inválido. Deve ser > 0 e < 99999", ""},
        {"x' OR '1'='1", "Código da Transportadora inválido. Deve ser > 0 e < 99999", "x' OR '1"},
        {"999", "Empresa não cadastrada. Verifique e corrija", "00999"},
        {"50", "Atenção, Empresa Inativa.", "00050"},
    };
    for (const auto& c : casos) {
        informa(d->txtCodigoEmpresa, QString::fromUtf8(c.digitado));
        const QStringList m = mensagens();
        EXPECT_EQ(m, c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.digitado;
        EXPECT_EQ(d->txtCodigoEmpresa->text(), QString::fromUtf8(c.caixa)) << c.digitado;
    }
    // The label shows the last case, carrier 50.
    EXPECT_EQ(d->lblNomeEmpresa->text(), QStringLiteral("PARADA LTDA"));
    // Checking only reads, so the header still shows the seeded carrier 00007 after all six cases.
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00007|C|00001|20261001")) << "a check writes nothing";
}

TEST_F(AlteracoesSeparacao, DetailChangesOnlyTheOrdersCarrierCodeAndThePickingScreenShowsItOnReturn) {
    abreSelecao();
    // Marking order 2's carrier type 'X' shows that the change writes order 1 alone: order 2 keeps
    // 'X' and 00007.
    executa(QStringLiteral("UPDATE VNDAPECD SET APECD_TIPO_TRANS = 'X' WHERE APECD_PEDIDO = '0000000002'"));
    // The detail is opened on address 01, yet both rows of order 1 show 00012 afterwards, because
    // the carrier is stored once per order in VNDAPECD.
    frmMovVQSepPDet* d = abreDetalhe("0000000001", "01");
    ASSERT_NE(d, nullptr);
    informa(d->txtCodigoEmpresa, QStringLiteral("12"));
    EXPECT_TRUE(d->cmdAlterar->hasFocus());
    d->cmdAlterar->click();
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00012|C|00001|20261001"));
    EXPECT_EQ(cabecalho("0000000002"), QStringLiteral("X|00007|C|00001|20261001"));
    EXPECT_TRUE(d->cmdFim->hasFocus());
    // Alterar stays enabled after a successful change, while focus moves to Voltar.
    EXPECT_TRUE(d->cmdAlterar->isEnabled());
    // Voltar hands back through PChave: the query runs again.
    d->cmdFim->click();
    // The parent is disabled while the child is open, so its return to enabled marks that the
    // child closed and the refresh ran.
    ASSERT_TRUE(esperaAte([&] { return tela->isEnabled(); }));
    // The refresh empties PChave after acting on it.
    EXPECT_TRUE(tela->PChave->text().isEmpty());
    EXPECT_EQ(tela->grdconsultaT->TextMatrix(linhaDe("0000000001", "00"), 6), QStringLiteral("00012"));
    EXPECT_EQ(tela->grdconsultaT->TextMatrix(linhaDe("0000000001", "01"), 6), QStringLiteral("00012"));
}

// Excluir first checks the carrier and then deletes only the order's lines at the row's address
// from AUXORVVQPED.
TEST_F(AlteracoesSeparacao, ExcluirRemovesOnlyTheLinesOfTheRowsAddressAndAnInvalidCarrierStopsIt) {
    abreSelecao();
    frmMovVQSepPDet* d = abreDetalhe("0000000001", "01");
    ASSERT_NE(d, nullptr);
    // setText skips the check run on leaving the box, so only Excluir's own check catches the
    // unknown carrier.
    d->txtCodigoEmpresa->setText(QStringLiteral("999"));
    mensagens();
    d->cmdExcluir->click();
    EXPECT_EQ(mensagens(), QStringList{"Empresa não cadastrada. Verifique e corrija"});
    // Four lines are in the selection (three of order 1, one of order 2); the refused Excluir
    // leaves them all.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")), 4);
    d->txtCodigoEmpresa->setText(QStringLiteral("7"));
    d->cmdExcluir->click();
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(PEDIDO || LINHA, ',') FROM (SELECT * FROM AUXORVVQPED ORDER BY 1, 2, 3, 4)")),
              QStringLiteral("0000000001001,0000000001002,0000000002001"));
    d->cmdFim->click();
    ASSERT_TRUE(esperaAte([&] { return tela->isEnabled(); }));
    // After the refresh the address 01 row is gone and the address 00 row of the same order stays.
    EXPECT_EQ(linhaDe("0000000001", "01"), -1);
    EXPECT_NE(linhaDe("0000000001", "00"), -1);
}

// The update of VNDAPECD fires a temporary trigger whose insert into TOQUE the helper makes fail,
// so the carrier change fails partway and must be reported as a locked record with the header left
// unchanged.
TEST_F(AlteracoesSeparacao, ALockedOrderIsToldAndLeftAsItWas) {
    abreSelecao();
    frmMovVQSepPDet* d = abreDetalhe("0000000001", "00");
    ASSERT_NE(d, nullptr);
    executa(QStringLiteral("CREATE TEMP TABLE TOQUE (X INTEGER)"));
    executa(QStringLiteral("CREATE TEMP TRIGGER TOCA AFTER UPDATE ON VNDAPECD BEGIN INSERT INTO TOQUE VALUES (1); END"));
    auto outra = falhaAoInserir(QStringLiteral("TOQUE"), QStringLiteral("1"));
    informa(d->txtCodigoEmpresa, QStringLiteral("12"));
    mensagens();
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00007|C|00001|20261001"));
    EXPECT_TRUE(d->cmdFim->hasFocus());
}

// --- Carrier range over the selection ---------------------------------------------------------

TEST_F(AlteracoesSeparacao, CarrierRangeChangesEverySelectedOrderOfTheRangesAndNothingElse) {
    abreSelecao();
    // Another company's selected order the user may not work on.
    Linha alheia{QStringLiteral("0000000009"), QStringLiteral("ARROZ"), 1};
    // Order 9 belongs to company 02 and is inserted after the query; even with the company range
    // widened to 99, its carrier must stay 00007.
    alheia.empresa = QStringLiteral("02");
    linha(alheia);
    tela->txtEmpresaFinal->setText(QStringLiteral("99"));
    tela->cmdAltTransp->click();
    auto* t = filha<frmMovVQSepPTra>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->windowTitle().startsWith(QStringLiteral("Alteração de Transportadora - SEPARADOR (Distribuidora T) - ")))
        << t->windowTitle().toStdString();
    // Calcular stays disabled until the new carrier passes its check.
    EXPECT_FALSE(t->cmdCalcular->isEnabled());
    // Enter moves along without checks; the new carrier's check enables Alterar.
    informa(t->txtCodigoEmpresaInicial, QStringLiteral("7"));
    EXPECT_TRUE(t->txtCodigoEmpresaFinal->hasFocus());
    enter(t->txtCodigoEmpresaFinal);
    informa(t->txtCodigoEmpresa, QStringLiteral("12"));
    ASSERT_TRUE(t->cmdCalcular->isEnabled());
    EXPECT_TRUE(t->cmdCalcular->hasFocus());
    t->cmdCalcular->click();
    // The initial code typed as "7" is zero-filled to 00007 when the change runs.
    EXPECT_EQ(t->txtCodigoEmpresaInicial->text(), QStringLiteral("00007"));
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00012|C|00001|20261001"));
    EXPECT_EQ(cabecalho("0000000002"), QStringLiteral("T|00012|C|00001|20261001"));
    // Order 3 has the same carrier but is not selected, so it keeps 00007.
    EXPECT_EQ(cabecalho("0000000003"), QStringLiteral("T|00007|C|00001|20261001")) << "not selected";
    EXPECT_EQ(valor(QStringLiteral("SELECT APECD_TRANSP FROM VNDAPECD WHERE APECD_EMPRESA = '02'")), QStringLiteral("00007"));
    // After a change Calcular is disabled again, so the same change cannot run twice without a new
    // check.
    EXPECT_FALSE(t->cmdCalcular->isEnabled()) << "until the new carrier passes again";
    t->cmdFim->click();
    ASSERT_TRUE(esperaAte([&] { return tela->isEnabled(); }));
    // The refreshed grid has three rows, order 1 at two addresses and order 2, and it does not
    // show company 02's order.
    EXPECT_EQ(coluna(tela->grdconsultaT, 6), (QStringList{"00012", "00012", "00012"}));
}

// The range is checked when Calcular is clicked: first the codes, then the types, and each refusal
// writes nothing.
TEST_F(AlteracoesSeparacao, CarrierRangeRefusesAReversedRangeAndHostileText) {
    abreSelecao();
    tela->cmdAltTransp->click();
    auto* t = filha<frmMovVQSepPTra>();
    ASSERT_NE(t, nullptr);
    informa(t->txtCodigoEmpresa, QStringLiteral("12"));
    t->txtCodigoEmpresaInicial->setText(QStringLiteral("00020"));
    t->txtCodigoEmpresaFinal->setText(QStringLiteral("00010"));
    mensagens();
    t->cmdCalcular->click();
    // 00020 above 00010 is refused, and focus returns to the initial code for correction.
    EXPECT_EQ(mensagens(), QStringList{"Código de transportadora inicial deve ser menor ou igual a final."});
    EXPECT_TRUE(t->txtCodigoEmpresaInicial->hasFocus());
    t->txtCodigoEmpresaInicial->setText(QStringLiteral("0'or'"));
    t->txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    // With the codes accepted, a quote as the final type fails the type comparison, and the screen
    // replaces it with a blank.
    t->txtTipoEmpresaFinal->setText(QStringLiteral("'"));
    t->cmdCalcular->click();
    EXPECT_EQ(mensagens(), QStringList{"Tipo de transportadora inicial deve ser menor ou igual a final."});
    EXPECT_EQ(t->txtTipoEmpresaFinal->text(), QStringLiteral(" "));
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00007|C|00001|20261001"));
    // Limpar resets the new carrier to 00000 and the final type to T, and disables Calcular until
    // a carrier passes again.
    t->cmdLimpar->click();
    EXPECT_EQ(t->txtCodigoEmpresa->text(), QStringLiteral("00000"));
    EXPECT_EQ(t->txtTipoEmpresaFinal->text(), QStringLiteral("T"));
    EXPECT_FALSE(t->cmdCalcular->isEnabled());
}

// The trigger aborts every update of VNDAPECD with a foreign key error; the screen must report
// kMsgGravacaoRecusada and stay open with Voltar enabled.
TEST_F(AlteracoesSeparacao, ARefusalByRelatedRowsIsToldAsAWriteFailureAndTheHandlerGoesOn) {
    abreSelecao();
    executa(QStringLiteral("CREATE TEMP TRIGGER RECUSA BEFORE UPDATE ON VNDAPECD BEGIN "
                           "SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END"));
    tela->cmdAltTransp->click();
    auto* t = filha<frmMovVQSepPTra>();
    ASSERT_NE(t, nullptr);
    informa(t->txtCodigoEmpresa, QStringLiteral("12"));
    mensagens();
    t->cmdCalcular->click();
    EXPECT_EQ(mensagens(), QStringList{kMsgGravacaoRecusada});
    EXPECT_EQ(cabecalho("0000000001"), QStringLiteral("T|00007|C|00001|20261001"));
    EXPECT_TRUE(t->cmdFim->isEnabled());
    EXPECT_TRUE(t->isVisible());
}

// --- Delivery dates ------------------------------------------------------------------------------

class DatasEntrega : public AlteracoesSeparacao {
protected:
    // Seeds production-calendar rows from three days before today to ten days after; the day two
    // ahead gets '000' and the others i + 10 zero-padded, e.g. today gives "010" and today + 5
    // gives "015".
    void SetUp() override {
        AlteracoesSeparacao::SetUp();
        // Dates follow today's date, so the expected values below are built with the same helpers,
        // never fixed strings.
        const QDate hoje = QDate::currentDate();
        for (int i = -3; i <= 10; ++i) {
            const QDate d = hoje.addDays(i);
            executa(QStringLiteral("INSERT INTO CPRACALE VALUES ('%1', '%2', '001')")
                        .arg(d.toString(QStringLiteral("yyyyMMdd")), i == 2 ? QStringLiteral("000") : QStringLiteral("%1").arg(i + 10, 3, 10, QLatin1Char('0'))));
        }
    }
    frmMovVQSepPAje* abreDatas() {
        abreSelecao();
        tela->cmdAltEntrega->click();
        return filha<frmMovVQSepPAje>();
    }
    // Date as typed into the screen's boxes, day first, e.g. 05 March 2027 as "05032027".
    static QString ddmmyyyy(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("ddMMyyyy")); }
    // Date as stored in the tables, e.g. "20270305".
    static QString banco(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("yyyyMMdd")); }
};

// The new date is checked on leaving its box: empty, invalid, before today, or an unproductive day
// is refused.
TEST_F(DatasEntrega, NewDateMustBeAProductionDayFromTodayOn) {
    frmMovVQSepPAje* a = abreDatas();
    ASSERT_NE(a, nullptr);
    mensagens();
    const struct {
        QString digitado;
        const char* mensagem;
    } casos[] = {
        {QString(), "A nova data de entrega deverá ser informada. Corrija e tente novamente."},
        {QStringLiteral("31022027"), "Data inválida. Corrija e tente novamente."},
        {ddmmyyyy(-1), "Data deverá ser maior ou igual a hoje. Corrija e tente novamente."},
        {ddmmyyyy(2), "Data improdutiva. Corrija e tente novamente."},
        {ddmmyyyy(30), "Data improdutiva. Corrija e tente novamente."},
        {ddmmyyyy(0), ""},
    };
    for (const auto& c : casos) {
        informa(a->txtNovaData, c.digitado);
        EXPECT_EQ(mensagens(), c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.digitado.toStdString();
    }
    EXPECT_TRUE(a->cmdCalcular->isEnabled());
    EXPECT_TRUE(a->cmdCalcular->hasFocus());
    // Six digits take the century on leaving the box.
    digita(a->txtInicial, QStringLiteral("010126"));
    QTest::keyClick(a->txtInicial, Qt::Key_Tab);
    EXPECT_EQ(a->txtInicial->text().remove(QLatin1Char('/')), QStringLiteral("01012026"));
    // 31/12/2025 precedes the initial 01/01/2026, so the final date is refused.
    informa(a->txtFinal, QStringLiteral("31122025"));
    EXPECT_EQ(mensagens(), QStringList{"Data final deverá ser maior ou igual a inicial. Verifique e corrija."});
}

// The new date goes to the selected lines planned from the initial date on; an empty final date
// sets no upper bound.
TEST_F(DatasEntrega, EachListedRowGetsTheNewDateOnItsSelectedLinesWithinTheRange) {
    frmMovVQSepPAje* a = abreDatas();
    ASSERT_NE(a, nullptr);
    executa(QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = '20261101' WHERE APEPC_PEDIDO = '0000000001' AND APEPC_LINHA = '002'"));
    informa(a->txtInicial, QStringLiteral("15102026"));
    informa(a->txtFinal, QString());
    informa(a->txtNovaData, ddmmyyyy(1));
    ASSERT_TRUE(a->cmdCalcular->isEnabled());
    a->cmdCalcular->click();
    // Order 1 has two rows (two addresses), each its own statement; order 3
    // is not in the selection; the line of 01/11 is past the initial date
    // too; nothing before 15/10.
    EXPECT_EQ(datas(), (QStringList{"1/001=" + banco(1), "1/002=" + banco(1), "1/003=" + banco(1), "2/001=" + banco(1),
                                    "3/001=20261020"}));
    // Calcular is disabled once the change runs.
    EXPECT_FALSE(a->cmdCalcular->isEnabled());
}

// A lock held during the first row's statement refuses that row alone, with one message, and the
// later rows still get the new date.
TEST_F(DatasEntrega, ARowLockedByAnotherStationIsToldOnceAndTheOtherRowsChange) {
    frmMovVQSepPAje* a = abreDatas();
    ASSERT_NE(a, nullptr);
    informa(a->txtNovaData, ddmmyyyy(1));
    // Another station holds the rows while the first row's statement runs,
    // and lets go before the next.
    auto outra = outraEstacao();
    // Holding an open transaction with a write on CPRACALE keeps the lock until the rollback
    // below.
    outra->beginTrans();
    outra->execute(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_ADM = ACALE_SEQ_ADM"));
    // The screen yields once before its change and between its statements.
    QTimer::singleShot(0, [&outra] { QTimer::singleShot(0, [&outra] { outra->rollback(); }); });
    mensagens();
    a->cmdCalcular->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    // The first row (order 1, address 00: lines 001 and 002) as it was.
    EXPECT_EQ(datas(), (QStringList{"1/001=20261020", "1/002=20261020", "1/003=" + banco(1), "2/001=" + banco(1), "3/001=20261020"}));
}

// --- Packing orders -------------------------------------------------------------------------------

class OrdensEmpacotamento : public AlteracoesSeparacao {
protected:
    // Packing-order fixture: six orders with different status, carrier and company, each with its
    // own order of one ARROZ line that is not selected.
    void SetUp() override {
        AlteracoesSeparacao::SetUp();
        // The user's registration, padded to 15 characters, appears as "SEPARADOR" in the range
        // window's title.
        core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
        // Packing orders 1 (three items), 2 and 5 open or printed; 3 released,
        // 4 confirmed; 6 of a company the user may not access.
        const struct {
            const char* empresa;
            const char* numero;
            const char* transp;
            const char* status;
        } ordens[] = {{"01", "0000000001", "00007", " "}, {"01", "0000000002", "00077", "I"}, {"01", "0000000003", "00007", "L"},
                      {"01", "0000000004", "00007", "F"}, {"01", "0000000005", "00060", "I"}, {"02", "0000000006", "00007", " "}};
        for (const auto& o : ordens) {
            executa(QStringLiteral("INSERT INTO VNDAOECD VALUES ('%1', 'MATRIZ  ', '%2', '20261001', 'C', '00001', '00', 'T', '%3', '%4')")
                        .arg(QString::fromLatin1(o.empresa), QString::fromLatin1(o.numero), QString::fromLatin1(o.transp),
                             QString::fromLatin1(o.status)));
            // The order's code ends in the packing order's last digit, e.g. "00000000P2" for
            // packing order 2.
            Linha l{QStringLiteral("00000000P") + QString::fromLatin1(o.numero).right(1), QStringLiteral("ARROZ"), 1};
            l.empresa = QString::fromLatin1(o.empresa);
            l.selecionada = false;
            linha(l);
            executa(QStringLiteral("INSERT INTO VNDAOEPC VALUES ('%1', 'MATRIZ  ', '%2', '%3', '001', 2, 1.5, '')")
                        .arg(QString::fromLatin1(o.empresa), QString::fromLatin1(o.numero), l.pedido));
        }
        // Two more items of packing order 1: 2 + 3 + 5.
        for (const auto& [it, q] : {std::pair{"FEIJAO", 3}, {"OLEO", 5}}) {
            Linha l{QStringLiteral("00000000P1"), QString::fromLatin1(it), 1};
            l.selecionada = false;
            linha(l);
            executa(QStringLiteral("INSERT INTO VNDAOEPC VALUES ('01', 'MATRIZ  ', '0000000001', '00000000P1', '%1', %2, 1.5, '')")
                        .arg(it == std::string("FEIJAO") ? QStringLiteral("002") : QStringLiteral("003"), QString::number(q)));
        }
        // Carrier 00060 has a short name only, which the list shows as SESSENTA.
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('T', '00060', 'SESSENTA')"));
    }
    frmMovVQOeT* abreLista() {
        lista = std::make_unique<frmMovVQOeT>();
        EXPECT_TRUE(ativaJanela(lista.get()));
        lista->cmdConsultar->click();
        return lista.get();
    }
    // Removes nine zeros so "0000000001" reads "1" and each entry reads order=type+carrier, e.g.
    // "2=T00077".
    QString transportadoras() {
        return valor(QStringLiteral("SELECT group_concat(NUMERO_OE || '=' || TIPO_TRANS || TRANSPORTADORA, ',') FROM "
                                    "(SELECT * FROM VNDAOECD ORDER BY EMPRESA, NUMERO_OE)"))
            .remove(QStringLiteral("000000000"));
    }
};

// The list keeps open (' ') and printed ('I') orders of the user's companies, one row each, so 3,
// 4 and 6 are missing.
TEST_F(OrdensEmpacotamento, ListShowsOrdersStillNewOrPrintedOncePerOrderWithSummedQuantities) {
    frmMovVQOeT* l = abreLista();
    EXPECT_EQ(coluna(l->grdconsulta, 2), (QStringList{"0000000001", "0000000002", "0000000005"}));
    EXPECT_EQ(l->grdconsulta->TextMatrix(1, 13), QStringLiteral("10"));
    EXPECT_EQ(l->grdconsulta->TextMatrix(1, 14), QStringLiteral("15,000"));
    EXPECT_EQ(l->grdconsulta->TextMatrix(1, 3), QStringLiteral("01/10/2026"));
    EXPECT_EQ(l->grdconsulta->TextMatrix(1, 7), QStringLiteral("RAPIDO SUL"));
    EXPECT_EQ(l->grdconsulta->TextMatrix(1, 11), QStringLiteral("Curitiba"));
    EXPECT_TRUE(l->cmdAltTransp->isEnabled());
    EXPECT_TRUE(l->cmdImprimir->isEnabled());
    // Filters left blank read as their full range, e.g. the initial number as ten zeros.
    EXPECT_EQ(l->filtro(QStringLiteral("txtNFInicial"))->text(), QStringLiteral("0000000000"));
    // Printed: three lines per order under the header.
    l->cmdImprimir->click();
    const auto p = paginas(impressao);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0][0].startsWith(QStringLiteral("VQ -2.2.1- Distribuidora Teste de Alimentos"))) << p[0][0].toStdString();
    EXPECT_TRUE(p[0][1].startsWith(QStringLiteral("ORDENS DE EMPACOTAMENTO - ALTERAÇÃO DE TRANSPORTADORA")));
    EXPECT_EQ(p[0][2].mid(64, 15), QStringLiteral("EMISSÃO: TODAS "));
    EXPECT_EQ(p[0][2].mid(108), QStringLiteral("TRANSPORTADORA DE: 00000 ATÉ 99999"));
    EXPECT_EQ(p[0][3].mid(24, 52), QStringLiteral("ORDEM DE EMPACOTAMENTO DE: 0000000000 ATÉ 9999999999"));
    EXPECT_EQ(p[0][3].mid(108), QStringLiteral("ROTA DE ENTREGA DE:            ATÉ ZZZZZZZZZZ"));
    EXPECT_EQ(p[0][6].left(54), QStringLiteral("01 MATRIZ   0000000001 01/10/2026 T-00007 - RAPIDO SUL"));
    EXPECT_EQ(p[0][6].mid(111, 11), QStringLiteral("         10"));
    EXPECT_EQ(p[0][7].mid(34, 23), QStringLiteral("C-00001 - CLIENTE 00001"));
    EXPECT_EQ(p[0][7].mid(100, 8), QStringLiteral("Curitiba"));
}

// Row 2 is packing order 2 with carrier 00077; the detail writes only the carrier column and then
// reads back what was stored.
TEST_F(OrdensEmpacotamento, DetailChangesOnlyTheCarrierCodeReadsItBackAndTheListShowsIt) {
    frmMovVQOeT* l = abreLista();
    l->grdconsulta->setRow(2);
    l->grdconsulta_DblClick();
    auto* d = filha<frmMovVQOeTDet>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtNF->text(), QStringLiteral("0000000002"));
    EXPECT_EQ(d->txtCodigoEmpresa->text(), QStringLiteral("00077"));
    EXPECT_TRUE(d->txtCodigoEmpresa->hasFocus());
    // Limpar discards a typed code.
    d->txtCodigoEmpresa->setText(QStringLiteral("123"));
    d->cmdLimpar->click();
    EXPECT_EQ(d->txtCodigoEmpresa->text(), QStringLiteral("00077"));
    EXPECT_EQ(d->lblNomeEmpresa->text(), QStringLiteral("SETE CARGAS"));
    informa(d->txtCodigoEmpresa, QStringLiteral("12"));
    EXPECT_TRUE(d->cmdAlterar->hasFocus());
    d->cmdAlterar->click();
    EXPECT_EQ(transportadoras(), QStringLiteral("1=T00007,2=T00012,3=T00007,4=T00007,5=T00060,6=T00007"));
    EXPECT_EQ(d->txtCodigoEmpresa->text(), QStringLiteral("00012"));
    EXPECT_EQ(d->lblNomeEmpresa->text(), QStringLiteral("NOVA TRANSPORTES LTDA"));
    EXPECT_TRUE(d->cmdFim->hasFocus());
    // Released meanwhile: nothing changes, and the stored carrier shows.
    executa(QStringLiteral("UPDATE VNDAOECD SET STATUS_OE = 'L' WHERE NUMERO_OE = '0000000002'"));
    informa(d->txtCodigoEmpresa, QStringLiteral("77"));
    d->cmdAlterar->click();
    EXPECT_EQ(d->txtCodigoEmpresa->text(), QStringLiteral("00012"));
    // Back to printed ('I'), so the refreshed list still lists order 2 and can show 00012.
    executa(QStringLiteral("UPDATE VNDAOECD SET STATUS_OE = 'I' WHERE NUMERO_OE = '0000000002'"));
    d->cmdFim->click();
    ASSERT_TRUE(esperaAte([&] { return l->isEnabled(); }));
    EXPECT_EQ(l->grdconsulta->TextMatrix(2, 6), QStringLiteral("00012"));
}

// The range change uses the rows listed by the last query and writes only those that are still
// open or printed with a carrier in the range.
TEST_F(OrdensEmpacotamento, RangeChangeTouchesListedOrdersOfTheRangeThatMayStillChange) {
    frmMovVQOeT* l = abreLista();
    // Released after the query: not changed, without a message.
    executa(QStringLiteral("UPDATE VNDAOECD SET STATUS_OE = 'L' WHERE NUMERO_OE = '0000000005'"));
    // Order 5 is released after the query and its carrier set to 00040, so any write to it would
    // show in the result.
    executa(QStringLiteral("UPDATE VNDAOECD SET TRANSPORTADORA = '00040' WHERE NUMERO_OE = '0000000005'"));
    l->cmdAltTransp->click();
    auto* t = filha<frmMovVQOeTTra>();
    ASSERT_NE(t, nullptr);
    informa(t->txtCodigoEmpresaInicial, QStringLiteral("1"));
    informa(t->txtCodigoEmpresaFinal, QStringLiteral("50"));
    informa(t->txtCodigoEmpresa, QStringLiteral("77"));
    mensagens();
    t->cmdCalcular->click();
    // Skipping a released order shows no message.
    EXPECT_EQ(mensagens(), QStringList{});
    // 1 (00007) changes; 2 already 00077; 5 listed with 00060, out of range;
    // 3 and 4 never listed; 6 of another company.
    EXPECT_EQ(transportadoras(), QStringLiteral("1=T00077,2=T00077,3=T00007,4=T00007,5=T00040,6=T00007"));
    t->cmdFim->click();
    ASSERT_TRUE(esperaAte([&] { return l->isEnabled(); }));
    // Order 5, now released, leaves the refreshed list, which keeps orders 1 and 2.
    EXPECT_EQ(coluna(l->grdconsulta, 6), (QStringList{"00077", "00077"}));
}

// A route filter that matches nothing leaves one empty row, disables the change and print buttons,
// and makes double click show a message without opening a child.
TEST_F(OrdensEmpacotamento, AnEmptyListIsToldOnDoubleClickAndRangeChange) {
    frmMovVQOeT* l = abreLista();
    l->filtro(QStringLiteral("txtRotaInicial"))->setText(QStringLiteral("ZZZ"));
    l->cmdConsultar->click();
    EXPECT_EQ(linhas(*l->grdconsulta), QStringList{""});
    EXPECT_FALSE(l->cmdAltTransp->isEnabled());
    EXPECT_FALSE(l->cmdImprimir->isEnabled());
    mensagens();
    l->grdconsulta->setRow(1);
    l->grdconsulta_DblClick();
    EXPECT_EQ(mensagens(), QStringList{"Não há informações para alterar na seleção."});
    EXPECT_EQ(l->filha(), nullptr);
}

// The query reads each carrier's name once per distinct code, except codes with no carrier row,
// which are looked up for each row; addresses are read in one statement for main addresses and one
// for numbered ones.
TEST_F(OrdensEmpacotamento, EachCarrierAndAddressIsReadOnceAQueryAndTheRowsShowWhatTheirOwnLookupGives) {
    // More open orders: two of carrier 00007, one of them delivering at the
    // customer's address 01 (in another city), two of a carrier nobody
    // registered, whose name is asked again for each.
    executa(QStringLiteral("UPDATE SUPAENDR SET AENDR_CIDADE = 'Londrina' WHERE AENDR_NUM_ENDER = '01'"));
    for (const auto& [numero, endereco, transp] : {std::array<const char*, 3>{"0000000007", "00", "00007"},
                                                   {"0000000008", "01", "00007"},
                                                   {"0000000009", "00", "00099"},
                                                   {"0000000010", "00", "00099"}}) {
        const QString pedido = QStringLiteral("00000000Q") + QString::fromLatin1(numero).right(1);
        executa(QStringLiteral("INSERT INTO VNDAOECD VALUES ('01', 'MATRIZ  ', '%1', '20261001', 'C', '00001', '%2', 'T', '%3', ' ')")
                    .arg(QString::fromLatin1(numero), QString::fromLatin1(endereco), QString::fromLatin1(transp)));
        Linha l{pedido, QStringLiteral("ARROZ"), 1};
        l.selecionada = false;
        linha(l);
        executa(QStringLiteral("INSERT INTO VNDAOEPC VALUES ('01', 'MATRIZ  ', '%1', '%2', '001', 1, 1.5, '')")
                    .arg(QString::fromLatin1(numero), pedido));
    }
    lista = std::make_unique<frmMovVQOeT>();
    ASSERT_TRUE(ativaJanela(lista.get()));
    // Counts the statements containing each text while the query runs: names of 00007, 00077 and
    // 00060 once each, plus 00099 twice, give 5.
    const std::vector<int> lidas = contaInstrucoes(
        {QStringLiteral("AS NOME FROM SUPAEMPR"), QStringLiteral("UF FROM SUPAEMPR WHERE"), QStringLiteral("FROM SUPAEMPR, SUPAENDR")},
        [&] { lista->cmdConsultar->click(); });
    EXPECT_EQ(lidas, (std::vector<int>{5, 1, 1})) << "names, main addresses, numbered addresses";
    const struct {
        const char* numero;
        const char* transp;
        const char* nome;
        const char* cidade;
    } esperadas[] = {{"0000000001", "00007", "RAPIDO SUL", "Curitiba"}, {"0000000002", "00077", "SETE", "Curitiba"},
                     {"0000000005", "00060", "SESSENTA", "Curitiba"},  {"0000000007", "00007", "RAPIDO SUL", "Curitiba"},
                     {"0000000008", "00007", "RAPIDO SUL", "Londrina"}, {"0000000009", "00099", "", "Curitiba"},
                     {"0000000010", "00099", "", "Curitiba"}};
    const plat::Grade& g = *lista->grdconsulta;
    // Seven listed orders plus the header row.
    ASSERT_EQ(g.Rows(), int(std::size(esperadas)) + 1);
    for (int l = 1; l < g.Rows(); ++l) {
        const auto& e = esperadas[l - 1];
        // Packing order 2 shows the short name SETE, and the unregistered 00099 shows an empty
        // name.
        EXPECT_EQ(g.TextMatrix(l, 2) + '|' + g.TextMatrix(l, 6) + '|' + g.TextMatrix(l, 7) + '|' + g.TextMatrix(l, 11) + '|' +
                      g.TextMatrix(l, 12),
                  QString::fromLatin1(e.numero) + '|' + e.transp + '|' + e.nome + '|' + e.cidade + "|PR");
    }
}

} // namespace
