#pragma once

namespace correio {

// Puts the internal e-mail screens (compose, query) into the screen registry.
void registraTelas();

} // namespace correio
