#pragma once
// The standard error box for every error a handler does not expect.

#include <QString>
#include <exception>

namespace core {

// The message of a write refused because another station holds the row.
inline const QString kMsgRegistroBloqueado = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");
void MostraRegistroBloqueado();

QString MostraErro(int numero, const QString& descricao, const QString& origem, const QString& contexto);
// Takes the error straight from a handler's catch.
QString MostraErro(const std::exception& erro, const QString& contexto = QString());

} // namespace core
