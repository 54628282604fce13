#include "dispatch/Registro.h"

#include "core/Telas.h"
#include "dispatch/frmMovVQSepNf.h"

namespace despacho {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepNf"), [] { return new frmMovVQSepNf; });
}

} // namespace despacho
