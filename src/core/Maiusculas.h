#pragma once
// Capitals as the configured server writes them. A text compared with an
// upper-cased column (a typed pattern, a stored address) must be put in the
// same capitals the server's function makes of the column, or accented text
// never matches.

#include <QString>

namespace core {

QString maiusculasDoServidor(const QString& texto);

} // namespace core
