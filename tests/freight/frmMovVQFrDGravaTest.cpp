// The writes of the invoice freight screen and its components child on a
// real database: a typed CT-e inserted, changed and deleted with its audit
// columns and components, an imported one deleted, the question, a row held
// by another station, a deletion that fails half-way, the attachment
// refusals, hostile text, and the child's components with its return.

#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Sessao.h"
#include "freight/frmMovVQFrDd.h"
#include "freight/TelaFrete.h"

#include <QDate>
#include <QRegularExpression>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace teste;
using frete::frmMovVQFrD;
using frete::frmMovVQFrDd;

namespace {

class FreteGrava : public TelaFreteTeste {
protected:
    void SetUp() override {
        TelaFreteTeste::SetUp();
        // Type 06 is stored with Inativa 'S'. The child test uses it to check that an inactive
        // type is warned about but can still be added.
        executa("INSERT INTO DespesasVQ (Codigo, Nome, Inativa) VALUES ('01', '" + pad("PEDAGIO", 50) + "', 'N'), ('02', '" +
                pad("GRIS", 50) + "', 'N'), ('06', '" + pad("TAXA DE AGENDAMENTO", 50) + "', 'S')");
        // A component whose type was renamed since: counted, not listed.
        componente("01", "MATRIZ", 10001, "S", chaveCTe(2), "NOME ANTIGO", "5.00");
        ASSERT_TRUE(pasta.isValid());
        anexo = pasta.path() + "/canhoto.pdf";
        // This creates an empty file so the attachment path in novo exists. The refusal test's
        // missing-file case depends on this file being present where the other one is absent.
        QFile(anexo).open(QIODevice::WriteOnly);
    }
    // Reads one column of the CT-e row with the given key. The MANUAL flag defaults to 'S', the
    // typed rows, so imported rows ('N') must be asked for explicitly.
    QString campo(const QString& coluna, const QString& chave, const char* manual = "S") {
        return valor(QStringLiteral("SELECT %1 FROM InfoDadosNFCTE WHERE CHAVE_CTE = '%2' AND MANUAL = '%3'")
                         .arg(coluna, chave, QLatin1String(manual)));
    }
    // Counts the component rows stored under a CT-e key and MANUAL flag. After a full deletion the
    // result is 0.
    int componentes(const QString& chave, const char* manual = "S") {
        return conta(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNFCTE WHERE CHAVE_CTE = '%1' AND MANUAL = '%2'").arg(chave, QLatin1String(manual)));
    }
    int ctes() { return conta("SELECT COUNT(*) FROM InfoDadosNFCTE"); }
    // These are the clear, exit, previous and next buttons. Every write path is expected to leave
    // them enabled, whether it succeeds, is refused or fails.
    static bool padraoHabilitado(const frmMovVQFrD& t) {
        return t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled() && t.cmdProximo->isEnabled();
    }
    // A new key on invoice 01 MATRIZ 10001 with every box filled in.
    void novo(frmMovVQFrD& t, const QString& chave) {
        notaConfirmada(t);
        informa(t.txtChaveDoc, chave);
        informa(t.txtNumDoc, "9001");
        informa(t.txtDataIni, QDate::currentDate().toString("ddMMyyyy"));
        informa(t.txtCodigoEmpresa, "7");
        // These are fifteen integer digits, the largest value the test expects the frete box to
        // accept. A sixteenth character is refused in the field checks.
        informa(t.txtValorFrete, "922337203685477");
        informa(t.txtValorFreteF, "1234,56");
        informa(t.txtNatOper, "REENTREGA");
        t.txtObservacao->setPlainText("Digitado");
        t.txtArqLog->setText(anexo);
    }

    QTemporaryDir pasta;
    QString anexo;
};

TEST_F(FreteGrava, InsertATypedCteWithTheLargestValueAndTheAuditColumns) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    novo(t, chaveCTe(8));
    // The dialogs are cleared just before the click. Any message left afterwards can then only
    // come from the insert.
    dialogos.limpa();
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join("\n").toStdString();
    const QString k = chaveCTe(8);
    // The four key columns are concatenated. The company is two characters, the unit is
    // blank-filled to eight, then comes the type, and the invoice is zero-filled to ten.
    EXPECT_EQ(campo("EMPRESA || UNIDADE || TIPO_NOTA || NUM_NOTA", k), "01MATRIZ  S0000010001");
    EXPECT_EQ(campo("NUM_CTE", k), pad("9001", 10));
    EXPECT_EQ(campo("CNPJTRANSP", k), pad("012345678000195", 15));
    EXPECT_EQ(campo("NOMETRANSP", k), pad("Rapido Sul Transportes Ltda", 55));
    EXPECT_EQ(campo("NAT_OPER", k), pad("REENTREGA", 50));
    // Fifteen integer digits reach the database whole.
    EXPECT_EQ(campo("CAST(VALOR_FRETE AS TEXT)", k), "922337203685477");
    // "1234,56" typed with a decimal comma is stored as 1234.56.
    EXPECT_EQ(campo("CAST(VALOR_FAT_FRETE AS TEXT)", k), "1234.56");
    EXPECT_EQ(campo("substr(DATA_RECEBTO, 1, 10)", k), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(campo("MATR_IMPORTACAO", k), pad("ADMIN", 15));
    // The server's date without a time of day.
    EXPECT_EQ(campo("DATA_IMPORTACAO", k).left(10), QDate::currentDate().toString("yyyy-MM-dd"));
    // Spaces, zeros, colons and dots are stripped from everything after the date. Nothing may
    // remain, so any time part is all zeros.
    EXPECT_TRUE(campo("DATA_IMPORTACAO", k).mid(10).remove(QRegularExpression("[ 0:.]")).isEmpty()) << campo("DATA_IMPORTACAO", k).toStdString();
    EXPECT_EQ(campo("OBSERVACAO", k), pad("Digitado", 255));
    EXPECT_EQ(campo("ANEXO", k), pad(anexo, 150));
    // The folder of the attachment is remembered for the user.
    EXPECT_EQ(core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoDespesasFrete).trimmed(), pasta.path() + "/");
    // After the insert the list is reloaded, and the new key follows the two rows the invoice
    // already had.
    EXPECT_EQ(coluna(t.grdconsultaT, 0), QStringList({chaveCTe(1), chaveCTe(2), k}));
    EXPECT_TRUE(t.txtChaveDoc->hasFocus());
    EXPECT_EQ(acoes(t), "----");
    EXPECT_TRUE(padraoHabilitado(t));

