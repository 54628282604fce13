/*
 * Registers each orders screen with core's screen registry under its own class name, each with a
 * factory that builds a new instance. registraTelas adds seven entries, one for each screen header
 * included above.
 */
#include "queries/orders/Registro.h"

#include "core/servicos/Telas.h"
#include "queries/orders/frmConVQNdp.h"
#include "queries/orders/frmConVQPdp.h"
#include "queries/orders/frmConVQPEs.h"
#include "queries/orders/frmConVQPtr.h"
#include "queries/orders/frmConVQSepA.h"
#include "queries/orders/frmConVQSepN.h"
#include "queries/orders/frmConVQSepOE.h"

namespace ordens {

void registraTelas() {
    core::registraTela(QStringLiteral("frmConVQPtr"), [] { return new frmConVQPtr; });
    core::registraTela(QStringLiteral("frmConVQPdp"), [] { return new frmConVQPdp; });
    core::registraTela(QStringLiteral("frmConVQPEs"), [] { return new frmConVQPEs; });
    core::registraTela(QStringLiteral("frmConVQNdp"), [] { return new frmConVQNdp; });
    core::registraTela(QStringLiteral("frmConVQSepOE"), [] { return new frmConVQSepOE; });
    core::registraTela(QStringLiteral("frmConVQSepN"), [] { return new frmConVQSepN; });
    core::registraTela(QStringLiteral("frmConVQSepA"), [] { return new frmConVQSepA; });
}

} // namespace ordens
