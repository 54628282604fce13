#include "freight/Registro.h"

#include "core/Telas.h"

namespace frete {

void registraTelas() {
    // Each screen adds one line: core::registraTela("frmX", [] { return new frmX; });
}

} // namespace frete