    // An empty attachment is 150 blanks.
    novo(t, chaveCTe(9));
    t.txtArqLog->clear();
    t.cmdIncluir->click();
    // Even an empty box is stored padded to the full column width of 150.
    EXPECT_EQ(campo("ANEXO", chaveCTe(9)), QString(150, ' '));
}

TEST_F(FreteGrava, ChangeKeepsTheKeyAndRecordsTheUserAndDate) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    informa(t.txtChaveDoc, chaveCTe(2));
    digita(t.txtValorFrete, "2.500,10");
    digita(t.txtNatOper, "CORRIGIDA");
    t.cmdAlterar->click();
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join("\n").toStdString();
    const QString k = chaveCTe(2);
    // "2.500,10" is read with the dot as thousands separator and the comma as decimal mark, and
    // becomes 2500.1 in the database.
    EXPECT_EQ(campo("CAST(VALOR_FRETE AS TEXT)", k), "2500.1");
    EXPECT_EQ(campo("NAT_OPER", k), pad("CORRIGIDA", 50));
    // The key columns and the MANUAL flag 'S' are unchanged by the change.
    EXPECT_EQ(campo("EMPRESA || UNIDADE || TIPO_NOTA || NUM_NOTA || MANUAL", k), "01MATRIZ  S0000010001S");
    EXPECT_EQ(campo("MATR_IMPORTACAO", k), pad("ADMIN", 15));
    EXPECT_EQ(campo("DATA_IMPORTACAO", k).left(10), QDate::currentDate().toString("yyyy-MM-dd"));
    // The carrier as registered now replaces the name typed rows keep.
    EXPECT_EQ(campo("NOMETRANSP", k), pad("Jose Autonomo", 55));
    EXPECT_EQ(campo("CNPJTRANSP", k), pad("12345678901", 15));
    // Changing the CT-e keeps its two component rows: PEDAGIO and the one under the renamed type.
    EXPECT_EQ(componentes(k), 2);
    // The imported row of the same invoice keeps its original nature of operation.
    EXPECT_EQ(campo("NAT_OPER", chaveCTe(1), "N"), pad("PRESTACAO DE SERVICO", 50));
    EXPECT_TRUE(t.txtNF->hasFocus());
    EXPECT_TRUE(padraoHabilitado(t));
}

