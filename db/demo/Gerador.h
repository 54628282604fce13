#pragma once
// What every part of the demo generator uses: a deterministic random
// sequence and multi-row inserts.

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace db {

// A small deterministic generator (splitmix64): the same sequence on every
// machine and library.
class Sorteio {
public:
    explicit Sorteio(std::uint64_t semente) : s_(semente) {}
    std::uint64_t proximo() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int faixa(int de, int ate) { return de + int(proximo() % std::uint64_t(ate - de + 1)); }
    template <typename T, size_t N> const T& de(const T (&lista)[N]) { return lista[proximo() % N]; }
    bool chance(int porCento) { return faixa(1, 100) <= porCento; }

private:
    std::uint64_t s_;
};

// The first day from `d` on that the demo's calendar counts as worked
// (Monday to Friday): a delivery or its confirmation dated on a weekend
// would be refused as soon as a clerk changes it.
inline QDate diaTrabalhado(QDate d) {
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// Multi-row inserts: a statement per block of rows keeps the load fast.
class Insercao {
public:
    Insercao(plat::Database& b, QString cabecalho) : b_(b), cabecalho_(std::move(cabecalho)) {}
    ~Insercao() { descarrega(); }
    void linha(const QStringList& valores) {
        linhas_ << QLatin1Char('(') + valores.join(QLatin1Char(',')) + QLatin1Char(')');
        if (linhas_.size() >= 200)
            descarrega();
    }
    void descarrega() {
        if (linhas_.isEmpty())
            return;
        b_.execute(cabecalho_ + QStringLiteral(" VALUES ") + linhas_.join(QLatin1Char(',')));
        linhas_.clear();
    }

private:
    plat::Database& b_;
    QString cabecalho_;
    QStringList linhas_;
};

} // namespace db
