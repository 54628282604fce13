#include "access/Registro.h"

#include "core/Telas.h"

namespace acesso {

void registraTelas() {
    // Each screen adds one line: core::registraTela("frmX", [] { return new frmX; });
}

} // namespace acesso
