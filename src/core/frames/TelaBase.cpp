/*
 * Base widget for the application's screens. It places controls given in twips and registers each
 * with a tab index and this object's event filter, then sends F1, F2, F3, Enter and Esc to the
 * actions registered per control. Inside an MDI area it follows subwindow activation: on the first
 * activation it rescales, runs primeiraAtivacao and sets the first focus. A parent opens a child
 * with abreFilha and stays disabled until the child closes; devolve writes a key into the parent's
 * hidden PChave, which the parent consumes through aoVoltar when cmdLimpar gets the focus. Closing
 * is put off while any AcaoEmCurso is registered and happens once the last one ends.
 */
#include "core/frames/TelaBase.h"

#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModRemonta.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/CaixaMascarada.h"
#include "platform/Grade.h"
#include "platform/Janelas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>

namespace core {

// The title bar is set at construction from the server clock, so it shows the moment of opening
// until atualizaLegenda is called again.
TelaBase::TelaBase(const Definicao& d, QWidget* parent) : QWidget(parent), def_(d) {
    plat::instalaComportamentoJanelas();
    setObjectName(d.nome);
    setAttribute(Qt::WA_DeleteOnClose);
    if (d.dialogo) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
    }
    setFixedSize(twips(d.larguraTwips), twips(d.alturaTwips));

    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->setFrameShape(QFrame::Panel);
    lblComentario->setFrameShadow(QFrame::Sunken);
    // Placed after setFixedSize, because it takes height() and width() to span the bottom 24
    // pixels of the screen.
    lblComentario->setGeometry(0, height() - 24, width(), 24);

    // Hidden box that carries the key a child hands back (see devolve and the FocusIn case of
    // eventFilter).
    PChave = new QLineEdit(this);
    PChave->setObjectName(QStringLiteral("PChave"));
    PChave->hide();

    atualizaLegenda();
}

TelaBase::~TelaBase() = default;

