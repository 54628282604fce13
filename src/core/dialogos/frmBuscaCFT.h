#pragma once
// The partner search: partners of the suite by type, code, names, CNPJ, CPF and
// status. A double-click hands the partner's type and code back into the pair of
// the field F2 was pressed in (the Inicial or Final pair, or the plain one).

#include "core/frames/FrameBusca.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace core {

class frmBuscaCFT : public FrameBusca {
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

    // The statement of a search with the filters as they stand (no type
    // ticked: all five are ticked and searched).
    QString MontaConsulta() override;

protected:
    bool Escolhe(int linha) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void txtCodigo_LostFocus();
};

} // namespace core
