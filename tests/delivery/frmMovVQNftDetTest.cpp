// The confirmation's detail and the two range screens: their statements on a
// real database (the shared delete rolled back whole, a window of whole days,
// the carrier type untouched), and the screens opened from the confirmation
// screen with their checks, their writes, a locked row and the refill of the
// parent on every return.

#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "delivery/BaseEntrega.h"
#include "delivery/ConfirmacaoEntrega.h"
#include "delivery/frmMovVQNft.h"
#include "delivery/frmMovVQNftAco.h"
#include "delivery/frmMovVQNftDet.h"
#include "delivery/frmMovVQNftFaixa.h"
#include "platform/CaixaMascarada.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace teste;
using entrega::NotaEntrega;

namespace {

// Checks the delivery-confirmation statements and screens against a real database, building three
// confirmed notes, a small working-day calendar and a few partners for every test. The statement
// tests run the SQL builders directly and read InfoEnvioNF back. DetalheTela opens the
// confirmation screen and reaches the detail, occurrence and range screens through its grid and
// buttons. Each child disables its opener until it closes, and the tests wait on isEnabled()
// before reading the refreshed parent grid. Row locks come from a second station holding an open
// write transaction, and mensagens() drains the messages shown since the last call.
class Detalhe : public BaseEntrega {
protected:
    void SetUp() override {
        BaseEntrega::SetUp();
        // Notes 1 and 2 go to carrier 00001 and note 3 to 00002, so a range of 00001..00001 splits
        // the rows two to one.
        for (int n : {1, 2, 3})
            nota(n, "20240301", "00001", n == 3 ? "00002" : "00001", 10);
        // The three delivery moments fall on the 10th, 11th and 12th, so each one-day window below
        // catches a known subset.
        confirmada(1, "00001", "2024-03-10 00:00:00");
        confirmada(2, "00001", "2024-03-11 14:30:00");
        confirmada(3, "00002", "2024-03-12 08:00:00");
        // Working days: the 11th by production, the 12th by administration;
        // the 13th is in the calendar with neither, the 14th is not in it.
        executa("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('20240311', '001', '000'), "
                "('20240312', '000', '002'), ('20240313', '000', '000')");
        // Carrier 00003 has status 'I' and is the inactive one; 00009 is of type 'C', which the
        // detail must refuse as a carrier.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) "
                "VALUES ('T', '00003', 'PARADO', 'Parado Transportes Ltda.', 'I'), ('C', '00009', 'CLI', 'Cliente Nove', 'A')");
        executa("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('I', 'S')");
        executa("INSERT INTO StatusEnv (Codigo, Descricao, ATIVO) VALUES ('EN', 'ENTREGUE', 'S')");
    }
    // The key is branch "01", "MATRIZ" padded to eight characters, and the note number, which is
    // the key the statements filter on.
    static NotaEntrega chave(int n) { return {"01", pad("MATRIZ", 8), nf(n)}; }
    QString entrega(int n) { return valor("SELECT DATA_ENTREGA FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(n) + "'"); }
    // Type and code are concatenated, so "T00002" shows that both are as expected.
    QString transp(int n) { return valor("SELECT TIPO_TRANSP || TRANSP FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(n) + "'"); }
};

TEST_F(Detalhe, StatementsChangeWhatTheirConditionsName) {
    // The date argument is DDMMYYYYHHMM, so "110320240915" becomes 2024-03-11 09:15:00. The
    // apostrophe and the newline each come out as a space, and the observation is padded to 255
    // characters.
    executa(entrega::sqlAlteraConfirmacao(chave(1), "00002", "110320240915", "Portaria d'Ávila\nfechada"));
    EXPECT_EQ(valor("SELECT TIPO_TRANSP || TRANSP || '|' || DATA_ENTREGA || '|' || rtrim(OBSERVACAO) || '|' || length(OBSERVACAO) "
                    "FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(1) + "'"),
              "T00002|2024-03-11 09:15:00|Portaria d Ávila fechada|255");

    // A one-day window takes the moments of that day only, the confirmation
    // made on it (stored as the day) included.
    const QDateTime agora(QDate(2024, 3, 12), QTime(17, 0));
    // Deleting the row and confirming again at 17:00 on the 12th gives note 1 a moment on the same
    // day as note 3. Per the comment above, it is stored as the day itself.
    executa("DELETE FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(1) + "'");
    executa(entrega::sqlConfirma(chave(1), agora));
    // The window 12/03..12/03 catches notes 1 and 3 on the 12th. Note 2, at 14:30 on the 11th, is
    // outside it and keeps its moment.
    for (int n : {1, 2, 3})
        executa(entrega::sqlAlteraDataEntrega(chave(n), "150320241000", "12032024", "12032024"));
    EXPECT_EQ(entrega(1), "2024-03-15 10:00:00");
    EXPECT_EQ(entrega(2), "2024-03-11 14:30:00");
    EXPECT_EQ(entrega(3), "2024-03-15 10:00:00");
    // Open bounds.
    executa(entrega::sqlAlteraDataEntrega(chave(2), "160320240000", "", "11032024"));
    EXPECT_EQ(entrega(2), "2024-03-16 00:00:00");
    executa(entrega::sqlAlteraDataEntrega(chave(2), "170320240000", "", ""));
    EXPECT_EQ(entrega(2), "2024-03-17 00:00:00");

    // The carrier range: only rows inside it change; the type never does.
    executa("UPDATE InfoEnvioNF SET TIPO_TRANSP = 'X' WHERE NUM_NOTA = '" + nf(3) + "'");
    for (int n : {1, 2, 3})
        executa(entrega::sqlAlteraTransportadora(chave(n), "00005", "T", "00001", "T", "00001"));
    EXPECT_EQ(transp(1), "T00005");
    // Note 3 had carrier 00002, outside 00001..00001, so it keeps both its type and its code.
    EXPECT_EQ(transp(3), "X00002");
}

TEST_F(Detalhe, DeleteWithOccurrencesIsOneTransaction) {
    // Two occurrences on note 1 at different hours. Note 2 gets none, which makes the zero count a
    // useful contrast.
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    ocorrencia(1, "2024-03-10 00:00:00", "1000");
    EXPECT_EQ(entrega::ContaOcorrencias(chave(1)), 2);
    EXPECT_EQ(entrega::ContaOcorrencias(chave(2)), 0);

    // The second delete fails: the first one is rolled back with it.
    auto trava = falhaAoInserir("InfoEnvioNF", "0");
    // The guard plus this trigger make every delete of InfoEnvioNF fail. The occurrence delete
    // then runs first and succeeds, and it has to be undone.
    executa("CREATE TEMP TRIGGER APAGA BEFORE DELETE ON InfoEnvioNF BEGIN INSERT INTO TRAVA VALUES (2); END");
    // Bloqueada with the record-locked message and two occurrences still present shows the
    // occurrence delete was rolled back with the failed one.
    EXPECT_EQ(entrega::ExcluiComOcorrencias(chave(1)), entrega::Escrita::Bloqueada);
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(entrega::ContaOcorrencias(chave(1)), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    // The trigger is dropped before the guard is released, so the next delete meets neither.
    executa("DROP TRIGGER APAGA");
    trava.reset();

    EXPECT_EQ(entrega::ExcluiComOcorrencias(chave(1)), entrega::Escrita::Feita);
    EXPECT_EQ(entrega::ContaOcorrencias(chave(1)), 0);
    // Note 2 has no occurrences, so the plain delete statement is enough for it. After both
    // deletes only note 3 is left.
    executa(entrega::sqlExcluiConfirmacao(chave(2)));
    EXPECT_EQ(valor("SELECT group_concat(NUM_NOTA) FROM InfoEnvioNF"), nf(3));
}

class DetalheTela : public Detalhe {
protected:
    void SetUp() override {
        Detalhe::SetUp();
        // "mnuMovVqNft" is the menu name that opens the confirmation screen.
        tela = abre<entrega::frmMovVQNft>("mnuMovVqNft");
        ASSERT_NE(tela, nullptr);
        // Each test starts from a consulted grid whose column 2 lists the three notes in order.
        tela->cmdConsultar->click();
        ASSERT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{nf(1), nf(2), nf(3)}));
    }
    // A double-click on the row opens the detail as the screen's child. The cast gives null if the
    // child is of another type, and every caller asserts against that.
    entrega::frmMovVQNftDet* detalhe(int linha) {
        duploClique(tela->grdconsultaT, linha, 0);
        return qobject_cast<entrega::frmMovVQNftDet*>(tela->filha());
    }
    entrega::frmMovVQNft* tela = nullptr;
};

TEST_F(DetalheTela, EditReloadAndChecks) {
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(esperaAtiva(d));
    // The confirmation screen stays disabled while the detail is open.
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_EQ(d->txtNF->text(), nf(2));
    EXPECT_EQ(d->txtCodigoEmpresa->text(), "00001");
    // The name comes from the parent's grid, so it is the short name "RAPIDO" and not the full
    // company name.
    EXPECT_EQ(d->lblNomeEmpresa->text(), "RAPIDO") << "the parent's short name at opening";
    EXPECT_EQ(d->txtCadastro->text(), "11032024");
    EXPECT_EQ(d->txtInicio->text(), "1430");

    // Each case types bad text into one box and expects exactly one message. The old text is then
    // put back so the next case starts from valid fields.
    struct Caso {
        QLineEdit* caixa;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {d->txtCodigoEmpresa, "1a", "Código da Transportadora inválido. Deve ser > 0 e < 99999"},
        {d->txtCodigoEmpresa, "100001", "Código da Transportadora inválido. Deve ser > 0 e < 99999"},
        {d->txtCodigoEmpresa, "8", "Empresa não cadastrada. Verifique e corrija"},
        {d->txtCadastro, "31022024", "Data Inválida. Verifique e corrija."},
        {d->txtCadastro, "13032024", "Data improdutiva. Corrija e tente novamente."},
        {d->txtCadastro, "14032024", "Data improdutiva. Corrija e tente novamente."},
        {d->txtInicio, "2400", "Hora inválida. Corrija e tente novamente."},
        {d->txtInicio, "0975", "Hora inválida. Corrija e tente novamente."},
    };
    for (const Caso& c : casos) {
        const QString antes = c.caixa->text();
        informa(c.caixa, QString::fromLatin1(c.texto));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.texto;
        c.caixa->setText(antes);
    }
    // Another kind of partner from the search is refused.
    d->txtTipoEmpresa->setText("C");
    informa(d->txtCodigoEmpresa, "9");
    EXPECT_EQ(mensagens(), QStringList{"Tipo da Empresa inválido, deve ser T-Transportadora "});
    d->txtTipoEmpresa->setText("T");

    // An inactive carrier is taken after the warning; a short hour is filled.
    informa(d->txtCodigoEmpresa, "3");
    EXPECT_EQ(mensagens(), QStringList{"Atenção, Empresa Inativa."});
    EXPECT_EQ(d->lblNomeEmpresa->text(), "Parado Transportes Ltda.");
    // A six-digit date is completed to the four-digit year, and a three-digit hour gets a leading
    // zero.
    informa(d->txtCadastro, "120324");
    EXPECT_EQ(d->txtCadastro->text(), "12032024");
    informa(d->txtInicio, "915");
    EXPECT_EQ(d->txtInicio->text(), "0915");
    d->txtHistorico->setText("Recebido");
    d->cmdAlterar->click();
    // Alterar repeats the inactive-carrier warning before writing. Draining it here keeps it out
    // of the next check, and the locked case below shows that warning before the lock message.
    mensagens();
    EXPECT_EQ(valor("SELECT TRANSP || '|' || DATA_ENTREGA || '|' || rtrim(OBSERVACAO) FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(2) + "'"),
              "00003|2024-03-12 09:15:00|Recebido");
    // Alterar stays enabled after a successful change, so the same row can be edited again.
    EXPECT_TRUE(d->cmdAlterar->isEnabled());

    // Limpar reads the stored row again, dropping unsaved edits.
    d->txtHistorico->setText("não gravado");
    d->cmdLimpar->click();
    EXPECT_EQ(d->txtHistorico->text(), "Recebido");

    // A locked row is told and nothing changes.
    d->txtHistorico->setText("Outro");
    auto outra = outraEstacao();
    outra->beginTrans();
    // The no-op update and the calendar insert give the other station an open write transaction,
    // so the detail's write meets a locked database.
    outra->execute("UPDATE InfoEnvioNF SET OBSERVACAO = 'x' WHERE 0");
    outra->execute("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('20240320', '001', '001')");
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), (QStringList{"Atenção, Empresa Inativa.", core::kMsgRegistroBloqueado}));
    EXPECT_EQ(d->txtHistorico->text().trimmed(), "Outro");
    // The refused text keeps its padding, and the cursor is placed at 0 so the start of the text
    // is visible.
    EXPECT_EQ(d->txtHistorico->cursorPosition(), 0) << "the refused text shows from its start, not scrolled to its padding";
    outra->rollback();
    EXPECT_EQ(valor("SELECT rtrim(OBSERVACAO) FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(2) + "'"), "Recebido");

    // Voltar refills the parent with the change.
    d->cmdFim->click();
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    // The second row of the refreshed grid is note 2, and field 5 of its pipe-joined cells holds
    // the carrier code.
    EXPECT_EQ(linhas(*tela->grdconsultaT, 1).value(1).split('|').value(5), "00003");
}

// Another station deleted the confirmation after the detail read it: the
// change is told as the record screens tell it, not taken for done, and
// the detail shows the confirmation gone.
TEST_F(DetalheTela, AChangeOfAConfirmationDeletedMeanwhileIsTold) {
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(esperaAtiva(d));
    d->txtHistorico->setText("Recebido");
    // The row is gone before Alterar runs, so the update finds nothing to change and reports it as
    // deleted, not as a success.
    outraEstacao()->execute("DELETE FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(2) + "'");
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroExcluido});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(2) + "'"), 0);
    // After the deleted-record message the fields are emptied. Only Limpar and Fim stay enabled,
    // so nothing more can be written for the missing row.
    EXPECT_EQ(d->txtCodigoEmpresa->text() + d->txtCadastro->text() + d->txtInicio->text() + d->txtHistorico->text(), "");
    EXPECT_FALSE(d->cmdAlterar->isEnabled() || d->cmdExcluir->isEnabled() || d->cmdOcorrencia->isEnabled());
    EXPECT_TRUE(d->cmdLimpar->isEnabled() && d->cmdFim->isEnabled());
    d->cmdFim->click();
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    // The parent is consulted again on return and lists only the two remaining confirmations.
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{nf(1), nf(3)}));
}

// Every hour box of the delivery screens shows "##:##" and holds the four
// digits HHMM, typed with the colon or without; a sign or a letter never gets
// in, so what the check passes is what the moment stores.
TEST_F(DetalheTela, HourBoxesShowTheirMaskAndHoldHHMM) {
    {
        // The three screens are built without a parent only to inspect their hour boxes, and they
        // are destroyed at the end of the block.
        entrega::frmMovVQNftDet det;
        entrega::frmMovVQNftEnt ent(nullptr);
        entrega::frmMovVQNftAco aco;
        const std::pair<const char*, QLineEdit*> caixas[] = {
            {"frmMovVQNftDet", det.txtInicio}, {"frmMovVQNftEnt", ent.txtInicio}, {"frmMovVQNftAco", aco.txtInicio}};
        for (const auto& [nome, caixa] : caixas) {
            const auto* m = qobject_cast<const plat::CaixaMascarada*>(caixa);
            ASSERT_NE(m, nullptr) << nome;
            EXPECT_EQ(m->mascara(), "##:##") << nome;
            EXPECT_EQ(m->textoExibido(), "  :  ") << nome;
            // The sign and the letter are dropped and the colon only separates, so the digits 1,
            // 0, 1, 5 fill "1015", shown as "10:15".
            digita(caixa, "+1a0:15");
            EXPECT_EQ(caixa->text(), "1015") << nome;
            EXPECT_EQ(m->textoExibido(), "10:15") << nome;
        }
    }

    // The detail stores the moment of an hour typed with its colon.
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(esperaAtiva(d));
    // "09:15" is kept as "0915" and stored together with the date already in the box, giving
    // 2024-03-11 09:15:00 for note 2.
    informa(d->txtInicio, "09:15");
    EXPECT_EQ(d->txtInicio->text(), "0915");
    d->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(entrega(2), "2024-03-11 09:15:00");

    // The occurrence's key takes it as HHMM.
    d->cmdOcorrencia->click();
    // The occurrence screen opens as the detail's child, just as the detail does over the
    // confirmation screen.
    auto* o = qobject_cast<entrega::frmMovVQNftAco*>(d->filha());
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(esperaAtiva(o));
    informa(o->txtDataIni, "10032024");
    informa(o->txtInicio, "09:45");
    EXPECT_EQ(o->txtInicio->text(), "0945");
    EXPECT_TRUE(mensagens().isEmpty());
    o->close();
    // Closing the occurrence screen gives control back to the detail, and Fim then gives it back
    // to the confirmation screen.
    ASSERT_TRUE(esperaAte([d] { return d->isEnabled(); }));
    d->cmdFim->click();
    ASSERT_TRUE(esperaAte([this] { return tela->isEnabled(); }));

    // So does the date range, an hour of one digit before the colon included.
    tela->cmdAltEntrega->click();
    auto* e = qobject_cast<entrega::frmMovVQNftEnt*>(tela->filha());
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(esperaAtiva(e));
    // With both bounds left empty the range takes every row, so note 1, stored on the 10th, moves
    // to the 11th at 08:00.
    informa(e->txtNovaData, "11032024");
    // One digit before the colon is padded, so "8:00" becomes "0800".
    informa(e->txtInicio, "8:00");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(e->txtInicio->text(), "0800");
    ASSERT_TRUE(e->cmdCalcular->isEnabled());
    e->cmdCalcular->click();
    EXPECT_EQ(entrega(1), "2024-03-11 08:00:00");
    e->cmdFim->click();
}

TEST_F(DetalheTela, DeleteAsksOnlyWithOccurrences) {
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    auto* d = detalhe(1);
    ASSERT_NE(d, nullptr);
    // The dialog stub answers No to the coming question. The cancellation notice that follows is
    // recorded as a second message.
    dialogos.responde(plat::vbNo);
    d->cmdExcluir->click();
    ASSERT_GE(dialogos.mensagens.size(), 2u);
    EXPECT_EQ(dialogos.mensagens[0].texto, "Existem Ocorrências para a Entrega. Deseja prosseguir com a exclusão? \n\rConfirma?");
    // The question's default is button 1, so pressing Enter continues with the delete.
    EXPECT_EQ(dialogos.mensagens[0].padrao(), plat::vbDefaultButton1);
    EXPECT_EQ(dialogos.mensagens[1].texto, "Operação cancelada pelo usuário");
    dialogos.limpa();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    // A cancelled delete changes no rows and leaves every action available on the detail.
    EXPECT_TRUE(d->cmdExcluir->isEnabled() && d->cmdAlterar->isEnabled() && d->cmdOcorrencia->isEnabled());

    // Yes takes both; the screen closes and the parent lists the rest.
    dialogos.responde(plat::vbYes);
    d->cmdExcluir->click();
    // The occurrence rows go in the same operation as the confirmation.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNFh"), 0);
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{nf(2), nf(3)}));
    // The deleted confirmation's note now shows in the other grid, grdconsulta.
    EXPECT_EQ(coluna(tela->grdconsulta, 2), QStringList{nf(1)});

    // Without occurrences: no question.
    dialogos.limpa();
    // Row 1 is now note 2, which has no occurrences, so the delete runs without any dialog.
    d = detalhe(1);
    ASSERT_NE(d, nullptr);
    d->cmdExcluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), QStringList{nf(3)});
}

