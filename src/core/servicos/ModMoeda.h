#pragma once
// The suite's currencies: the default one, the check that a code exists, the
// rate of a currency on a date and the conversion of a value between two
// currencies at the rates of that date. Nothing is written.

#include <QHash>
#include <QString>

namespace core {

// The default currency, 5 characters; 5 blanks when it is not set.
QString BuscaMoedaPadrao();
bool VerificaMoeda(const QString& moeda);
// The highest rate of the latest rate date on or before `dataYYYYMMDD`; 1 when
// the currency has none (a currency without rates counts as the local money).
double BuscaCotacao(const QString& moeda, const QString& dataYYYYMMDD);
// `valor` from `origem` into `destino` at the rates of the date (value times the
// source rate divided by the target rate), four decimals.
double ConverteMoeda(const QString& destino, const QString& origem, double valor, const QString& dataYYYYMMDD);

// ConverteMoeda for many values into one currency on one date: each
// currency's rate (as the caller spells it) is read once, a read that failed
// again each time it is asked, so figures and messages are ConverteMoeda's.
class ConversorMoeda {
public:
    ConversorMoeda(const QString& destino, const QString& dataYYYYMMDD);
    double converte(const QString& origem, double valor);

private:
    double cotacao(const QString& moeda);
    QString destino_, data_;
    QHash<QString, double> cotacoes_;
};

} // namespace core
