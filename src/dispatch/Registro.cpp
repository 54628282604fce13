#include "dispatch/Registro.h"

#include "core/Telas.h"

namespace despacho {

void registraTelas() {}

} // namespace despacho
