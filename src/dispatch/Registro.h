#pragma once

namespace despacho {

// Puts the screens of the invoice dispatch into the screen registry.
void registraTelas();

} // namespace despacho
