#pragma once
// The filter pairs the two freight-expense queries share, the code lists
// behind their F2 keys, and the filters read back from the boxes.

#include "core/frames/FrameConsulta.h"
#include "freight/reports/FreteCTe.h"

namespace frete {

// The pairs in screen order; the CT-e key pair only where asked for, between
// the CT-e issue dates and the expense.
std::vector<core::ParFiltro> paresFreteCTe(bool comChaveCTe);

// The filters as the boxes stand; the CT-e key only on a screen that has it.
FiltrosFrete filtrosFrete(const core::FrameConsulta& f);

} // namespace frete
