#pragma once
// The filter pairs of the order and separation queries, declared once. Every
// grouped item query shows company, unit, emission, the hidden carrier type,
// carrier, customer type and code, UF and municipality, and adds its document
// pair after them; the sales-order queries take theirs from `ParesPedidos`.

#include "core/frames/FrameConsulta.h"
#include "core/frames/ParesConsulta.h"

#include <functional>
#include <vector>

namespace ordens {

// The emission date pair.
core::ParFiltro parEmissao();

// A document number pair (boxes txtNFInicial and txtNFFinal): `rotulo`
// captions it and names it in its hints and printed filter, `sigla` in its
// order message, `plural` in its hints; F2 lists what `lista` selects (a
// grouped document query's declaration gives it its documents).
core::ParFiltro parDocumento(const char* rotulo, const char* sigla, const char* plural,
                             core::ChamadaTela<QString, const core::TelaBase> lista = {});

// The pairs of the sales-order queries: the carrier as the hidden type pair
// and the code pair (partner search), the order with the open-order lookup,
// the customer's delivery route and the schedule line's planned delivery.
struct ParesPedidos {
    core::ParFiltro tipoTransp, transp, pedido, rota, entrega;
};
ParesPedidos paresPedidos();
// The open-order lookup of the order boxes: orders with a line still to
// deliver in a status the user may query, of the typed company and unit range.
QString sqlConsultaPedidosAbertos(const core::FrameConsulta& f);
// Its conditions after the company and unit range: the order's lines and
// schedule joined (VNDAPECD, VNDAPEIT, VNDAPEPC and PERMISSAOVQ in the FROM
// list), a balance still to deliver, a status the user may query and a
// company the user may see.
QString condicaoPedidosAbertos();

// `dicaTransportadoras`: what the carrier boxes' hint says F2 lists;
// `sqlTransportadoras`: that list's statement.
std::vector<core::ParFiltro> filtrosAgrupados(const char* dicaTransportadoras,
                                              std::function<QString(const core::FrameConsulta&)> sqlTransportadoras);

} // namespace ordens
