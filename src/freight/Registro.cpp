/*
 * Makes the six freight screens openable by name. Each name is bound to a factory lambda that
 * builds a new instance of the screen class of the same name on every call.
 */
#include "freight/Registro.h"

#include "core/servicos/Telas.h"
#include "freight/frmConVQFEst.h"
#include "freight/frmConVQNdft.h"
#include "freight/frmMovVQFrD.h"
#include "freight/frmMovVQFreteXML.h"
#include "freight/reports/frmConVQNdf.h"
#include "freight/reports/frmConVQNdfC.h"

namespace frete {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQFreteXML"), [] { return new frmMovVQFreteXML; });
    core::registraTela(QStringLiteral("frmMovVQFrD"), [] { return new frmMovVQFrD; });
    core::registraTela(QStringLiteral("frmConVQNdf"), [] { return new frmConVQNdf; });
    core::registraTela(QStringLiteral("frmConVQNdfC"), [] { return new frmConVQNdfC; });
    core::registraTela(QStringLiteral("frmConVQNdft"), [] { return new frmConVQNdft; });
    core::registraTela(QStringLiteral("frmConVQFEst"), [] { return new frmConVQFEst; });
}

} // namespace frete
