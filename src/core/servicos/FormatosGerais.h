#pragma once
// The general routes of the formatting routines every fill uses. The
// routines themselves (formataNumero and ConverteValor in Sql.h,
// formataDataBanco in FrameConsulta.h) take a direct route for the usual
// values and give these results; the general routes stay for the rest and for
// the tests that hold the two to the same result.

#include <QString>

namespace core {

// formataNumero through the decimal digits of the value's text to 15
// significant digits, rounded half away from zero to `decimais` places.
QString formataNumeroDigitos(double valor, int decimais);
// ConverteValor of a number through the decimal digits of its text to 15
// significant digits, rounded to four places (half to even on an exact half).
double converteValorDigitos(double valor);
// formataDataBanco through the date classes, in the local time zone.
QString formataDataBancoGeral(const QString& valor, const QString& formato);

} // namespace core
