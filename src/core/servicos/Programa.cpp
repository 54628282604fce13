/*
 * Fixed display name and title of the program.
 */
#include "core/servicos/Programa.h"

namespace core {

QString nomeProduto() { return QStringLiteral("Expedição"); }
QString tituloPrograma() { return QStringLiteral("Expedição e Logística"); }

} // namespace core
