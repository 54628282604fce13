/*
 * Changes a user's stored password, for the name typed in the login window or, with no login
 * window, for gMatricula. The current password must match the stored one before the new-password
 * box is enabled. The new one must pass its rules before Confirma is enabled; Confirma runs both
 * checks again and writes the password and renewal date. Fim and closeEvent give the login window
 * back. showEvent and changeEvent centre the dialog over it.
 */
#include "core/aplicacao/frmAltSen.h"

#include "core/aplicacao/MDIMainLog.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Senha.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace core {

namespace {
// "abc1234" becomes "ABC1234 " and "abc123456" becomes "ABC12345".
QString normaliza(QString t) {
    TrocaApostrofos(t);
    return t.leftJustified(8, QLatin1Char(' '), true).toUpper();
}
} // namespace

frmAltSen::frmAltSen(MDIMainLog* login)
    : TelaBase({QStringLiteral("frmAltSen"), QStringLiteral("Alterar Senha"), QString(), 5400, 4200, false, false, 0, true}),
      login_(login) {
    // A dialog of the login window: the window manager keeps it in front of it
    // and gives it the focus.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    plat::Ampulheta ampulheta;
    rotulo(QStringLiteral("Senha Atual"), 240, 240, 1800, 300)->setObjectName(QStringLiteral("lblSenhaAnterior"));
    txtSenhaAnterior = caixa("txtSenhaAnterior", 2100, 200, 1500, 345, QStringLiteral("Informe a Senha atual do Usuário "), 8);
    rotulo(QStringLiteral("Nova Senha"), 240, 720, 1800, 300)->setObjectName(QStringLiteral("lblSenhaAtual"));
    txtSenhaAtual = caixa("txtSenhaAtual", 2100, 680, 1500, 345, QStringLiteral("Informe a nova senha"), 8);
    for (QLineEdit* c : {txtSenhaAnterior, txtSenhaAtual})
        c->setEchoMode(QLineEdit::Password);
    cmdVerSN = botao("cmdVerSN", QStringLiteral("Ver"), 3700, 680, 600, 345, QString());
    cmdVerSN->setToolTip(QStringLiteral("Mostra ou esconde a nova senha"));
    const char* regras[] = {"A senha deverá:", "- Ter o mínimo de oito posições", "- Possuir caráteres alfabéticos e numéricos"};
    const char* nomes[] = {"Label1", "Label11", "Label10"};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = rotulo(QString::fromUtf8(regras[i]), 240, 1250 + i * 300, 4800, 300);
        l->setObjectName(QString::fromLatin1(nomes[i]));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }
    cmdConfirma = botao("cmdConfirma", QStringLiteral("&Confirma"), 1000, 2500, 1500, 450, QStringLiteral("Alterar senha do usuário"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 2800, 2500, 1500, 450, QString());
    cmdConfirma->setEnabled(false);

    // modo is kModoVerifica when Confirma runs a check, which then leaves focus where it is.
    aoEnter(txtSenhaAnterior, [this](const QString& modo) { return senhaAnterior(modo); });
    aoEnter(txtSenhaAtual, [this](const QString& modo) { return senhaNova(modo); });
    txtSenhaAnterior->installEventFilter(this);
    // Going back to the current password disables the new one, so a new password is taken only
    // after the current one passes again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtSenhaAnterior)
            txtSenhaAtual->setEnabled(false);
    });
    connect(cmdVerSN, &QPushButton::clicked, this, [this] {
        txtSenhaAtual->setEchoMode(txtSenhaAtual->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
        if (txtSenhaAtual->isEnabled())
            txtSenhaAtual->setFocus();
    });
    connect(cmdConfirma, &QPushButton::clicked, this, &frmAltSen::ValidaRegistro);
    connect(cmdFim, &QPushButton::clicked, this, &frmAltSen::Fim);
}

QString frmAltSen::matricula() const {
    // The login's name padded to 15 when there is a login window, otherwise gMatricula.
    return login_ ? login_->txtNome->text().leftJustified(15, QLatin1Char(' '), true) : gMatricula;
}

bool frmAltSen::senhaAnterior(const QString& modo) {
    txtSenhaAnterior->setText(normaliza(txtSenhaAnterior->text()));
    try {
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                                                         literalTexto(matricula(), 15) +
                                                         QStringLiteral(" ORDER BY AMATR_MATRICULA"));
        if (rs.eof()) {
            plat::MsgBox(QStringLiteral("Matrícula não cadastrada, verifique e corrija."), plat::vbExclamation);
            txtSenhaAnterior->setFocus();
            return false;
        }
        // The stored value goes through CodificaSenha in mode "2" and is padded to 8, giving the
        // form normaliza gives the typed text, so the two compare as plain strings.
        const QString atual = CodificaSenha(rs.text(QStringLiteral("AMATR_SENHA")), QStringLiteral("2")).leftJustified(8, QLatin1Char(' '), true);
        if (atual != txtSenhaAnterior->text()) {
            plat::MsgBox(QStringLiteral("Senha atual não confere"), plat::vbExclamation);
            txtSenhaAnterior->setFocus();
            return false;
        }
    } catch (const plat::Erro& e) {
        MostraErro(e);
        close();
        return false;
    }
    txtSenhaAtual->setEnabled(true);
    if (modo != kModoVerifica)
        txtSenhaAtual->setFocus();
    return true;
}

