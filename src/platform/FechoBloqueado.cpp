#include "platform/FechoBloqueado.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat {

namespace {

std::function<void(QWidget*)> gAvisoFecho;

xcb_atom_t atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// `w` is `modal` or stands above it (a window of its own, transient for it).
bool acimaDe(const QWindow* w, const QWindow* modal) {
    for (; w; w = w->transientParent() ? w->transientParent() : w->parent())
        if (w == modal)
            return true;
    return false;
}

// What Qt checks before it delivers a window system's close: the topmost
// modal window blocks every window below it (its parent alone, when it is
// modal for its window only).
bool bloqueada(const QWindow* w) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || acimaDe(w, modal))
        return false;
    return modal->modality() == Qt::ApplicationModal || acimaDe(modal, w);
}

// WM_DELETE_WINDOW, the window manager's request to close a client's window.
class FiltroFecho : public QAbstractNativeEventFilter {
public:
    explicit FiltroFecho(xcb_connection_t* c)
        : protocolos_(atomo(c, "WM_PROTOCOLS")), apaga_(atomo(c, "WM_DELETE_WINDOW")) {}

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mensagem);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->format != 32 || m->type != protocolos_ || m->data.data32[0] != apaga_)
            return false;
        QWidget* janela = QWidget::find(WId(m->window));
        if (!janela || !janela->windowHandle() || !bloqueada(janela->windowHandle()))
            return false;
        // Qt goes on to drop it; the one told hears of it from the event
        // loop, not from inside the window system's dispatch.
        QPointer<QWidget> alvo(janela);
        QTimer::singleShot(0, janela, [alvo] {
            if (alvo && gAvisoFecho)
                gAvisoFecho(alvo);
        });
        return false;
    }

private:
    xcb_atom_t protocolos_;
    xcb_atom_t apaga_;
};

} // namespace

void aoFecharJanelaBloqueada(std::function<void(QWidget* janela)> aviso) {
    gAvisoFecho = std::move(aviso);
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    instalado = true;
    // Kept for the program's life, as the application that holds it.
    qApp->installNativeEventFilter(new FiltroFecho(x11->connection()));
}

} // namespace plat
