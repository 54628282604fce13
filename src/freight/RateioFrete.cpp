/*
 * Splits one CT-e's total, receivable and component values over the invoices it names that were
 * found, in proportion to each invoice's product value. rateiaFrete counts first, then builds one
 * share per found invoice, and ajustaResto moves rounding leftovers onto the last share and onto
 * each share's last component.
 */
#include "freight/RateioFrete.h"

namespace frete {

namespace {

// A remainder that is not above zero gives nothing.
double ajustaResto(double parte, double total, double soma) {
    if (soma == total)
        return parte;
    // Example: a total of 100 split as 33.33 three times sums to 99.99, so the last part becomes
    // 33.33 + 0.01 = 33.34.
    const double v = parte + (total - soma);
    return v > 0 ? v : 0;
}

} // namespace

bool componenteValido(const ComponenteCTe& c) { return !c.nome.trimmed().isEmpty() && c.valor != 0; }
bool notaEncontrada(const ReferenciaNF& n) { return !n.tipoNota.trimmed().isEmpty() && !n.numNota.trimmed().isEmpty(); }

std::vector<ParteNota> rateiaFrete(const RegistroCTe& r) {
    // Counted first: the valid components, the product value of the
    // invoices that have one, and the invoices found.
    int m = 0;
    for (const ComponenteCTe& c : r.componentes)
        m += componenteValido(c) ? 1 : 0;
    // S sums every reference with a positive value, whether found or not, so an unfound invoice's
    // part also ends up on the last found share.
    double S = 0;
    int n = 0;
    for (const ReferenciaNF& nota : r.referencias) {
        if (nota.valor > 0)
            S += nota.valor;
        n += notaEncontrada(nota) ? 1 : 0;
    }
    const double T = r.total;
    const double R = r.receber;

    std::vector<ParteNota> partes;
    partes.reserve(n);
    int k = 0;
    double SF = 0, SG = 0;
    for (const ReferenciaNF& nota : r.referencias) {
        if (!notaEncontrada(nota))
            continue;
        ++k;
        ParteNota p;
        p.nota = &nota;
        p.frete = T;
        p.receber = R;
        if (n > 1) {
            // An invoice whose product value is not positive gets 0 of both figures.
            p.frete = nota.valor > 0 ? T * nota.valor / S : 0;
            p.receber = nota.valor > 0 ? R * nota.valor / S : 0;
            SF += p.frete;
            SG += p.receber;
            if (k == n) {
                p.frete = ajustaResto(p.frete, T, SF);
                p.receber = ajustaResto(p.receber, R, SG);
            }
        }
        int c = 0;
        double SD = 0;
        for (const ComponenteCTe& comp : r.componentes) {
            if (!componenteValido(comp))
                continue;
            ++c;
            double D = comp.valor;
            if (n > 1) {
                // This equals comp.valor * p.frete / T. With T 100, a share of 40 and a component
                // of 20, D is 8.
                D = p.frete > 0 ? comp.valor * ((p.frete * 100) / T) / 100 : 0;
                SD += D;
                if (c == m)
                    D = ajustaResto(D, p.frete, SD);
            }
            p.componentes.emplace_back(&comp, D);
        }
        partes.push_back(std::move(p));
    }
    return partes;
}

} // namespace frete
