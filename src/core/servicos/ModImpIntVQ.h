#pragma once
// The folder each user last chose on a screen that picks files or folders,
// remembered per user and routine so that the next visit starts there.

#include <QString>

namespace core {

// Routine codes of the screens that remember a folder.
inline const QString kOpcaoOcorrencias = QStringLiteral("MOVNFTACO ");
inline const QString kOpcaoRetornoXml = QStringLiteral("MOVRETXML ");
inline const QString kOpcaoDespesasFrete = QStringLiteral("MOVDESPFRT");

// The remembered folder as stored (trailing blanks included); an empty text
// when the user has none for the routine.
QString BuscaDiretorioUsuario(const QString& matricula, const QString& opcao);
// Stores the folder (cut to 150 characters). A failed write is reported to
// the user and gives false; the folder stored before stays.
bool GravaDiretorioUsuario(const QString& matricula, const QString& opcao, const QString& pasta);

} // namespace core
