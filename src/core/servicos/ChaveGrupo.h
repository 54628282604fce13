#pragma once
// The key by which the rows of one grouped statement are found again for the
// rows of another: a screen reads the figures of all its groups at once
// instead of running one statement per grid row, and each grid row takes its
// figures by its key values as read.

#include <QString>

namespace core {

// Appends one part of such a key, matching as the value written into SQL
// through literalExato would match: a blank-padded column without its
// trailing blanks (the engine compares such keys so), a computed text
// (`exata`: a substring, a month) exactly. A null never equals a literal, so
// a grouped row with a null key part is left out by its reader.
void juntaChave(QString& chave, const QString& valor, bool exata = false);

} // namespace core
