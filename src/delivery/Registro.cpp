#include "delivery/Registro.h"

#include "core/Telas.h"
#include "delivery/frmMovVQNft.h"
#include "delivery/frmMovVQNftAco.h"
#include "delivery/frmMovVQNfEt.h"

namespace entrega {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQNft"), [] { return new frmMovVQNft; });
    core::registraTela(QStringLiteral("frmMovVQNftAco"), [] { return new frmMovVQNftAco; });
    core::registraTela(QStringLiteral("frmMovVQNfEt"), [] { return new frmMovVQNfEt; });
}

} // namespace entrega