void TelaBase::atualizaLegenda() {
    if (def_.legendaSimples) {
        setWindowTitle(def_.titulo);
        return;
    }
    // A corteNomeEmpresa of zero or less keeps the whole company name; 10 keeps its first ten
    // characters.
    QString nome = gNomeEmpresa;
    if (def_.corteNomeEmpresa > 0)
        nome = nome.left(def_.corteNomeEmpresa);
    setWindowTitle(def_.titulo + QStringLiteral(" - ") + gMatricula.trimmed() + QStringLiteral(" (") + nome +
                   QStringLiteral(") - ") + ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

void TelaBase::instala(QWidget* w, const QString& dica) {
    // Tab indices grow in creation order. focaPrimeiro falls back to the lowest one that can take
    // the focus.
    w->setProperty("tabIndex", proximoTab_++);
    instalaFocoDica(w, dica);
    w->installEventFilter(this);
}

void TelaBase::coloca(QWidget* w, const char* nome, int x, int y, int l, int a, const QString& dica) {
    w->setParent(this);
    w->setObjectName(QString::fromUtf8(nome));
    w->setGeometry(twips(x), twips(y), twips(l), twips(a));
    instala(w, dica);
}

// A tamanhoMaximo of zero or less leaves QLineEdit's default maximum length.
QLineEdit* TelaBase::caixa(const char* nome, int x, int y, int l, int a, const QString& dica, int tamanhoMaximo) {
    auto* c = new QLineEdit(this);
    if (tamanhoMaximo > 0)
        c->setMaxLength(tamanhoMaximo);
    coloca(c, nome, x, y, l, a, dica);
    return c;
}

QLineEdit* TelaBase::caixaMascarada(const QString& mascara, const char* nome, int x, int y, int l, int a, const QString& dica) {
    auto* c = new plat::CaixaMascarada(mascara, this);
    coloca(c, nome, x, y, l, a, dica);
    c->setProperty("mascarada", true);
    return c;
}

QLineEdit* TelaBase::caixaData(const char* nome, int x, int y, int l, int a, const QString& dica) {
    QLineEdit* c = caixaMascarada(QStringLiteral("##/##/####"), nome, x, y, l, a, dica);
    // eventFilter checks the "data" property to complete the year when the box loses the focus.
    c->setProperty("data", true);
    return c;
}

QLineEdit* TelaBase::caixaHora(const char* nome, int x, int y, int l, int a, const QString& dica) {
    return caixaMascarada(QStringLiteral("##:##"), nome, x, y, l, a, dica);
}

QPushButton* TelaBase::botao(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica) {
    auto* b = new QPushButton(legenda, this);
    // Without autoDefault, Enter is left to tecla's chain instead of pressing the button.
    b->setAutoDefault(false);
    coloca(b, nome, x, y, l, a, dica);
    return b;
}

QCheckBox* TelaBase::marca(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica) {
    auto* c = new QCheckBox(legenda, this);
    coloca(c, nome, x, y, l, a, dica);
    return c;
}

QRadioButton* TelaBase::opcao(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica) {
    auto* c = new QRadioButton(legenda, this);
    coloca(c, nome, x, y, l, a, dica);
    return c;
}

// Labels are not passed to instala, so they get no tab index and no event filter, and focaPrimeiro
// never picks them.
QLabel* TelaBase::rotulo(const QString& texto, int x, int y, int l, int a) {
    auto* r = new QLabel(texto, this);
    r->setGeometry(twips(x), twips(y), twips(l), twips(a));
    return r;
}

QPlainTextEdit* TelaBase::caixaTexto(const char* nome, int x, int y, int l, int a, const QString& dica, int maximo) {
    // Created without a parent; coloca gives it this screen. With setTabChangesFocus, Tab leaves
    // the box instead of being typed into it.
    auto* c = new QPlainTextEdit;
    c->setTabChangesFocus(true);
    coloca(c, nome, x, y, l, a, dica);
    if (maximo > 0)
        connect(c, &QPlainTextEdit::textChanged, c, [c, maximo] {
            const QString t = c->toPlainText();
            if (t.size() > maximo) {
                const QSignalBlocker b(c);
                c->setPlainText(t.left(maximo));
                c->moveCursor(QTextCursor::End);
            }
        });
    return c;
}

QLabel* TelaBase::painelValor(const char* nome, int x, int y, int l, int a) {
    QLabel* r = rotulo(QString(), x, y, l, a);
    r->setObjectName(QString::fromUtf8(nome));
    r->setFrameShape(QFrame::Panel);
    r->setFrameShadow(QFrame::Sunken);
    return r;
}

void TelaBase::colocaControles(std::initializer_list<Controle> controles) {
    for (const Controle& c : controles) {
        // For boxes and dates, `texto` is the hint; for labels and buttons it is the caption. A
        // button's hint comes from `dica`. A null pointer becomes an empty string.
        const QString texto = QString::fromUtf8(c.texto ? c.texto : "");
        QWidget* w = nullptr;
        switch (c.tipo) {
        case Controle::Rotulo:
            w = rotulo(texto, c.x, c.y, c.l, c.a);
            if (c.nome)
                w->setObjectName(QString::fromUtf8(c.nome));
            break;
        case Controle::Moldura:
            w = painelValor(c.nome, c.x, c.y, c.l, c.a);
            break;
        case Controle::Caixa:
        case Controle::CaixaFixa:
            w = caixa(c.nome, c.x, c.y, c.l, c.a, texto, c.maximo);
            break;
        case Controle::Data:
        case Controle::DataFixa:
            w = caixaData(c.nome, c.x, c.y, c.l, c.a, texto);
            break;
        case Controle::Hora:
            w = caixaHora(c.nome, c.x, c.y, c.l, c.a, texto);
            break;
        case Controle::Texto:
            w = caixaTexto(c.nome, c.x, c.y, c.l, c.a, texto, c.maximo);
            break;
        case Controle::Botao:
            w = botao(c.nome, texto, c.x, c.y, c.l, c.a, QString::fromUtf8(c.dica ? c.dica : ""));
            break;
        }
        // Read-only and without focus. Lacking Qt::TabFocus, they are also skipped by
        // focaPrimeiro's check.
        if (c.tipo == Controle::CaixaFixa || c.tipo == Controle::DataFixa) {
            static_cast<QLineEdit*>(w)->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus);
        }
        // Writes the new widget to the caller's pointer. The static_cast assumes `destino` holds a
        // pointer of the kind that `tipo` creates, for example QLineEdit** for Caixa or Data. A
        // `destino` holding none of these four kinds writes nothing.
        if (auto* d = std::get_if<QLabel**>(&c.destino))
            **d = static_cast<QLabel*>(w);
        else if (auto* d = std::get_if<QLineEdit**>(&c.destino))
            **d = static_cast<QLineEdit*>(w);
        else if (auto* d = std::get_if<QPlainTextEdit**>(&c.destino))
            **d = static_cast<QPlainTextEdit*>(w);
        else if (auto* d = std::get_if<QPushButton**>(&c.destino))
            **d = static_cast<QPushButton*>(w);
    }
}

void TelaBase::cadeia(const std::vector<QWidget*>& controles, QPushButton* principal) {
    // The order Enter moves through. After the last usable control the focus goes to `principal`.
    cadeia_ = controles;
    principal_ = principal;
}

// The handler gets an empty string on Enter and kModoVerifica when verifica calls it.
void TelaBase::aoEnter(QWidget* controle, std::function<bool(const QString&)> tratador) {
    controle->setProperty(plat::kEnterProprio, true);
    enter_.insert(controle, std::move(tratador));
}

bool TelaBase::verifica(QWidget* controle) {
    auto it = enter_.constFind(controle);
    // A control without an Enter handler always passes.
    return it == enter_.constEnd() || it.value()(kModoVerifica);
}

// Enter on a control outside the chain does nothing. Otherwise disabled or hidden controls are
// skipped: in a chain a, b, c with b disabled, Enter on a goes to c. If no usable control follows
// and `principal` is disabled, the focus stays.
void TelaBase::avanca(QWidget* controle) {
    auto it = std::find(cadeia_.begin(), cadeia_.end(), controle);
    if (it == cadeia_.end())
        return;
    for (++it; it != cadeia_.end(); ++it) {
        if ((*it)->isEnabled() && (*it)->isVisibleTo(this)) {
            (*it)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (principal_ && principal_->isEnabled())
        principal_->setFocus(Qt::TabFocusReason);
}

void TelaBase::aoF2(QWidget* controle, std::function<void()> acao) { f2_.insert(controle, std::move(acao)); }
void TelaBase::aoF3(QWidget* controle, std::function<void()> acao) { f3_.insert(controle, std::move(acao)); }

void TelaBase::aoDuploClique(QWidget* controle, std::function<void()> acao) {
    duplo_.insert(controle, std::move(acao));
    controle->installEventFilter(this);
    // Item views get their double-clicks on their viewport, not on themselves, so the viewport is
    // filtered too and eventFilter maps it back to the parent.
    if (auto* area = controle->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")))
        area->installEventFilter(this);
}

// Returns true when the key is consumed, which stops its normal delivery. A registered F2 action
// comes before the grid copy.
bool TelaBase::tecla(QWidget* w, int k) {
    switch (k) {
    case Qt::Key_F1:
        MostraAjuda(def_.funcao);
        return true;
    case Qt::Key_F2:
        if (auto it = f2_.constFind(w); it != f2_.constEnd()) {
            it.value()();
            return true;
        }
        // F2 on the main grid copies its selection.
        if (auto* g = qobject_cast<plat::Grade*>(w); g && g->objectName().toUpper() == QLatin1String("GRDCONSULTA")) {
            CopiaSelecaoGrade(g);
            return true;
        }
        return false;
    case Qt::Key_F3:
        if (auto it = f3_.constFind(w); it != f3_.constEnd()) {
            it.value()();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (auto it = enter_.constFind(w); it != enter_.constEnd()) {
            it.value()(QString());
            return true;
        }
        if (std::find(cadeia_.begin(), cadeia_.end(), w) != cadeia_.end()) {
            avanca(w);
            return true;
        }
        return false;
    }
    // Esc closes only screens built as dialogs.
    case Qt::Key_Escape:
        if (def_.dialogo) {
            close();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TelaBase::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (tecla(w, k->key()))
            return true;
        break;
    }
    case QEvent::FocusOut:
        // Year completion runs on leaving a date box. setText is called only when CompletaAnoData
        // changed the text, so an unchanged date fires no edit signals.
        if (w->property("data").toBool()) {
            if (auto* c = qobject_cast<QLineEdit*>(w)) {
                QString t = c->text();
                CompletaAnoData(t);
                if (t != c->text())
                    c->setText(t);
            }
        }
        break;
    case QEvent::FocusIn:
        // A key handed back by a child is taken when cmdLimpar gets the focus. PChave is cleared
        // before aoVoltar so that a second FocusIn during aoVoltar finds nothing to hand back.
        if (w->objectName() == QLatin1String("cmdLimpar") && !PChave->text().isEmpty()) {
            const QString chave = PChave->text();
            PChave->clear();
            aoVoltar(chave);
        }
        break;
    case QEvent::MouseButtonDblClick: {
        QWidget* alvo = w->objectName() == QLatin1String("qt_scrollarea_viewport") ? w->parentWidget() : w;
        if (auto it = duplo_.constFind(alvo); it != duplo_.constEnd()) {
            it.value()();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

// Keys pressed on the screen itself reach tecla with the screen as the control, so only F1, Esc
// and actions registered for the screen itself match.
void TelaBase::keyPressEvent(QKeyEvent* e) {
    if (tecla(this, e->key()))
        return;
    QWidget::keyPressEvent(e);
}

void TelaBase::showEvent(QShowEvent* e) {
    // A window of its own opens at its final size, not grown on its first
    // activation in front of the user.
    if (isWindow() && !reescalada_)
        reescala();
    QWidget::showEvent(e);
    // Ensures the activation handler is connected only once, however often the screen is shown.
    if (conectadaArea_)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) {
            conectadaArea_ = true;
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub, area](QMdiSubWindow* j) {
                if (j != sub)
                    return;
                // A screen waiting for its child hands the activation on: the
                // child stays in front of it, whatever was clicked or typed.
                if (filha_) {
                    QPointer<TelaBase> f(filha_);
                    // Deferred until the area has finished its own activation. The QPointer skips
                    // the step if the child is destroyed first.
                    QTimer::singleShot(0, area, [f, area] {
                        if (f && f->isVisible())
                            if (auto* fj = qobject_cast<QMdiSubWindow*>(f->parentWidget())) {
                                area->setActiveSubWindow(fj);
                                fj->raise();
                            }
                    });
                    return;
                }
                ativa();
            });
            // The subwindow may already be active before the connection was made, in which case no
            // signal will come for it, so ativa runs now.
            if (area->activeSubWindow() == sub)
                ativa();
        }
    }
}

void TelaBase::reescala() {
    // A false result leaves reescalada_ unset, so the next show or activation tries again.
    reescalada_ = RemontaForm(this);
    if (reescalada_ && parentWidget() && !isWindow()) {
        // The child window follows the screen's new size.
        setFixedSize(size());
        parentWidget()->adjustSize();
    }
}

void TelaBase::focaPrimeiro() {
    // A control given the focus before the window became active counts too.
    QWidget* f = focusWidget();
    // Keeps a focus already set inside the screen instead of moving it.
    if (f && f != this && isAncestorOf(f) && f->isEnabled())
        return;
    auto pode = [this](QWidget* w) {
        return w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus);
    };
    for (QWidget* w : cadeia_)
        if (pode(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Fallback when no chain member can take the focus: the child with the lowest tab index that
    // can.
    QWidget* primeiro = nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant ordem = w->property("tabIndex");
        if (ordem.isValid() && pode(w) && (!primeiro || ordem.toInt() < primeiro->property("tabIndex").toInt()))
            primeiro = w;
    }
    if (primeiro)
        primeiro->setFocus(Qt::OtherFocusReason);
}

bool TelaBase::event(QEvent* e) {
    // Only a top-level window gets WindowActivate here; inside an MDI area activation comes
    // through subWindowActivated.
    if (e->type() == QEvent::WindowActivate && isWindow())
        ativa();
    // A close asked while one of the screen's own actions runs is held here,
    // before any screen's closeEvent takes its closing steps (a hand-back to
    // the parent, a cleanup of its rows): they all wait with the close.
    if (e->type() == QEvent::Close && emAcao()) {
        adiaFecho();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void TelaBase::iniciaAcao(AcaoEmCurso* acao) { acoes_.push_back(acao); }

void TelaBase::terminaAcao(AcaoEmCurso* acao) {
    // std::erase removes every occurrence of the action, so an action registered twice leaves with
    // one call.
    std::erase(acoes_, acao);
    if (emAcao() || !fechaAposAcoes_)
        return;
    // Once the handler that held the action has unwound.
    QTimer::singleShot(0, this, [this] {
        // Checked again in case a new action started, or the close was settled, between the two
        // points.
        if (!emAcao() && std::exchange(fechaAposAcoes_, false))
            close();
    });
}

void TelaBase::adiaFecho() {
    // Only the first request notifies the actions; later ones just return.
    if (std::exchange(fechaAposAcoes_, true))
        return;
    // Copied because an aoPedirFecho_ callback may end its action, which erases it from acoes_
    // while the loop runs.
    const std::vector<AcaoEmCurso*> acoes = acoes_;
    for (AcaoEmCurso* a : acoes)
        if (a->aoPedirFecho_)
            a->aoPedirFecho_();
}

// aoAtivar runs on every activation; primeiraAtivacao and the first focus run only on the first
// one.
void TelaBase::ativa() {
    if (def_.registraPrograma) {
        gPrograma = def_.nome;
        gDescricaoPrograma = windowTitle();
    }
    if (!reescalada_)
        reescala();
    if (primeira_) {
        primeira_ = false;
        primeiraAtivacao();
        focaPrimeiro();
    }
    aoAtivar();
}

// The constructor set WA_DeleteOnClose, so closing destroys the screen, which ends the loop. The
// caller must not touch the screen after this returns. The QPointer skips exec if show or
// activateWindow has already destroyed it.
void TelaBase::executaModal() {
    QPointer<TelaBase> eu(this);
    setWindowModality(Qt::ApplicationModal);
    if (!isWindow())
        setWindowFlags(Qt::Dialog);
    QEventLoop laco;
    connect(this, &QObject::destroyed, &laco, &QEventLoop::quit);
    show();
    activateWindow();
    if (eu)
        laco.exec();
}

void TelaBase::abreFilha(TelaBase* filha, bool comItemMenu) {
    filha->pai_ = this;
    filha_ = filha;
    filhaTravaItem_ = comItemMenu;
    QWidget* foco = focusWidget();
    // Remembers a focus inside this screen so retomaFoco can restore it when the child closes.
    focoAntesFilha_ = foco && foco != this && isAncestorOf(foco) ? foco : nullptr;
    setEnabled(false);
    if (item_ && comItemMenu)
        item_->setEnabled(false);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) {
            // The subwindow is deleted on close. closeEvent also closes it when the child closes.
            QMdiSubWindow* j = area->addSubWindow(filha);
            j->setAttribute(Qt::WA_DeleteOnClose);
            j->show();
            return;
        }
    }
    filha->show();
}

void TelaBase::aoFecharFilha() {
    auto* limpar = findChild<QPushButton*>(QStringLiteral("cmdLimpar"));
    // Focusing cmdLimpar also starts the hand-back of a key waiting in PChave, through
    // eventFilter's FocusIn case.
    if (limpar && limpar->isEnabled() && limpar->isVisibleTo(this))
        limpar->setFocus(Qt::OtherFocusReason);
    else
        focaPrimeiro();
}

void TelaBase::retomaFoco() {
    QWidget* f = focoAntesFilha_;
    if (f && f->isEnabled() && f->isVisibleTo(this))
        f->setFocus(Qt::OtherFocusReason);
    else
        focaPrimeiro();
}

void TelaBase::soltaDoPai() {
    // Clears the link only if the parent still points to this screen, so a newer child of the same
    // parent stays linked.
    if (pai_ && pai_->filha_ == this)
        pai_->filha_ = nullptr;
}

void TelaBase::devolve(const QString& chave) {
    if (!pai_)
        return;
    soltaDoPai();
    pai_->setEnabled(true);
    if (pai_->item_ && pai_->filhaTravaItem_)
        pai_->item_->setEnabled(true);
    pai_->PChave->setText(chave);
    // A parent without cmdLimpar keeps the key in PChave and does not call aoVoltar.
    if (auto* limpar = pai_->findChild<QPushButton*>(QStringLiteral("cmdLimpar"))) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(pai_->parentWidget()))
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
        pai_->activateWindow();
        limpar->setFocus(Qt::OtherFocusReason);
        // Without a window system focus event the hand-back still happens.
        if (!pai_->PChave->text().isEmpty()) {
            const QString k = pai_->PChave->text();
            pai_->PChave->clear();
            pai_->aoVoltar(k);
        }
    }
}

void TelaBase::closeEvent(QCloseEvent* e) {
    // When podeFechar vetoes, nothing else happens: the parent stays disabled and the child stays
    // linked.
    if (!podeFechar()) {
        e->ignore();
        return;
    }
    e->accept();
    // Clears any close that adiaFecho put off, since the close is happening now.
    fechaAposAcoes_ = false;
    QWidget::closeEvent(e);
    // A child gives its parent back however it closes; the key it hands
    // back, if any, was written by devolve() before.
    soltaDoPai();
    if (pai_) {
        pai_->setEnabled(true);
        if (pai_->item_ && pai_->filhaTravaItem_)
            pai_->item_->setEnabled(true);
        // Once the child's window is gone the parent is the active screen.
        QPointer<TelaBase> p(pai_);
        // Copied out because this screen may be deleted before the deferred step runs. The
        // QPointer drops the step if the parent goes first.
        const bool focaLimpar = def_.focaLimparDoPai;
        QTimer::singleShot(0, p, [p, focaLimpar] {
            if (!p)
                return;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget()))
                if (sub->mdiArea())
                    sub->mdiArea()->setActiveSubWindow(sub);
            p->activateWindow();
            if (focaLimpar)
                p->aoFecharFilha();
            else
                p->retomaFoco();
        });
    }
    // A screen inside a child window takes its window along.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
}

} // namespace core
