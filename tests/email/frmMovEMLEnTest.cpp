// Writing a message from menu "EMail" > "Novo": the sender read on entering
// "Para", the address book, each refusal, the queued row column by column,
// the attachment dialog, a locked outbox and hostile text.

#include "core/servicos/BancoDados.h"
#include "email/BaseEmail.h"
#include "email/frmMovEMLCx.h"
#include "email/frmMovEMLEn.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace teste;
using correio::frmMovEMLCx;
using correio::frmMovEMLEn;

namespace {

// Focus and clear first, because QTest::keyClicks inserts at the cursor and would otherwise add to
// earlier text.
void digitaCorpo(QPlainTextEdit* c, const QString& t) {
    c->setFocus();
    c->clear();
    QTest::keyClicks(c, t);
}

// Fixture for the compose screen. It logs in with login_, which a derived fixture can replace
// through the constructor.
class Composicao : public BaseEmail {
protected:
    explicit Composicao(Login l = {}) : login_(l) {}
    void SetUp() override {
        BaseEmail::SetUp();
        entra(login_);
    }
    // Waits until txtPara has the focus, since the sender is read when "Para" is entered. A null
    // screen is returned as it is.
    frmMovEMLEn* abreComposicao() {
        frmMovEMLEn* t = abre<frmMovEMLEn>("mnuMovEmlEn");
        if (t)
            esperaAte([t] { return t->txtPara->hasFocus(); });
        return t;
    }
    // The book is taken as the compose screen's filha(). It comes back null if that is not a
    // frmMovEMLCx, and otherwise only once it is active.
    frmMovEMLCx* abreLivro(frmMovEMLEn* t, QPushButton* botao) {
        botao->click();
        auto* livro = qobject_cast<frmMovEMLCx*>(t->filha());
        if (livro)
            esperaAtiva(livro);
        return livro;
    }
    // Reads the first row of GRLAEVML: thirteen text columns, then DATAEFE as "NULL" when it has
    // no value. That makes 14 entries, or none when the table is empty.
    QStringList linhaGravada() {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            "SELECT DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, "
            "DATAEFE FROM GRLAEVML");
        QStringList r;
        if (rs.eof())
            return r;
        for (const char* c : {"DE", "DENOME", "PARA", "PARANOME", "DATAENVIO", "COPIAESC", "COPIA", "ASSUNTO", "MENSAGEM",
                              "ANEXO1", "ANEXO2", "DOCUMENTO", "NUMERO"})
            r << rs.text(c);
        r << (rs.field("DATAEFE").isNull() ? "NULL" : rs.text("DATAEFE"));
        return r;
    }
    Login login_;
};

