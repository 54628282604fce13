#pragma once
// Each carrier's limits: a minimum and a maximum volume, weight and value,
// and an observation, one row per carrier.

#include "reference/FrameTransportadora.h"

namespace referencia {

class frmTabVQTInfo : public FrameTransportadora {
    Q_OBJECT
public:
    frmTabVQTInfo();

    QLineEdit* txtVolumeMinimo;
    QLineEdit* txtVolumeMaximo;
    QLineEdit* txtPesoMinimo;
    QLineEdit* txtPesoMaximo;
    QLineEdit* txtValorMinimo;
    QLineEdit* txtValorMaximo;

    // The check of number box `i` (volume, weight, value; minimum before
    // maximum): false after its message, with the focus back on the box.
    bool ValidaNumero(int i, const QString& modo = QString());

    static const QString kMsgValorInvalido;

protected:
    QString sqlGrade() const override;
    bool ValidaRegistro() override;
    void CarregaRegistro(plat::Recordset& rs) override;
    void limpaEntradas() override;

private:
    QLineEdit* caixaNumero(int i) const;
};

} // namespace referencia
