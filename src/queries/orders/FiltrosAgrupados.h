#pragma once
// The filter pairs every grouped item query shows, declared once: company,
// unit, emission, the hidden carrier type, carrier, customer type and code,
// UF and municipality. A screen adds its document pair after them.

#include "core/FrameConsulta.h"

#include <functional>
#include <vector>

namespace ordens {

// One filter pair of fixed width, its texts given as UTF-8.
core::ParFiltro parFiltro(const char* rotulo, const char* inicial, const char* final, int tamanho,
                          core::Preenchimento p, const char* padraoInicial, const char* padraoFinal, const char* mensagem,
                          bool focoNoInicial, const char* dicaInicial, const char* dicaFinal, const char* resumo);

// `dicaTransportadoras`: what the carrier boxes' hint says F2 lists;
// `sqlTransportadoras`: that list's statement.
std::vector<core::ParFiltro> filtrosAgrupados(const char* dicaTransportadoras,
                                              std::function<QString(const core::FrameConsulta&)> sqlTransportadoras);

} // namespace ordens
