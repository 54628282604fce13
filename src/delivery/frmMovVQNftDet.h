#pragma once
// "Detalhe da Entrega": one delivery confirmation opened from the confirmed
// grid, to correct its carrier, delivery date and hour and observation, to
// delete it with its occurrences after a question, or to open its
// occurrences. Closing hands the confirmation screen back for a refill.

#include "core/frames/TelaNota.h"
#include "delivery/ConfirmacaoEntrega.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace entrega {

class frmMovVQNftDet : public core::TelaNota {
    Q_OBJECT
public:
    frmMovVQNftDet();

    QLineEdit* txtInicio;
    QLineEdit* txtHistorico;
    QPushButton* cmdOcorrencia;
    QPushButton* cmdExcluir;

    bool ChecaData(const QString& modo);
    bool ChecaHora(const QString& modo);
    bool ValidaRegistro();
    void DesabilitaAcoes();
    void CarregaRegistro() override;
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdOcorrencia_Click();

private:
    NotaEntrega nota() const;
    void habilitaAcoes();
};

} // namespace entrega
