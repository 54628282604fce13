#pragma once
// The freight expense types: a code and a name per kind of charge a freight
// bill may carry besides the freight itself, and a flag that blocks a type
// from further use.

#include "core/frames/FrameCadastro.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace referencia {

class frmTabVQTDesp : public core::FrameCadastro {
    Q_OBJECT
public:
    frmTabVQTDesp();

    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QCheckBox* chkInativa;

protected:
    QString sqlGrade() const override;
};

} // namespace referencia
