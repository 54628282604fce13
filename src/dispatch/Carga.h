#pragma once
// The load rows of invoices (InfoSeparaNF): load numbers, the freeze of a load
// once one of its invoices has left or is confirmed as delivered, and the
// statements that add and remove rows. A load exists only through its rows.

#include <QString>
#include <QStringList>

namespace despacho {

inline const QString kMsgNumeroInvalido = QStringLiteral("Número inválido. Será gerado novo sequencial");
inline const QString kMsgCargaNaoExiste = QStringLiteral("Número de carga não existe. Será gerado novo sequencial");
inline const QString kMsgOutraTransportadora =
    QStringLiteral("Número de carga existe para outra transportadora. Será gerado novo sequencial");
inline const QString kMsgCargaEntregue = QStringLiteral("Carga com notas fiscais entregues, verifique e corrija");

// One above the highest number in the whole table, ten zero-filled digits.
QString GeraNumeroCarga();

// Settles the load number box for a carrier: an existing load of that carrier
// is accepted (zero-filled to ten), anything else is replaced by the next
// number, with a warning unless `silencioso`. Gives the settled number.
QString AceitaNumeroCarga(const QString& digitado, const QString& tipoTransp, const QString& transp, bool silencioso);

// True when one of the load's invoices has left or is confirmed as delivered.
bool VerificaCargaEntregue(const QString& nroCarga);
// True when this invoice (of the load) has left or is confirmed as delivered.
bool VerificaNotaEntregue(const QString& nroCarga, const QString& empresa, const QString& unidade, const QString& numNota);

struct NotaCarga {
    QString empresa;
    QString unidade;
    QString numNota;
};

// The inserting statement of an addition, `hoje` being the date literal of
// the server's day: it adds the row only when no row of the load names
// another carrier and the invoice is in no load.
QString sqlAdicionaNota(const NotaCarga& nota, const QString& tipoTransp, const QString& transp, const QString& nroCarga,
                        const QString& hoje);
// The server's day as the dialect's date literal.
QString dataServidorSQL();

// True when a row of the load names another carrier: another station
// started the number for its carrier after this one settled it.
bool CargaDeOutraTransportadora(const QString& nroCarga, const QString& tipoTransp, const QString& transp);

enum class Adicao { Inserida, OutraTransportadora, JaEmCarga, Bloqueada, Falhou };

// Puts one invoice into a load, in a transaction of its own. The row is
// written only when no row of the load names another carrier and the invoice
// is in no load yet, both tested in the inserting statement itself: two
// stations that generated the same number never put two carriers in one
// load, and two that took the same invoice at once never put it in two
// (JaEmCarga: the other station's is kept). A locked row is told and nothing
// is written; any other error is fatal (Falhou).
Adicao AdicionaNota(const NotaCarga& nota, const QString& tipoTransp, const QString& transp, const QString& nroCarga);

// Takes the listed invoices out of their load, each in a transaction of its
// own; an invoice confirmed as delivered keeps its row. False when an error
// other than a locked row stopped it.
bool RetiraSelecao(const QList<NotaCarga>& notas);

// --- One invoice's load row ---------------------------------------------------------------

inline const QString kMsgNotaEntregue = QStringLiteral("Nota Fiscal entregue. Não permite alterações");
inline const QString kMsgExclusaoRelacionados =
    QStringLiteral("Informações não podem ser excluídas, há registros associados a elas.");

struct LinhaCarga {
    bool existe = false;
    QString dataConfirmacao; // DDMMYYYY
    QString matricula;
    QString observacao; // as stored, 255 characters
};

// The load row of an invoice (read by its key).
LinhaCarga LeLinhaCarga(const NotaCarga& nota);

// An observation as it is written: line breaks and other control characters
// and apostrophes blanked, cut or blank-padded to 255.
QString observacaoGravada(const QString& digitada);
QString sqlAlteraObservacao(const NotaCarga& nota, const QString& observacao);
QString sqlRetiraNota(const NotaCarga& nota);

enum class EscritaCarga { Feita, Recusada, Falhou };

// Writes the observation in a transaction of its own. A locked row is told
// and nothing is written (Recusada); any other error is fatal (Falhou).
EscritaCarga AlteraObservacao(const NotaCarga& nota, const QString& observacao);
// Takes one invoice out of its load in a transaction of its own. Refused by
// related rows or by a lock it says so (the lock message with a full stop),
// and nothing changes (Recusada); no current record and a lost object pass
// silently; any other error is fatal (Falhou).
EscritaCarga RetiraNota(const NotaCarga& nota);

} // namespace despacho
