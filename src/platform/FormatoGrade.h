#pragma once
// The grid's format string: the headings and the alignment of several columns
// in one text, the columns separated by "|", each led by "<" (left), "^"
// (centre) or ">" (right).

#include "platform/Grade.h"

#include <QString>
#include <vector>

namespace plat {

struct ColunaFormato {
    QString titulo;
    Alinhamento alinhamento = AlinhaEsquerdaCentro;
};

// One entry per column of the string; a column without a lead character is
// left-aligned.
std::vector<ColunaFormato> leFormato(const QString& formato);

} // namespace plat
