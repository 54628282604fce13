#pragma once
// User passwords as the suite stores them in GRLAMATR.

#include <QString>

namespace core {

inline const QString kAlfabetoSenha = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// modo "1" encodes, any other value decodes.
QString CodificaSenha(const QString& senha, const QString& modo);
// True when the password is refused; the message has then been shown.
bool VerificaSenhaInvalida(const QString& senha);

} // namespace core
