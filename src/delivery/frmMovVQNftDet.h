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

    bool ValidaTransportadora(const QString& modo);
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

// The carrier check shared by the detail and the carrier-range screen: the
// code typed (at most eight characters) zero-filled to five digits and
// looked up by its type; its name into `nome`. Only the carrier type "T" is
// taken. False after the message, the focus given back to `codigo`.
bool ChecaTransportadoraEntrega(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome);
// A working day: the calendar has it, with production or administration.
bool DiaUtil(const QDate& dia);

} // namespace entrega
