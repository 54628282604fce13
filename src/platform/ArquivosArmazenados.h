#pragma once
// Files named by paths that the database stores (attachments, NF-e XML): the
// path as stored, right-trimmed, is the file on this station. A name is found
// only as the folder's listing spells it, whatever the file system would
// forgive, so a copy and its original never meet under another case.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace plat {

// The stored path (blank-padded in its column) as a path of this station.
QString caminhoArmazenado(const QString& armazenado);
// The part after the last separator ("\" of the suite's Windows stations or
// "/"), and the part up to it (separator included; empty when there is none).
QString nomeArquivoArmazenado(const QString& caminho);
QString pastaArquivoArmazenado(const QString& caminho);
// The folder of `caminho` lists a file whose name is exactly its name.
bool existeComNomeExato(const QString& caminho);
// existeComNomeExato over many files, each folder listed once, when first
// asked about: for one pass over files that nothing creates or removes
// meanwhile.
class PastasListadas {
public:
    bool existeComNomeExato(const QString& caminho);

private:
    QHash<QString, QSet<QByteArray>> nomes_;
};
// Removes the file; throws plat::Erro on failure.
void removeArquivoArmazenado(const QString& caminho);

} // namespace plat
