/*
 * Counts the days between a promised date and its receipt, and averages them per customer over the
 * promises that are dates.
 */
#include "queries/expedition/Pontualidade.h"

namespace consultaexp {

Pontualidade pontualidade(const QDate& prevista, const QDate& recebida) {
    if (!prevista.isValid())
        return {};
    // daysTo counts from recebida to prevista: promised on the 10th and received on the 12th gives
    // -2, which is late.
    return {true, recebida.daysTo(prevista)};
}

void MediaPontualidade::soma(const Pontualidade& p) {
    if (!p.valida)
        return;
    ++contagem_;
    soma_ += p.dias;
}

double MediaPontualidade::media() const { return contagem_ == 0 || soma_ == 0 ? 0.0 : double(soma_) / contagem_; }

QString otdImpresso(const QString& otd, bool atrasada) { return atrasada ? QLatin1Char('(') + otd + QLatin1Char(')') : otd; }

} // namespace consultaexp
