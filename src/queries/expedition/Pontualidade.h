#pragma once
// How punctually a promise was kept: the days between the promised date and
// the receipt, negative when the goods came late, and a customer's average.
// The query's grid (its red) and its printout (the parentheses) both ask
// these, so the two never disagree.

#include <QDate>
#include <QString>

namespace consultaexp {

struct Pontualidade {
    bool valida = false; // the promise is a date; without one there is no count
    qint64 dias = 0;     // the promise less the receipt: negative when late
    bool atrasada() const { return valida && dias < 0; }
};

// `recebida` is the receipt, or today while none is recorded.
Pontualidade pontualidade(const QDate& prevista, const QDate& recebida);

// A customer's average over its promises that are dates; a customer with a
// single one has no average line.
class MediaPontualidade {
public:
    void soma(const Pontualidade& p);
    bool mostra() const { return contagem_ > 1; }
    double media() const;
    bool atrasada() const { return media() < 0; }

private:
    int contagem_ = 0;
    long long soma_ = 0;
};

// The OTD as the printout shows it: a late one between parentheses.
QString otdImpresso(const QString& otd, bool atrasada);

} // namespace consultaexp
