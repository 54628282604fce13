#pragma once

namespace ordens {

// Registers the order and separation query screens with the menu.
void registraTelas();

} // namespace ordens
