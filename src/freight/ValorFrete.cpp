/*
 * Parses typed or stored freight amounts into integer and fraction digit strings. leValor
 * normalises the marks and hands the text to FormataNumeroSQL2_18, whose result separa cuts into
 * the two parts that acimaDoMaximo, formatado and literal then use.
 */
#include "freight/ValorFrete.h"

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"


namespace frete {

namespace {

const QString kMaximo = QStringLiteral("922337203685477");

// Example: "1234.50" has size 7, so the mark sits at 4, giving inteiro "1234" and fracao "50". A
// text of fewer than four characters fails.
bool separa(const QString& literal, Valor& v) {
    // The literal is digits, one decimal mark and two digits.
    const qsizetype marca = literal.size() - 3;
    if (marca < 1)
        return false;
    v.inteiro = literal.left(marca);
    v.fracao = literal.mid(marca + 1);
    return true;
}

} // namespace

bool Valor::acimaDoMaximo() const {
    // The digits carry no leading zeros, so a longer integer part is the larger number, and parts
    // of equal length compare correctly as text.
    if (inteiro.size() != kMaximo.size())
        return inteiro.size() > kMaximo.size();
    return inteiro > kMaximo || (inteiro == kMaximo && fracao != QLatin1String("00"));
}

QString Valor::formatado() const {
    QString r;
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Example: "1234567" gets a dot before indexes 1 and 4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += inteiro[i];
    }
    return r + QLatin1Char(',') + fracao;
}

QString Valor::literal() const { return core::FormataNumeroSQL2_18(inteiro + QLatin1Char(',') + fracao); }

bool leValor(const QString& texto, Valor& valor) {
    QString t = texto.trimmed();
    double v = 0;
    try {
        v = core::numeroLocale(t);
    } catch (const std::exception&) {
        return false;
    }
    if (v < 0)
        return false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        t = t.mid(1).trimmed();
    // Where the database writes "." for decimals, a text whose last mark is
    // a "." reads as the database's number does: that point is the decimal
    // one and the scan stops at a second one.
    const qsizetype ponto = t.lastIndexOf(QLatin1Char('.'));
    // Example with "." as the database mark: "1.234.5" keeps "1.234" and becomes "1,234".
    // "1.234,5" skips this step, and its dot is dropped as a thousands mark below.
    if (core::gSeparadorDecimal == QLatin1String(".") && ponto >= 0 && !t.mid(ponto).contains(QLatin1Char(','))) {
        const qsizetype primeiro = t.indexOf(QLatin1Char('.'));
        const qsizetype segundo = t.indexOf(QLatin1Char('.'), primeiro + 1);
        t = (segundo < 0 ? t : t.left(segundo));
        t[primeiro] = QLatin1Char(',');
    }
    t.remove(QLatin1Char('.'));
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    try {
        return separa(core::FormataNumeroSQL2_18(t), valor);
    } catch (const std::exception&) {
        return false;
    }
}

Valor valorGravado(const QString& texto) {
    QString t = texto.trimmed();
    Valor v{QStringLiteral("0"), QStringLiteral("00")};
    // Exponent forms are first rewritten with two decimals, so "1.2345e3" becomes "1234.50". When
    // leValor fails it leaves v untouched, so the zero default is returned.
    if (t.contains(QLatin1Char('e')) || t.contains(QLatin1Char('E'))) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            return v;
        t = QString::number(d, 'f', 2);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    leValor(t, v);
    return v;
}

} // namespace frete
