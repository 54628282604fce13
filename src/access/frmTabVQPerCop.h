#pragma once
// Copies one user's grants in the login company to every active user of a
// range of registration numbers: adding what each one lacks, or replacing
// what each one has.

#include "access/ConcessaoFilha.h"

class QCheckBox;
class QLineEdit;

namespace acesso {

class frmTabVQPerCop : public ConcessaoFilha {
    Q_OBJECT
public:
    // `matricula` and `nome`: the source user, as the grants screen accepted it.
    frmTabVQPerCop(const QString& matricula, const QString& nome);

    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QCheckBox* chkSubstituir;

    void Copia();
    void LimpaTela() override;

private:
    bool ValidaParametros();
    void escreveCopias();
};

} // namespace acesso
