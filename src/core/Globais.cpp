#include "core/Globais.h"

#include "core/Sql.h"
#include "platform/Database.h"

namespace core {

QString nomeProduto() { return QStringLiteral("Expedição"); }
QString tituloPrograma() { return QStringLiteral("Expedição e Logística"); }

QString literalEmpresa() { return literalTexto(gCodigoEmpresa, 2); }
QString literalUsuario() { return literalTexto(gMatricula, 15); }

plat::Database& gBancoDados() {
    static plat::Database db;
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
