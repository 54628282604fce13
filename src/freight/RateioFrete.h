#pragma once
// How a CT-e's figures are shared out over the invoices it names: the total
// and the receivable by each invoice's product value, each valid component in
// proportion to its invoice's share of the total; the last invoice found, and
// an invoice's last component, take what the division left over. With one
// invoice found it takes the figures as they are. Plain figures: what is
// written, and whether an invoice was imported before, is the caller's.

#include "freight/LeitorCTe.h"

#include <utility>
#include <vector>

namespace frete {

struct ParteNota {
    const ReferenciaNF* nota = nullptr;
    double frete = 0;
    double receber = 0;
    // The CT-e's valid components in their order, each with its value for
    // this invoice.
    std::vector<std::pair<const ComponenteCTe*, double>> componentes;
};

// One share per invoice found (with a type and a number), in the CT-e's
// order; the shares point into `registro`.
std::vector<ParteNota> rateiaFrete(const RegistroCTe& registro);

// A component with a name and a value other than zero.
bool componenteValido(const ComponenteCTe& c);
// An invoice of the CT-e found among the suite's invoices.
bool notaEncontrada(const ReferenciaNF& n);

} // namespace frete
