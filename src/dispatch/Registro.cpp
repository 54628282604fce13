#include "dispatch/Registro.h"

#include "core/Telas.h"
#include "dispatch/frmMovVQAxl.h"
#include "dispatch/frmMovVQSepNf.h"
#include "dispatch/frmMovVQSepNfDet.h"

namespace despacho {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepNf"), [] { return new frmMovVQSepNf; });
    core::registraTela(QStringLiteral("frmMovVQSepNfDet"), [] { return new frmMovVQSepNfDet; });
    core::registraTela(QStringLiteral("frmMovVQAxl"), [] { return new frmMovVQAxl; });
}

} // namespace despacho
