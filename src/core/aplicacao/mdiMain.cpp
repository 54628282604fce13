/*
 * Implements the main window, a QMdiArea whose menus are built from the menu tables. The menus are
 * gated by the user's permissions on each activation, and their items open registered screens as
 * subwindows or modal dialogs. Activation registers the station's connection, runs the gate and
 * shows notifications once; closing removes the connection row and closes the database.
 * AcaoEmCurso objects count running actions in file-level state shared with closeEvent, so a close
 * asked during an action is deferred and repeated when the last action ends. An instance pointer
 * lets free functions reach the window.
 */
#include "core/aplicacao/mdiMain.h"

#include "core/aplicacao/Icone.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Conexao.h"
#include "core/servicos/Menu.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Telas.h"
#include "platform/Database.h"
#include "platform/FechoBloqueado.h"
#include "platform/Janelas.h"
#include "platform/Sistema.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace core {

namespace {
// Points to the latest constructed window; QPointer makes it null once that window is destroyed.
QPointer<mdiMain> gInstancia;
// Number of live AcaoEmCurso objects across all screens.
int gAcoesEmCurso = 0;
// Set when a close was refused because actions were running. The end of the last action clears it
// and closes the main window.
bool gFechaAposAcoes = false;

void marcaItem(QAction* a, bool aberta) {
    // Checkable only while marked, so an unmarked item shows no box.
    a->setCheckable(aberta);
    a->setChecked(aberta);
}


QString versaoCurta() {
    return QStringLiteral("%1.%2 Rev.%3").arg(kVersaoMaior).arg(kVersaoMenor).arg(kVersaoRevisao);
}

// A refusal of the station's row that a later turn sees to, shown to no one:
// no current row, or another station holding the database (3158). A row
// left behind is found and updated by this user's next registration.
bool linhaFicaParaDepois(const plat::DbError& e) {
    return e.numero == plat::ErroSemRegistroCorrente || e.numero == plat::ErroRegistroBloqueado;
}

// The station's row removed as the main window goes; the program goes on
// ending whatever the removal met.
void removeLinhaConexao() {
    try {
        RemoveConexao();
    } catch (const plat::DbError& e) {
        if (!linhaFicaParaDepois(e))
            MostraErro(e);
    }
}
} // namespace

mdiMain::mdiMain(bool linhaComando, QWidget* parent) : QMainWindow(parent) {
    // The window built last is the one instancia returns.
    gInstancia = this;
    plat::instalaComportamentoJanelas();
    // The close button of this window, or of a screen's own window, clicked
    // while an action's box is up: the window system's close, which the
    // toolkit drops under a modal box, is asked again, and so waits for the
    // action like any other close.
    plat::aoFecharJanelaBloqueada([](QWidget* janela) {
        auto* tela = qobject_cast<TelaBase*>(janela);
        // A screen is closed again only while it runs an action of its own, and the main window
        // only while any action runs anywhere.
        if (tela ? tela->emAcao() : janela == gInstancia && AcaoEmCurso::existe())
            janela->close();
    });
    QApplication::setWindowIcon(iconePrograma());
    setObjectName(QStringLiteral("mdiMain"));
    plat::Ampulheta ampulheta;
    setWindowTitle(nomeProduto() + QLatin1Char(' ') + versaoCurta());
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    montaMenus();
    // Makes the first Ativa show notifications.
    primeiraAtivacao_ = true;

    // Errors other than the deferrable ones show a message, schedule the window's close and throw
    // Interrompida. Ativa catches it silently, which stops the rest of the activation.
    registraConexao = [this] {
        QString ip;
        try {
            ip = ObtemIPEstacao();
        } catch (const std::exception& e) {
            plat::restauraPonteiro();
            MostraErro(e, QStringLiteral("Erro obtendo o IP da estação"));
            encerra();
            throw Interrompida{};
        }
        try {
            RegistraConexao(ip);
        } catch (const plat::DbError& e) {
            // Another station holding the database is no fault of this one:
            // the next activation registers again.
            if (linhaFicaParaDepois(e))
                return;
            plat::restauraPonteiro();
            MostraErro(e);
            encerra();
            throw Interrompida{};
        }
    };
    // A no-current-record error is silent here; other database errors are shown, but activation
    // goes on.
    mostraNotificacoes = [] {
        try {
            MostraNotificacoes();
        } catch (const plat::DbError& e) {
            if (e.numero != plat::ErroSemRegistroCorrente) {
                plat::restauraPonteiro();
                MostraErro(e, QStringLiteral("Erro na obtenção de Notificações do usuario"));
            }
        }
    };
    mostraAjuda = [](const QString& topico) { MostraAjuda(topico); };
    volta = [this] { Volta(); };
    // conexaoRemovida_ prevents a second removal when Volta already removed the row before
    // closing.
    aoFechar = [this] {
        if (!conexaoRemovida_ && gBancoDados().isOpen()) {
            conexaoRemovida_ = true;
            removeLinhaConexao();
        }
        plat::Ampulheta ampulheta;
        gBancoDados().close();
    };
    if (linhaComando)
        Ativa();
}

