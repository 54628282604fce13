#pragma once
// "Alteração de Transportadora" over the picking selection: every selected
// order of the selection's company and unit ranges whose carrier lies in the
// range gets the new carrier, in one statement.

#include "picking/AlteracaoTransportadora.h"

namespace separacao {

class frmMovVQSepPTra : public TrocaTransportadora {
    Q_OBJECT
public:
    frmMovVQSepPTra();

protected:
    bool Grava() override;
};

} // namespace separacao
