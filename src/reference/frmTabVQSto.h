#pragma once
// The delivery-occurrence statuses: the codes the delivery follow-up records
// with each occurrence of a shipped invoice, active or not. A status that an
// occurrence carries stays.

#include "core/frames/FrameCadastro.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace referencia {

class frmTabVQSto : public core::FrameCadastro {
    Q_OBJECT
public:
    frmTabVQSto();

    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QCheckBox* chkInativo;

protected:
    QString sqlGrade() const override;
    bool PodeExcluir() override;
};

} // namespace referencia
