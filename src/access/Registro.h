#pragma once

namespace access {

// Puts the screens of the access administration into the screen registry.
void registraTelas();

} // namespace access
