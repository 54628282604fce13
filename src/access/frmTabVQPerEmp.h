#pragma once
// Company access per user: the companies whose documents a user may see and
// change. A user without any row sees no document at all.

#include "core/frames/FrameCadastro.h"

class QLabel;
class QLineEdit;

namespace acesso {

class frmTabVQPerEmp : public core::FrameCadastro {
    Q_OBJECT
public:
    frmTabVQPerEmp();

    QLabel* lblMatricula;
    QLineEdit* txtMatricula;
    QLabel* lblNomeUsuario;
    QLabel* lblCodigoEmpresa;
    QLineEdit* txtCodigoEmpresa;
    QLabel* lblDescricao;

protected:
    QString sqlGrade() const override;
    void IniciaChave(int parte) override;
    void CarregaLinha(int linha) override;
    void AposGravar(Acao acao) override;
    void AposCarregarGrade(int registros) override;
    void LimpaTela() override;

private:
    bool confereMatricula(const QString& modo);
    bool confereEmpresa(const QString& modo);
    // A code a lookup writes in passes without rebuilding the grid: its
    // Enter rebuilds it once.
    bool passaUmaMudanca_ = false;
    // The number the grid was last built for.
    QString matriculaDaGrade_;
};

} // namespace acesso
