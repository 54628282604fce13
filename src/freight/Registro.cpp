#include "freight/Registro.h"

#include "core/Telas.h"
#include "freight/frmConVQFEst.h"
#include "freight/frmConVQNdft.h"
#include "freight/frmMovVQFrD.h"
#include "freight/frmMovVQFreteXML.h"

namespace frete {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQFreteXML"), [] { return new frmMovVQFreteXML; });
    core::registraTela(QStringLiteral("frmMovVQFrD"), [] { return new frmMovVQFrD; });
    core::registraTela(QStringLiteral("frmConVQNdft"), [] { return new frmConVQNdft; });
    core::registraTela(QStringLiteral("frmConVQFEst"), [] { return new frmConVQFEst; });
}

} // namespace frete
