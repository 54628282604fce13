/*
 * Registers three delivery screens under their names, each with a factory lambda that builds a new
 * frame every time the registry asks for that screen.
 */
#include "delivery/Registro.h"

#include "core/servicos/Telas.h"
#include "delivery/frmMovVQNfEt.h"
#include "delivery/frmMovVQNft.h"
#include "delivery/frmMovVQNftAco.h"

namespace entrega {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQNft"), [] { return new frmMovVQNft; });
    core::registraTela(QStringLiteral("frmMovVQNftAco"), [] { return new frmMovVQNftAco; });
    core::registraTela(QStringLiteral("frmMovVQNfEt"), [] { return new frmMovVQNfEt; });
}

} // namespace entrega
