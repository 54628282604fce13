#pragma once
// The function catalogue: one row per menu function, its code being the key
// of every grant. Normally loaded from the menu by the About box; here rows
// are added, changed and deleted by hand.

#include "core/frames/FrameCadastro.h"

class QLabel;
class QLineEdit;

namespace acesso {

class frmTabVQFun : public core::FrameCadastro {
    Q_OBJECT
public:
    frmTabVQFun();

    QLabel* lblNota;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QLineEdit* txtNome;
    QLineEdit* txtModulo;

protected:
    QString sqlGrade() const override;
    // A code that any user holds as a grant, in any company, stays.
    bool PodeExcluir() override;
};

} // namespace acesso
