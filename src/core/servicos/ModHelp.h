#pragma once
// Help documents by topic, and the key stroke with which dialogs hand a value
// back to the field that called them.

#include <QString>

namespace core {

// The topic's document in HELP under the program's folder: .DOC, .TXT, .PDF,
// .CHM in that order.
QString arquivoAjuda(const QString& topico);
void MostraAjuda(const QString& topico);

inline constexpr int vbKeyReturn = 13;
// Queues one key event inside the program; it reaches the control that has the
// focus once the window that sent it has closed.
void EnviaTecla(int tecla, bool pressionada);

} // namespace core
