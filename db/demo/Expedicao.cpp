// What the expedition queries need beyond the invoices the other parts made:
// the load-list status granted for authorised invoices, delivery
// confirmations of left invoices (late in the day, with observations from
// none to a full one), one waiting invoice to an address in a city whose name
// begins with an accented capital and one to a numbered address that is gone;
// transport notes on the left invoices (one short, one empty) and an inactive
// carrier; the order lines the confirmed invoices delivered; sales families,
// a fractional movement and a return; the representatives' zones and a few
// customers without a delivery route.

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <vector>

namespace db {

namespace {
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
} // namespace

// Needs the invoices, their lines and the access tables.
void geraDemoExpedicao(plat::Database& b) {
    b.execute(QStringLiteral(
        "INSERT INTO PermStatusVQ SELECT DISTINCT CodigoEmp, CodigoUnidade, 'NFS', 'ROMNF', 'K', DATAATUAL, CODIGOMATRICULA "
        "FROM PermStatusVQ p WHERE Documento = 'NFS' AND Funcao = 'ROMNF' AND NOT EXISTS (SELECT * FROM PermStatusVQ q "
        "WHERE q.CodigoEmp = p.CodigoEmp AND q.CodigoUnidade = p.CodigoUnidade AND q.Documento = 'NFS' "
        "AND q.Funcao = 'ROMNF' AND q.Status = 'K')"));

    Sorteio s(20261214);
    {
        struct Nota {
            QString empresa, unidade, numero, tipoTransp, transp, saida;
        };
        std::vector<Nota> saidas;
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_DATA_ENT_SAI "
            "FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_DATA_ENT_SAI <> '00000000' AND ANFCD_FLAG_NOTA <> 'C' "
            "ORDER BY ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA"));
        for (; !rs.eof(); rs.moveNext())
            saidas.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                              rs.field(4).toString(), rs.field(5).toString()});
        static const char* const observacoes[] = {
            "", "", "Entregue ao porteiro.", "Cliente recebeu com ressalva: uma caixa avariada.",
            "Recebido pelo almoxarifado; conferência feita na presença do motorista, sem divergências de quantidade "
            "ou de produto. Canhoto assinado e carimbado, devolvido ao transportador no mesmo dia, às dezoito horas, "
            "conforme combinado com o setor de expedição da filial de destino."};
        Insercao ins(b, QStringLiteral("INSERT OR IGNORE INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, "
                                       "TRANSP, DATA_ENTREGA, MATR_CONFIRMACAO, DATA_CONFIRMACAO, OBSERVACAO)"));
        int k = 0;
        for (const Nota& n : saidas) {
            if (!s.chance(60))
                continue;
            const QDate saida = QDate::fromString(n.saida.trimmed(), QStringLiteral("yyyyMMdd"));
            if (!saida.isValid())
                continue;
            const QDateTime entrega(diaTrabalhado(saida.addDays(s.faixa(0, 4))), QTime(s.faixa(7, 23), s.faixa(0, 59), 0));
            QString obs = QString::fromUtf8(s.de(observacoes));
            if (++k == 7)
                obs = QString(255, QLatin1Char('X')); // an observation as long as the column
            // One confirmation without its delivery moment.
            const QString dataEntrega =
                k == 3 ? QStringLiteral("NULL") : lit(entrega.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            ins.linha({lit(n.empresa, 2), lit(n.unidade, 8), QStringLiteral("'S'"), lit(n.numero, 10), lit(n.tipoTransp, 1),
                       lit(n.transp, 5), dataEntrega, lit(QStringLiteral("ADMIN"), 15),
                       lit(QDateTime(diaTrabalhado(entrega.date().addDays(1)), entrega.time())
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                       lit(obs, 255)});
        }
    }

    // Transport notes: plate, its state and a remark; one short, one empty.
    b.execute(QStringLiteral(
        "UPDATE VNDANFCD SET ANFCD_OBS_TRNS = 'ABC1D' || substr('0' || (CAST(ANFCD_NUM_NOTA AS INTEGER) % 100), -2) || "
        "' SPConferir lacre na entrega' WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_DATA_ENT_SAI <> '00000000'"));
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' "
            "AND ANFCD_DATA_ENT_SAI <> '00000000' AND ANFCD_FLAG_NOTA = 'K' ORDER BY ANFCD_NUM_NOTA"));
        for (int i = 0; i < 2 && !rs.eof(); ++i, rs.moveNext())
            b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_OBS_TRNS = %1 WHERE ANFCD_EMPRESA = %2 AND ANFCD_UNIDADE = %3 "
                                     "AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = %4")
                          .arg(lit(i == 0 ? QStringLiteral("XYZ9") : QString()), lit(rs.field(0).toString(), 2),
                               lit(rs.field(1).toString(), 8), lit(rs.field(2).toString(), 10)));
    }
    // The last carrier is no longer active.
    b.execute(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_STATUS = (SELECT MIN(ASTEM_CODIGO) FROM GRLASTEM WHERE ASTEM_INATIVO = 'S') "
                             "WHERE AEMPR_TIPO = 'T' AND AEMPR_CODIGO = (SELECT MAX(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'T') "
                             "AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_INATIVO = 'S')"));

    // The order lines the confirmed invoices delivered: each line of an
    // invoice takes a schedule line of its company and unit; the first two
    // lines of every invoice share one, so they meet in one row.
    {
        struct Parcela {
            QString pedido, linha, parcela;
        };
        QHash<QString, std::vector<Parcela>> parcelas;
        plat::Recordset pc = b.openRecordset(QStringLiteral(
            "SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA FROM VNDAPEPC ORDER BY 1, 2, 3, 4, 5"));
        for (; !pc.eof(); pc.moveNext())
            parcelas[pc.field(0).toString().trimmed() + QLatin1Char('|') + pc.field(1).toString().trimmed()].push_back(
                {pc.field(2).toString(), pc.field(3).toString(), pc.field(4).toString()});
        plat::Recordset ln = b.openRecordset(QStringLiteral(
            "SELECT ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA FROM VNDANFLN WHERE ANFLN_TIPO_NOTA = 'S' "
            "AND EXISTS (SELECT * FROM InfoEnvioNF WHERE EMPRESA = ANFLN_EMPRESA AND UNIDADE = ANFLN_UNIDADE "
            "AND TIPO_NOTA = ANFLN_TIPO_NOTA AND NUM_NOTA = ANFLN_NUM_NOTA) ORDER BY 1, 2, 3, 4"));
        size_t k = 0;
        for (; !ln.eof(); ln.moveNext()) {
            const auto it = parcelas.constFind(ln.field(0).toString().trimmed() + QLatin1Char('|') + ln.field(1).toString().trimmed());
            if (it == parcelas.constEnd() || it->empty())
                continue;
            const QString linhaNota = ln.field(3).toString().trimmed();
            if (linhaNota != QLatin1String("002"))
                ++k;
            const Parcela& p = (*it)[k % it->size()];
            b.execute(QStringLiteral("UPDATE VNDANFLN SET ANFLN_PEDIDO = %1, ANFLN_LINHA_PED = %2, ANFLN_ENTRE_PED = %3 "
                                     "WHERE ANFLN_EMPRESA = %4 AND ANFLN_UNIDADE = %5 AND ANFLN_TIPO_NOTA = 'S' "
                                     "AND ANFLN_NUM_NOTA = %6 AND ANFLN_LINHA_NOTA = %7")
                          .arg(lit(p.pedido, 10), lit(p.linha, 3), lit(p.parcela, 2), lit(ln.field(0).toString(), 2),
                               lit(ln.field(1).toString(), 8), lit(ln.field(2).toString(), 10), lit(linhaNota, 3)));
        }
    }

    // Sales families; a movement of a fraction and a return.
    for (const auto& [codigo, descricao] : {std::pair{"GERAL", "Geral"}, {"BEBIDAS", "Bebidas"}, {"LIMPEZA", "Limpeza"}})
        b.execute(QStringLiteral("INSERT OR IGNORE INTO GRLAFAVE (AFAVE_CODIGO, AFAVE_DESCRICAO) VALUES (%1, %2)")
                      .arg(lit(QString::fromLatin1(codigo), 10), lit(QString::fromLatin1(descricao), 40)));
    b.execute(QStringLiteral("UPDATE VNDADFIT SET ADFIT_FAM_VENDA = CASE WHEN rowid % 3 = 1 THEN 'BEBIDAS   ' "
                             "WHEN rowid % 3 = 2 THEN 'LIMPEZA   ' ELSE ADFIT_FAM_VENDA END"));
    b.execute(QStringLiteral("UPDATE VNDANFTR SET ANFTR_QTD_ESTOQUE = ANFTR_QTD_ESTOQUE + 0.4 WHERE rowid = "
                             "(SELECT MIN(rowid) FROM VNDANFTR WHERE ANFTR_QTD_ESTOQUE <= -2)"));
    b.execute(QStringLiteral("INSERT INTO VNDANFTR SELECT ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_TIPO_NOTA, ANFTR_NUM_NOTA, "
                             "ANFTR_COD_ITEM, ANFTR_LOTE, ANFTR_DATA, 1 FROM VNDANFTR WHERE rowid = "
                             "(SELECT MAX(rowid) FROM VNDANFTR WHERE ANFTR_QTD_ESTOQUE <= -2)"));

    // Zones of the representatives; a few customers have no route.
    b.execute(QStringLiteral("INSERT OR IGNORE INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA) "
                             "SELECT AEMPR_TIPO, AEMPR_CODIGO, CASE CAST(AEMPR_CODIGO AS INTEGER) % 3 WHEN 0 THEN 'NORTE     ' "
                             "WHEN 1 THEN 'SUL       ' ELSE 'CENTRO    ' END FROM SUPAEMPR WHERE AEMPR_TIPO = 'R'"));
    b.execute(QStringLiteral("UPDATE VNDAEMDF SET AEMDF_ROTA_ENTREGA = '          ' WHERE rowid % 17 = 0"));

    // Two waiting invoices of the main unit: one to a delivery address in
    // "Águas de Lindóia", one to address 09, which no longer exists.
    plat::Recordset rs = b.openRecordset(QStringLiteral(
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE FROM VNDANFCD "
        "WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_FLAG_NOTA <> 'C' "
        "AND ANFCD_END_ENTR = '00' ORDER BY ANFCD_NUM_NOTA DESC"));
    for (int i = 0; i < 2 && !rs.eof(); ++i, rs.moveNext()) {
        const QString tipo = rs.field(3).toString(), cliente = rs.field(4).toString();
        const QString numero = i == 0 ? QStringLiteral("08") : QStringLiteral("09");
        if (i == 0)
            b.execute(QStringLiteral("INSERT OR IGNORE INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, "
                                     "AENDR_RUA_AV, AENDR_NRO, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO) "
                                     "VALUES (%1, %2, '08', %3, %4, %5, '13940000', %6, 'SP')")
                          .arg(lit(tipo, 1), lit(cliente, 5), lit(QStringLiteral("Rua das Termas"), 40),
                               lit(QStringLiteral("120"), 6), lit(QStringLiteral("Centro"), 30),
                               lit(QStringLiteral("Águas de Lindóia"), 30)));
        b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_END_ENTR = %1 WHERE ANFCD_EMPRESA = %2 AND ANFCD_UNIDADE = %3 "
                                 "AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = %4")
                      .arg(lit(numero, 2), lit(rs.field(0).toString(), 2), lit(rs.field(1).toString(), 8),
                           lit(rs.field(2).toString(), 10)));
    }
}

} // namespace db
