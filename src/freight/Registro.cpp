#include "freight/Registro.h"

#include "core/Telas.h"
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
}

} // namespace frete
