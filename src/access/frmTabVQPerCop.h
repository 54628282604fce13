#pragma once
// Copies one user's grants in the login company to every active user of a
// range of registration numbers: adding what each one lacks, or replacing
// what each one has.

#include "core/frames/TelaBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace acesso {

class frmTabVQPerCop : public core::TelaBase {
    Q_OBJECT
public:
    // `matricula` and `nome`: the source user, as the grants screen accepted it.
    frmTabVQPerCop(const QString& matricula, const QString& nome);

    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QCheckBox* chkSubstituir;
    QPushButton* cmdIncluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    void Copia();
    void LimpaTela();


private:
    bool ValidaParametros();
};

} // namespace acesso
