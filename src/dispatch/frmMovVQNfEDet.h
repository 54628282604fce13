#pragma once
// "Detalhe da Saída da Nota Fiscal": one invoice opened from either grid of
// the exit screen, to change its carrier, its exit date (a working day no
// later than today, or none) and its transport note. The screen stays open
// after a save; closing it hands the exit screen back for a refill.

#include "core/frames/TelaBase.h"
#include "dispatch/SaidaNota.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace despacho {

class frmMovVQNfEDet : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQNfEDet();

    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtNF;
    QLineEdit* txtEmissao;       // txtEmissão
    QLineEdit* txtTipoEmpresa;
    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QLabel* lblNomeEmpresa;
    QLineEdit* txtCadastro;
    QLineEdit* txtPlaca;
    QLineEdit* txtUF;
    QLabel* lblDescUF;
    QLineEdit* txtHistorico;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    // The three Enter checks; false after their message.
    bool ChecaTransportadora(const QString& modo);
    bool ChecaData(const QString& modo);
    bool ChecaUF(const QString& modo);
    bool ValidaParametros();
    void cmdAlterar_Click();
    // The invoice as stored.
    void CarregaRegistro();
    // The fiscal type and series of the invoice, read when the screen opens.
    void LeFiscal();

protected:
    bool podeFechar() override;

private:
    NotaSaida nota() const;
    bool avisa(const QString& mensagem, QLineEdit* foco);
    void limpaPlaca();
    void limpaHistorico();

    QString tipoNf_;
    QString serieNf_;
    bool fechando_ = false;
};

} // namespace despacho
