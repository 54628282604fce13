/*
 * Registers the compose and query e-mail screens by name, each with a factory that builds a new
 * instance.
 */
#include "email/Registro.h"

#include "core/servicos/Telas.h"
#include "email/frmConEMLGer.h"
#include "email/frmMovEMLEn.h"

namespace correio {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovEMLEn"), [] { return new frmMovEMLEn; });
    core::registraTela(QStringLiteral("frmConEMLGer"), [] { return new frmConEMLGer; });
}

} // namespace correio
