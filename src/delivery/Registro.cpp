#include "delivery/Registro.h"

#include "core/Telas.h"
#include "delivery/frmMovVQNft.h"

namespace entrega {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQNft"), [] { return new frmMovVQNft; });
}

} // namespace entrega
