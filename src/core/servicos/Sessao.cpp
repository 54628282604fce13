/*
 * Quotes the login company and registration for SQL at their fixed widths, and puts every login
 * global back to its value before any login.
 */
#include "core/servicos/Sessao.h"

#include "core/servicos/Escala.h"
#include "core/servicos/Sql.h"

namespace core {

QString literalEmpresa() { return literalTexto(gCodigoEmpresa, 2); }
QString literalUsuario() { return literalTexto(gMatricula, 15); }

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
    // The two screen flags go back to "S", their declared initial value, not to an empty text.
    gAmbTelas = QStringLiteral("S");
    gResAjustada = QStringLiteral("S");
    gPrograma.clear();
    gDescricaoPrograma.clear();
    gTituloConsulta.clear();
    gSqlConsulta.clear();
    // The display factors from Escala go back to 1.0.
    gFatorLargura = 1.0;
    gFatorAltura = 1.0;
}

} // namespace core
