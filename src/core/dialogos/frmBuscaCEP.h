#pragma once
// The postal-code search: addresses of the suite's postal-code directory by
// code, street, district, city and state. A double-click hands the code back
// into txtCEP of the screen that opened it.

#include "core/frames/FrameBusca.h"

class QLineEdit;

namespace core {

class frmBuscaCEP : public FrameBusca {
    Q_OBJECT
public:
    explicit frmBuscaCEP(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    QLineEdit* txtCEP;
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtUF;

    QString MontaConsulta() override;

protected:
    bool Escolhe(int linha) override;
};

} // namespace core
