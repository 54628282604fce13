#pragma once

namespace entrega {

// Puts the screens of the deliveries (confirmation, occurrences, NF-e sending,
// internal e-mail) into the screen registry.
void registraTelas();

} // namespace entrega
