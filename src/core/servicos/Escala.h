#pragma once
// How much the display is wider and taller than the 1024 x 796 one the
// screens are laid out for; set once at start-up.

namespace core {

inline double gFatorLargura = 1.0;
inline double gFatorAltura = 1.0;

} // namespace core
