#pragma once
// Grants one user every catalogue function of one top-level menu in the login
// company, in place of the grants of that menu the user had.

#include "core/frames/TelaBase.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace acesso {

class frmTabVQPerMod : public core::TelaBase {
    Q_OBJECT
public:
    // `matricula` and `nome`: the user, as the grants screen accepted it.
    frmTabVQPerMod(const QString& matricula, const QString& nome);

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    // Index 1 to 4: the first digit of the menu's function codes (0 unused).
    QRadioButton* OptCopia[5] = {};
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    void Concede();
    void LimpaTela();

};

} // namespace acesso
