#pragma once
// Login values and program identification: set at start-up or login, read by
// every screen.

#include <QString>

namespace plat { class Database; }

namespace core {

// Program identification, fixed in the build.
inline constexpr const char* kCodigoAplicativo = "ORV/VQ";
inline constexpr int kVersaoMaior = 1;
inline constexpr int kVersaoMenor = 5;
inline constexpr int kVersaoRevisao = 3;
QString nomeProduto();   // the descriptive name shown in captions and boxes
QString tituloPrograma(); // the second identification (About box, catalogue)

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
inline double gFatorLargura = 1.0;
inline double gFatorAltura = 1.0;

// The login company (2 characters) and the user's registration number (15)
// as the quoting helper writes them into SQL.
QString literalEmpresa();
QString literalUsuario();

// The one connection of the process (also its transaction scope). How it
// begins its write transactions and what it runs once opened follow the
// configured dialect (gServidorSQL).
plat::Database& gBancoDados();

// Back to the values of a process that has not logged in (tests, a new login).
void limpaValoresLogin();

} // namespace core
