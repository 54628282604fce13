#pragma once
// "Alteração de Transportadora" over the packing orders of the list's last
// query: each listed order whose carrier (as listed) lies in the range and
// that is still new or printed gets the new carrier, one statement per
// listed row.

#include "picking/AlteracaoTransportadora.h"

namespace separacao {

class frmMovVQOeTTra : public TrocaTransportadora {
    Q_OBJECT
public:
    frmMovVQOeTTra();

protected:
    bool Grava() override;
};

} // namespace separacao
