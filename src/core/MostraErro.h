#pragma once
// The standard error box for every error a handler does not expect.

#include <QString>
#include <exception>

namespace core {

QString MostraErro(int numero, const QString& descricao, const QString& origem, const QString& contexto);
// Takes the error straight from a handler's catch.
QString MostraErro(const std::exception& erro, const QString& contexto = QString());

} // namespace core
