#pragma once
// The run-time error every layer throws and catches, and the numbers the
// program raises or tests for by name. A database error the program has no
// number of its own for is ErroMotorBanco; the driver's native code stays in
// the error (DbError::nativo) and in its description.

#include <QString>
#include <stdexcept>

namespace plat {

enum NumeroErro : int {
    ErroChamadaInvalida = 5,
    ErroFaltaMemoria = 7, // also a grid asked for more rows than it can hold
    ErroDivisaoPorZero = 11,
    ErroTiposIncompativeis = 13,
    ErroArquivoNaoEncontrado = 53,
    ErroDiscoNaoPronto = 71,
    ErroCaminhoNaoEncontrado = 76,
    ErroObjetoNaoDefinido = 91,
    ErroValorPropriedade = 380,
    ErroIndiceForaDoIntervalo = 381,
    ErroImpressora = 482,
    ErroControleNaoEncontrado = 730,
    // A refusal of the database engine or its driver with no number of its
    // own here. No handler reads it as anything else: an engine's code that
    // happens to equal one of these numbers (SQLite's out of memory is 7)
    // must never pass for the program's own error.
    ErroMotorBanco = 3000,
    ErroSemRegistroCorrente = 3021,
    // A unique or primary key already holds the value written.
    ErroChaveDuplicada = 3022,
    ErroTransacao = 3034,
    // The database file is missing, empty, damaged or cannot be written.
    ErroBancoInutilizavel = 3049,
    ErroConexaoOdbc = 3151,
    ErroRegistrosRelacionados = 3146,
    ErroExclusaoRelacionados = 3156,
    ErroRegistroBloqueado = 3158,
    ErroItemNaoEncontrado = 3265,
    ErroObjetoInvalido = 3420,
    ErroDialogoImpressaoCancelado = 32755,
    // The print server's object went away in the middle of a job.
    ErroObjetoDesconectado = -2147417848,
};

// A run-time error as the error box shows it: number, description, source.
class Erro : public std::runtime_error {
public:
    Erro(int numero, QString descricao, QString origem);
    int numero;
    QString descricao;
    QString origem;
};

// Conversion of a text that holds no valid number or date.
Erro erroConversao(const QString& texto = QString());

} // namespace plat