TEST_F(FreteGrava, DeletionAsksAndRemovesTheRowWithItsComponentsOnly) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    const int antes = ctes();
    // There is one case per kind of row. The typed row uses cmdExcluir and the imported row uses
    // cmdExcluirImp, each with its own question.
    const struct {
        QString chave;
        const char* manual;
        QPushButton* botao;
        const char* pergunta;
    } casos[] = {
        {chaveCTe(2), "S", t.cmdExcluir, "Todas as informações do CTE serão excluídas.\n\rDeseja prosseguir?"},
        {chaveCTe(1), "N", t.cmdExcluirImp, "Todas as informações do CTE importado serão excluídas.\n\rDeseja prosseguir?"},
    };
    // This counts the rows deleted so far. The second case's expectations then account for the
    // first case's deletion.
    int apagados = 0;
    for (const auto& c : casos) {
        // No: nothing changes and the buttons come back.
        notaConfirmada(t);
        informa(t.txtChaveDoc, c.chave);
        dialogos.limpa();
        dialogos.responde(plat::vbNo);
        c.botao->click();
        ASSERT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(c.pergunta)})) << c.manual;
        // The box offers Yes/No with the second button (No) as the default.
        EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2);
        EXPECT_EQ(dialogos.mensagens[0].titulo, "ATENÇÃO!");
        EXPECT_EQ(ctes(), antes - apagados);
        EXPECT_TRUE(padraoHabilitado(t));
        EXPECT_TRUE(t.txtNF->hasFocus());

        // After each answer the focus goes back to the invoice box. The invoice and key therefore
        // have to be entered again before the Yes attempt.
        informa(t.txtNF, "10001");
        informa(t.txtChaveDoc, c.chave);
        dialogos.limpa();
        dialogos.responde(plat::vbYes);
        c.botao->click();
        ++apagados;
        EXPECT_EQ(ctes(), antes - apagados) << c.manual;
        EXPECT_EQ(componentes(c.chave, c.manual), 0) << c.manual;
        EXPECT_TRUE(t.txtNF->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
    }
    // The other invoices' rows and components stay.
    EXPECT_EQ(coluna(t.grdconsultaT, 0), QStringList({""}));
    // The row of invoice 10002 survives both deletions.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE NUM_NOTA = '0000010002'"), 1);
}

TEST_F(FreteGrava, ARowHeldByAnotherStationIsToldAndKept) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    const struct {
        QPushButton* botao;
        const char* mensagem;
    } casos[] = {
        {t.cmdAlterar, "Impossível gravar dados, Registro está bloqueado por outro usuário"},
        {t.cmdExcluir, "Impossível gravar dados, Registro está bloqueado por outro usuário."},
    };
    for (const auto& c : casos) {
        informa(t.txtNF, "10001");
        informa(t.txtChaveDoc, chaveCTe(2));
        digita(t.txtNatOper, "NAO GRAVA");
        // The other station opens a transaction and updates a row of another invoice, 10002. The
        // change and deletion on invoice 10001 are still expected to be refused.
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("UPDATE InfoDadosNFCTE SET OBSERVACAO = 'outra' WHERE NUM_NOTA = '0000010002'");
        dialogos.limpa();
        dialogos.responde(plat::vbYes);
        c.botao->click();
        // The rollback comes after the click so the lock is held during the write. It is released
        // before the checks and the next iteration.
        outra->rollback();
        // The two messages differ only by the trailing period on the deletion's message.
        EXPECT_EQ(dialogos.textos().last(), QString::fromUtf8(c.mensagem));
        // The typed text is not stored and the components stay.
        EXPECT_EQ(campo("NAT_OPER", chaveCTe(2)), pad("PRESTACAO DE SERVICO", 50));
        EXPECT_EQ(componentes(chaveCTe(2)), 2);
        EXPECT_TRUE(padraoHabilitado(t));
    }
}