TEST_F(DetalheTela, OccurrencesOpenOverTheDetailAndGiveItBack) {
    ocorrencia(2, "2024-03-10 00:00:00", "0930");
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(esperaAtiva(d));
    // Focus is set on the button first, so the test can show that the same button still has it
    // when the detail is enabled again.
    d->cmdOcorrencia->setFocus();
    d->cmdOcorrencia->click();
    auto* o = d->filha() ? qobject_cast<entrega::frmMovVQNftAco*>(d->filha()) : nullptr;
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(esperaAtiva(o));
    EXPECT_FALSE(d->isEnabled());
    // The occurrence screen opened from the detail runs in child mode and is filled from the
    // detail's note.
    EXPECT_TRUE(o->modoFilha());
    EXPECT_EQ(o->txtNF->text(), nf(2));
    // The stored hour "0930" is shown in the grid as "09:30".
    EXPECT_EQ(coluna(o->grdconsulta, 1), QStringList{"09:30"});
    o->close();
    EXPECT_TRUE(esperaAte([d] { return d->isEnabled(); }));
    EXPECT_FALSE(tela->isEnabled()) << "the confirmation screen waits for the detail";
    // Closing only enables the detail again: its focus stays where it was.
    EXPECT_TRUE(esperaAte([d] { return d->cmdOcorrencia->hasFocus(); }));
    // Waiting until idle shows that no queued event moves the focus away after the detail is
    // enabled again.
    esperaOcioso();
    EXPECT_TRUE(d->cmdOcorrencia->hasFocus());
}

