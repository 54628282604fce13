#pragma once
// The small helpers every screen file used to write for itself: a source
// text, the digits of a typed text, and a grid column of the common kind.
// Included only where used, so that a screen's own helper of the same name
// elsewhere meets none of these.

#include "core/grade/PreencheGrade.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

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

// The columns of a selection grid: `c` with hidden columns appended up to
// `total`.
std::vector<ColunaGrade> comOcultas(std::vector<ColunaGrade> c, size_t total);

// A stored "YYYYMMDD" as "DD/MM/YYYY", digit for digit ("00000000" gives
// "00/00/0000").
QString dataBarras(const QString& aaaammdd);
// The same for a stored date read with its blanks: trimmed, a text that is
// not eight characters long stays as it is.
QString dataBarrasLida(const QString& texto);
// A figure as the grids show it without its thousands separators: the hidden
// key a figure column sorts by.
QString chaveNumero(double valor, int decimais);
// Figures shown with their decimals, and their hidden sort keys, in order.
struct Figura {
    double valor;
    int decimais;
};
QStringList figurasMostradas(std::initializer_list<Figura> figuras);
QStringList figurasChaves(std::initializer_list<Figura> figuras);

// A hidden column (a value the screen reads back, a sort key) with
// `linhasTitulo` empty headings; a heading click on it sorts nothing.
ColunaGrade colunaOculta(int linhasTitulo = 1);
// A suite date "YYYYMMDD" shown "DD/MM/YYYY" (measured as "99/99/9999"), and
// a right-aligned number with `decimais` fixed decimals: a heading click
// sorts them as numbers by their hidden key `chave`, against the grid's
// direction flag.
ColunaGrade colunaData(const QString& titulo, int chave);
ColunaGrade colunaNumero(const QString& titulo, int decimais, int chave);

// A typed text that holds a number in the station's notation, as
// numeroLocale reads it (surrounding blanks aside); a blank text holds none.
bool numeroValido(const QString& texto);

// An hour typed as HHMM: four digits from 0000 to 2359, the minutes at most
// 59 (past them it is no moment of a day).
bool horaValida(const QString& hhmm);

// `c` read from the recordset field `campo`, or computed from the record by
// `valor` (FrameConsulta::EscreveCampos writes them in the column's format).
ColunaGrade lidaDe(ColunaGrade c, const QString& campo);
ColunaGrade calculadaPor(ColunaGrade c, std::function<QString(const plat::Recordset&)> valor);

// `c` with hidden columns of `linhasTitulo` heading rows (colunaOculta, no
// sort direction of their own) appended up to `total`: the query grids'
// filler columns (comOcultas keeps the selection grids' default direction).
std::vector<ColunaGrade> completaComOcultas(std::vector<ColunaGrade> c, size_t total, int linhasTitulo = 1);

} // namespace core
