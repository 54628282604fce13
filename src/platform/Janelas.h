#pragma once
// What the screens expect of the window system and Qt does not do by itself:
// Enter presses the focused button, and the access keys (Alt+letter) of the
// active screen win over those of the main window's menu bar. Installed once
// on the application; the screens need not know.

#include <QChar>
#include <QList>

class QWidget;

namespace plat {

// Idempotent: every window class calls it as it is built.
void instalaComportamentoJanelas();

// A control whose Enter its screen handles itself (the filter leaves it be).
inline constexpr const char* kEnterProprio = "enterProprio";

// The screen that holds the focus: the child window of the main window's work
// area, or the top-level window; the active child when the main window itself
// holds the focus. Null when no screen is active.
QWidget* telaDoFoco();

// The enabled, visible controls of `tela` whose captions mark `letra` as
// their access key ("&A"), in creation order; the first, or null.
QList<QWidget*> controlesDaTecla(QWidget* tela, QChar letra);
QWidget* controleDaTecla(QWidget* tela, QChar letra);

} // namespace plat