QString mdiMain::SetParam() {
    gBancoDados().close();
    return montaParametrosVolta();
}

void mdiMain::Volta() {
    // Reset so the next activation shows notifications again.
    primeiraAtivacao_ = true;
    // When not called as a module, the row is removed, the other program is started with the
    // parameters as its only argument, and this window closes. Otherwise gMostraLogin, when set,
    // takes over.
    if (gChamadaModulo != QLatin1String("ChamadaModulo")) {
        removeLinhaConexao();
        conexaoRemovida_ = true;
        const QString parametros = SetParam();
        const QString programa = QDir(plat::pastaPrograma()).filePath(QStringLiteral("ORVVQ.EXE"));
        // The connect string travels as one argument, never through a shell.
        if (!QFileInfo(programa).isExecutable())
            MostraErro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado"), QStringLiteral("expedicao"),
                       QStringLiteral("Função não está instalada corretamente, verifique e corrija antes de tentar novamente"));
        else if (!plat::iniciaPrograma(programa, {parametros}))
            MostraErro(plat::ErroChamadaInvalida, QStringLiteral("Não foi possível iniciar ") + programa, QStringLiteral("expedicao"), QString());
        // Closes even when the program was missing or could not be started.
        close();
        return;
    }
    if (gMostraLogin)
        gMostraLogin();
}

void mdiMain::encerra() {
    // Closing from inside a handler of this window: let the handler end first.
    QTimer::singleShot(0, this, [this] { close(); });
}

mdiMain::~mdiMain() {
    // A close this window deferred is not left for another one.
    gFechaAposAcoes = false;
}

mdiMain* mdiMain::instancia() { return gInstancia.data(); }

Principal* Principal::instancia() { return gInstancia.data(); }

// Does nothing when no main window exists.
void encerraPrincipal() {
    if (Principal* p = Principal::instancia())
        p->encerra();
}

namespace {
TelaBase* telaDaAcao(QWidget* w) {
    // Walks up from the given widget, the widget itself included, to the nearest TelaBase.
    for (; w; w = w->parentWidget())
        if (auto* t = qobject_cast<TelaBase*>(w))
            return t;
    return nullptr;
}
} // namespace

AcaoEmCurso::AcaoEmCurso(QWidget* tela, std::function<void()> aoPedirFecho)
    : tela_(telaDaAcao(tela)), aoPedirFecho_(std::move(aoPedirFecho)) {
    // Counts every action, even one with no screen, so closeEvent sees it.
    ++gAcoesEmCurso;
    if (tela_)
        tela_->iniciaAcao(this);
}

AcaoEmCurso::~AcaoEmCurso() {
    if (tela_)
        tela_->terminaAcao(this);
    // A deferred close is carried out only when the last action ends. exchange clears the flag, so
    // the close fires once.
    if (--gAcoesEmCurso == 0 && std::exchange(gFechaAposAcoes, false))
        encerraPrincipal();
}

bool AcaoEmCurso::existe() { return gAcoesEmCurso > 0; }

// Returns null for an unknown control name.
QAction* mdiMain::item(const QString& controle) const { return acoes_.value(controle); }

