#pragma once
// Start-up: the command line, the login values and the version stamp.

#include <QString>
#include <functional>

namespace core {

// Columns of the command line read into the login values.
void leLinhaComando(const QString& linha);

// Opens gBancoDados with the configured connect string. A database that
// cannot serve the program (a missing, empty, damaged or read-only file,
// which the box names, or a driver or server that refuses) or a dialect
// (gServidorSQL) the program does not speak gets one box that says why and
// asks to check the connection; then false.
bool AbreBancoDados();

enum class ResultadoCarga { Carregado, SemPermissao, Erro };
// Loads the licensee, company, grants flag and screen preferences of a user.
// SemPermissao: the box was shown and the program must end. Erro: the error
// box was shown and the active window must close.
ResultadoCarga CarregaParametrosSessao(const QString& matricula);

// The version text, cut or padded to 10 ("1.5 Rev. 3").
QString textoVersao();
void GravaVersaoAplicativo(const QString& codigoAplicativo);

// Name of the lock that keeps one running copy per user session.
inline QString gNomeCopiaUnica = QStringLiteral("expedicao");

// The program's entry point. Returns the exit code when the program must end
// at once, or -1 when the event loop must run.
int Main(const QString& linhaComando);

} // namespace core