TEST_F(Composicao, TheAddressBookAndTheQueuedRowColumnByColumn) {
    frmMovEMLEn* t = abreComposicao();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->windowTitle().startsWith("Envio de E-mails - ADMIN (Distribuidora Paulista de Alimentos Ltda.) - "));
    // The sender's address is shown padded to its stored width of 50.
    EXPECT_EQ(t->xUsuario->text(), pad("ana@dist.com.br", 50));
    EXPECT_TRUE(t->cmdAlterar->isEnabled() && t->cmdPara->isEnabled() && t->cmdCCo->isEnabled());
    EXPECT_TRUE(mensagens().isEmpty());

    // The book opens empty whatever the compose boxes hold, and replaces them.
    digita(t->txtCCo, "antigo@x.com");
    // While the book is open, the compose screen is disabled.
    frmMovEMLCx* livro = abreLivro(t, t->cmdCC);
    ASSERT_NE(livro, nullptr);
    EXPECT_FALSE(t->isEnabled());
    // Every user with an address, the sender included; none without.
    EXPECT_EQ(coluna(livro->grdconsulta, 1), (QStringList{pad("ana@dist.com.br", 50), pad("bruno@dist.com.br", 50)}));
    EXPECT_EQ(livro->grdconsulta->TextMatrix(0, 1), "Endereço");
    // Ascending first.
    cliqueCabecalho(livro->grdconsulta, 0);
    EXPECT_EQ(coluna(livro->grdconsulta, 0).first(), "Ana Expedição  ");
    livro->grdconsulta->setRow(2);
    livro->cmdPara->click();
    livro->cmdPara->click();
    livro->grdconsulta->setRow(1);
    livro->cmdCC->click();
    EXPECT_EQ(livro->txtPara->text(), "bruno@dist.com.br;bruno@dist.com.br");
    livro->cmdFim->click();
    esperaAte([t] { return t->isEnabled() && t->cmdAlterar->hasFocus(); });
    EXPECT_TRUE(t->cmdAlterar->hasFocus());
    EXPECT_EQ(t->txtPara->text(), "bruno@dist.com.br;bruno@dist.com.br");
    EXPECT_EQ(t->txtCC->text(), "ana@dist.com.br");
    EXPECT_EQ(t->txtCCo->text(), "");

    // The apostrophe in the subject is stored as a space.
    digita(t->txtAssunto, "Carga d'água");
    // Enter in the middle of the body adds the line break at its end.
    digitaCorpo(t->txtMensagem, "linha um");
    t->txtMensagem->moveCursor(QTextCursor::Start);
    // Return pressed with the cursor at the start still leaves "linha um\nx", so the break goes at
    // the end of the body.
    QTest::keyClick(t->txtMensagem, Qt::Key_Return);
    QTest::keyClicks(t->txtMensagem, "x");
    EXPECT_EQ(t->txtMensagem->toPlainText(), "linha um\nx");
    t->chkComCopia->setChecked(true);
    // The file dialog's answer is prepared before the click. The chosen path comes back wrapped in
    // double quotes.
    dialogos.respondeArquivo("/tmp/rel 1.txt");
    QTest::mouseClick(t->txtAnexo, Qt::LeftButton);
    EXPECT_EQ(t->txtAnexo->text(), "\"/tmp/rel 1.txt\"");
    t->cmdAlterar->click();

    // Column by column: DE 50, DENOME 40, PARA 250, PARANOME empty. DATAENVIO ends with ":00"
    // seconds. COPIAESC is empty, and the subject is 80 wide.
    const QStringList r = linhaGravada();
    ASSERT_EQ(r.size(), 14);
    EXPECT_EQ(r[0], pad("ana@dist.com.br", 50));
    EXPECT_EQ(r[1], pad("Ana Expedição", 40));
    EXPECT_EQ(r[2], pad("bruno@dist.com.br;bruno@dist.com.br", 250));
    EXPECT_EQ(r[3], pad("", 40));
    EXPECT_TRUE(r[4].endsWith(":00")) << r[4].toStdString();
    EXPECT_EQ(r[5], pad("", 250));
    // "Com Copia": the sender after the copies.
    EXPECT_EQ(r[6], pad("ana@dist.com.br;ana@dist.com.br", 250));
    EXPECT_EQ(r[7], pad("Carga d água", 80));
    // The body is padded to 2000. ANEXO1 holds the quoted path from txtAnexo and ANEXO2 is empty.
    // DOCUMENTO and NUMERO are blank at 10, and DATAEFE is NULL.
    EXPECT_EQ(r[8], pad("linha um\nx", 2000));
    EXPECT_EQ(r[9], pad("\"/tmp/rel 1.txt\"", 150));
    EXPECT_EQ(r[10], pad("", 150));
    EXPECT_EQ(r[11], pad("", 10));
    EXPECT_EQ(r[12], pad("", 10));
    EXPECT_EQ(r[13], "NULL");
    // No confirmation: the screen is empty, the tick stays, "Para" has the focus.
    EXPECT_TRUE(mensagens().isEmpty());
    for (QLineEdit* b : {t->txtPara, t->txtCC, t->txtCCo, t->txtAssunto, t->txtAnexo, t->txtAnexo1})
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    EXPECT_EQ(t->txtMensagem->toPlainText(), "");
    EXPECT_TRUE(t->chkComCopia->isChecked());
    EXPECT_TRUE(t->txtPara->hasFocus());
    EXPECT_TRUE(t->cmdAlterar->isEnabled());
}

TEST_F(Composicao, RefusalsStopAtTheFirstAndHostileTextIsQueuedAsText) {
    frmMovEMLEn* t = abreComposicao();
    ASSERT_NE(t, nullptr);
    // In the first case "Para" is only blanks with no other address. The second has only a blind
    // copy, so it passes the recipients but has a subject of nothing but apostrophes. The third
    // case has a body that is a single apostrophe.
    const struct {
        const char* para;
        const char* cco;
        const char* assunto;
        const char* corpo;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"  ", "", "", "", "E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)", "txtPara"},
        {"", "b@x", "''", "corpo", "Assunto inválido.", "txtAssunto"},
        {"a@x", "", "assunto", "'", "Mensagem inválida", "txtMensagem"},
    };
    for (const auto& c : casos) {
        digita(t->txtPara, c.para);
        digita(t->txtCCo, c.cco);
        digita(t->txtAssunto, c.assunto);
        digitaCorpo(t->txtMensagem, c.corpo);
        t->cmdAlterar->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco) << c.mensagem;
        EXPECT_TRUE(t->cmdLimpar->isEnabled() && t->cmdFim->isEnabled());
    }
    // None of the refusals wrote a row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAEVML"), 0);

    // Only a blind copy is enough; hostile text is stored as text.
    t->cmdLimpar->click();
    // "Para" and CC stay empty (r[2] blank), so a blind copy alone is enough. Apostrophes become
    // spaces, while backslashes, semicolons and dashes are kept.
    digita(t->txtCCo, "x' OR '1'='1");
    digita(t->txtAssunto, "\\'; DELETE FROM GRLAMATR;--");
    digitaCorpo(t->txtMensagem, ";--");
    digita(t->txtAnexo1, "/tmp/a'b\\c");
    t->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const QStringList r = linhaGravada();
    ASSERT_EQ(r.size(), 14);
    EXPECT_EQ(r[2], pad("", 250));
    EXPECT_EQ(r[5], pad("x  OR  1 = 1", 250));
    EXPECT_EQ(r[7], pad("\\ ; DELETE FROM GRLAMATR;--", 80));
    EXPECT_EQ(r[10], pad("/tmp/a b\\c", 150));
    // GRLAMATR still has its 3 rows after the subject that named it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAMATR"), 3);
}