bool frmAltSen::senhaNova(const QString& modo) {
    txtSenhaAtual->setText(normaliza(txtSenhaAtual->text()));
    const QString s = txtSenhaAtual->text();
    bool letra = false, digito = false;
    // After normaliza the text is upper case, so only A to Z need testing.
    for (QChar c : s) {
        letra = letra || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        digito = digito || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    QString mensagem;
    int icone = plat::vbOKOnly;
    // The first rule that fails gives the message. "ABCDEFGH" fails on the digit; "ABC123" fails
    // on length, because padding blanks are trimmed before counting.
    if (s.trimmed().size() < 8)
        mensagem = QStringLiteral("A senha deverá ser de 8 posições.");
    else if (!letra)
        mensagem = QStringLiteral("A senha deverá pelo menos um caráter alfabético.");
    else if (!digito)
        mensagem = QStringLiteral("A senha deverá pelo menos um caráter numérico.");
    else if (VerificaSenhaInvalida(s)) {
        mensagem = QStringLiteral("Senha inválida, favor informe a senha de oito(8) posições usando (") + kAlfabetoSenha +
                   QStringLiteral(")");
        icone = plat::vbExclamation;
    } else if (s == txtSenhaAnterior->text()) {
        mensagem = QStringLiteral("A nova senha deverá ser diferente a atual, verifique e corrija");
        // A repeated password is cleared and must be typed again.
        txtSenhaAtual->clear();
    }
    // Any failure disables Confirma until the new password passes again.
    if (!mensagem.isEmpty()) {
        plat::MsgBox(mensagem, icone);
        activateWindow();
        txtSenhaAtual->setFocus();
        cmdConfirma->setEnabled(false);
        return false;
    }
    cmdConfirma->setEnabled(true);
    if (modo != kModoVerifica)
        cmdConfirma->setFocus();
    return true;
}

void frmAltSen::ValidaRegistro() {
    // Both boxes may have changed since Enter, so both are checked again without moving focus.
    if (!senhaAnterior(kModoVerifica) || !senhaNova(kModoVerifica))
        return;
    try {
        plat::Ampulheta ampulheta;
        // The new password is stored in mode "1" cut to 8. The renewal date becomes the server's
        // today, restarting the three months ValidaUsuario allows.
        gBancoDados().execute(QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA = ") +
                              literalTexto(CodificaSenha(txtSenhaAtual->text(), QStringLiteral("1")).left(8)) +
                              QStringLiteral(", AMATR_RENOVA = ") +
                              literalTexto(ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"))) +
                              QStringLiteral(" WHERE AMATR_MATRICULA = ") + literalTexto(matricula(), 15));
    } catch (const plat::DbError& e) {
        // A locked row shows its notice and still ends through Fim; any other error closes without
        // Fim.
        if (e.numero == plat::ErroRegistroBloqueado) {
            MostraRegistroBloqueado();
        } else {
            MostraErro(e);
            close();
            return;
        }
    }
    Fim();
}

void frmAltSen::Fim() {
    // The login is handed back once, and the new password goes into its password box for the next
    // Enter.
    if (login_ && !devolvida_) {
        devolvida_ = true;
        login_->setEnabled(true);
        login_->cmdAlterarSenha->setEnabled(true);
        login_->txtSenha->setText(txtSenhaAtual->text());
    }
    close();
}

void frmAltSen::showEvent(QShowEvent* e) {
    TelaBase::showEvent(e);
    // A window of the login window for the window manager (kept in front of
    // it), though not its child: the login is disabled while this is open.
    if (login_ && windowHandle() && login_->windowHandle())
        windowHandle()->setTransientParent(login_->windowHandle());
    // At its final size, centred over the login window.
    // Its frame is not known before it shows: the login window's, of the same
    // kind, stands in for it. Until then the window system places the inside
    // of the window where it is moved to, not its frame.
    centrada_ = false;
    if (login_) {
        const QRect fora = login_->frameGeometry(), dentro = login_->geometry();
        const QPoint canto = dentro.topLeft() - fora.topLeft();
        const QSize total = size() + fora.size() - dentro.size();
        // A login frame of 400x300 at (100,100), with its inside at (108,130), gives canto (8,30)
        // and 16x38 of frame. A 300x200 dialog is then 316x238 and moves to (299−158, 249−119) +
        // (8,30) = (149,160).
        move(fora.center() - QPoint(total.width() / 2, total.height() / 2) + canto);
    }
}

void frmAltSen::changeEvent(QEvent* e) {
    TelaBase::changeEvent(e);
    // A busy window manager may map the window before it takes the position
    // asked for, or frame it differently from the login window: on the first
    // activation, with its own frame known, put it right once, so that a
    // later move by the user stays.
    if (e->type() != QEvent::ActivationChange || centrada_ || !login_ || !isActiveWindow())
        return;
    // Set before the move, so an activation the move causes does nothing.
    centrada_ = true;
    const QPoint desvio = login_->frameGeometry().center() - frameGeometry().center();
    // An offset of 2 pixels or less is left alone.
    if (desvio.manhattanLength() > 2)
        move(pos() + desvio);
}

void frmAltSen::closeEvent(QCloseEvent* e) {
    if (login_) {
        // However the dialog closes, the login and its button are enabled again.
        login_->setEnabled(true);
        login_->cmdAlterarSenha->setEnabled(true);
    }
    TelaBase::closeEvent(e);
}

} // namespace core
