#pragma once
// The two folders the e-mail composition opens for its attachments.

#include "core/frames/FrameParametros.h"

class QGroupBox;

namespace referencia {

class frmTabVqImpEmail : public core::FrameParametros {
    Q_OBJECT
public:
    explicit frmTabVqImpEmail(QWidget* parent = nullptr);

    QLineEdit* txtLocalEmails = nullptr;
    QLineEdit* txtLocalAnexos = nullptr;
    QGroupBox* fraLembretes = nullptr;
};

} // namespace referencia
