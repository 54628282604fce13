/*
 * Fills the screen registry with the six invoice dispatch screens, each under its class name with
 * a lambda that returns a new heap instance; no screen is built here, only when a factory is
 * called.
 */
#include "dispatch/Registro.h"

#include "core/servicos/Telas.h"
#include "dispatch/frmMovVQAxl.h"
#include "dispatch/frmMovVQEtq.h"
#include "dispatch/frmMovVQNfE.h"
#include "dispatch/frmMovVQSepNf.h"
#include "dispatch/frmMovVQSepNfDet.h"
#include "dispatch/frmMovVQVNf.h"

namespace despacho {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepNf"), [] { return new frmMovVQSepNf; });
    core::registraTela(QStringLiteral("frmMovVQSepNfDet"), [] { return new frmMovVQSepNfDet; });
    core::registraTela(QStringLiteral("frmMovVQAxl"), [] { return new frmMovVQAxl; });
    core::registraTela(QStringLiteral("frmMovVQVNf"), [] { return new frmMovVQVNf; });
    core::registraTela(QStringLiteral("frmMovVQEtq"), [] { return new frmMovVQEtq; });
    core::registraTela(QStringLiteral("frmMovVQNfE"), [] { return new frmMovVQNfE; });
}

} // namespace despacho
