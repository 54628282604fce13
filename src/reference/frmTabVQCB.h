#pragma once
// The bar-code print parameters: the font, checked against the installed
// families, its size and the characters printed around each code.

#include "core/frames/FrameParametros.h"

namespace referencia {

class frmTabVQCB : public core::FrameParametros {
    Q_OBJECT
public:
    explicit frmTabVQCB(QWidget* parent = nullptr);

    QLineEdit* txtFonteCB = nullptr;
    QLineEdit* txtTamanho = nullptr;
    QLineEdit* txtCaraterIni = nullptr;
    QLineEdit* txtCaraterFin = nullptr;

    // Enter in the font and size boxes; kModoVerifica moves no focus.
    bool confereFonte(const QString& modo = QString());
    bool confereTamanho(const QString& modo = QString());

protected:
    QString sqlLeitura() const override;
    QString sqlGravacao(Acao acao) const override;
    void CarregaRegistro(plat::Recordset& rs) override;
    bool ValidaRegistro() override;

private:
    bool erroFonte_ = false;
    bool erroTamanho_ = false;
};

} // namespace referencia
