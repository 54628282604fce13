#pragma once

namespace acesso {

// Puts the screens of the access administration into the screen registry.
void registraTelas();

} // namespace acesso
