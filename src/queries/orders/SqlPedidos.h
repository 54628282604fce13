#pragma once
// The pieces of SQL the order queries share over the order tables.

#include "core/frames/Filtros.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

#include <QString>

namespace ordens {

// A typed date's digits "DDMMYYYY" as the suite's "YYYYMMDD"; empty when
// they are no full date.
inline QString dataSuite(const QString& ddmmyyyy) {
    const QString d = ddmmyyyy.trimmed();
    if (d.size() != 8)
        return {};
    return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

// "coluna >= 'ini' AND  coluna <= 'fin'" of a filter pair's values.
inline QString entre(const QString& coluna, const core::Faixa& f) {
    return coluna + QStringLiteral(" >= ") + core::literalTexto(f.inicial) + QStringLiteral(" AND  ") + coluna +
           QStringLiteral(" <= ") + core::literalTexto(f.final);
}

// The order number, carrier and delivery route ranges over the order header
// and the customer's delivery data; the carrier's type and code are bounded
// separately.
inline QString faixaPedido(const core::Faixa& pedido) {
    return QStringLiteral(" AND  ") + entre(QStringLiteral("VNDAPECD.APECD_PEDIDO "), pedido) + QLatin1Char(' ');
}
inline QString faixaTransportadoraPedido(const core::Faixa& tipo, const core::Faixa& codigo) {
    return QStringLiteral(" AND  VNDAPECD.APECD_TIPO_TRANS >= ") + core::literalTexto(tipo.inicial) +
           QStringLiteral(" AND  VNDAPECD.APECD_TRANSP     >= ") + core::literalTexto(codigo.inicial) +
           QStringLiteral(" AND  VNDAPECD.APECD_TIPO_TRANS <= ") + core::literalTexto(tipo.final) +
           QStringLiteral(" AND  VNDAPECD.APECD_TRANSP     <= ") + core::literalTexto(codigo.final) + QLatin1Char(' ');
}
inline QString faixaRota(const core::Faixa& rota) {
    return QStringLiteral(" AND  ") + entre(QStringLiteral("VNDAEMDF.AEMDF_ROTA_ENTREGA"), rota) + QLatin1Char(' ');
}

// Each order line joined to its header and its delivery parcels.
inline const QString kJuncaoParcelas = QStringLiteral(" AND  VNDAPEIT.APEIT_EMPRESA     = VNDAPECD.APECD_EMPRESA "
                                                      " AND  VNDAPEIT.APEIT_UNIDADE     = VNDAPECD.APECD_UNIDADE "
                                                      " AND  VNDAPEIT.APEIT_PEDIDO      = VNDAPECD.APECD_PEDIDO "
                                                      " AND  VNDAPEIT.APEIT_EMPRESA     = VNDAPEPC.APEPC_EMPRESA "
                                                      " AND  VNDAPEIT.APEIT_UNIDADE     = VNDAPEPC.APEPC_UNIDADE "
                                                      " AND  VNDAPEIT.APEIT_PEDIDO      = VNDAPEPC.APEPC_PEDIDO "
                                                      " AND  VNDAPEIT.APEIT_LINHA       = VNDAPEPC.APEPC_LINHA ");
// ... and to its item.
inline const QString kJuncaoLinhasPedido =
    kJuncaoParcelas + QStringLiteral(" AND  VNDAPEIT.APEIT_COD_ITEM    = ENGAITCD.AITCD_COD_ITEM ");

// The parcels with a quantity still to deliver, neither cancelled nor closed.
inline const QString kParcelasAbertas = QStringLiteral(" AND (VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) > 0 "
                                                       " AND  VNDAPEPC.APEPC_STATUS   <> 'C' "
                                                       " AND  VNDAPEPC.APEPC_STATUS   <> 'E' ");

// The open parcels in a status the order query may show in their company and unit.
inline QString parcelasAbertasPermitidas() {
    return kParcelasAbertas + QStringLiteral("AND ") +
           core::existeStatusPermitido(core::kConsultaPedidos, QStringLiteral("VNDAPEPC.APEPC_EMPRESA"),
                                       QStringLiteral("VNDAPEPC.APEPC_UNIDADE"), QStringLiteral("VNDAPEPC.APEPC_STATUS"));
}

} // namespace ordens
