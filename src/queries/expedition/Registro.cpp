/*
 * Registers the six expedition query screens in the screen registry, each under its name string,
 * with a factory lambda that builds a new instance of that screen on every call.
 */
#include "queries/expedition/Registro.h"

#include "queries/expedition/frmConVQAtc.h"
#include "queries/expedition/frmConVQNfE.h"
#include "queries/expedition/frmConVQNfP.h"
#include "queries/expedition/frmConVQNft.h"
#include "queries/expedition/frmConVQRom.h"
#include "queries/expedition/frmConVQRon.h"

#include "core/servicos/Telas.h"

namespace consultaexp {

void registraTelas() {
    // Each name given here is the key under which the registry later finds the screen; a name and
    // its class are paired one to one.
    core::registraTela(QStringLiteral("frmConVQRom"), [] { return new frmConVQRom; });
    core::registraTela(QStringLiteral("frmConVQNfE"), [] { return new frmConVQNfE; });
    core::registraTela(QStringLiteral("frmConVQNft"), [] { return new frmConVQNft; });
    core::registraTela(QStringLiteral("frmConVQAtc"), [] { return new frmConVQAtc; });
    core::registraTela(QStringLiteral("frmConVQNfP"), [] { return new frmConVQNfP; });
    core::registraTela(QStringLiteral("frmConVQRon"), [] { return new frmConVQRon; });
}

} // namespace consultaexp
