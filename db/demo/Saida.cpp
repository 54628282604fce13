// The fiscal register of the outgoing invoices: a row per confirmed or
// printed invoice with the header's exit date, except the first invoice of
// the main unit still to leave, whose exit then changes its header alone.
// A second carrier's load of two invoices still to leave, so that the exit
// detail shows which carrier an invoice in a load may keep.

#include "db/Esquema.h"
#include "platform/Database.h"

namespace db {

void geraDemoSaida(plat::Database& b) {
    b.execute(QStringLiteral(
        "INSERT INTO LVFARSHD (ARSHD_EMPRESA, ARSHD_UNIDADE, ARSHD_TIPO_NF, ARSHD_SERIE_NF, ARSHD_NUM_NF, ARSHD_DATA_SAI) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NF, ANFCD_SERIE_NF, ANFCD_NUM_NOTA, ANFCD_DATA_ENT_SAI FROM VNDANFCD "
        "WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_TIPO_NF IS NOT NULL AND ANFCD_SERIE_NF IS NOT NULL "
        "AND NOT (ANFCD_EMPRESA = '01' AND ANFCD_UNIDADE = 'MATRIZ  ' AND ANFCD_NUM_NOTA = (SELECT MIN(ANFCD_NUM_NOTA) FROM VNDANFCD "
        "WHERE ANFCD_EMPRESA = '01' AND ANFCD_UNIDADE = 'MATRIZ  ' AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA = 'K' "
        "AND ANFCD_DATA_ENT_SAI = '00000000'))"));

    b.execute(QStringLiteral(
        "INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA, MATR_CONFIRMACAO, DATA_CONFIRMACAO, "
        "OBSERVACAO) SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, '0000000003', %1, "
        "(SELECT MAX(DATA_CONFIRMACAO) FROM InfoSeparaNF), %2 FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA = 'K' "
        "AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_DATA_AUTO <> '00000000' AND ANFCD_EMPRESA = '01' AND ANFCD_UNIDADE = 'MATRIZ  ' "
        "AND ANFCD_TRANSP = (SELECT MIN(ANFCD_TRANSP) FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA = 'K' "
        "AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_EMPRESA = '01' AND ANFCD_UNIDADE = 'MATRIZ  ' "
        "AND ANFCD_TRANSP NOT IN (SELECT TRANSP FROM InfoSeparaNF)) "
        "AND NOT EXISTS (SELECT * FROM InfoSeparaNF WHERE EMPRESA = ANFCD_EMPRESA AND UNIDADE = ANFCD_UNIDADE AND NUM_NOTA = ANFCD_NUM_NOTA) "
        "ORDER BY ANFCD_NUM_NOTA DESC LIMIT 2")
                  .arg(literalDemo(QStringLiteral("ADMIN"), 15), literalDemo(QString(), 255)));
}

} // namespace db
