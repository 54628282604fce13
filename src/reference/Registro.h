#pragma once

namespace referencia {

// Puts the screens of the shipping reference tables into the screen registry.
void registraTelas();

} // namespace referencia
