/*
 * Runs the interactive login. The window lists the .INI connection files, and opening one reads
 * its configuration and the database; only then are name, password and password change enabled.
 * Enter in the password box loads the session parameters, validates the user against GRLAMATR,
 * then shows the main window and hides this one. Three failed validations, no connection file, or
 * a session load that fails end the program through encerra. Closing this window closes the main
 * window, then the database.
 */
#include "core/aplicacao/MDIMainLog.h"

#include "core/aplicacao/frmAltSen.h"
#include "core/aplicacao/frmConfiguracao.h"
#include "core/aplicacao/Icone.h"
#include "core/aplicacao/Inicio.h"
#include "core/aplicacao/mdiMain.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModRemonta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Configuracao.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Senha.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Janelas.h"
#include "platform/Sistema.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace core {

namespace {

// A QPointer, so it reads null once the window is destroyed and instancia then returns null.
QPointer<MDIMainLog> gLogin;

// The three constants 1, 5 and 3 give "1.5 Rev. 3".
QString versaoLogin() {
    return QStringLiteral("%1.%2 Rev. %3").arg(kVersaoMaior).arg(kVersaoMenor).arg(kVersaoRevisao);
}

// Apostrophes go through TrocaApostrofos, then the text is padded with blanks or cut to largura:
// "ana" at 15 becomes "ana" plus 12 blanks.
QString semApostrofos(QString t, int largura) {
    TrocaApostrofos(t);
    return t.leftJustified(largura, QLatin1Char(' '), true);
}

} // namespace

MDIMainLog::MDIMainLog(QWidget* parent) : QMainWindow(parent) {
    gLogin = this;
    // "&Volta" of an interactive login shows this window again, still connected.
    gMostraLogin = [this] {
        // Until a login succeeds nothing of the previous one may be reached.
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
    };
    setObjectName(QStringLiteral("MDIMainLog"));
    plat::instalaComportamentoJanelas();
    QApplication::setWindowIcon(iconePrograma());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* centro = new QWidget(this);
    setCentralWidget(centro);

    mnuConfig = menuBar()->addAction(QStringLiteral("&Configurar"));
    mnuConfig->setObjectName(QStringLiteral("mnuConfig"));
    mnuSai = menuBar()->addAction(QStringLiteral("&Sair"));
    mnuSai->setObjectName(QStringLiteral("mnuSai"));

    lblIdentificacao = new QLabel(QStringLiteral("Identificação do Usuário "), centro);
    lblIdentificacao->setObjectName(QStringLiteral("lblIdentificação"));
    QFont ft = lblIdentificacao->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    lblIdentificacao->setFont(ft);
    lblIdentificacao->setGeometry(16, 10, 400, 30);

    lblConexao = new QLabel(QStringLiteral("Conexão"), centro);
    lblConexao->setObjectName(QStringLiteral("lblConexao"));
    lblConexao->setGeometry(16, 50, 180, 20);
    flConexao = new QListWidget(centro);
    flConexao->setObjectName(QStringLiteral("flConexao"));
    flConexao->setGeometry(16, 72, 180, 130);

    lblNome = new QLabel(QStringLiteral("Nome"), centro);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setGeometry(216, 50, 200, 20);
    txtNome = new QLineEdit(centro);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(15);
    txtNome->setGeometry(216, 72, 200, 26);

    lblSenha = new QLabel(QStringLiteral("Senha"), centro);
    lblSenha->setObjectName(QStringLiteral("lblSenha"));
    lblSenha->setGeometry(216, 108, 200, 20);
    txtSenha = new QLineEdit(centro);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(8);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setGeometry(216, 130, 120, 26);

    cmdAlterarSenha = new QPushButton(QStringLiteral("Alterar Senha"), centro);
    cmdAlterarSenha->setObjectName(QStringLiteral("cmdAlterarSenha"));
    cmdAlterarSenha->setAutoDefault(false);
    cmdAlterarSenha->setGeometry(216, 170, 140, 30);

    lblComentario = new QLabel(centro);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->setFrameShape(QFrame::Panel);
    lblComentario->setFrameShadow(QFrame::Sunken);
    lblComentario->setGeometry(0, 216, 436, 24);
    setFixedSize(436, 240 + menuBar()->sizeHint().height());

    instalaFocoDica(txtNome, QStringLiteral("Informe o seu nome/matrícula (até 15 caracteres)"));
    instalaFocoDica(txtSenha, QStringLiteral("Informe a sua senha (até 8 caracteres)"));
    instalaFocoDica(cmdAlterarSenha, QStringLiteral("Alterar Senha do usuário"));
    // The filter turns Enter in the name and password boxes into enterNome and enterSenha, and
    // gives the list its letter search and focus handling.
    for (QWidget* w : {static_cast<QWidget*>(flConexao), static_cast<QWidget*>(txtNome), static_cast<QWidget*>(txtSenha)})
        w->installEventFilter(this);

    // These stay off until abreConexao has opened the database; the Configurar menu is enabled
    // only for the special connect string handled there.
    txtNome->setEnabled(false);
    txtSenha->setEnabled(false);
    cmdAlterarSenha->setEnabled(false);
    mnuConfig->setEnabled(false);

    connect(flConexao, &QListWidget::itemDoubleClicked, this, [this] { abreConexao(); });
    connect(cmdAlterarSenha, &QPushButton::clicked, this, &MDIMainLog::alteraSenha);
    connect(mnuConfig, &QAction::triggered, this, [this] {
        frmConfiguracao dlg(this);
        dlg.exec();
    });
    connect(mnuSai, &QAction::triggered, this, &MDIMainLog::close);
    plat::restauraPonteiro();
    setWindowTitle(nomeProduto() + QStringLiteral(" - Versão ") + versaoLogin());
}

