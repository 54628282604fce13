#pragma once
// The postal-code search: addresses of the suite's postal-code directory by
// code, street, district, city and state. A double-click hands the code back
// into txtCEP of the screen that opened it.

#include "core/TelaBase.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace plat { class Grade; }

namespace core {

class frmBuscaCEP : public TelaBase {
    Q_OBJECT
public:
    explicit frmBuscaCEP(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    QLineEdit* txtCEP;
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtUF;
    QPushButton* cmdConsultar;
    QPushButton* cmdFim;
    plat::Grade* grdconsulta;

    void cmdConsultar_Click();
    void grdconsulta_Click(int linha, int coluna);
    void grdconsulta_DblClick(int linha);
    // The statement of a search with the filters as they stand.
    QString MontaConsulta() const;

private:
    void AjustaLarguras();

    QPointer<QWidget> chamador_;
};

} // namespace core
