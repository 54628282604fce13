#pragma once
// Capitals as the configured server writes them. A text compared with an
// upper-cased column (a typed pattern, a stored address) must be put in the
// same capitals the server's function makes of the column, or accented text
// never matches.

#include <QString>

namespace core {

QString maiusculasDoServidor(const QString& texto);

// A column compared by LIKE with a pattern in those capitals: upper-cased by
// the server's function, or the column itself on a server whose LIKE already
// ignores the case of every letter that function changes (there the function
// would only slow the scan down).
QString sqlColunaParaPadrao(const QString& coluna);

} // namespace core
