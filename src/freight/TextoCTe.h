#pragma once
// The literal searches the CT-e texts are read with, shared by the reader and
// the payable-title step so that both find the same tags within the same
// bounds.

#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"

#include <QRegularExpression>
#include <QString>

#include <climits>
#include <optional>

namespace frete {

inline bool emBranco(const QString& t) { return t.trimmed().isEmpty(); }

// A number as a CT-e writes it: "." is the decimal mark whatever the
// installation's separator. The value is the number at the start of the
// text; `numerico` tells whether the whole text is that number.
inline double numeroCTe(const QString& texto, bool* numerico) {
    static const QRegularExpression inteiro(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))\\s*$"));
    static const QRegularExpression inicio(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = inteiro.match(texto);
    if (numerico)
        *numerico = m.hasMatch();
    const auto p = m.hasMatch() ? m : inicio.match(texto);
    if (!p.hasMatch())
        return 0;
    bool ok = false;
    const double v = p.captured(1).toDouble(&ok);
    return ok ? core::ConverteValor(v) : 0;
}

// Literal searches over the CT-e text, with positions from 1 and 0 for
// "not found", as the reading rules count.
class Busca {
public:
    explicit Busca(const QString& t) : t_(t), n_(int(t.size())) {}
    int tamanho() const { return n_; }

    int find(QStringView tag, int p) const {
        if (p < 1)
            p = 1;
        if (p > n_)
            return 0;
        return int(t_.indexOf(tag, p - 1)) + 1;
    }

    struct Bloco {
        int inicio = 0;
        int fim = 0;
        bool existe() const { return inicio > 0; }
    };

    // The block lies inside (a, b): its opening tag found after a and its
    // closing tag (searched from a) before b. A closing tag that is missing
    // or comes before the opening one leaves the block missing.
    Bloco dentro(QStringView abre, QStringView fecha, int a, int b) const {
        const int i = find(abre, a);
        const int f = find(fecha, a);
        if (i > a && f >= i + int(abre.size()) && f < b)
            return {i, f};
        return {};
    }

    // The text between the opening tag found from p and the closing tag
    // found from p, when the closing tag follows the opening one and comes
    // before `limite`. Characters below blank become blanks, so no file value
    // can cut a statement.
    std::optional<QString> valor(QStringView abre, QStringView fecha, int p, int limite = INT_MAX) const {
        const int i = find(abre, p);
        const int f = find(fecha, p);
        const int depois = i + int(abre.size());
        if (i == 0 || f < depois || f >= limite)
            return std::nullopt;
        QString v = t_.mid(depois - 1, f - depois);
        core::LimpaQuebrasLinha(v);
        return v;
    }
    QString valorOuVazio(QStringView abre, QStringView fecha, int p, int limite = INT_MAX) const {
        return valor(abre, fecha, p, limite).value_or(QString());
    }

private:
    const QString& t_;
    int n_;
};

} // namespace frete