TEST_F(DetalheTela, RangeScreensWithTheirChainsAndMessages) {
    tela->cmdAltEntrega->click();
    auto* e = qobject_cast<entrega::frmMovVQNftEnt*>(tela->filha());
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(esperaAtiva(e));
    // The title starts with the operation, user and company. Only this prefix is checked, so the
    // rest of the title can vary.
    EXPECT_TRUE(e->windowTitle().startsWith("Alteração de Datas de Entrega - ADMIN (Distribuidora P) - ")) << e->windowTitle().toStdString();
    EXPECT_FALSE(e->cmdCalcular->isEnabled());
    const struct {
        QLineEdit* caixa;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {e->txtInicial, "32032024", "Data Inválida. Verifique e corrija."},
        {e->txtFinal, "32032024", "Data final inválida. Verifique e corrija."},
        {e->txtNovaData, "", "A nova data de entrega deverá ser informada. Corrija e tente novamente."},
        {e->txtNovaData, "31022024", "Data inválida. Corrija e tente novamente."},
        {e->txtNovaData, "13032024", "Data improdutiva. Corrija e tente novamente."},
        {e->txtInicio, "1260", "Hora inválida. Corrija e tente novamente."},
    };
    for (const auto& c : casos) {
        informa(c.caixa, QString::fromLatin1(c.texto));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.texto;
        // Clearing the box after each case keeps Calcular disabled. The next case then starts with
        // only that one box invalid.
        c.caixa->clear();
        EXPECT_FALSE(e->cmdCalcular->isEnabled());
    }
    informa(e->txtInicial, "11032024");
    informa(e->txtFinal, "10032024");
    // An end before the start is refused when the end box is filled in.
    EXPECT_EQ(mensagens(), QStringList{"Data final deverá ser maior ou igual a inicial. Verifique e corrija."});
    informa(e->txtFinal, "12032024");
    EXPECT_TRUE(e->txtNovaData->hasFocus());
    informa(e->txtNovaData, "110324");
    // Leaving the new date fills the hour box with "0000" as its default.
    EXPECT_EQ(e->txtInicio->text(), "0000");
    informa(e->txtInicio, "800");
    EXPECT_TRUE(e->cmdCalcular->isEnabled());
    e->cmdCalcular->click();
    // Calcular turns itself off after running, so the same change is not applied twice.
    EXPECT_FALSE(e->cmdCalcular->isEnabled());
    // The window 11th..12th leaves note 1 (on the 10th) untouched and moves notes 2 and 3 to the
    // 11th at 08:00.
    EXPECT_EQ(entrega(1), "2024-03-10 00:00:00");
    EXPECT_EQ(entrega(2), "2024-03-11 08:00:00");
    EXPECT_EQ(entrega(3), "2024-03-11 08:00:00");
    e->cmdFim->click();
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    // Field 14 of the third grid row holds the delivery moment in the screen's format, DD/MM/YYYY
    // HH:MM.
    EXPECT_EQ(linhas(*tela->grdconsultaT, 1).value(2).split('|').value(14), "11/03/2024 08:00");

    tela->cmdAltTransp->click();
    auto* t = qobject_cast<entrega::frmMovVQNftTra*>(tela->filha());
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(esperaAtiva(t));
    informa(t->txtCodigoEmpresaInicial, "2");
    // A valid initial code moves focus to the final code.
    EXPECT_TRUE(t->txtCodigoEmpresaFinal->hasFocus());
    informa(t->txtCodigoEmpresaFinal, "2");
    informa(t->txtCodigoEmpresa, "123456");
    EXPECT_EQ(mensagens(), QStringList{"Código da Transportadora inválido. Deve ser > 0 e < 99999"});
    EXPECT_FALSE(t->cmdCalcular->isEnabled());
    informa(t->txtCodigoEmpresa, "1");
    EXPECT_EQ(t->lblNomeEmpresa->text(), "Rápido Transportes Ltda.");
    ASSERT_TRUE(t->cmdCalcular->isEnabled());
    // A locked row is told; the others go on.
    {
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('20240320', '001', '001')");
        t->cmdCalcular->click();
        // One locked message per row tried, three in all, shows that a refusal does not stop the
        // loop over the rows.
        EXPECT_EQ(mensagens(), QStringList(3, core::kMsgRegistroBloqueado));
        outra->rollback();
    }
    EXPECT_EQ(transp(3), "T00002");
    // The code is entered again to turn Calcular back on after the failed run.
    informa(t->txtCodigoEmpresa, "1");
    t->cmdCalcular->click();
    EXPECT_EQ(transp(1), "T00001");
    EXPECT_EQ(transp(3), "T00001");
    // The inverted range.
    informa(t->txtCodigoEmpresaInicial, "3");
    // setText skips the box's own check, so the inverted range is only caught when Calcular runs.
    t->txtCodigoEmpresaFinal->setText("2");
    informa(t->txtCodigoEmpresa, "1");
    t->cmdCalcular->click();
    EXPECT_EQ(mensagens(), QStringList{"Código de transportadora inicial deve ser menor ou igual a final."});
    t->cmdLimpar->click();
    // Limpar resets the final code to 99999, the top of the accepted range.
    EXPECT_EQ(t->txtCodigoEmpresaFinal->text(), "99999");
    EXPECT_FALSE(t->cmdCalcular->isEnabled());
    t->cmdFim->click();
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    EXPECT_EQ(linhas(*tela->grdconsultaT, 1).value(2).split('|').value(5), "00001");
}

