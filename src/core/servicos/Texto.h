#pragma once
// Small text routines shared by the screens: search, one-line texts, accents,
// tax numbers, month names and path tests.

#include <QDate>
#include <QString>

namespace core {

int LocalizaTexto(const QString& procurado, const QString& texto);
QString LimpaQuebrasLinha(QString& texto);
QString RemoveAcentos(QString& texto);
QString FormataCNPJ(const QString& cnpj15);
QString FormataCPF(const QString& cpf11);
QString ObtemNomeMes(const QDate& data);
bool VerificaCaminhoInvalido(const QString& caminho);
bool ExisteCaminho(const QString& caminho);
// A text from the database without its trailing blanks (the key columns
// compare blank-padded).
QString aparaDireita(const QString& texto);

} // namespace core
