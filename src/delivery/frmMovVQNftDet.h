#pragma once
// "Detalhe da Entrega": one delivery confirmation opened from the confirmed
// grid, to correct its carrier, delivery date and hour and observation, to
// delete it with its occurrences after a question, or to open its
// occurrences. Closing hands the confirmation screen back for a refill.

#include "core/frames/TelaBase.h"
#include "delivery/ConfirmacaoEntrega.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace entrega {

class frmMovVQNftDet : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQNftDet();

    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtNF;
    QLineEdit* txtEmissao;       // txtEmissão
    QLineEdit* txtTipoEmpresa;
    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QLabel* lblNomeEmpresa;
    QLineEdit* txtCadastro;
    QLineEdit* txtInicio;
    QLineEdit* txtHistorico;
    QPushButton* cmdOcorrencia;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    bool ValidaTransportadora(const QString& modo);
    bool ChecaData(const QString& modo);
    bool ChecaHora(const QString& modo);
    bool ValidaRegistro();
    void DesabilitaAcoes();
    void CarregaRegistro();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdOcorrencia_Click();

protected:
    bool podeFechar() override;

private:
    NotaEntrega nota() const;
    bool avisa(const QString& mensagem, QLineEdit* foco);
    void habilitaAcoes();
    bool fechando_ = false;
};

// The carrier check shared by the detail and the carrier-range screen: the
// code typed (at most eight characters) zero-filled to five digits and
// looked up by its type; its name into `nome`. Only the carrier type "T" is
// taken. False after the message, the focus given back to `codigo`.
bool ChecaTransportadoraEntrega(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome);
// A working day: the calendar has it, with production or administration.
bool DiaUtil(const QDate& dia);

} // namespace entrega
