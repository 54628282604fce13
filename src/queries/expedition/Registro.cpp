#include "queries/expedition/Registro.h"

#include "queries/expedition/frmConVQRom.h"

#include "core/Telas.h"

namespace consultaexp {

void registraTelas() {
    core::registraTela(QStringLiteral("frmConVQRom"), [] { return new frmConVQRom; });
}

} // namespace consultaexp
