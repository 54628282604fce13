#include "picking/Registro.h"

#include "core/Telas.h"
#include "picking/frmMovVQSepP.h"

namespace separacao {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepP"), [] { return new frmMovVQSepP; });
}

} // namespace separacao
