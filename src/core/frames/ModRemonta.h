#pragma once
// Windows are laid out for a 1024 x 796 display and stretch once to the real
// one; a screen inside the main window stretches no further than the main
// window's work area holds it.

class QWidget;

namespace core {

bool CalculaEscala();
// True when the window counts as done (rescaled, or rescaling switched off).
bool RemontaForm(QWidget* janela);

} // namespace core
