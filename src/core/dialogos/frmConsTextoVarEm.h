#pragma once
// The e-mail viewer: the memo viewer in a larger window, the body shown
// without its line breaks.

#include "core/dialogos/frmConsTextoVar.h"

namespace core {

class frmConsTextoVarEm : public ConsultaTextoBase {
    Q_OBJECT
public:
    explicit frmConsTextoVarEm(QWidget* parent = nullptr);
};

} // namespace core
