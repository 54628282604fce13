// One invoice of the head office made for the invoice verification: items
// with external codes and bar codes, a package size that is missing and one
// that is not a number, a fractional quantity and an item whose master record
// is gone, so that its lines never show. It left today.

#include "db/demo/CTe.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>

namespace db {

namespace {

// A width of -1, when none is given, is passed straight to literalDemo, as for the package size.
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
// Needed for the accented descriptions, such as "Café", that fromLatin1 would garble.
QString u(const char* t) { return QString::fromUtf8(t); }

} // namespace

void geraDemoVerificacao(plat::Database& b) {
    // Ten digits for the invoice columns; toInt gives 99001 for the access key.
    const QString numero = QStringLiteral("0000099001");
    // One date, yyyyMMdd, is used for all four invoice dates, because arg fills every %2 it finds.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The key of the unit that issued it, as every demo invoice's.
    QString cnpj;
    {
        // Finds the key of company '01', unit 'MATRIZ  ' (padded to 8), through the view. With no
        // row, `cnpj` stays empty and the access key is still built.
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT p.AEMPR_CGC FROM VIEWEMPUNIDS v, SUPAEMPR p WHERE v.EMPRESA = '01' AND v.UNIDADE = 'MATRIZ  ' "
            "AND p.AEMPR_TIPO = v.TIPOEMPRESA AND p.AEMPR_CODIGO = v.CODIGOEMPRESA"));
        if (!rs.eof())
            cnpj = rs.text(QStringLiteral("AEMPR_CGC")).trimmed();
    }
    // chaveAcesso comes from CTe.h. It takes today's date, the unit's key and the invoice number
    // as an integer.
    const QString chave = chaveAcesso(35, QDate::currentDate(), cnpj, 55, 1, numero.toInt(), 12345678);
    // The product total is a fixed 1850.00 written as is.
    b.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                             "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_DATA_CAD, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, "
                             "ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_OBS_TRNS, ANFCD_TIPO_NF, ANFCD_SERIE_NF, "
                             "ANFCD_CHAVE_NFE, ANFCD_TOT_PRODUT, ANFCD_TIPO_REPRE, ANFCD_REPRE) "
                             "VALUES ('01', 'MATRIZ  ', 'S', %1, %2, %2, %2, %2, 'K', 'C', '00001', '00', 'T', '00001', %3, "
                             "'NFE', '1  ', %4, 1850.00, 'R', '00001')")
                  .arg(lit(numero, 10), lit(hoje, 8), lit(QString(), 55), lit(chave, 44)));

    // The quirky rows: VNF.00002 has a fractional quantity (2.5), VNF.00003 an empty package size,
    // VNF.00004 the non-numeric "CX" and VNF.00005 no master record.
    const struct {
        const char* item;
        const char* descricao; // null: no master record
        const char* medida;
        double peso, volume;
        const char* externo;
        const char* barras;
        const char* embalagem; // as stored; null: no package row
        const char* especie;
        double quantidade;
    } itens[] = {
        {"VNF.00001", "Café torrado e moído 500 g", "PCT", 0.52, 0.0011, "7891000990017", "17891000990014", "12", "CX", 24},
        {"VNF.00002", "Azeite extra virgem 500 ml", "FR", 0.61, 0.0009, "7891000990024", "17891000990021", "6", "CX", 2.5},
        {"VNF.00003", "Açúcar refinado 1 kg", "PCT", 1.01, 0.0012, "7891000990031", "17891000990038", "", "FD", 10},
        {"VNF.00004", "Biscoito recheado 140 g", "PCT", 0.15, 0.0004, "7891000990048", "17891000990045", "CX", "CX", 8},
        {"VNF.00005", nullptr, "UN", 0, 0, "7891000990055", "17891000990052", "1", "UN", 3},
    };
    // Pre-incremented below, so the first line is "001".
    int linha = 0;
    for (const auto& i : itens) {
        const QString item = lit(u(i.item), 16);
        // Only items with a description get an ENGAITCD row. VNF.00005 is left without one, while
        // its other rows are still written.
        if (i.descricao)
            b.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME, "
                                     "AITCD_AREA) VALUES (%1, %2, %3, %4, %5, 0)")
                          .arg(item, lit(u(i.descricao), 60), lit(u(i.medida), 3), QString::number(i.peso, 'f', 4),
                               QString::number(i.volume, 'f', 4)));
        // Every item gets this row. The gross weight is 5% over the net: 0.52 becomes 0.5460.
        b.execute(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_COD_BARRAS, ADFIT_COD_EXTERNO, ADFIT_FAM_VENDA) "
                                 "VALUES (%1, %2, %3, %4, 'GERAL     ')")
                      .arg(item, QString::number(i.peso * 1.05, 'f', 4), lit(u(i.barras), 16), lit(u(i.externo), 16)));
        // All five items have a non-null size here, so each gets a package row. VNF.00003's row
        // holds an empty value.
        if (i.embalagem)
            b.execute(QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM, AVITM_ESPECIE) "
                                     "VALUES ('01', 'MATRIZ  ', %1, %2, %3)")
                          .arg(item, lit(u(i.embalagem)), lit(u(i.especie), 10)));
        // Quantity has three decimals and value is quantity × 15.9 with two: 2.5 gives "2.500" and
        // "39.75", and 24 gives "381.60".
        b.execute(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                 "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('01', 'MATRIZ  ', 'S', %1, %2, %3, %4, %5)")
                      .arg(lit(numero, 10), lit(QStringLiteral("%1").arg(++linha, 3, 10, QLatin1Char('0')), 3), item,
                           QString::number(i.quantidade, 'f', 3), QString::number(i.quantidade * 15.9, 'f', 2)));
    }
}

} // namespace db
