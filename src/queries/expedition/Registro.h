#pragma once

namespace consultaexp {

// Puts the expedition queries into the screen registry.
void registraTelas();

} // namespace consultaexp