// The callback captures this, so it is cleared before the window is gone.
MDIMainLog::~MDIMainLog() { gMostraLogin = nullptr; }

MDIMainLog* MDIMainLog::instancia() { return gLogin.data(); }

void MDIMainLog::vermelho(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
}

bool MDIMainLog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // RemontaForm is retried on each activation until it reports success. The window is
        // re-centred on the primary screen on every activation.
        if (!reescalada_)
            reescalada_ = RemontaForm(this);
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->geometry().center() - rect().center());
        setWindowTitle(nomeProduto() + QStringLiteral(" - Versão ") + versaoLogin());
    }
    return QMainWindow::event(e);
}

bool MDIMainLog::eventFilter(QObject* o, QEvent* e) {
    if (o == flConexao) {
        if (e->type() == QEvent::FocusOut) {
            // Focus that leaves only because another window (a message box)
            // came up is given back when it closes: that is no new visit.
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            listaCedeuJanela_ = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
        } else if (e->type() == QEvent::FocusIn) {
            const bool devolvido = listaCedeuJanela_;
            listaCedeuJanela_ = false;
            // A real new visit rescans the folder. A focus-in while atualizaLista or abreConexao
            // runs (emLista_) does not, nor does one that only returns focus after a message box,
            // so a box shown by those steps starts no second scan.
            if (!emLista_ && !devolvido)
                atualizaLista();
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            // Keys that type no character (arrows, Shift, Tab) keep their
            // usual meaning in the list.
            if (t.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                return QMainWindow::eventFilter(o, e);
            // Codes 65 ('A') to 122 ('z') search the list. Any other character, Enter's or a
            // space's among them, opens the selected connection. The key is consumed either way.
            const int codigo = t[0].unicode();
            if (codigo >= 65 && codigo <= 122)
                teclaLista(t[0]);
            else
                abreConexao();
            return true;
        }
    } else if (o == txtSenha && e->type() == QEvent::FocusOut) {
        lblComentario->clear();
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // In the list, Enter was already handled above.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == txtNome)
                enterNome();
            else if (o == txtSenha)
                enterSenha();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// The files are sorted by name without regard to case, and the .INI ending is matched in any case.
void MDIMainLog::atualizaLista() {
    emLista_ = true;
    const QDir pasta(plat::pastaPrograma());
    QStringList arquivos;
    for (const QString& a : pasta.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (a.endsWith(QStringLiteral(".INI"), Qt::CaseInsensitive))
            arquivos << a;
    flConexao->clear();
    flConexao->addItems(arquivos);
    // emLista_ is cleared before the program ends.
    if (arquivos.isEmpty()) {
        plat::MsgBox(QStringLiteral("Não existem opções de Conexão. Contacte o Suporte do Aplicativo"), plat::vbCritical);
        plat::restauraPonteiro();
        emLista_ = false;
        encerra();
        return;
    }
    // A single file needs no choice: it is selected and opened at once.
    if (arquivos.size() == 1) {
        flConexao->setCurrentRow(0);
        abreConexao();
    }
    emLista_ = false;
}

void MDIMainLog::teclaLista(QChar c) {
    const int n = flConexao->count();
    if (n == 0)
        return;
    // Looks for the first item starting with the typed letter in upper case, then with each later
    // letter up to Z. With ALFA.INI and DELTA.INI, typing c finds nothing under C and selects
    // DELTA.INI. Typing x selects the last row, as does a character still above 'Z' after
    // upper-casing.
    for (char16_t letra = c.toUpper().unicode(); letra <= u'Z'; ++letra) {
        for (int i = 0; i < n; ++i) {
            if (flConexao->item(i)->text().toUpper().startsWith(QChar(letra))) {
                flConexao->setCurrentRow(i);
                return;
            }
        }
    }
    flConexao->setCurrentRow(n - 1);
}

void MDIMainLog::abreConexao() {
    QListWidgetItem* item = flConexao->currentItem();
    if (!item || !item->isSelected()) {
        plat::MsgBox(QStringLiteral("É necessário selecionar uma conexão."), plat::vbExclamation);
        return;
    }
    // Without a command line, the chosen file is read from the program folder. A file read as
    // Vazia gets a box, but the gStringConexao test below decides.
    if (!gLinhaComando) {
        gArquivoConfiguracao = item->text();
        if (LeArquivoConfiguracao(QDir(plat::pastaPrograma()).filePath(item->text())) == LeituraConfiguracao::Vazia)
            plat::MsgBox(QStringLiteral("Arquivo inválido"), plat::vbOKOnly);
        plat::mostraAmpulheta();
        QPalette p = flConexao->palette();
        p.setColor(QPalette::Text, kCorFoco);
        flConexao->setPalette(p);
        lblComentario->setText(QStringLiteral("Conectando ao Servidor de Banco de Dados ") + gServidorSQL +
                               QStringLiteral(". Aguarde..."));
    } else {
        plat::mostraAmpulheta();
        lblComentario->setText(QStringLiteral("Carregando programa. Aguarde..."));
    }
    // emLista_ is raised around setFocus so that this focus-in does not rescan the folder.
    if (gStringConexao.isEmpty()) {
        plat::restauraPonteiro();
        plat::MsgBox(QStringLiteral("Arquivo inválido"), plat::vbOKOnly);
        lblComentario->clear();
        emLista_ = true;
        flConexao->setFocus();
        emLista_ = false;
        return;
    }
    // From here the list stays disabled unless enterSenha finds the database closed.
    flConexao->setEnabled(false);
    vermelho(lblConexao);
    // This connect string opens no database: it only enables Configurar, and name and password
    // stay disabled.
    if (gStringConexao.trimmed() == QLatin1String("ORVVQ")) {
        plat::restauraPonteiro();
        mnuConfig->setEnabled(true);
        return;
    }
    // A connection that cannot be used is told, and the hint no longer says
    // it is being made; the user can only leave.
    if (!AbreBancoDados()) {
        lblComentario->clear();
        return;
    }
    // alteraSenha and closeEvent test conectado_ before using the database.
    conectado_ = true;
    txtNome->setEnabled(true);
    txtSenha->setEnabled(true);
    cmdAlterarSenha->setEnabled(true);
    txtNome->setFocus();
    plat::restauraPonteiro();
}

void MDIMainLog::enterNome() {
    // Padded here so the text ValidaUsuario compares is already 15 wide.
    txtNome->setText(semApostrofos(txtNome->text(), 15));
    vermelho(lblNome);
    txtSenha->setFocus();
}

void MDIMainLog::enterSenha() {
    vermelho(lblSenha);
    txtSenha->setText(semApostrofos(txtSenha->text(), 8).toUpper());
    // A password refused here keeps focus and counts no attempt.
    if (VerificaSenhaInvalida(txtSenha->text())) {
        txtSenha->setFocus();
        return;
    }
    // With no open database, the list is enabled again for a new choice.
    if (!gBancoDados().isOpen()) {
        plat::MsgBox(QStringLiteral("É necessario selecionar uma conexão."), plat::vbExclamation);
        flConexao->setEnabled(true);
        flConexao->setFocus();
        return;
    }
    setWindowTitle(nomeProduto() + QLatin1Char(' ') + versaoLogin());
    // Loaded before validation, because ValidaUsuario requires the company these parameters
    // include. Any result but Carregado ends the program.
    if (CarregaParametrosSessao(txtNome->text().leftJustified(15, QLatin1Char(' '), true)) != ResultadoCarga::Carregado) {
        encerra();
        return;
    }
    gChamadaModulo = QStringLiteral("ChamadaModulo");
    if (!ValidaUsuario())
        return;
    // A main window from an earlier login is shown again. A new one deletes itself on close and
    // fills the primary screen's available area.
    mdiMain* principal = mdiMain::instancia();
    if (!principal) {
        principal = new mdiMain(false);
        principal->setAttribute(Qt::WA_DeleteOnClose);
        if (QScreen* s = QGuiApplication::primaryScreen())
            principal->setGeometry(s->availableGeometry());
        principal->showMaximized();
    } else {
        principal->show();
    }
    // The login drops its modality so the main window takes input; gMostraLogin makes it modal
    // again.
    hide();
    setWindowModality(Qt::NonModal);
    principal->activateWindow();
    principal->Ativa();
}

// Counts over the whole session: two wrong passwords followed by an unknown name end the program.
void MDIMainLog::falhaLogin() {
    if (++tentativas_ >= 3) {
        plat::MsgBox(QStringLiteral("Usuário não autorizado, número de tentativas excedido."), plat::vbCritical,
                     QStringLiteral("Sinto muito!!!"));
        encerra();
    }
}

bool MDIMainLog::ValidaUsuario() {
    // Each refusal shows its message, clears the password (and the name when asked), returns focus
    // to the name and counts one attempt.
    auto falha = [this](const char* mensagem, bool limpaNome) {
        plat::MsgBox(QString::fromUtf8(mensagem), plat::vbExclamation);
        txtSenha->clear();
        if (limpaNome)
            txtNome->clear();
        txtNome->setFocus();
        falhaLogin();
        return false;
    };
    // Tested before padding, which would turn an empty name into 15 blanks.
    if (txtNome->text().isEmpty())
        return falha("Nome não pode estar em branco", false);
    if (gNomeEmpresa.trimmed().isEmpty())
        return falha("Empresa inválida", true);
    txtNome->setText(semApostrofos(txtNome->text(), 15));
    txtSenha->setText(semApostrofos(txtSenha->text(), 8).toUpper());
    try {
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AMATR_MATRICULA AS NOME, AMATR_SENHA AS SENHA, AMATR_RENOVA AS DATARENOVA FROM GRLAMATR "
                           "WHERE AMATR_MATRICULA = ") +
            literalTexto(txtNome->text(), 15) + QStringLiteral(" AND AMATR_STS_ATIVA = 'S'"));
        if (rs.eof() || rs.text(QStringLiteral("NOME")) != txtNome->text())
            return falha("Usuário não cadastrado", true);
        // Mode "1" encoding, cut or padded to 8, then trimmed, is compared with the stored value
        // trimmed. An empty password never passes.
        const QString codificada = CodificaSenha(txtSenha->text(), QStringLiteral("1")).leftJustified(8, QLatin1Char(' '), true).trimmed();
        if (txtSenha->text().trimmed().isEmpty() || rs.text(QStringLiteral("SENHA")).trimmed() != codificada)
            return falha("Senha inválida do usuário ", true);
        const QString renova = rs.text(QStringLiteral("DATARENOVA"));
        // All zeros forces a change, and so does an unreadable date. A password renewed on the
        // 15th still works on the 15th three months later and expires the next day.
        if (renova == QLatin1String("00000000"))
            return falha("Senha expirou e deverá ser alterada ", false);
        const QDate data = QDate::fromString(renova, QStringLiteral("yyyyMMdd"));
        if (!data.isValid() || ObtemDataHoraServidor().date() > data.addMonths(3))
            return falha("Senha expirou e deverá ser alterada ", false);
        gMatricula = rs.text(QStringLiteral("NOME"));
        if (CarregaParametrosSessao(gMatricula) != ResultadoCarga::Carregado) {
            encerra();
            return false;
        }
        GravaVersaoAplicativo(QString::fromLatin1(kCodigoAplicativo).trimmed());
        plat::restauraPonteiro();
        return true;
    } catch (const plat::DbError& e) {
        // A missing current record ends validation with no box and no counted attempt. Any other
        // database error ends the program.
        if (e.numero == plat::ErroSemRegistroCorrente)
            return false;
        MostraErro(e);
        plat::restauraPonteiro();
        encerra();
        return false;
    }
}

void MDIMainLog::alteraSenha() {
    if (!conectado_) {
        plat::MsgBox(QStringLiteral("É necessário selecionar uma conexão."), plat::vbExclamation);
        return;
    }
    plat::Ampulheta ampulheta;
    cmdAlterarSenha->setEnabled(false);
    // The whole login stays disabled until frmAltSen ends or closes. The dialog is shown without
    // exec, so this returns at once.
    setEnabled(false);
    auto* dlg = new frmAltSen(this);
    // An empty password box gives an empty box, not eight blanks shown as dots.
    const QString anterior = semApostrofos(txtSenha->text(), 8).toUpper();
    dlg->txtSenhaAnterior->setText(anterior.trimmed().isEmpty() ? QString() : anterior);
    dlg->show();
}

// Marks the end before closing, so encerrado reads true even if no close event runs.
void MDIMainLog::encerra() {
    encerrado_ = true;
    close();
}

void MDIMainLog::closeEvent(QCloseEvent* e) {
    encerrado_ = true;
    // The main window of an earlier login goes first: it removes its
    // connection row while the database is still open.
    if (mdiMain* principal = mdiMain::instancia())
        principal->close();
    plat::Ampulheta ampulheta;
    if (conectado_)
        gBancoDados().close();
    e->accept();
}

} // namespace core
