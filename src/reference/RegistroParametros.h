#pragma once

namespace referencia {

// The single-row parameter screens of the reference tables.
void registraParametros();

} // namespace referencia