// Another station deleted the CT-e after this one showed it: saving or
// deleting it is no success but the frame's message, and nothing comes back.
TEST_F(FreteGrava, ACteAnotherStationDeletedIsToldNotSaved) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    const QString daChave = " FROM InfoDadosNFCTE WHERE CHAVE_CTE = '" + chaveCTe(2) + "'";
    for (QPushButton* botao : {t.cmdAlterar, t.cmdExcluir}) {
        // The previous iteration's other station deleted the row. It is recreated so each button
        // starts from a loaded CT-e.
        if (conta("SELECT COUNT(*)" + daChave) == 0)
            cte("01", "MATRIZ", 10001, "S", chaveCTe(2), "77", "12345678901", "Jose", "1000.00", "999.00", "2024-03-12 00:00:00");
        informa(t.txtNF, "10001");
        informa(t.txtChaveDoc, chaveCTe(2));
        // An enabled button proves that the row was loaded before the other station removes it.
        ASSERT_TRUE(botao->isEnabled()) << qPrintable(botao->text());
        auto outra = outraEstacao();
        // The components are removed first, then the CT-e row itself.
        outra->execute("DELETE FROM InfoDadosDespNFCTE WHERE CHAVE_CTE = '" + chaveCTe(2) + "'");
        outra->execute("DELETE" + daChave);
        dialogos.limpa();
        dialogos.responde(plat::vbYes);
        botao->click();
        EXPECT_TRUE(dialogos.textos().contains(core::kMsgRegistroExcluido)) << qPrintable(botao->text() + ": " + dialogos.textos().join("/"));
        EXPECT_EQ(conta("SELECT COUNT(*)" + daChave), 0) << qPrintable(botao->text());
        EXPECT_TRUE(padraoHabilitado(t));
    }
}

TEST_F(FreteGrava, ADeletionFailingHalfWayKeepsBothTables) {
    // The abort is raised first when deleting components, then when deleting the CT-e row. In both
    // cases neither table may lose anything.
    for (const char* tabela : {"InfoDadosDespNFCTE", "InfoDadosNFCTE"}) {
        // The trigger aborts every DELETE on that table with an error.
        executa(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END").arg(tabela));
        frmMovVQFrD t;
        ASSERT_TRUE(ativaJanela(&t));
        notaConfirmada(t);
        informa(t.txtChaveDoc, chaveCTe(2));
        dialogos.limpa();
        dialogos.responde(plat::vbYes);
        t.cmdExcluir->click();
        // The error box follows the question.
        EXPECT_EQ(dialogos.mensagens.size(), 2u) << tabela;
        EXPECT_EQ(componentes(chaveCTe(2)), 2) << tabela;
        EXPECT_EQ(campo("NUM_CTE", chaveCTe(2)), pad("77", 10)) << tabela;
        // Dropping the trigger lets the next iteration create one with the same name on the other
        // table.
        executa("DROP TRIGGER falha");
    }
}

TEST_F(FreteGrava, AttachmentRefusalsWriteNothing) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        QString caminho;
        const char* mensagem;
        int icone;
    } casos[] = {
        {pasta.path() + "/" + QString(151 - pasta.path().size() - 1, 'a'), "Tamanho do caminho do anexo excede o permitido. Verifique e corrija", 0},
        {pasta.path() + "/nao-existe.pdf", "Anexo inválido. Verifique e corrija", plat::vbExclamation},
        {pasta.path() + "/", "Anexo inválido. Verifique e corrija", plat::vbExclamation},
    };
    for (const auto& c : casos) {
        novo(t, chaveCTe(8));
        t.txtArqLog->setText(c.caminho);
        dialogos.limpa();
        t.cmdIncluir->click();
        EXPECT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.caminho.size();
        // The length refusal has no icon, while the other two carry the exclamation icon.
        EXPECT_EQ(dialogos.mensagens[0].icone(), c.icone);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE CHAVE_CTE = '" + chaveCTe(8) + "'"), 0);
        // The focus returns to the attachment box so the path can be corrected.
        EXPECT_TRUE(t.txtArqLog->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
    }
}

