#pragma once
// "Detalhe da Saída da Nota Fiscal": one invoice opened from either grid of
// the exit screen, to change its carrier, its exit date (a working day no
// later than today, or none) and its transport note. The screen stays open
// after a save; closing it hands the exit screen back for a refill.

#include "core/frames/TelaNota.h"
#include "dispatch/SaidaNota.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace despacho {

class frmMovVQNfEDet : public core::TelaNota {
    Q_OBJECT
public:
    frmMovVQNfEDet();

    QLineEdit* txtPlaca;
    QLineEdit* txtUF;
    QLabel* lblDescUF;
    QLineEdit* txtHistorico;

    // The Enter checks of the date and the UF; false after their message.
    bool ChecaData(const QString& modo);
    bool ChecaUF(const QString& modo);
    bool ValidaParametros();
    void cmdAlterar_Click();
    void CarregaRegistro() override;
    // The fiscal type and series of the invoice, read when the screen opens.
    void LeFiscal();

private:
    NotaSaida nota() const;
    void limpaPlaca();
    void limpaHistorico();

    QString tipoNf_;
    QString serieNf_;
};

} // namespace despacho
