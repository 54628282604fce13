#pragma once
// The delivery routes each carrier serves, one route at a time, and its
// range screen, which gives a carrier or takes from it every route of a
// code range at once.

#include "core/frames/FrameFaixa.h"
#include "reference/FrameTransportadora.h"

#include <QLineEdit>

namespace referencia {

class frmTabVQTRota : public FrameTransportadora {
    Q_OBJECT
public:
    frmTabVQTRota();

    QLineEdit* txtRotaEntrega;
    QLabel* lblRotaEntrega;
    QLabel* lblDescRota;

protected:
    QString sqlGrade() const override;
    core::FrameFaixa* criaFaixa() override;
    void AposCarregarGrade(int registros) override;

private:
    bool confereRota();
};

class frmTabVQTRotaC : public core::FrameFaixa {
    Q_OBJECT
public:
    frmTabVQTRotaC();

    QLineEdit* txtRotaEntregaInicial;
    QLineEdit* txtRotaEntregaFinal;

    bool ValidaParametros() override;

protected:
    QWidget* primeiraCaixa() const override { return txtRotaEntregaInicial; }
    void valoresIniciais() override;
    Copia copia() const override;
};

} // namespace referencia
