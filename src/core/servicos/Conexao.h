#pragma once
// The station's row in the suite's table of open connections, the start-up
// notices and the hand-over back to the calling module.

#include <QString>

namespace core {

QString ObtemIPEstacao();
QString FormataEnderecoIP(const unsigned char bytes[4]);
// The station's row written (found: updated, else inserted). On the
// embedded engine another station's lock refuses it at once (3158), without
// the busy wait.
void RegistraConexao(const QString& endereco);
void RemoveConexao();
// The user's notices joined into one text (empty: nothing to show).
QString textoNotificacoes();
void MostraNotificacoes();

// The fixed-width parameter string handed to the calling module.
QString montaParametrosVolta();

} // namespace core
