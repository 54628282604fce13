#pragma once
// The print folder: where the label template and the print batch file live.

#include "core/frames/FrameParametros.h"

class QGroupBox;

namespace referencia {

class frmTabVQImp : public core::FrameParametros {
    Q_OBJECT
public:
    explicit frmTabVQImp(QWidget* parent = nullptr);

    QLineEdit* txtLocalAnexos = nullptr;
    QGroupBox* fraArquivos = nullptr;

protected:
    void AposGravar(Acao acao) override;
};

} // namespace referencia
