#pragma once
// Grants one user every catalogue function of one top-level menu in the login
// company, in place of the grants of that menu the user had.

#include "access/ConcessaoFilha.h"

class QRadioButton;

namespace acesso {

class frmTabVQPerMod : public ConcessaoFilha {
    Q_OBJECT
public:
    // `matricula` and `nome`: the user, as the grants screen accepted it.
    frmTabVQPerMod(const QString& matricula, const QString& nome);

    // Index 1 to 4: the first digit of the menu's function codes (0 unused).
    QRadioButton* OptCopia[5] = {};

    void Concede();
    void LimpaTela() override;

private:
    void escreveConcessoes(int digito);
};

} // namespace acesso