TEST_F(Composicao, ALockedOutboxKeepsTheMessage) {
    frmMovEMLEn* t = abreComposicao();
    ASSERT_NE(t, nullptr);
    digita(t->txtPara, "b@x");
    digita(t->txtAssunto, "assunto");
    digitaCorpo(t->txtMensagem, "corpo");
    t->chkComCopia->setChecked(true);
    {
        // While trava lives, inserts into GRLAEVML fail. The block ends it before the retry below.
        auto trava = falhaAoInserir("GRLAEVML", "1 = 1");
        t->cmdAlterar->click();
        EXPECT_EQ(mensagens(), QStringList{"Impossível gravar dados, Registro está bloqueado por outro usuário"});
    }
    EXPECT_EQ(t->txtPara->text().trimmed(), "b@x");
    // The sender that "Com Copia" adds is not left in CC after the failure. The retry therefore
    // copies it only once.
    EXPECT_EQ(t->txtCC->text().trimmed(), "");
    EXPECT_EQ(t->txtMensagem->toPlainText().trimmed(), "corpo");
    EXPECT_TRUE(t->cmdAlterar->isEnabled() && t->cmdLimpar->isEnabled());
    // Sent again, the sender is copied once.
    t->cmdAlterar->click();
    EXPECT_EQ(valor("SELECT COPIA FROM GRLAEVML").trimmed(), "ana@dist.com.br");
}

TEST_F(Composicao, AttachmentDialogs) {
    // PARAMVQIMPEMAIL gets a single row with two folders, each padded to 80: the test's folder,
    // used by txtAnexo, and "/nao/existe", used by txtAnexo1.
    executa("DELETE FROM PARAMVQIMPEMAIL");
    executa("INSERT INTO PARAMVQIMPEMAIL VALUES ('" + pad(pasta.path(), 80) + "', '" + pad("/nao/existe", 80) + "')");
    frmMovEMLEn* t = abreComposicao();
    ASSERT_NE(t, nullptr);
    dialogos.respondeArquivo("/tmp/x.txt");
    QTest::mouseClick(t->txtAnexo, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1u);
    // The start folder comes back without its padding.
    EXPECT_EQ(dialogos.pedidos[0].pastaInicial, pasta.path());
    EXPECT_EQ(dialogos.pedidos[0].filtro, "Todos os Arquivos (*.*);;Arquivos Texto(*.txt)");
    EXPECT_EQ(dialogos.pedidos[0].filtroSelecionado, "Arquivos Texto(*.txt)");
    // A missing folder warns and the dialog still opens, without a start; a
    // cancel keeps the box.
    digita(t->txtAnexo1, "/digitado.pdf");
    mensagens();
    QTest::mouseClick(t->txtAnexo1, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1u);
    // Since "/nao/existe" is missing, the dialog opens with no start folder.
    EXPECT_EQ(dialogos.pedidos[0].pastaInicial, "");
    EXPECT_EQ(mensagens(), QStringList{"Diretório de anexo inválido. Verifique e corrija"});
    EXPECT_EQ(t->txtAnexo1->text(), "/digitado.pdf");
    EXPECT_EQ(t->txtAnexo->text(), "\"/tmp/x.txt\"");
}

class SemEndereco : public Composicao {
protected:
    SemEndereco() : Composicao([] {
        Login l;
        l.matricula = "SEMEMAIL";
        return l;
    }()) {}
};

// A login whose matricula has no address.
TEST_F(SemEndereco, CannotSendNorOpenTheBook) {
    frmMovEMLEn* t = abreComposicao();
    ASSERT_NE(t, nullptr);
    // The missing address is reported on opening, and cmdAlterar, cmdPara, cmdCC and cmdCCo are
    // all disabled.
    EXPECT_EQ(mensagens(), QStringList{"Usuário não possui e-mail cadastrado no sistema."});
    EXPECT_FALSE(t->cmdAlterar->isEnabled() || t->cmdPara->isEnabled() || t->cmdCC->isEnabled() || t->cmdCCo->isEnabled());
    // A new entry into "Para" reads the sender again.
    t->txtCC->setFocus();
    t->txtPara->setFocus();
    EXPECT_EQ(mensagens(), QStringList{"Usuário não possui e-mail cadastrado no sistema."});
}

} // namespace