void mdiMain::montaMenus() {
    QHash<QString, QMenu*> menus;
    // A parent must be created before its children: a child whose parent isn't in menus yet lands
    // on the menu bar.
    auto cria = [&](const ItemMenu& it) {
        const QString controle = QString::fromLatin1(it.controle);
        const QString legenda = QString::fromUtf8(it.legenda);
        const QString pai = QString::fromLatin1(it.pai);
        QMenu* dono = pai.isEmpty() ? nullptr : menus.value(pai);
        QAction* acao = nullptr;
        if (ehSubmenu(it)) {
            QMenu* m = dono ? dono->addMenu(legenda) : menuBar()->addMenu(legenda);
            m->setObjectName(controle + QStringLiteral("_menu"));
            m->setSeparatorsCollapsible(false);
            menus.insert(controle, m);
            acao = m->menuAction();
        } else {
            acao = dono ? dono->addAction(legenda) : menuBar()->addAction(legenda);
            ItemMenu copia = it;
            // The item is copied into the lambda, so the connection holds no reference into the
            // table.
            connect(acao, &QAction::triggered, this, [this, copia] { clique(copia); });
        }
        acao->setObjectName(controle);
        // Only items with a non-empty code carry the function code in their data.
        if (*it.codigo)
            acao->setData(codigoFuncao(it.codigo));
        acoes_.insert(controle, acao);
    };
    for (const auto& it : itensMenuControlados())
        cria(it);
    for (const auto& it : itensMenuLivres())
        cria(it);
    // Submenus that end with a separator line.
    auto fecha = [&](const std::vector<ItemMenu>& lista) {
        // Separators are added once every item exists, so each one lands after the submenu's last
        // entry.
        for (const auto& it : lista)
            if (it.separadorDepois)
                if (QMenu* m = menus.value(QString::fromLatin1(it.controle)))
                    m->addSeparator();
    };
    fecha(itensMenuControlados());
    fecha(itensMenuLivres());
    // The window menu ends with a named separator that marks where the list of child windows
    // begins.
    menuJanela_ = menus.value(QStringLiteral("mnuJan"));
    if (menuJanela_) {
        menuJanela_->addSeparator()->setObjectName(QStringLiteral("mnuJanLista"));
        connect(menuJanela_, &QMenu::aboutToShow, this, &mdiMain::atualizaJanelas);
    }
}

void mdiMain::atualizaJanelas() {
    // The window menu lists the open child windows after its own items.
    const auto acoes = menuJanela_->actions();
    // Actions after the marker are removed and deleted each time the menu opens, then rebuilt. For
    // example, three subwindows give "&1 title", "&2 title" and "&3 title", with the active one
    // checked.
    bool depois = false;
    for (QAction* a : acoes) {
        if (depois)
            menuJanela_->removeAction(a), a->deleteLater();
        if (a->objectName() == QLatin1String("mnuJanLista"))
            depois = true;
    }
    int n = 1;
    for (QMdiSubWindow* j : area_->subWindowList()) {
        QAction* a = menuJanela_->addAction(QStringLiteral("&%1 %2").arg(n++).arg(j->windowTitle()));
        a->setCheckable(true);
        a->setChecked(j == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, j] { area_->setActiveSubWindow(j); });
    }
}

bool mdiMain::event(QEvent* e) {
    // Every activation runs Ativa again; emAtivacao_ keeps it from nesting.
    if (e->type() == QEvent::WindowActivate)
        Ativa();
    return QMainWindow::event(e);
}

