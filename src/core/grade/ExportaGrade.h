#pragma once
// A query grid written to a text file, delimited or in fixed-width columns.

#include <QString>

namespace plat { class Grade; }

namespace core {

struct OpcoesExportacao {
    bool delimitado = false;
    QString delimitador;
    bool semAcentos = false;
};

// The file's bytes: 8-bit text, lines ended by CR LF. `arquivo` decides the
// "sep=" line of a .CSV file.
QByteArray conteudoExportacao(const plat::Grade& grade, const OpcoesExportacao& opcoes, const QString& arquivo);
// Writes the file, replacing one that exists; false with the reason on failure.
// The open database and its companion files are refused, and stay untouched.
bool exportaGrade(const plat::Grade& grade, const OpcoesExportacao& opcoes, const QString& arquivo, QString* erro);

} // namespace core
