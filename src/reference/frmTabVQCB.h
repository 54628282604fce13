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
    // The one-character boxes lose their apostrophes before the check.
    bool ValidaRegistro() override;
};

} // namespace referencia
