#pragma once
// The standard error box for every error a handler does not expect.

#include "platform/Erro.h"

#include <QString>
#include <exception>

namespace core {

// The message of a write refused because another station holds the row.
inline const QString kMsgRegistroBloqueado = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");
// A change or delete of a record another station deleted since it was read.
inline const QString kMsgRegistroExcluido = QStringLiteral("Registro excluído por outro usuário");
// Its box, the pointer restored first: a write that changed or deleted no row.
void MostraRegistroExcluido();
void MostraRegistroBloqueado();

// `numero` is one of plat::NumeroErro or a driver's own code.
QString MostraErro(int numero, const QString& descricao, const QString& origem, const QString& contexto);
// Takes the error straight from a handler's catch.
QString MostraErro(const std::exception& erro, const QString& contexto = QString());

// The error box, then the main window closes and so the program ends: what
// most handlers do with an error they do not expect.
void MostraErroFatal(const std::exception& erro, const QString& contexto = QString());

// The end that MostraErroFatal asks waits for the running actions to return
// (AcaoEmCurso). An action that works step by step (a batch over files)
// takes one of these when it begins and asks it before each step: once a
// fatal error box has been shown, the program is ending, and the action
// stops there instead of going on writing.
class VigiaErroFatal {
public:
    VigiaErroFatal();
    // A fatal error box was shown since this was made.
    bool houve() const;

private:
    unsigned long long mostrados_;
};

// A write of a multi-row action: a row locked by another station is told and
// the action goes on; no current record is nothing; any other error is fatal.
// False when the action must stop.
bool TrataErroEscrita(const plat::Erro& erro);

} // namespace core
