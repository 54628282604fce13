#pragma once
// Company access per user: the companies whose documents a user may see and
// change. A user without any row sees no document at all.

#include "access/CadastroPorMatricula.h"

class QLabel;
class QLineEdit;

namespace acesso {

class frmTabVQPerEmp : public CadastroPorMatricula {
    Q_OBJECT
public:
    frmTabVQPerEmp();

    QLabel* lblCodigoEmpresa;
    QLineEdit* txtCodigoEmpresa;
    QLabel* lblDescricao;

protected:
    QString sqlGrade() const override;
    void CarregaLinha(int linha) override;
    void AposGravar(Acao acao) override;
    void LimpaTela() override;

private:
    bool confereEmpresa(const QString& modo);
};

} // namespace acesso
