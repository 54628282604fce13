#pragma once
// The active connections query: the stations' registered connections per user
// and application, with their counts, printed and exported.

#include "core/frames/FrameConsulta.h"

class QLabel;

namespace acesso {

class frmConTabCon : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConTabCon(QWidget* parent = nullptr);

    // The columns of grdconsulta.
    enum Coluna : int { ColMatricula, ColNome, ColAplicativo, ColConexao, ColData };

    QLineEdit* txtMatriculaInicial;
    QLineEdit* txtMatriculaFinal;
    QLineEdit* txtFuncaoInicial;
    QLineEdit* txtFuncaoFinal;
    QLabel* lblTotalConexao;
    QLabel* lblTotalUsuario;

    QString SqlVerificacao() override;
    QString SqlConsulta() const;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    core::SomasConsulta totais_;
    int somaConexoes_ = 0;
    int somaUsuarios_ = 0;
};

} // namespace acesso