TEST_F(FreteGrava, HostileTextChangesNothingElse) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    const int antes = ctes();
    // Each string mixes apostrophes, backslashes or comment and statement separators.
    for (const QString& hostil : {QStringLiteral("x' OR '1'='1"), QStringLiteral("\\'"), QStringLiteral(";--")}) {
        // In the key boxes: refused, nothing read beyond the box.
        for (QLineEdit* c : {t.txtEmpresa, t.txtUnidade, t.txtNF}) {
            t.cmdLimpar->click();
            notaConfirmada(t);
            dialogos.limpa();
            informa(c, hostil);
            // Exactly one message is expected per box: the box's own refusal.
            EXPECT_EQ(dialogos.textos().size(), 1) << qPrintable(c->objectName() + " " + hostil);
        }
        // A CT-e key and the free texts: stored with apostrophes made blanks.
        t.cmdLimpar->click();
        notaConfirmada(t);
        informa(t.txtChaveDoc, hostil);
        informa(t.txtNumDoc, hostil);
        informa(t.txtDataIni, QDate::currentDate().toString("ddMMyyyy"));
        informa(t.txtCodigoEmpresa, "7");
        informa(t.txtValorFrete, "1");
        informa(t.txtValorFreteF, "1");
        informa(t.txtNatOper, hostil);
        t.txtObservacao->setPlainText(hostil);
        dialogos.limpa();
        // Hostile text in the carrier box gets the range message. The valid code is then entered
        // again so the insert can proceed.
        informa(t.txtCodigoEmpresa, hostil);
        EXPECT_EQ(dialogos.textos(), QStringList({"Código de Transportadora inválido. Deve ser > 0 e < 99999"}));
        informa(t.txtCodigoEmpresa, "7");
        // Hostile text in the value box is followed by a valid value before the insert.
        informa(t.txtValorFrete, hostil);
        informa(t.txtValorFrete, "1");
        t.txtArqLog->clear();
        t.cmdIncluir->click();
        // The expected stored text is the input with each apostrophe replaced by a blank, padded
        // to each column's width.
        QString limpo = hostil;
        limpo.replace('\'', ' ');
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE CHAVE_CTE = '" + pad(limpo, 44) + "' AND NAT_OPER = '" + pad(limpo, 50) +
                        "' AND OBSERVACAO = '" + pad(limpo, 255) + "' AND NUM_CTE = '" + pad(limpo, 10) + "'"),
                  1)
            << qPrintable(hostil);
    }
    // Each of the three strings added exactly one row.
    EXPECT_EQ(ctes(), antes + 3);
    // The count of rows keeping the original nature of operation equals the count before the
    // inserts. No pre-existing row was altered.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE NAT_OPER = '" + pad("PRESTACAO DE SERVICO", 50) + "'"), antes);
}

class FreteDespesas : public FreteGrava {
protected:
    // The child of the typed CT-e 2, opened by a double-click on the
    // components grid.
    frmMovVQFrDd* abre(frmMovVQFrD& t) {
        notaConfirmada(t);
        informa(t.txtChaveDoc, chaveCTe(2));
        // A double-click on row 1 of the components grid opens the child.
        duploClique(t.grdconsulta, 1);
        // This is null when no child window of that class was opened, and the tests assert on it.
        auto* f = qobject_cast<frmMovVQFrDd*>(t.filha());
        if (f)
            esperaAtiva(f);
        return f;
    }
    // Returns the stored value of one component of typed CT-e 2 as text. It is empty when the
    // component has no row.
    QString valorComponente(const char* tipo) {
        return valor(QStringLiteral("SELECT CAST(VALOR_DESPESA AS TEXT) FROM InfoDadosDespNFCTE WHERE CHAVE_CTE = '%1' AND MANUAL = 'S' "
                                    "AND TIPO_DESPESA = '%2'")
                         .arg(chaveCTe(2), pad(tipo, 50)));
    }
    // Builds one letter per enabled button (I, A, E) and a dash for each disabled one.
    static QString acoesFilha(const frmMovVQFrDd& f) {
        return QStringLiteral("%1%2%3").arg(f.cmdIncluir->isEnabled() ? "I" : "-", f.cmdAlterar->isEnabled() ? "A" : "-",
                                            f.cmdExcluir->isEnabled() ? "E" : "-");
    }
};

