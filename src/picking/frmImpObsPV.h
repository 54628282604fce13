#pragma once
// "Imprime Observação do PV": asked before the per-order printout, whether
// each order's observations are printed too. Both buttons answer with the
// box's state; neither cancels the printout.

#include "core/frames/TelaBase.h"

class QCheckBox;
class QPushButton;

namespace separacao {

// True: the per-order printout prints each order's observations.
inline bool gImprimeObservacao = false;

class frmImpObsPV : public core::TelaBase {
    Q_OBJECT
public:
    frmImpObsPV();

    QCheckBox* chkImpObsPV;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;
};

} // namespace separacao
