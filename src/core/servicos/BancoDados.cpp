#include "core/servicos/BancoDados.h"

#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace core {

namespace {

// The configured dialect's connection rows, asked when a transaction begins
// or the connection opens.
plat::UsoServidor usoDialeto() {
    const Dialeto& d = dialeto();
    plat::UsoServidor uso;
    if (d.inicioEscrita)
        uso.inicioEscrita = QString::fromLatin1(d.inicioEscrita);
    if (d.aoConectar)
        uso.aoAbrir << QString::fromLatin1(d.aoConectar);
    return uso;
}

plat::Database& criaBanco() {
    static plat::Database db;
    db.defineUso(usoDialeto);
    return db;
}

} // namespace

plat::Database& gBancoDados() {
    static plat::Database& db = criaBanco();
    return db;
}

} // namespace core
