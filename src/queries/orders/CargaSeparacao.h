#pragma once
// The load number of the invoice separation: digits only, zero-filled to its
// width; whether a load exists, the loads of the user's companies, and the
// condition that keeps only the invoices of one load.

#include <QString>

namespace ordens {

inline constexpr int kTamanhoCarga = 10;

// The typed number zero-filled to the load's width; empty when it is not
// digits only (a sign or a decimal point names no load).
QString numeroCarga(const QString& texto);
bool cargaExiste(const QString& numero);
// " AND EXISTS" the invoice of VNDANFCD in the load; empty for no load.
QString condicaoCarga(const QString& carga);
// The F2 list: the loads of the companies the user may see, newest first.
QString sqlCargas();

} // namespace ordens
