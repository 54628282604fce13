#pragma once
// "Detalhe da Separação da Nota Fiscal": the load row of one invoice, opened
// from the load grid of the separation screen, to write its observation or
// take the invoice out of its load; both refused once the invoice has left
// or is confirmed as delivered. Closing hands the separation screen back for
// a refill.

#include "core/frames/TelaNota.h"
#include "dispatch/Carga.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace despacho {

class frmMovVQSepNfDet : public core::TelaNota {
    Q_OBJECT
public:
    frmMovVQSepNfDet();

    QLineEdit* txtMatricula;
    QPlainTextEdit* txtHistorico;
    QPushButton* cmdExcluir;

    // Reads the load row into the boxes and applies the invoice's freeze:
    // Alterar and Excluir end enabled only for a row whose invoice has
    // neither left nor been delivered.
    void CarregaRegistro() override;
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdLimpar_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    NotaCarga nota() const;
    // The load number of the separation screen as it stands now.
    QString nroCargaPai() const;
    bool ValidaRegistro();
    bool carregado_ = false;
    bool carregando_ = false;
};

} // namespace despacho
