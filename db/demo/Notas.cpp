// The stock reserved for most outgoing-invoice lines by location and lot:
// invoices with lines with and without reservations, cancelled ones among
// them, in every company and unit the invoices have. Then the stock the
// invoices moved, by lot: most lines of authorised invoices left over one to
// three lots, some not yet; a few invoices that already left were never
// authorised (none of them in a load).

#include "db/demo/Gerador.h"
#include "db/Esquema.h"

#include <QStringList>

#include <algorithm>

namespace db {

// Needs the invoice lines.
void geraDemoNotas(plat::Database& b) {
    Sorteio s(20261213);
    static const char* const locais[] = {"A01-01", "A01-02", "B02-01", "C03-04", "D01-01"};
    Insercao res(b, QStringLiteral("INSERT INTO VNDANFRE (ANFRE_EMPRESA, ANFRE_UNIDADE, ANFRE_TIPO_NOTA, ANFRE_NUM_NOTA, "
                                   "ANFRE_LINHA_NOTA, ANFRE_COD_ITEM, ANFRE_LOCALIZACAO, ANFRE_LOTE, ANFRE_QTD_RESERVA)"));
    plat::Recordset rs = b.openRecordset(QStringLiteral(
        "SELECT ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR FROM VNDANFLN "
        "WHERE ANFLN_TIPO_NOTA = 'S' ORDER BY 3, 1, 2, 4"));
    for (; !rs.eof(); rs.moveNext()) {
        if (s.chance(30))
            continue; // a line whose stock is not reserved
        const QStringList chave{literalDemo(rs.field(0).toString().trimmed(), 2), literalDemo(rs.field(1).toString().trimmed(), 8),
                                QStringLiteral("'S'"), literalDemo(rs.field(2).toString().trimmed(), 10),
                                literalDemo(rs.field(3).toString().trimmed(), 3), literalDemo(rs.field(4).toString().trimmed(), 16)};
        const int partes = s.faixa(1, 3);
        int resta = std::max(1, int(rs.field(5).toDouble()));
        for (int p = 0; p < partes && resta > 0; ++p) {
            const int q = p == partes - 1 ? resta : std::max(1, resta / 2);
            resta -= q;
            res.linha(chave + QStringList{literalDemo(QString::fromLatin1(s.de(locais)), 10),
                                          literalDemo(QStringLiteral("L%1").arg(s.faixa(1, 12), 3, 10, QLatin1Char('0')), 12),
                                          QString::number(q)});
        }
    }

    b.execute(QStringLiteral(
        "UPDATE VNDANFCD SET ANFCD_DATA_AUTO = '00000000' WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_DATA_ENT_SAI <> '00000000' "
        "AND CAST(ANFCD_NUM_NOTA AS INTEGER) % 13 = 0 AND NOT EXISTS (SELECT * FROM InfoSeparaNF WHERE EMPRESA = ANFCD_EMPRESA "
        "AND UNIDADE = ANFCD_UNIDADE AND TIPO_NOTA = ANFCD_TIPO_NOTA AND NUM_NOTA = ANFCD_NUM_NOTA)"));
    Insercao mov(b, QStringLiteral("INSERT INTO VNDANFTR (ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_TIPO_NOTA, ANFTR_NUM_NOTA, "
                                   "ANFTR_COD_ITEM, ANFTR_LOTE, ANFTR_DATA, ANFTR_QTD_ESTOQUE)"));
    plat::Recordset ln = b.openRecordset(QStringLiteral(
        "SELECT ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_NUM_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFCD_DATA_EMISSAO "
        "FROM VNDANFLN, VNDANFCD WHERE ANFLN_TIPO_NOTA = 'S' AND ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE "
        "AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA AND ANFCD_FLAG_NOTA <> 'C' "
        "AND ANFCD_DATA_AUTO <> '00000000' ORDER BY 3, 1, 2, ANFLN_LINHA_NOTA"));
    for (; !ln.eof(); ln.moveNext()) {
        if (s.chance(20))
            continue; // no stock confirmed for the line yet
        const QStringList chave{literalDemo(ln.field(0).toString().trimmed(), 2), literalDemo(ln.field(1).toString().trimmed(), 8),
                                QStringLiteral("'S'"), literalDemo(ln.field(2).toString().trimmed(), 10),
                                literalDemo(ln.field(3).toString().trimmed(), 16)};
        const QString dia = literalDemo(ln.field(5).toString().trimmed(), 8);
        const int lotes = s.faixa(1, 3);
        int resta = std::max(1, int(ln.field(4).toDouble()));
        for (int p = 0; p < lotes && resta > 0; ++p) {
            const int q = p == lotes - 1 ? resta : std::max(1, resta / 2);
            resta -= q;
            mov.linha(chave + QStringList{literalDemo(QStringLiteral("LT%1").arg(s.faixa(1, 40), 4, 10, QLatin1Char('0')), 15),
                                          dia, QString::number(-q)});
        }
    }
}

} // namespace db
