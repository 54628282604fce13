#pragma once
// The open items of one sales order for one delivery address, summed per
// item: opened by a double-click on an order row of the orders by carrier,
// which writes its key boxes before showing it; filled once, when its only
// button first takes the focus.

#include "core/frames/TelaBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat { class Grade; }

namespace ordens {

class frmConVQPtrDet : public core::TelaBase {
    Q_OBJECT
public:
    explicit frmConVQPtrDet(QWidget* parent = nullptr);

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtUnidade = nullptr;
    QLineEdit* txtPedido = nullptr;
    QLineEdit* txtEmissao = nullptr;
    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr;
    QLabel* lblNomeEmpresa = nullptr;
    // Hidden: the delivery address number and the parent's delivery bounds
    // (DDMMYYYY or empty).
    QLineEdit* txtParamEnd = nullptr;
    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtEntregaFinal = nullptr;
    plat::Grade* grdconsulta = nullptr;
    QPushButton* cmdFim = nullptr;

    QString SqlDetalhe() const;
    void MontaConsulta();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool pendente_ = true;
};

} // namespace ordens
