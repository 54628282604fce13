#pragma once
// The two folders of the e-mail screen, from the single e-mail parameter row.

#include <QString>

namespace core {

// Kind "1": the folder of the e-mail files; any other kind: the folder of the
// attachments. Trimmed; an empty text when not set (a warning when the
// parameter row is missing altogether).
QString BuscaDiretorioEmail(const QString& tipo);

} // namespace core
