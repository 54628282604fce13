#include "queries/orders/Registro.h"

#include "core/Telas.h"
#include "queries/orders/frmConVQSepOE.h"

namespace ordens {

void registraTelas() {
    core::registraTela(QStringLiteral("frmConVQSepOE"), [] { return new frmConVQSepOE; });
}

} // namespace ordens
