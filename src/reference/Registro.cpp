#include "reference/Registro.h"

#include "core/Telas.h"
#include "reference/frmTabVQSto.h"
#include "reference/frmTabVQTDesp.h"

namespace referencia {

void registraTelas() {
    core::registraTela(QStringLiteral("frmTabVQTDesp"), [] { return new frmTabVQTDesp; });
    core::registraTela(QStringLiteral("frmTabVQSto"), [] { return new frmTabVQSto; });
}

} // namespace referencia
