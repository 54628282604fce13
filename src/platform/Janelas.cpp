#include "platform/Janelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace plat {

namespace {

// The access key marked in a caption: the character after a single "&".
QChar teclaDe(const QString& legenda) {
    for (qsizetype i = 0; i + 1 < legenda.size(); ++i) {
        if (legenda[i] != QLatin1Char('&'))
            continue;
        if (legenda[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return legenda[i + 1].toUpper();
    }
    return {};
}

// Alt with a letter or digit, nothing else held (the keypad flag aside).
QChar letraComAlt(const QKeyEvent* k) {
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier)
        return {};
    const int t = k->key();
    if ((t >= Qt::Key_A && t <= Qt::Key_Z) || (t >= Qt::Key_0 && t <= Qt::Key_9))
        return QChar(t);
    return {};
}

void aciona(QWidget* controle) {
    if (auto* r = qobject_cast<QLabel*>(controle)) {
        if (QWidget* b = r->buddy())
            b->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // As on the system the screens come from: the control takes the focus, then
    // it is pressed (its focus handlers run first).
    QPointer<QAbstractButton> b(qobject_cast<QAbstractButton*>(controle));
    if (!b)
        return;
    if (b->focusPolicy() != Qt::NoFocus)
        b->setFocus(Qt::ShortcutFocusReason);
    if (b && b->isEnabled())
        b->click();
}

// A window disabled while a window of its own is open over it (the password
// change over the login) passes its activation on to that window, so that the
// window that can be used is always the one in front.
void cedeAtivacao(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || w->isEnabled() || !w->windowHandle())
        return;
    for (QWidget* f : QApplication::topLevelWidgets()) {
        if (f == w || !f->isVisible() || !f->isEnabled() || !f->windowHandle())
            continue;
        if (f->parentWidget() != w && f->windowHandle()->transientParent() != w->windowHandle())
            continue;
        QPointer<QWidget> p(f);
        QMetaObject::invokeMethod(
            f,
            [p] {
                if (p && p->isVisible()) {
                    p->raise();
                    p->activateWindow();
                }
            },
            Qt::QueuedConnection);
        return;
    }
}

class Comportamento : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        const auto tipo = e->type();
        if (tipo == QEvent::WindowActivate) {
            cedeAtivacao(o);
            return false;
        }
        if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w != QApplication::focusWidget())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (const QChar letra = letraComAlt(k); !letra.isNull()) {
            QWidget* controle = controleDaTecla(telaDoFoco(), letra);
            if (!controle)
                return false;
            // Claiming the key in the override keeps the menu bar's shortcut
            // from firing; the key press that follows presses the control.
            if (tipo == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            // Two controls of one screen with the same letter ("&Excluir",
            // "&Excluir Todas"): the key only moves the focus between them.
            const QList<QWidget*> todos = controlesDaTecla(telaDoFoco(), letra);
            if (todos.size() > 1) {
                const qsizetype i = todos.indexOf(w);
                todos[(i + 1) % todos.size()]->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
            aciona(controle);
            return true;
        }
        if (tipo != QEvent::KeyPress)
            return false;
        const int t = k->key();
        if (t != Qt::Key_Return && t != Qt::Key_Enter)
            return false;
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b || !b->isEnabled() || b->property(kEnterProprio).toBool())
            return false;
        b->click();
        return true;
    }
};

QPointer<Comportamento> gComportamento;

} // namespace

void instalaComportamentoJanelas() {
    if (gComportamento || !qApp)
        return;
    gComportamento = new Comportamento(qApp);
    qApp->installEventFilter(gComportamento);
}

QWidget* telaDoFoco() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        if (w->isWindow())
            break;
    }
    if (!w)
        return nullptr;
    // The main window itself (its work area, say) holds the focus: the active
    // child window is the screen.
    if (auto* principal = qobject_cast<QMainWindow*>(w))
        if (auto* area = qobject_cast<QMdiArea*>(principal->centralWidget())) {
            QMdiSubWindow* j = area->activeSubWindow();
            return j ? j->widget() : nullptr;
        }
    return w;
}

QList<QWidget*> controlesDaTecla(QWidget* tela, QChar letra) {
    QList<QWidget*> achados;
    if (!tela || !tela->isEnabled())
        return achados;
    letra = letra.toUpper();
    const auto controles = tela->findChildren<QWidget*>();
    for (QWidget* c : controles) {
        if (!c->isEnabled() || !c->isVisibleTo(tela))
            continue;
        // Controls of a work area nested in the screen belong to other screens.
        if (c->window() != tela->window() || qobject_cast<QMdiSubWindow*>(c))
            continue;
        QString legenda;
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            legenda = b->text();
        else if (auto* r = qobject_cast<QLabel*>(c); r && r->buddy())
            legenda = r->text();
        else
            continue;
        if (teclaDe(legenda) == letra)
            achados << c;
    }
    return achados;
}

QWidget* controleDaTecla(QWidget* tela, QChar letra) {
    const QList<QWidget*> achados = controlesDaTecla(tela, letra);
    return achados.isEmpty() ? nullptr : achados.first();
}

} // namespace plat
