#pragma once

namespace separacao {

// Puts the screens of the sales-order picking into the screen registry.
void registraTelas();

} // namespace separacao
