#include "core/Registro.h"

#include "core/Telas.h"
#include "core/frmSobre.h"

namespace core {

void registraTelas() {
    // Each screen adds one line: registraTela("frmX", [] { return new frmX; });
    registraTela(QStringLiteral("frmSobre"), [] { return new frmSobre; });
    registraTela(QStringLiteral("frmTabAmb"), [] { return new frmTabAmb; });
}

} // namespace core
