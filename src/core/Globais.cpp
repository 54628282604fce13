/*
 * Supplies the product names, the login company and user as SQL literals, the process's single
 * database connection and the reset of the login globals. The connection is created on the first
 * call to gBancoDados and handed usoDialeto, which reads the configured dialect each time it is
 * asked.
 */
#include "core/Globais.h"

#include "core/Sql.h"
#include "platform/Database.h"

namespace core {

QString nomeProduto() { return QStringLiteral("Expedição"); }
QString tituloPrograma() { return QStringLiteral("Expedição e Logística"); }

// The code is padded or cut to 2 characters before quoting, so a company "A" is written as the
// literal of "A " with its blank.
QString literalEmpresa() { return literalTexto(gCodigoEmpresa, 2); }
QString literalUsuario() { return literalTexto(gMatricula, 15); }

namespace {

// The configured dialect's connection rows, asked when a transaction begins
// or the connection opens.
plat::UsoServidor usoDialeto() {
    const Dialeto& d = dialeto();
    // A member stays at its default when the dialect has no text for it.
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
    // The static reference makes criaBanco, and so defineUso, run only once; every later call
    // returns the same object.
    static plat::Database& db = criaBanco();
    return db;
}

void limpaValoresLogin() {
    gLinhaComando = false;
    gStringConexao.clear();
    gServidorSQL.clear();
    gSeparadorDecimal.clear();
    gRotinasEspecificas.clear();
    gArquivoConfiguracao.clear();
    gMatricula.clear();
    gCodigoEmpresa.clear();
    gChamadaModulo.clear();
    gNomeEmpresa.clear();
    gAcessoRestrito = false;
    // These two go back to "S", not empty, the same value CarregaParametrosSessao gives a user
    // without a PARAMVQAMB row.
    gAmbTelas = QStringLiteral("S");
    gResAjustada = QStringLiteral("S");
    gPrograma.clear();
    gDescricaoPrograma.clear();
    gTituloConsulta.clear();
    gSqlConsulta.clear();
    gFatorLargura = 1.0;
    gFatorAltura = 1.0;
}

} // namespace core