void mdiMain::Ativa() {
    // A box shown from inside the activation would activate the window again
    // when it closes.
    if (emAtivacao_)
        return;
    emAtivacao_ = true;
    // Fim clears emAtivacao_ on every way out, exceptions included.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{emAtivacao_};
    // Interrompida means a step already reported its error and scheduled the close, so it is
    // swallowed; other errors are shown and leave the window open.
    try {
        if (registraConexao)
            registraConexao();
        plat::defineLocalePrograma();
        setWindowTitle(nomeProduto() + QStringLiteral(" - Versão ") + versaoCurta() + QStringLiteral(" - ") +
                       gNomeEmpresa);
        plat::Ampulheta ampulheta;
        // Menus are gated again on each activation, so a permission change shows the next time the
        // window activates.
        executaGate();
        if (QAction* eml = acoes_.value(QStringLiteral("mnuEml"))) {
            eml->setVisible(true);
            eml->setEnabled(true);
        }
        // Volta is enabled only when gChamadaModulo has non-blank text.
        if (QAction* v = acoes_.value(QStringLiteral("mnuVolta")))
            v->setEnabled(!gChamadaModulo.trimmed().isEmpty());
        if (primeiraAtivacao_) {
            primeiraAtivacao_ = false;
            if (mostraNotificacoes)
                mostraNotificacoes();
        }
    } catch (const Interrompida&) {
    } catch (const plat::DbError& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErro(e, QStringLiteral("Parâmetros não cadastrados corretamente, verifique e corrija antes de prosseguir."));
        }
    } catch (const std::exception& e) {
        plat::restauraPonteiro();
        MostraErro(e, QStringLiteral("Parâmetros não cadastrados corretamente, verifique e corrija antes de prosseguir."));
    }
}

void mdiMain::executaGate() {
    // montaMenus creates an action for every gated entry, so each lookup here finds one; each item
    // starts hidden and disabled.
    const auto& itens = itensMenuControlados();
    for (const auto& it : itens) {
        QAction* a = acoes_.value(QString::fromLatin1(it.controle));
        a->setVisible(false);
        a->setEnabled(false);
    }
    // mnuJan is made visible and enabled before the gate loop runs.
    if (QAction* jan = acoes_.value(QStringLiteral("mnuJan"))) {
        jan->setVisible(true);
        jan->setEnabled(true);
    }
    // Parents come before their children in the table, so a child is gated
    // only when its parent came out visible.
    for (const auto& it : itens) {
        const QString pai = QString::fromLatin1(it.pai);
        if (!pai.isEmpty() && !acoes_.value(pai)->isVisible())
            continue;
        VerificaPermissaoFuncao(QString::fromLatin1(it.codigo), acoes_.value(QString::fromLatin1(it.controle)));
    }
}

void mdiMain::VerificaPermissaoFuncao(const QString& codigo, QAction* item) {
    // A null item is skipped.
    if (!item)
        return;
    bool permitido = true;
    // Without restricted access every item is shown. With it, an item is shown only when an
    // authorisation row exists for the company, the user and the code.
    if (gAcessoRestrito) {
        try {
            const QString sql = QStringLiteral("SELECT Funcao FROM AUTORIZAMATVQ WHERE CODIGOEMP = ") +
                                literalTexto(gCodigoEmpresa) + QStringLiteral(" AND MATRICULA = ") +
                                literalTexto(gMatricula, 15) + QStringLiteral(" AND FUNCAO = ") +
                                literalTexto(codigo, 8);
            permitido = !gBancoDados().openRecordset(sql).eof();
        } catch (const plat::DbError& e) {
            // A no-current-record error counts as no permission. Other errors end the program
            // through encerra and Interrompida.
            if (e.numero == plat::ErroSemRegistroCorrente) {
                permitido = false;
            } else {
                plat::restauraPonteiro();
                MostraErro(e, QStringLiteral("Erro verificando permissão de acesso a funções."));
                encerra();
                throw Interrompida{};
            }
        }
    }
    // The menu bar keeps hidden top menus out of view only through the action.
    item->setVisible(permitido);
    item->setEnabled(permitido);
}

void mdiMain::clique(const ItemMenu& it) {
    switch (it.acao) {
    case AcaoMenu::Calculadora:
        abreCalculadora();
        break;
    case AcaoMenu::Cascata:
        area_->cascadeSubWindows();
        break;
    case AcaoMenu::Sair:
        close();
        break;
    case AcaoMenu::Volta:
        if (volta)
            volta();
        break;
    case AcaoMenu::Ajuda:
        if (mostraAjuda)
            mostraAjuda(QStringLiteral("OrvVQ"));
        break;
    case AcaoMenu::Tela:
        // A screen item with an empty screen name does nothing.
        if (*it.tela)
            AbreTela(QString::fromLatin1(it.controle));
        break;
    }
}

