#include "dispatch/Registro.h"

#include "core/Telas.h"
#include "dispatch/frmMovVQAxl.h"
#include "dispatch/frmMovVQNfE.h"
#include "dispatch/frmMovVQSepNf.h"

namespace despacho {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepNf"), [] { return new frmMovVQSepNf; });
    core::registraTela(QStringLiteral("frmMovVQAxl"), [] { return new frmMovVQAxl; });
    core::registraTela(QStringLiteral("frmMovVQNfE"), [] { return new frmMovVQNfE; });
}

} // namespace despacho
