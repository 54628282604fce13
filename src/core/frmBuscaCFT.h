#pragma once
// The partner search: partners of the suite by type, code, names, CNPJ, CPF and
// status. A double-click hands the partner's type and code back into the pair of
// the field F2 was pressed in (the Inicial or Final pair, or the plain one).

#include "core/TelaBase.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace plat { class Grade; }

namespace core {

class frmBuscaCFT : public TelaBase {
    Q_OBJECT
public:
    explicit frmBuscaCFT(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    // Index 1 to 5: Fornecedores, Clientes, Transportadoras, Representantes,
    // Outros (index 0 unused).
    QCheckBox* CheckTipo[6] = {};
    QCheckBox* chkStatus[2] = {};
    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* txtRazao;
    QLineEdit* txtCGC;
    QLineEdit* txtCPF;
    QPushButton* cmdConsultar;
    QPushButton* cmdFim;
    plat::Grade* grdconsulta;

    void cmdConsultar_Click();
    void grdconsulta_Click(int linha, int coluna);
    void grdconsulta_DblClick(int linha);
    // The statement of a search with the filters as they stand.
    QString MontaConsulta();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void txtCodigo_LostFocus();

    QPointer<QWidget> chamador_;
};

} // namespace core
