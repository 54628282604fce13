#pragma once
// "Detalhe do Pedido": one row of the picking selection (an order and one of
// its delivery addresses) with its selected items; the order gets another
// carrier here, or the row's delivery lines leave the selection.

#include "core/frames/TelaBase.h"
#include "platform/Grade.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace separacao {

class frmMovVQSepPDet : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQSepPDet();

    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QPushButton* cmdLimpar;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdFim;
    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtPedido;
    QLineEdit* txtEmissao; // txtEmissão
    QLineEdit* txtTipoEmpresa;
    QLineEdit* txtParamEnd;
    QLabel* lblNomeEmpresa;
    plat::Grade* grdconsulta;

    void MontaConsulta();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    // The carrier check of Enter in the carrier box; false when refused.
    bool ValidaTransportadora(const QString& modo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool ValidaRegistro();
    void executa(const std::function<QString()>& sql);
};

} // namespace separacao
