#pragma once
// The layout of the "to confirm" printout: detailed (the partners' registered
// names, three lines an invoice) or summary (short names, one line). The
// choice goes into the calling screen's hidden box as "D" or "R".

#include "core/frames/TelaBase.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace entrega {

class frmSelImpNft : public core::TelaBase {
    Q_OBJECT
public:
    // `txtParamSel`: the caller's box that receives the choice.
    explicit frmSelImpNft(QLineEdit* txtParamSel, QWidget* parent = nullptr);

    QRadioButton* optImp0; // optImp(0)
    QRadioButton* optImp1; // optImp(1)
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;

    void cmdConfirma_Click();
    void cmdFim_Click();

private:
    void escreveEscolha();
    QPointer<QLineEdit> txtParamSel_;
};

} // namespace entrega
