// Open orders the stock-availability query shows on purpose, in Curitiba:
// stock also in an inactive location, the oldest open order with four items
// whose second has no free stock, and two younger orders competing for its
// first item's stock.

#include "db/Esquema.h"

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <cmath>

namespace db {

namespace {

QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }

// Free stock of Curitiba's items (unblocked, active, generic locations).
const char* const kLivre =
    "(SELECT COALESCE(SUM(AESTQ_QTD_ESTOQUE), 0) FROM ADMAESTQ, GRLALOCA WHERE AESTQ_EMPRESA = '02' "
    "AND AESTQ_UNIDADE = 'CURITIBA' AND AESTQ_COD_ITEM = AITCD_COD_ITEM AND ALOCA_EMPRESA = AESTQ_EMPRESA "
    "AND ALOCA_UNIDADE = AESTQ_UNIDADE AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_BLOQUEADO = 'N' "
    "AND ALOCA_STATUS = 'A' AND ALOCA_GENERICO = 'S')";

} // namespace

// Needs the sales orders and the stock.
void geraDemoDisponibilidade(plat::Database& b) {
    const QString emp = lit(QStringLiteral("02"), 2);
    const QString uni = lit(QStringLiteral("CURITIBA"), 8);
    b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES (%1, %2, %3, %4, 'N', 'I', 'S')")
                  .arg(emp, uni, lit(QStringLiteral("R3-01"), 10), lit(QStringLiteral("Porta-paletes R3-01 (desativado)"), 80)));

    // Items with free stock of at least 20, and one with none (stock only in
    // the blocked, inactive or non-generic places, or nowhere).
    QStringList comEstoque;
    QList<double> livres;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AITCD_COD_ITEM, %1 AS LIVRE FROM ENGAITCD WHERE %1 >= 20 "
                                                            "ORDER BY AITCD_COD_ITEM").arg(QLatin1String(kLivre)));
        for (; !rs.eof(); rs.moveNext()) {
            comEstoque << rs.field(0).toString();
            livres << rs.field(1).toDouble();
        }
    }
    if (comEstoque.size() < 3)
        return;
    QString semEstoque;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE %1 <= 0 AND "
                                                            "AITCD_COD_ITEM > %2 AND AITCD_COD_ITEM < %3 ORDER BY 1")
                                                 .arg(QLatin1String(kLivre), lit(comEstoque[0], 16), lit(comEstoque[1], 16)));
        if (!rs.eof())
            semEstoque = rs.field(0).toString();
    }
    if (semEstoque.isEmpty()) {
        // None between the first two: the second becomes one, all its free stock blocked.
        semEstoque = comEstoque[1];
        b.execute(QStringLiteral("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
                                 "AESTQ_LOTE, AESTQ_QTD_ESTOQUE, AESTQ_DATA_ENTRADA) SELECT AESTQ_EMPRESA, AESTQ_UNIDADE, "
                                 "AESTQ_COD_ITEM, %1, AESTQ_LOTE, AESTQ_QTD_ESTOQUE, AESTQ_DATA_ENTRADA FROM ADMAESTQ "
                                 "WHERE AESTQ_EMPRESA = %2 AND AESTQ_UNIDADE = %3 AND AESTQ_COD_ITEM = %4 "
                                 "AND AESTQ_LOCALIZACAO <> %1")
                      .arg(lit(QStringLiteral("R3-01"), 10), emp, uni, lit(semEstoque, 16)));
        b.execute(QStringLiteral("DELETE FROM ADMAESTQ WHERE AESTQ_EMPRESA = %1 AND AESTQ_UNIDADE = %2 AND AESTQ_COD_ITEM = %3 "
                                 "AND AESTQ_LOCALIZACAO <> %4")
                      .arg(emp, uni, lit(semEstoque, 16), lit(QStringLiteral("R3-01"), 10)));
        comEstoque.removeAt(1);
        livres.removeAt(1);
    }

    QString cliente, transp;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT APECD_CLIENTE, APECD_TRANSP FROM VNDAPECD WHERE APECD_EMPRESA = '02' ORDER BY APECD_PEDIDO"));
        if (rs.eof())
            return;
        cliente = rs.field(0).toString();
        transp = rs.field(1).toString();
    }
    const QDate hoje = QDate::currentDate();
    int numero = 99000;
    const auto pedido = [&](int diasAtras, const QStringList& itens, const QList<double>& quantidades) {
        const QString nro = lit(QStringLiteral("%1").arg(++numero, 10, 10, QLatin1Char('0')), 10);
        const QString dia = hoje.addDays(-diasAtras).toString(QStringLiteral("yyyyMMdd"));
        b.execute(QStringLiteral("INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO, "
                                 "APECD_TIPO_TRANS, APECD_TRANSP, APECD_TIPO_CLI, APECD_CLIENTE) VALUES (%1, %2, %3, %4, 'T', "
                                 "%5, 'C', %6)")
                      .arg(emp, uni, nro, lit(dia, 8), lit(transp, 5), lit(cliente, 5)));
        for (int i = 0; i < itens.size(); ++i) {
            const QString linha = lit(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), 3);
            b.execute(QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, "
                                     "APEIT_COD_ITEM) VALUES (%1, %2, %3, %4, %5)")
                          .arg(emp, uni, nro, linha, lit(itens[i], 16)));
            b.execute(QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                                     "APEPC_PARCELA, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, "
                                     "APEPC_LOC_ENTREGA, APEPC_MOEDA, APEPC_VALOR_ENC, APEPC_VLR_DESCONTO) VALUES (%1, %2, %3, "
                                     "%4, '01', %5, 0, ' ', %6, '00', 'R$   ', 10, 0)")
                          .arg(emp, uni, nro, linha, QString::number(quantidades[i], 'f', 3),
                               lit(hoje.addDays(10).toString(QStringLiteral("yyyyMMdd")), 8)));
        }
    };
    // Older than every other order: served first, stopped at its second item.
    pedido(60, {comEstoque[0], semEstoque, comEstoque[1], comEstoque[2]}, {1, 1, 1, 1});
    // Two younger orders each wanting most of the first item's stock.
    const double parte = std::floor(livres[0] * 0.6);
    pedido(59, {comEstoque[0]}, {parte});
    pedido(58, {comEstoque[0]}, {parte});
}

} // namespace db
