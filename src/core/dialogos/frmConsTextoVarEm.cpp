/*
 * The larger e-mail viewer's sizes are passed, with umaLinha set to true.
 */
#include "core/dialogos/frmConsTextoVarEm.h"

namespace core {

frmConsTextoVarEm::frmConsTextoVarEm(QWidget* parent)
    : ConsultaTextoBase({"frmConsTextoVarEm", 7320, 5685, 7260, 5085, 6240, 5160, 6360, true}, parent) {}

} // namespace core
