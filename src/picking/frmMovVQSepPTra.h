#pragma once
// "Alteração de Transportadora" over the picking selection: every selected
// order of the selection's company and unit ranges whose carrier lies in the
// range gets the new carrier, in one statement.

#include "core/frames/FrameFaixa.h"

namespace separacao {

class frmMovVQSepPTra : public core::FrameFaixa {
    Q_OBJECT
public:
    frmMovVQSepPTra();

protected:
    bool Grava() override;
    QString progresso() const override { return QStringLiteral("Alterando Códigos de Transportadoras"); }
};

} // namespace separacao
