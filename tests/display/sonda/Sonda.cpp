// The probe built into the program under test: the real program's main and
// screens, plus a local socket through which the real-display tests ask what
// only the process knows (which control has the focus, a box's text, whether
// a button is enabled, the stacking of the child windows). The keys and clicks
// still come from outside, through the X server.
//
// Environment: EXPEDICAO_PASTA the program's folder (connection files and the
// demo database), EXPEDICAO_SONDA the socket's path.

#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The window manager's requests to close a top-level window (WM_DELETE_WINDOW)
// that reached the process, per X window: Qt may drop one without a trace.
class PedidosFecho : public QAbstractNativeEventFilter {
public:
    // Interns the WM_DELETE_WINDOW atom with a blocking reply; 16 is the length of that name, and
    // an only_if_exists of 0 creates the atom if the server lacks it. The reply is released with
    // std::free, as xcb replies are malloc'd.
    explicit PedidosFecho(xcb_connection_t* c) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 16, "WM_DELETE_WINDOW"), nullptr);
        apaga_ = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
    }
    // Counts the close requests for each target window and returns false, so Qt still handles
    // every event as before. Masking with 0x7f clears the bit the server sets on events sent by
    // another client, which is how a window manager delivers WM_DELETE_WINDOW. Format 32 is
    // checked before data32 is read.
    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
        const auto* e = static_cast<const xcb_generic_event_t*>(mensagem);
        if (tipo == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            if (m->format == 32 && m->data.data32[0] == apaga_)
                ++pedidos[m->window];
        }
        return false;
    }
    // X window id to number of close requests seen. Entries are never removed; janelas() reports
    // them as "pedidosFecho" by each top-level's winId.
    QHash<quint32, int> pedidos;

private:
    xcb_atom_t apaga_;
};
// Set once by the deferred lambda in iniciaSonda; it stays null without an X11 connection, and
// janelas() then reports 0 requests.
PedidosFecho* gPedidosFecho = nullptr;

// The [x, y, width, height] array every geometry in an answer uses.
QJsonArray retangulo(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The widget's rectangle in screen coordinates: its top-left corner mapped to global, with its
// size unchanged.
QRect global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The screen a control belongs to: its child window's widget, or its window.
QWidget* telaDe(QWidget* w) {
    // Climbs the parents and stops at the first widget that sits directly in an MDI child window
    // or is itself a window. Every chain ends at a window, so null comes back only for a null
    // widget.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p->parentWidget()) || p->isWindow())
            return p;
    return nullptr;
}

// A name is "screen.control" or a plain "control". Everything before the last dot is the screen:
// "frmMovVQVNf.grdconsulta" gives screen "frmMovVQVNf" and control "grdconsulta". A plain name
// leaves the screen empty, so a control on any screen matches. The first match wins, so null means
// no visible window holds the name.
QWidget* achaControle(const QString& nome) {
    // The active window's controls first: several screens reuse names.
    QList<QWidget*> janelas;
    if (QWidget* a = QApplication::activeWindow())
        janelas << a;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !janelas.contains(w))
            janelas << w;
    const QString tela = nome.section(QLatin1Char('.'), 0, -2);
    const QString controle = nome.section(QLatin1Char('.'), -1);
    for (QWidget* j : janelas) {
        // findChildren searches recursively. The window itself goes first when it carries the
        // name, so a screen can be asked for by its own name.
        QList<QWidget*> candidatos = j->findChildren<QWidget*>(controle);
        if (j->objectName() == controle)
            candidatos.prepend(j);
        for (QWidget* c : candidatos) {
            if (!tela.isEmpty() && (!telaDe(c) || telaDe(c)->objectName() != tela))
                continue;
            return c;
        }
    }
    return nullptr;
}

