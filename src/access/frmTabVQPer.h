#pragma once
// Function grants per user in the login company: the menu items a user may
// open. A user without any grant in the company has every item.

#include "access/CadastroPorMatricula.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace acesso {

class frmTabVQPer : public CadastroPorMatricula {
    Q_OBJECT
public:
    frmTabVQPer();

    QLabel* lblNota;
    QLabel* lblFuncao;
    QLineEdit* txtFuncao;
    QLineEdit* txtDescricao;
    QPushButton* cmdExcluirT;
    QPushButton* cmdCopia;
    QPushButton* cmdAutoMod;

    // The registration number accepted by its last check; empty once the
    // box has been edited since. The copy and the whole-menu grant work on it.
    QString matriculaValidada() const { return matriculaValidada_; }

    void ExcluiTodas();
    // Opens the grant copy (false) or the whole-menu grant (true).
    void AbreTelaFilha(bool porModulo);

protected:
    QString sqlGrade() const override;
    void ExecutaGravacao(Acao acao) override;
    void AposGravar(Acao acao) override;
    void AposCarregarGrade(int registros) override;
    void LimpaTela() override;

private:
    bool confereMatricula() override;
    void matriculaEditada() override;
    void armaCopia();

    QString matriculaValidada_;
    bool haConcessoes_ = false;
};

} // namespace acesso
