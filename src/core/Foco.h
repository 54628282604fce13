#pragma once
// The focused input in dark blue with its hint in the screen's status line.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace core {

inline const QColor kCorFoco(0, 0, 192);

// On focus the control's text turns dark blue (and is selected) and its hint
// goes to `linhaDica`; on leaving it turns black and, for a button or a grid,
// the hint is cleared.
void instalaFocoDica(QWidget* controle, QLabel* linhaDica, const QString& dica);

// Twips of the screen definitions to pixels (15 twips per pixel at 96 dpi).
inline int twips(int t) { return (t + 7) / 15; }

} // namespace core
