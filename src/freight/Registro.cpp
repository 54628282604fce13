#include "freight/Registro.h"

#include "core/Telas.h"
#include "freight/frmMovVQFrD.h"
#include "freight/frmMovVQFreteXML.h"

namespace frete {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQFreteXML"), [] { return new frmMovVQFreteXML; });
    core::registraTela(QStringLiteral("frmMovVQFrD"), [] { return new frmMovVQFrD; });
}

} // namespace frete
