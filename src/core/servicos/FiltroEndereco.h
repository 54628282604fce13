#pragma once
// The range filter on a document's delivery address (UF and municipality)
// that the grouped item queries apply to each row read, after the database
// has answered: the address comes from BuscaEndereco, once per partner and
// address number in a fill.

#include <QHash>
#include <QString>

namespace core {

class FiltroEndereco {
public:
    static constexpr int kLarguraUf = 2;
    static constexpr int kLarguraMunicipio = 30;

    // The bounds as the screen's validation left them (blank-padded). A final
    // bound left at its default, all "Z", sets no upper bound: names that begin
    // with an accented or lower-case letter sort above it and would be lost.
    FiltroEndereco(const QString& ufInicial, const QString& ufFinal, const QString& municipioInicial,
                   const QString& municipioFinal);

    // Whether the partner's delivery address lies within the ranges. A partner
    // that cannot be found (or whose lookup fails) is never kept.
    bool aceita(const QString& tipo, const QString& codigo, const QString& numeroEndereco);

    // UF and municipality of the address last asked for, as stored.
    const QString& uf() const { return atual_.uf; }
    const QString& cidade() const { return atual_.cidade; }
    // Its postal code (eight digits) and district, as BuscaEndereco left them.
    const QString& cep() const { return atual_.cep; }
    const QString& bairro() const { return atual_.bairro; }

    // Addresses read from the database so far (one per partner and number).
    int leituras() const { return leituras_; }

private:
    struct Endereco {
        bool achado = false;
        QString uf;
        QString cidade;
        QString cep;
        QString bairro;
    };
    QString ufIni_, ufFim_, munIni_, munFim_;
    bool semFimUf_ = false;
    bool semFimMun_ = false;
    QHash<QString, Endereco> cache_;
    Endereco atual_;
    int leituras_ = 0;
};

} // namespace core
