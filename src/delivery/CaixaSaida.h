#pragma once
// The suite's outbox: this program only queues messages, one row each, and
// another program of the suite delivers them and stamps DATAEFE. Every row
// is written at full width and in the sender's name; a queued row is never
// changed, so a message is found again by its column values.

#include <QString>

namespace entrega {

// Widths of the outbox row.
inline constexpr int kLarguraDe = 50;
inline constexpr int kLarguraDeNome = 40;
inline constexpr int kLarguraPara = 250;
inline constexpr int kLarguraParaNome = 40;
inline constexpr int kLarguraCopia = 250;
inline constexpr int kLarguraAssunto = 80;
inline constexpr int kLarguraMensagem = 2000;
inline constexpr int kLarguraAnexo = 150;
inline constexpr int kLarguraDocumento = 10;

// The logged-in user as sender: address and name as stored; both empty when
// the user has no row.
struct Remetente {
    QString email;
    QString nome;
    bool achado = false;
};
Remetente LeRemetente();

// One message. Texts as they are to be stored (the caller has already turned
// a typed text's apostrophes into blanks); attachments are paths.
struct MensagemSaida {
    QString de;
    QString deNome;
    QString para;
    QString paraNome;
    QString copiaEsc;
    QString copia;
    QString assunto;
    QString mensagem;
    QString anexo1;
    QString anexo2;
    QString documento;
    QString numero;
};

// The queuing moment as "DDMMYYYYHHMM00": the server's clock, seconds dropped.
QString MomentoEnvio();
// The INSERT of one message queued at `momento` (DDMMYYYYHHMMSS), DATAEFE NULL.
QString sqlEnfileira(const MensagemSaida& m, const QString& momento);
// Runs it in a transaction of its own; database errors come back to the caller.
void Enfileira(const MensagemSaida& m, const QString& momento);

} // namespace entrega
