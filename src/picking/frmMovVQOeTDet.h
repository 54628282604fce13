#pragma once
// "Transportadora da Ordem de Empacotamento": the carrier of one packing
// order still new or printed, read back from the table after each change.

#include "core/frames/TelaBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace separacao {

class frmMovVQOeTDet : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQOeTDet();

    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtNF;
    QLineEdit* txtEmissao; // txtEmissão
    QLineEdit* txtTipoEmpresa;
    QLabel* lblNomeEmpresa;

    void CarregaRegistro();
    void cmdAlterar_Click();
    bool ValidaTransportadora(const QString& modo);

protected:
    void closeEvent(QCloseEvent* e) override;
};

} // namespace separacao