// One JSON object per control. A control that was not found is only {"existe": false}, so callers
// check that field before reading the others.
QJsonObject descreve(QWidget* w) {
    QJsonObject o;
    if (!w)
        return {{QStringLiteral("existe"), false}};
    o[QStringLiteral("existe")] = true;
    o[QStringLiteral("nome")] = w->objectName();
    o[QStringLiteral("classe")] = QString::fromLatin1(w->metaObject()->className());
    o[QStringLiteral("habilitado")] = w->isEnabled();
    o[QStringLiteral("visivel")] = w->isVisible();
    o[QStringLiteral("foco")] = w->hasFocus();
    o[QStringLiteral("geometria")] = retangulo(global(w));
    if (QWidget* t = telaDe(w))
        o[QStringLiteral("tela")] = t->objectName();
    o[QStringLiteral("janela")] = w->window()->objectName();
    o[QStringLiteral("classeJanela")] = QString::fromLatin1(w->window()->metaObject()->className());
    // "texto" comes from the first kind that fits: a line edit's text, a button's text together
    // with its checked state, a label's text, or else the window title.
    if (auto* c = qobject_cast<QLineEdit*>(w))
        o[QStringLiteral("texto")] = c->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        o[QStringLiteral("texto")] = b->text();
        o[QStringLiteral("marcado")] = b->isChecked();
    } else if (auto* l = qobject_cast<QLabel*>(w))
        o[QStringLiteral("texto")] = l->text();
    else
        o[QStringLiteral("texto")] = w->windowTitle();
    // For a Grade, the sum of its column widths sits beside the viewport and overall widths, so a
    // test can compare what the columns need with the room they get.
    if (auto* g = qobject_cast<plat::Grade*>(w)) {
        o[QStringLiteral("linhas")] = g->Rows();
        o[QStringLiteral("colunas")] = g->Cols();
        int soma = 0;
        for (int c = 0; c < g->Cols(); ++c)
            soma += g->columnWidth(c);
        o[QStringLiteral("somaLarguras")] = soma;
        o[QStringLiteral("larguraUtil")] = g->viewport()->width();
        o[QStringLiteral("largura")] = g->width();
    }
    return o;
}

// "geometria" is the frame with its decorations and "interior" is the client area. A test clicks a
// fixed offset into "interior" to hit the main window's menu bar. The id is sent as a string.
QJsonObject janelas() {
    QJsonArray lista;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        QJsonObject j{{QStringLiteral("nome"), w->objectName()},
                      {QStringLiteral("classe"), QString::fromLatin1(w->metaObject()->className())},
                      {QStringLiteral("titulo"), w->windowTitle()},
                      {QStringLiteral("habilitada"), w->isEnabled()},
                      {QStringLiteral("modal"), w->isModal()},
                      {QStringLiteral("geometria"), retangulo(w->frameGeometry())},
                      {QStringLiteral("interior"), retangulo(w->geometry())},
                      {QStringLiteral("id"), QString::number(w->winId())},
                      {QStringLiteral("pedidosFecho"), gPedidosFecho ? gPedidosFecho->pedidos.value(quint32(w->winId())) : 0}};
        lista.append(j);
    }
    QJsonObject r{{QStringLiteral("janelas"), lista}};
    // A missing window gives an empty name, so an empty "popup" or "modal" means none is open.
    auto nome = [](QWidget* w) { return w ? w->objectName() : QString(); };
    auto classe = [](QWidget* w) { return w ? QString::fromLatin1(w->metaObject()->className()) : QString(); };
    r[QStringLiteral("classeAtiva")] = classe(QApplication::activeWindow());
    r[QStringLiteral("classeModal")] = classe(QApplication::activeModalWidget());
    r[QStringLiteral("ativa")] = nome(QApplication::activeWindow());
    r[QStringLiteral("modal")] = nome(QApplication::activeModalWidget());
    r[QStringLiteral("popup")] = nome(QApplication::activePopupWidget());
    // The child windows of the main window, bottom first.
    QJsonArray filhas;
    // Only a QMainWindow whose central widget is a QMdiArea adds child windows. With several such
    // windows, "filhas" gathers them all, while "area" and "rolagem" keep the last one's values.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principal = qobject_cast<QMainWindow*>(w);
        auto* area = principal ? qobject_cast<QMdiArea*>(principal->centralWidget()) : nullptr;
        if (!area)
            continue;
        // The work area the child windows are shown in, and whether it
        // scrolls to show one.
        r[QStringLiteral("area")] = retangulo(global(area->viewport()));
        r[QStringLiteral("rolagem")] = area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
        // StackingOrder puts the bottom window first and the topmost last. Hidden child windows
        // and those without a widget are left out.
        for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder)) {
            if (!s->isVisible() || !s->widget())
                continue;
            filhas.append(QJsonObject{{QStringLiteral("nome"), s->widget()->objectName()},
                                      {QStringLiteral("ativa"), s == area->activeSubWindow()},
                                      {QStringLiteral("habilitada"), s->widget()->isEnabled()},
                                      {QStringLiteral("geometria"), retangulo(global(s))}});
        }
    }
    r[QStringLiteral("filhas")] = filhas;
    return r;
}

// Describes the first QAction with that object name found under any top-level. Tests read
// "marcado" to see whether a menu item is ticked.
QJsonObject menu(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QAction* a : w->findChildren<QAction*>(nome))
            return {{QStringLiteral("existe"), true},
                    {QStringLiteral("marcavel"), a->isCheckable()},
                    {QStringLiteral("marcado"), a->isChecked()},
                    {QStringLiteral("visivel"), a->isVisible()},
                    {QStringLiteral("habilitado"), a->isEnabled()}};
    return {{QStringLiteral("existe"), false}};
}

