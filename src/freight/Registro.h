#pragma once

namespace frete {

// Puts the screens of the freight expenses into the screen registry.
void registraTelas();

} // namespace frete
