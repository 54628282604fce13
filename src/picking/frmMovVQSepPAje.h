#pragma once
// "Alteração de Datas de Entrega": the selected delivery lines of every row
// the picking screen lists, whose expected date lies in the range, get the
// new date; one statement per row, each in its own transaction.

#include "core/frames/FrameFaixa.h"

#include <QLineEdit>

namespace separacao {

class frmMovVQSepPAje : public core::FrameFaixa {
    Q_OBJECT
public:
    frmMovVQSepPAje();

    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
    QLineEdit* txtNovaData;

    bool ValidaParametros() override;
    // The Enter check of the new date; false when the box was refused.
    bool ChecaNovaData(const QString& modo);

protected:
    QString progresso() const override { return QStringLiteral("Alterando datas"); }
    bool Grava() override;
    void valoresIniciais() override;
    QWidget* primeiraCaixa() const override { return txtInicial; }
};

} // namespace separacao
