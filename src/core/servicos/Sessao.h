#pragma once
// The login values: set at start-up or login, read by every screen.

#include <QString>

namespace core {

// The program was started by another module, with the fixed-column string.
inline bool gLinhaComando = false;
inline QString gStringConexao;
inline QString gServidorSQL;
inline QString gSeparadorDecimal;
inline QString gRotinasEspecificas;
inline QString gArquivoConfiguracao;
inline QString gMatricula;
inline QString gCodigoEmpresa;
inline QString gChamadaModulo;
inline QString gNomeEmpresa;
inline bool gAcessoRestrito = false;
inline QString gAmbTelas = QStringLiteral("S");
inline QString gResAjustada = QStringLiteral("S");
inline QString gPrograma;
inline QString gDescricaoPrograma;
inline QString gTituloConsulta;
inline QString gSqlConsulta;

// The login company (2 characters) and the user's registration number (15)
// as the quoting helper writes them into SQL.
QString literalEmpresa();
QString literalUsuario();

// Back to the values of a process that has not logged in (tests, a new
// login); the display factors included.
void limpaValoresLogin();

} // namespace core
