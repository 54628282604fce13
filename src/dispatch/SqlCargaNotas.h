#pragma once
// The statements of the invoice-load screen, every typed value quoted: the
// candidates of a carrier, the invoices of a load and the lookups of its
// boxes.

#include "dispatch/ImpressaoCarga.h"

#include <QString>
#include <optional>

namespace despacho {

// Authorised outgoing invoices of the carrier (`tipoTransp`, f.transp) in the
// ranges of `f`, neither delivered nor in a load; `emissao` is the issue
// date's bounds as SQL.
QString sqlCandidatosCarga(const FiltrosCarga& f, const QString& tipoTransp, const QString& emissao);
// The invoices of a load still to leave.
QString sqlNotasDaCarga(const QString& nroCarga);
// F2 and F3 of the invoice boxes (F3: only those in some load).
QString sqlConsultaNotasCarga(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni,
                              const QString& unidadeFim, bool emCarga);
// F2 of the load box: the open loads of the carrier; F3: every load.
QString sqlCargasAbertas(const QString& tipoTransp, const QString& transp);
QString sqlCargas();

// A typed carrier code: apostrophes to blanks, a number made five
// characters ("1" gives "00001"); none when it is no number.
std::optional<QString> codigoTransportadora(const QString& digitado);
// The registered carrier of that type and code: its name and whether it is
// inactive; none when there is none.
struct Transportadora {
    QString nome;
    bool inativa = false;
};
std::optional<Transportadora> leTransportadora(const QString& tipo, const QString& codigo);

} // namespace despacho
