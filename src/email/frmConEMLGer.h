#pragma once
// "Consulta e-mails Enviados/Recebidos": the messages of the outbox that
// concern the logged-in user, sent (delivered or pending) and received,
// within a moment range and typed patterns; a double-click shows a body or
// opens an attachment, and the list prints.

#include "core/frames/FrameConsulta.h"
#include "email/Correio.h"

class QCheckBox;

namespace correio {

class frmConEMLGer : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConEMLGer(QWidget* parent = nullptr);

    enum Coluna {
        ColTipo = 0, ColOutraParte, ColAssunto, ColMomento, ColDocumento, ColNumero, ColCopiaOculta, ColCopia, ColAnexo1,
        ColAnexo2, ColChaveMomento, ColChave, ColEntrega = ColChave + kColunasChave - 1, NumColunas
    };

    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
    QLineEdit* txtHoraInicio;
    QLineEdit* txtHoraFinal;
    QCheckBox* chkEnviadas;  // chkConcluido(0)
    QCheckBox* chkRecebidas; // chkConcluido(1)
    QLineEdit* txtAssunto;
    QLineEdit* txtMensagem;
    QLineEdit* txtDe;
    QLineEdit* txtPara;

    bool ValidaParametros() override;
    bool ValidaHora(QLineEdit* caixa, const QString& modo);
    // A click on either kind, Enter on it, or the check of the parameters.
    bool chkConcluido_Click(const QString& modo);
    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void grdconsulta_DblClick();

    FiltrosEmail filtros() const;

protected:
    void MontaConsulta() override;
    void LimpaExtras() override;
    void CorpoRelatorio(core::RelatorioFrame& r) override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;

private:
    void ordena(int coluna);
    void abreAnexo(const QString& caminho);

    QString email_;
    bool erroHoraInicio_ = false;
    bool erroHoraFinal_ = false;
    bool erroTipos_ = false;
};

} // namespace correio
