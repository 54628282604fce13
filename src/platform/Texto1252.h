#pragma once
// The suite's text files are 8-bit Windows-1252 with CR LF line ends.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat {

QString de1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray para1252(const QString& texto);
// Appends the text's Windows-1252 bytes to `saida`, without a copy.
void acrescenta1252(QByteArray& saida, QStringView texto);

// Reads a whole file as lines (CR LF, LF or CR ends a line). Returns false when
// the file cannot be opened; `erro` then says why.
bool leLinhas1252(const QString& caminho, QStringList* linhas, QString* erro = nullptr);
// Writes the lines, each ended by CR LF, replacing the file. Returns false (and
// leaves the old file as it was) when it cannot be written or is one of the
// open database's files.
bool gravaLinhas1252(const QString& caminho, const QStringList& linhas, QString* erro = nullptr);

} // namespace plat