QWidget* mdiMain::AbreTela(const QString& controle) {
    QAction* acao = acoes_.value(controle);
    const ItemMenu* it = itemMenu(controle);
    // Returns null when the action, the table entry or the screen name is missing, or when the
    // screen isn't registered.
    if (!acao || !it || !*it->tela)
        return nullptr;
    const QString nomeTela = QString::fromLatin1(it->tela);
    if (!telaRegistrada(nomeTela))
        return nullptr;

    // A modal screen runs its own loop and is never returned, and its item gets no tick.
    if (it->tem(Modal)) {
        if (auto* t = qobject_cast<TelaBase*>(criaTela(nomeTela)))
            t->executaModal();
        return nullptr;
    }

    // The item shows a tick only while its screen is open: no empty square
    // beside the others.
    const bool marca = !it->tem(SemMarca);
    // A screen already open, found by object name, is raised instead of opening a second copy.
    for (QMdiSubWindow* j : area_->subWindowList()) {
        if (j->widget() && j->widget()->objectName() == nomeTela) {
            if (marca)
                marcaItem(acao, true);
            area_->setActiveSubWindow(j);
            j->raise();
            return j->widget();
        }
    }
    QWidget* tela = criaTela(nomeTela);
    if (!tela)
        return nullptr;
    if (marca)
        marcaItem(acao, true);
    // The object name set here is what the search above matches.
    tela->setObjectName(nomeTela);
    if (it->tem(LimpaChamada))
        if (auto* x = tela->findChild<QLineEdit*>(QStringLiteral("xChamada")))
            x->setText(QString());
    // A screen that declares a title bar of its own (no control box) keeps it
    // inside the main window too.
    const bool semControles = tela->windowFlags().testFlag(Qt::CustomizeWindowHint);
    QMdiSubWindow* janela = area_->addSubWindow(tela);
    if (semControles)
        janela->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Deleting on close emits destroyed, which clears the tick; QPointer skips the action if it
    // was deleted first.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QAction> pAcao(acao);
    connect(tela, &QObject::destroyed, this, [pAcao] {
        if (pAcao)
            marcaItem(pAcao, false);
    });
    janela->show();
    // With gAmbTelas "S" every subwindow is cascaded; otherwise the new one is placed at the
    // top-left.
    if (gAmbTelas != QLatin1String("S"))
        janela->move(0, 0);
    else
        area_->cascadeSubWindows();
    return tela;
}

QWidget* mdiMain::telaAtiva() const {
    QMdiSubWindow* j = area_->activeSubWindow();
    return j ? j->widget() : nullptr;
}

void mdiMain::abreCalculadora() {
    // The calculator the install script brings comes first.
    static const char* const calculadoras[] = {"xcalc", "gnome-calculator", "kcalc", "galculator", "mate-calc",
                                               "qalculate-gtk"};
    for (const char* c : calculadoras) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(c));
        // Tries each name in order and stops at the first that starts; the error is shown only
        // when none does.
        if (!exe.isEmpty() && QProcess::startDetached(exe, {}))
            return;
    }
    MostraErro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado"), QStringLiteral("expedicao"),
               QStringLiteral("Erro na Instalação do Aplicativo"));
}

void mdiMain::closeEvent(QCloseEvent* e) {
    // Closing under a running action would leave it on a closed database
    // and destroyed screens when its nested loop returns.
    if (AcaoEmCurso::existe()) {
        gFechaAposAcoes = true;
        e->ignore();
        return;
    }
    // closeAllSubWindows lets each screen refuse; a subwindow still visible means it did.
    area_->closeAllSubWindows();
    // A screen that refused to close keeps the program running.
    for (QMdiSubWindow* j : area_->subWindowList())
        if (j->isVisible()) {
            e->ignore();
            return;
        }
    // aoFechar runs only once the close is certain.
    if (aoFechar)
        aoFechar();
    e->accept();
}

} // namespace core