TEST_F(FreteDespesas, ComponentsAreAddedChangedAndDeletedAndTheParentRefreshes) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    frmMovVQFrDd* f = abre(t);
    ASSERT_TRUE(f);
    // The parent stays disabled while the child is open.
    EXPECT_FALSE(t.isEnabled());
    EXPECT_EQ(f->txtEmpresa->text() + f->txtUnidade->text() + f->txtNF->text(), "01MATRIZ  0000010001");
    EXPECT_EQ(f->txtChaveDoc->text(), chaveCTe(2));
    EXPECT_EQ(f->lblDescNFF->text(), t.lblDescNFF->text());
    EXPECT_TRUE(f->txtCodigoDesp->hasFocus());
    // The renamed type is not listed but counts in the total.
    EXPECT_EQ(linhas(*f->grdconsulta), QStringList({"PEDAGIO|10,00|01|10,00"}));
    // The total is 10,00 for PEDAGIO plus 5,00 for the renamed type, which gives 15,00.
    EXPECT_EQ(f->lblTotalDespesas->text(), "15,00");

    const struct {
        const char* codigo;
        const char* mensagem;
        const char* acoes;
    } codigos[] = {
        {"", "Código de despesa inválido. Não pode estar em branco.", "---"},
        {"99", "Código de despesa não cadastrada, verifique e corrija", "---"},
        {"x'", "Código de despesa não cadastrada, verifique e corrija", "---"},
        {"06", "Código de despesa inativa!", "I--"},
        {"01", "", "-AE"},
    };
    for (const auto& c : codigos) {
        f->txtCodigoDesp->setFocus();
        dialogos.limpa();
        informa(f->txtCodigoDesp, c.codigo);
        EXPECT_EQ(dialogos.textos(), c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.codigo;
        EXPECT_EQ(acoesFilha(*f), c.acoes) << c.codigo;
    }
    // An existing component brings its value as a plain number.
    EXPECT_EQ(f->txtDespesa->text(), "10");
    EXPECT_TRUE(f->txtDespesa->hasFocus());
    // Zero, a negative value and text are all refused with the same message and the exclamation
    // icon.
    for (const char* invalido : {"0", "-5", "abc"}) {
        dialogos.limpa();
        informa(f->txtDespesa, invalido);
        EXPECT_EQ(dialogos.textos(), QStringList({"Valor inválido. Verifique e corrija"})) << invalido;
        EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
    }
    // Checked, then rewritten as the database takes it on leaving the box.
    informa(f->txtDespesa, "12,5");
    EXPECT_TRUE(f->cmdAlterar->hasFocus());
    // "12,5" is rewritten as "12.50".
    EXPECT_EQ(f->txtDespesa->text(), "12.50");
    f->cmdAlterar->click();
    // The change stores 12.5.
    EXPECT_EQ(valorComponente("PEDAGIO"), "12.5");
    EXPECT_TRUE(f->txtCodigoDesp->hasFocus());

    // An inactive type is warned about and still added; thirteen digits whole.
    informa(f->txtCodigoDesp, "06");
    informa(f->txtDespesa, "9999999999999");
    f->cmdIncluir->click();
    EXPECT_EQ(valorComponente("TAXA DE AGENDAMENTO"), "9999999999999");
    informa(f->txtCodigoDesp, "02");
    informa(f->txtDespesa, "7");
    f->cmdIncluir->click();
    // The total is 12,50 + 9999999999999 + 7 + 5, which is 10.000.000.000.023,50.
    EXPECT_EQ(f->lblTotalDespesas->text(), "10.000.000.000.023,50");
    informa(f->txtCodigoDesp, "06");
    f->cmdExcluir->click();
    EXPECT_EQ(valorComponente("TAXA DE AGENDAMENTO"), "");
    // Removing type 06 leaves 12,50 + 7 + 5, which is 24,50.
    EXPECT_EQ(f->lblTotalDespesas->text(), "24,50");

    // Sorting: one toggle; the name descends first, then the value, which
    // ascends on a fresh toggle, descends.
    cliqueCabecalho(f->grdconsulta, 0);
    // PEDAGIO comes before GRIS, so the names descend.
    EXPECT_EQ(coluna(f->grdconsulta, 0), QStringList({"PEDAGIO", "GRIS"}));
    cliqueCabecalho(f->grdconsulta, 1);
    // 12,50 comes before 7,00, so the values descend.
    EXPECT_EQ(coluna(f->grdconsulta, 1), QStringList({"12,50", "7,00"}));
    // A double-click takes the row back into the boxes.
    duploClique(f->grdconsulta, 1);
    EXPECT_EQ(f->txtCodigoDesp->text(), "01");
    EXPECT_EQ(f->lblDescDespesa->text().trimmed(), "PEDAGIO");
    // A component taken back from the grid exists, so only change and deletion are offered.
    EXPECT_EQ(acoesFilha(*f), "-AE");

    // Voltar: the parent's components grid shows the new rows, its CT-e list
    // and values stay, and Alterar has the focus.
    const QString valorFrete = t.txtValorFrete->text();
    // cmdFim closes the child and hands control back to the parent.
    f->cmdFim->click();
    esperaAtiva(&t);
    EXPECT_TRUE(t.isEnabled());
    EXPECT_EQ(t.txtPChave->text(), "N");
    QStringList tipos = coluna(t.grdconsulta, 0);
    // Only the set of types is checked, so the grid's order is sorted away.
    tipos.sort();
    EXPECT_EQ(tipos, QStringList({"GRIS", "NOME ANTIGO", "PEDAGIO"}));
    EXPECT_EQ(t.txtValorFrete->text(), valorFrete);
    // The focus on Alterar is polled, since it may arrive after the parent is active again.
    EXPECT_TRUE(esperaAte([&] { return t.cmdAlterar->hasFocus(); }));
}

} // namespace
