// What the expedition queries need beyond the invoices the other parts made:
// the load-list status granted for authorised invoices, delivery
// confirmations of left invoices (late in the day, with observations from
// none to a full one), one waiting invoice to an address in a city whose name
// begins with an accented capital and one to a numbered address that is gone.

#include "db/Esquema.h"
#include "db/demo/Gerador.h"
#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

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
            const QDateTime entrega(saida.addDays(s.faixa(0, 4)), QTime(s.faixa(7, 23), s.faixa(0, 59), 0));
            QString obs = QString::fromUtf8(s.de(observacoes));
            if (++k == 7)
                obs = QString(255, QLatin1Char('X')); // an observation as long as the column
            // One confirmation without its delivery moment.
            const QString dataEntrega =
                k == 3 ? QStringLiteral("NULL") : lit(entrega.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            ins.linha({lit(n.empresa, 2), lit(n.unidade, 8), QStringLiteral("'S'"), lit(n.numero, 10), lit(n.tipoTransp, 1),
                       lit(n.transp, 5), dataEntrega, lit(QStringLiteral("ADMIN"), 15),
                       lit(entrega.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))), lit(obs, 255)});
        }
    }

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
