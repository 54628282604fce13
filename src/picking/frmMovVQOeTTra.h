#pragma once
// "Alteração de Transportadora" over the packing orders of the list's last
// query: each listed order whose carrier (as listed) lies in the range and
// that is still new or printed gets the new carrier, one statement per
// listed row.

#include "picking/TelasAlteracao.h"

namespace separacao {

class frmMovVQOeTTra : public TelaFaixaTransportadora {
    Q_OBJECT
public:
    frmMovVQOeTTra();

protected:
    void Grava() override;
};

} // namespace separacao
