#pragma once
// The small helpers every screen file used to write for itself: a source
// text, the digits of a typed text, and a grid column of the common kind.
// Included only where used, so that a screen's own helper of the same name
// elsewhere meets none of these.

#include "core/grade/PreencheGrade.h"

#include <QString>

namespace core {

// A text as the source writes it (the sources are UTF-8).
inline QString u(const char* texto) { return QString::fromUtf8(texto); }

// The digits of a text, in order: a typed date, hour or number without its
// mask, blanks and separators.
QString digitos(const QString& texto);

// A grid column of one heading, or of a top line and a heading, with its
// alignment and how its width is measured; the rest as ColunaGrade leaves it.
ColunaGrade coluna(const QString& titulo, plat::Alinhamento alinhamento = plat::AlinhaEsquerdaCentro,
                   Medida medida = Medida::Texto);
ColunaGrade coluna(const QString& topo, const QString& titulo, plat::Alinhamento alinhamento = plat::AlinhaEsquerdaCentro,
                   Medida medida = Medida::Texto);

} // namespace core
