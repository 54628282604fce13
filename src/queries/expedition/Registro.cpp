#include "queries/expedition/Registro.h"

#include "core/Telas.h"

namespace consultaexp {

void registraTelas() {
}

} // namespace consultaexp
