/*
 * Registers only the three single-row parameter screens, each under its class name, with a factory
 * that builds a new screen on each call.
 */
#include "reference/RegistroParametros.h"

#include "core/Telas.h"
#include "reference/frmTabVQCB.h"
#include "reference/frmTabVQImp.h"
#include "reference/frmTabVqImpEmail.h"

namespace referencia {

void registraParametros() {
    core::registraTela(QStringLiteral("frmTabVQImp"), [] { return new frmTabVQImp; });
    core::registraTela(QStringLiteral("frmTabVQCB"), [] { return new frmTabVQCB; });
    core::registraTela(QStringLiteral("frmTabVqImpEmail"), [] { return new frmTabVqImpEmail; });
}

} // namespace referencia
