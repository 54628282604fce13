#pragma once
// The functions search: finds a function of the catalogue by a word of its
// description, shows where it sits in the menu tree and pops up the menu that
// holds it.

#include "core/frames/FrameConsulta.h"

class QCheckBox;

namespace acesso {

class frmGridConFun : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmGridConFun(QWidget* parent = nullptr);

    // The columns of grdconsulta.
    enum Coluna : int { ColDescricao, ColModulo, ColFuncao, ColNome };

    QLineEdit* txtFuncaoInicial;
    QCheckBox* chkTodos;
    QLineEdit* txtArqMatr; // the grant table
    QLineEdit* txtArqMenu; // the function table

    // The LIKE pattern of the typed description.
    QString padrao() const;
    QString SqlVerificacao() override;
    QString SqlConsulta() const;
    bool restrito() const { return restrito_; }

    void chkTodos_Click();
    void grdconsulta_DblClick(int linha);

protected:
    bool ValidaParametros() override;
    void IniciaConsulta() override;
    void MontaConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    bool restrito_ = false;
};

} // namespace acesso
