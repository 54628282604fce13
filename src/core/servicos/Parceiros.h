#pragma once
// The partners of a fill or a printout: each one's name, document and each
// address read once. A name left empty, an address that was not found, or a
// read that failed (its error shown) is read again when next asked.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace core {

// The text `le` reads for `chave`, read once: kept unless it is `semValor`,
// what a lookup gives both when the row is missing and when its read fails
// (its error shown), so those are read again when next asked.
template <class Le>
QString lidoUmaVez(QHash<QString, QString>& lidos, const QString& chave, Le&& le, const QString& semValor = QString()) {
    const auto it = lidos.constFind(chave);
    if (it != lidos.constEnd())
        return it.value();
    QString v = le();
    if (v != semValor)
        lidos.insert(chave, v);
    return v;
}

class ParceirosLidos {
public:
    // BuscaNomeParceiro.
    QString nome(const QString& tipo, const QString& codigo, const QString& tipoNome);
    // BuscaEndereco: its address left in the address globals of ModVQ.
    void endereco(const QString& tipo, const QString& codigo, const QString& numero);
    // The document of the partner's main address, formatted as its kind says.
    QString documento(const QString& tipo, const QString& codigo);
    // The names of many partners (type, code) read ahead, a few hundred a
    // statement; those not found, left empty or whose statement failed are
    // left to nome().
    void leNomes(const std::vector<std::pair<QString, QString>>& parceiros, const QString& tipoNome);

private:
    QHash<QString, QString> nomes_;
    QHash<QString, QStringList> enderecos_;
    QHash<QString, QString> documentos_;
};

// Reads of many partners (type, code): `le` runs with a type, quoted, and an
// "IN (…)" list of its codes, as emBlocos gives them.
void parceirosEmBlocos(const std::vector<std::pair<QString, QString>>& parceiros,
                       const std::function<void(const QString& tipo, const QString& lista)>& le);

} // namespace core
