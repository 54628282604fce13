// Sales orders the delivery-date and stock queries show on purpose: an order
// number that two companies use, each for an order of its own.

#include "db/Esquema.h"

#include "platform/Database.h"

namespace db {

// Needs the sales orders.
void geraDemoPedidos(plat::Database& b) {
    // An order of the head office with lines on more than one date and to more
    // than one address, if the orders have one, repeated by Curitiba under the
    // same number: company, unit and number tell them apart.
    plat::Recordset rs = b.openRecordset(QStringLiteral(
        "SELECT APEPC_PEDIDO FROM VNDAPEPC WHERE APEPC_EMPRESA = '01' AND APEPC_UNIDADE = 'MATRIZ  ' "
        "AND APEPC_QTD_PEDIDA > APEPC_QTD_ENTREGUE AND APEPC_STATUS IN (' ', 'L') GROUP BY APEPC_PEDIDO "
        "ORDER BY COUNT(DISTINCT APEPC_DATA_PREV) > 1 AND COUNT(DISTINCT APEPC_LOC_ENTREGA) > 1 DESC, APEPC_PEDIDO"));
    if (rs.eof())
        return;
    const QString pedido = literalDemo(rs.field(0).toString(), 10);
    const QString de = QStringLiteral(" WHERE %1_EMPRESA = '01' AND %1_UNIDADE = 'MATRIZ  ' AND %1_PEDIDO = ") + pedido;
    b.execute(QStringLiteral("INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO, "
                             "APECD_TIPO_TRANS, APECD_TRANSP, APECD_TIPO_CLI, APECD_CLIENTE) "
                             "SELECT '02', 'CURITIBA', APECD_PEDIDO, APECD_DATA_EMISSAO, APECD_TIPO_TRANS, APECD_TRANSP, "
                             "APECD_TIPO_CLI, APECD_CLIENTE FROM VNDAPECD") +
              de.arg(QStringLiteral("APECD")));
    b.execute(QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM) "
                             "SELECT '02', 'CURITIBA', APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM FROM VNDAPEIT") +
              de.arg(QStringLiteral("APEIT")));
    b.execute(QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
                             "APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, APEPC_LOC_ENTREGA, "
                             "APEPC_MOEDA, APEPC_VALOR_ENC, APEPC_VLR_DESCONTO) "
                             "SELECT '02', 'CURITIBA', APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_QTD_PEDIDA, "
                             "APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, APEPC_LOC_ENTREGA, APEPC_MOEDA, "
                             "APEPC_VALOR_ENC, APEPC_VLR_DESCONTO FROM VNDAPEPC") +
              de.arg(QStringLiteral("APEPC")));
}

} // namespace db