TEST_F(DetalheTela, ALockedRowInTheDeleteAndTheDateRangeChangesNothing) {
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    auto outra = outraEstacao();
    outra->beginTrans();
    // This transaction stays open until the rollback further down, so every write in between meets
    // a locked database.
    outra->execute("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('20240320', '001', '001')");
    // With occurrences (Yes) and without: both deletes are told and undone.
    for (int linha : {1, 2}) {
        auto* d = detalhe(linha);
        ASSERT_NE(d, nullptr);
        dialogos.responde(plat::vbYes);
        d->cmdExcluir->click();
        // contains() is used because the Yes case also records the question and possibly other
        // notices before the lock message.
        EXPECT_TRUE(mensagens().contains(core::kMsgRegistroBloqueado)) << linha;
        // The detail closes and the parent is enabled again even when the delete was refused.
        EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    // The single occurrence on note 1 survives, so the occurrence delete was rolled back with the
    // locked confirmation delete.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNFh"), 1);

    tela->cmdAltEntrega->click();
    auto* e = qobject_cast<entrega::frmMovVQNftEnt*>(tela->filha());
    ASSERT_NE(e, nullptr);
    informa(e->txtNovaData, "11032024");
    informa(e->txtInicio, "0800");
    e->cmdCalcular->click();
    // With empty bounds all three rows are tried and each one is refused.
    EXPECT_EQ(mensagens(), QStringList(3, core::kMsgRegistroBloqueado));
    outra->rollback();
    EXPECT_EQ(entrega(1), "2024-03-10 00:00:00");
    // The rollback of the other station leaves the original moments in place.
    EXPECT_EQ(entrega(3), "2024-03-12 08:00:00");
    e->cmdFim->click();
}

TEST_F(DetalheTela, HostileTextChangesNothing) {
    const QString hostil = "1' OR '1'='1";
    auto* d = detalhe(1);
    ASSERT_NE(d, nullptr);
    // Each check box gets the quoted text and must reject it. The old value is restored so Alterar
    // can run afterwards.
    for (QLineEdit* c : {d->txtCodigoEmpresa, d->txtCadastro, d->txtInicio}) {
        const QString antes = c->text();
        informa(c, hostil);
        c->setText(antes);
    }
    // Row 1 was stored on the 10th, which is not a working day. The 11th is set so the change
    // passes the calendar check.
    d->txtCadastro->setText("11032024");
    d->txtHistorico->setText(hostil);
    d->cmdAlterar->click();
    mensagens();
    // Each apostrophe becomes a space, so "1' OR '1'='1" is stored as "1  OR  1 = 1" and stays
    // inside the string literal.
    EXPECT_EQ(valor("SELECT rtrim(OBSERVACAO) FROM InfoEnvioNF WHERE NUM_NOTA = '" + nf(1) + "'"), "1  OR  1 = 1");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF WHERE TRANSP = '00001'"), 2);
    d->cmdFim->click();
    EXPECT_TRUE(esperaAte([this] { return tela->isEnabled(); }));

    tela->cmdAltTransp->click();
    auto* t = qobject_cast<entrega::frmMovVQNftTra*>(tela->filha());
    ASSERT_NE(t, nullptr);
    for (QLineEdit* c : {t->txtCodigoEmpresaInicial, t->txtCodigoEmpresaFinal, t->txtCodigoEmpresa})
        c->setText(hostil);
    // Calcular is forced on to skip the box checks, so the statement itself meets the quoted text.
    // Afterwards notes 1 and 2 still have carrier 00001 and all three rows remain.
    t->cmdCalcular->setEnabled(true);
    t->cmdCalcular->click();
    mensagens();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF WHERE TRANSP = '00001'"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
}

} // namespace
