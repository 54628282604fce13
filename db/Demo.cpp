#include "db/Esquema.h"

#include "platform/Database.h"

namespace db {

void geraDemo(plat::Database& b) {
    // One transaction: a demo database is either whole or not there.
    plat::Transacao t(b);
    geraDemoNucleo(b);
    geraDemoCadastros(b);
    geraDemoAcesso(b);
    geraDemoSeparacao(b);
    geraDemoPedidos(b);
    geraDemoDisponibilidade(b);
    geraDemoFrete(b);
    geraDemoOrdens(b);
    geraDemoPagar(b);
    geraDemoDespacho(b);
    geraDemoNotas(b);
    geraDemoVerificacao(b);
    geraDemoReferencia(b);
    geraDemoEntrega(b);
    geraDemoParametros(b);
    geraDemoTransportadoras(b);
    geraDemoFreteVisoes(b);
    geraDemoEtiquetas(b);
    geraDemoSaida(b);
    // Last: it reads what every other part wrote.
    geraDemoExpedicao(b);
    t.commit();
}

} // namespace db
