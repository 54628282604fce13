#pragma once
// "Detalhe do Pedido": one row of the picking selection (an order and one of
// its delivery addresses) with its selected items; the order gets another
// carrier here, or the row's delivery lines leave the selection.

#include "picking/DetalheSeparacao.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace separacao {

class frmMovVQSepPDet : public DetalheSeparacao {
    Q_OBJECT
public:
    frmMovVQSepPDet();

    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtPedido;
    QLineEdit* txtEmissao; // txtEmissão
    QLineEdit* txtTipoEmpresa;
    QLineEdit* txtParamEnd;
    QLabel* lblNomeEmpresa;

    void MontaConsulta() override;
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    // The carrier check of Enter in the carrier box; false when refused.
    bool ValidaTransportadora(const QString& modo);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool ValidaRegistro();
    void executa(const std::function<QString()>& sql);
};

} // namespace separacao
