#pragma once
// The delivery confirmation of an outgoing invoice (InfoEnvioNF): one row per
// invoice, written only by the confirmation screens. Every statement that
// creates, reads, changes or removes a row is here; the screens say when each
// runs. Keys come as the grids show them (stored, padded) or padded by the
// screens; every value reaches the SQL through the quoting helper.

#include "core/servicos/Escritas.h"
#include <QDateTime>
#include <QString>

namespace entrega {

// One invoice, as its key is stored.
struct NotaEntrega {
    QString empresa;
    QString unidade;
    QString numNota;
};

// --- The statements ------------------------------------------------------------
// Creates the confirmation from the invoice's carrier, delivered on the day of
// `agora` at 00:00 and confirmed at `agora` by the logged-in user. The
// statement itself tests that none exists: a second confirmation, from this
// station or another, inserts nothing.
QString sqlConfirma(const NotaEntrega& nota, const QDateTime& agora);
QString sqlLeConfirmacao(const NotaEntrega& nota);
// `dataHora`: DDMMYYYYHHMM of the new delivery moment (seconds 00).
QString sqlAlteraConfirmacao(const NotaEntrega& nota, const QString& transp, const QString& dataHora, const QString& observacao);
// The new moment DDMMYYYYHHMM, changed only when the stored one lies in the
// window of whole days DDMMYYYY (an empty bound drops its condition).
QString sqlAlteraDataEntrega(const NotaEntrega& nota, const QString& dataHora, const QString& inicial, const QString& final);
// The carrier code changed only when type and code each lie in their range;
// the type never changes.
QString sqlAlteraTransportadora(const NotaEntrega& nota, const QString& transp, const QString& tipoInicial,
                                const QString& transpInicial, const QString& tipoFinal, const QString& transpFinal);
// Removes the confirmation only while no occurrence hangs on it.
QString sqlRetiraConfirmacao(const NotaEntrega& nota);
QString sqlContaOcorrencias(const NotaEntrega& nota);
QString sqlExcluiOcorrencias(const NotaEntrega& nota);
QString sqlExcluiConfirmacao(const NotaEntrega& nota);

// --- Running them ------------------------------------------------------------------
using core::Escrita;

// The occurrences of the confirmation; none when the count reads nothing.
// Throws the database's error.
int ContaOcorrencias(const NotaEntrega& nota);
// The occurrences and then the confirmation, in one transaction: the second
// delete runs only after the first, and a failure of either rolls both back.
// A locked row is told (Bloqueada); any other error shows the error box and
// ends the program (Falhou).
Escrita ExcluiComOcorrencias(const NotaEntrega& nota);

// The stored observation as the screens show it: right-trimmed.
QString observacaoLida(const QString& armazenada);
// The observation as it is stored: apostrophes and control characters as
// blanks, blank-padded and cut to 255.
QString observacaoGravada(QString digitada);

// A date-time column as read back: servers give "YYYY-MM-DD HH:MM:SS[.fff]",
// a day written as a date may come back as "YYYY-MM-DD". Invalid when blank.
QDateTime momentoLido(const QString& texto);

} // namespace entrega
