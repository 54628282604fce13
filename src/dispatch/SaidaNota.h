#pragma once
// The exit date of an outgoing invoice, kept twice: in the invoice header
// (ANFCD_DATA_ENT_SAI) and in the suite's fiscal register of outgoing
// documents (LVFARSHD.ARSHD_DATA_SAI). Only the invoice exit screen and its
// detail write them, through the three writes here: every listed candidate
// set to today, every listed invoice cleared, and one invoice saved with its
// carrier and transport note.
//
// Each invoice's header and register statements share one transaction, header
// first: a locked or failing register row leaves the header as it was, so the
// register never lacks an exit date the header shows. The program never
// creates a register row; an invoice without one changes its header only.

#include "core/servicos/Escritas.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace despacho {

// One invoice: its key as stored (padded) and the fiscal type and series that
// key its register row, as read from the header.
struct NotaSaida {
    QString empresa;
    QString unidade;
    QString numNota;
    QString tipoNf;
    QString serieNf;
};

inline const QString kSemSaida = QStringLiteral("00000000");

// --- The statements ----------------------------------------------------------------
// `data` is 'YYYYMMDD' or kSemSaida. The bulk statements leave an invoice
// confirmed as delivered (InfoEnvioNF) alone, header and register.
QString sqlSaidaCabecalho(const NotaSaida& nota, const QString& data);
QString sqlSaidaRegistro(const NotaSaida& nota, const QString& data);
// The fiscal type and series of the invoice (TIPO_NF, SERIE_NF).
QString sqlLeFiscal(const NotaSaida& nota);
// The single save: carrier code, date and the 55-character note together,
// whatever changed, with no delivery guard.
QString sqlGravaCabecalho(const NotaSaida& nota, const QString& transp, const QString& data, const QString& notaTransporte);
QString sqlGravaRegistro(const NotaSaida& nota, const QString& data);

// --- Running them ------------------------------------------------------------------
using core::Escrita;

// One invoice set to `data` (bulk set).
Escrita DefineSaida(const NotaSaida& nota, const QString& data);
// One invoice cleared (bulk clear); the fiscal type and series are read again
// after the header changed, and no header row leaves the register alone.
Escrita RetiraSaida(const NotaSaida& nota);
// One invoice saved from its detail.
Escrita GravaSaida(const NotaSaida& nota, const QString& transp, const QString& data, const QString& notaTransporte);

// The bulk runs, in the order given: a locked row is told and the next
// invoice follows; false when an error ended the program.
bool DefineSaidas(const std::vector<NotaSaida>& notas, const QString& data);
bool RetiraSaidas(const std::vector<NotaSaida>& notas);

// --- What the detail checks ------------------------------------------------------
// The carrier of the invoice's load row; none when the invoice is in no load.
struct TransportadoraCarga {
    QString tipo;
    QString codigo;
};
std::optional<TransportadoraCarga> CargaDaNota(const NotaSaida& nota);
// "Nota Fiscal em separação por carga para a transportadora T-00010.", a
// carriage return, then what the clerk must do.
QString mensagemCarga(const TransportadoraCarga& carga);

// --- The transport note --------------------------------------------------------------
// Plate (8), plate UF (2) and free text (45) at fixed positions.
struct NotaTransporte {
    QString placa;
    QString uf;
    QString texto;
};
// Written whole: each part without apostrophes (the text without control
// characters too), padded or cut to its length.
QString notaTransporteGravada(const NotaTransporte& nota);
// Read by slicing: the plate and the text right-trimmed, the UF as stored.
NotaTransporte notaTransporteLida(const QString& armazenada);

} // namespace despacho
