#include "core/aplicacao/Registro.h"

#include "core/aplicacao/frmSobre.h"
#include "core/servicos/Telas.h"

namespace core {

void registraTelas() {
    // Each screen adds one line: registraTela("frmX", [] { return new frmX; });
    registraTela(QStringLiteral("frmSobre"), [] { return new frmSobre; });
    registraTela(QStringLiteral("frmTabAmb"), [] { return new frmTabAmb; });
}

} // namespace core
