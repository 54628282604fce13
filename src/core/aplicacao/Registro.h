#pragma once

namespace core {

// Puts the screens of the application core into the screen registry.
void registraTelas();

} // namespace core
