#pragma once
// The grants query: every function grant of every company, user and function
// within three ranges, grouped by user and company, and its report.

#include "core/frames/FrameConsulta.h"

namespace acesso {

class frmTabVQConPer : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmTabVQConPer(QWidget* parent = nullptr);

    // The columns of grdconsulta.
    enum Coluna : int { ColMatrEmpresa, ColFuncao, ColNome, ColModulo, ColObservacao, ColData, ColMatrAtual };

    QLineEdit* txtEmpresaInicial;
    QLineEdit* txtEmpresaFinal;
    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QLineEdit* txtFuncaoInicial;
    QLineEdit* txtFuncaoFinal;

    // The statements of the query, from the boxes as they stand.
    QString SqlVerificacao() override;
    QString SqlConsulta() const;

protected:
    void MontaConsulta() override;
    bool gradeMostravel() const override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    QString faixas() const;
};

} // namespace acesso
