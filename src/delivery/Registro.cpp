#include "delivery/Registro.h"

#include "core/Telas.h"

namespace entrega {

void registraTelas() {
}

} // namespace entrega