QJsonObject responde(const QString& linha) {
    // The command is the text up to the first space and the argument is all that follows, spaces
    // included, so "imagem" can split its argument again.
    const QString cmd = linha.section(QLatin1Char(' '), 0, 0);
    const QString arg = linha.section(QLatin1Char(' '), 1);
    if (cmd == QLatin1String("foco"))
        return descreve(QApplication::focusWidget());
    if (cmd == QLatin1String("controle"))
        return descreve(achaControle(arg));
    if (cmd == QLatin1String("janelas"))
        return janelas();
    if (cmd == QLatin1String("menu"))
        return menu(arg);
    if (cmd == QLatin1String("aciona")) {
        // The menu item chosen, as a click on it does; after the answer, since
        // a modal screen does not return until it closes.
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QAction* a : w->findChildren<QAction*>(arg)) {
                // "ok" only says that the action was found. The trigger runs on a later turn of
                // the event loop.
                QTimer::singleShot(0, a, &QAction::trigger);
                return {{QStringLiteral("ok"), true}};
            }
        return {{QStringLiteral("ok"), false}};
    }
    if (cmd == QLatin1String("fecha")) {
        // A screen closed as its window's close button does.
        QWidget* t = achaControle(arg);
        if (!t)
            return {{QStringLiteral("ok"), false}};
        // A screen that lives in an MDI child window closes through that child window rather than
        // on its own; any other screen closes its top-level window.
        QWidget* janela = qobject_cast<QMdiSubWindow*>(t->parentWidget()) ? t->parentWidget() : t->window();
        QTimer::singleShot(0, janela, &QWidget::close);
        return {{QStringLiteral("ok"), true}};
    }
    if (cmd == QLatin1String("captura")) {
        // What the X server shows, not what the widgets would paint.
        const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(arg, "PNG");
        return {{QStringLiteral("ok"), ok}};
    }
    if (cmd == QLatin1String("imagem")) {
        // "imagem NAME PATH": the control renders itself through grab(). The path may contain
        // spaces but the name may not. "ok" is false when the control is missing or the save
        // fails.
        QWidget* w = achaControle(arg.section(QLatin1Char(' '), 0, 0));
        const bool ok = w && w->grab().save(arg.section(QLatin1Char(' '), 1), "PNG");
        return {{QStringLiteral("ok"), ok}};
    }
    return {{QStringLiteral("erro"), QStringLiteral("comando desconhecido: ") + cmd}};
}

// Runs when the application object is constructed. The program folder is set whenever it is given.
// Without a socket path it stops there, so no probe or close counting is set up.
void iniciaSonda() {
    const QString pasta = qEnvironmentVariable("EXPEDICAO_PASTA");
    if (!pasta.isEmpty())
        plat::definePastaPrograma(pasta);
    const QString caminho = qEnvironmentVariable("EXPEDICAO_SONDA");
    if (caminho.isEmpty())
        return;
    // Installing the native filter waits for the first turn of the event loop; without an X11
    // native interface, nothing is installed.
    QTimer::singleShot(0, qApp, [] {
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            gPedidosFecho = new PedidosFecho(x11->connection());
            qApp->installNativeEventFilter(gPedidosFecho);
        }
    });
    // Clears a socket file left at the same path, which would otherwise make listen fail. A listen
    // failure aborts the process.
    QLocalServer::removeServer(caminho);
    auto* servidor = new QLocalServer(qApp);
    if (!servidor->listen(caminho))
        qFatal("sonda: %s", qPrintable(servidor->errorString()));
    // Each request is one line and each answer is one line. Only complete lines are read; a
    // partial line waits for the next readyRead. Answers go out in the order their requests came.
    // A socket is deleted once it disconnects.
    QObject::connect(servidor, &QLocalServer::newConnection, servidor, [servidor] {
        while (QLocalSocket* s = servidor->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                while (s->canReadLine()) {
                    const QString linha = QString::fromUtf8(s->readLine()).trimmed();
                    // Compact JSON contains no newline, so the trailing '\n' is the only line
                    // break in each answer.
                    s->write(QJsonDocument(responde(linha)).toJson(QJsonDocument::Compact) + '\n');
                    s->flush();
                }
            });
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

} // namespace

// Registers iniciaSonda to run at application construction, so the program's own main is used
// unchanged.
Q_COREAPP_STARTUP_FUNCTION(iniciaSonda)
