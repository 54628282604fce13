#pragma once
// The window system's close of a top-level window that a modal box blocks:
// the clerk clicks the main window's close button while a box is up. Qt drops
// such a close without a trace; this hears of it on the X server (other
// window systems never call).

#include <functional>

class QWidget;

namespace plat {

// `aviso` (empty: nobody) is told from the event loop, after the window
// system's event, with the window whose close was asked; it decides what the
// close means. Idempotent, a later `aviso` replaces an earlier one.
void aoFecharJanelaBloqueada(std::function<void(QWidget* janela)> aviso);

} // namespace plat
