// Delivery confirmations: the first invoices of the main unit that have left
// (those with occurrences among them), delivered a day or two after leaving,
// one of them by another carrier than the invoice names; a few with an
// observation. The confirmation function may handle the invoices' usual
// statuses in every unit. The calendar around today gives the working days
// a delivery may be dated on.

#include "core/servicos/Sql.h"
#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>

namespace db {

void geraDemoEntrega(plat::Database& b) {
    for (const char* status : {"K", "C"})
        b.execute(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, DATAATUAL, CODIGOMATRICULA) "
                                 "SELECT DISTINCT CODIGOEMP, CODIGOUNIDADE, 'NFS', 'ROMNF', '%1', DATAATUAL, CODIGOMATRICULA FROM PermStatusVQ P "
                                 "WHERE DOCUMENTO = 'NFS' AND FUNCAO = 'ROMNF' AND NOT EXISTS (SELECT * FROM PermStatusVQ Q "
                                 "WHERE Q.CODIGOEMP = P.CODIGOEMP AND Q.CODIGOUNIDADE = P.CODIGOUNIDADE AND Q.DOCUMENTO = 'NFS' "
                                 "AND Q.FUNCAO = 'ROMNF' AND Q.STATUS = '%1')")
                      .arg(QString::fromLatin1(status)));

    // The calendar of the last and next 60 days: weekdays work in production
    // and administration, Saturdays in administration only, Sundays not at
    // all; a day already there is left as it is.
    const QDate hoje = QDate::currentDate();
    for (int i = -60; i <= 60; ++i) {
        const QDate d = hoje.addDays(i);
        const int semana = d.dayOfWeek();
        const QString prod = semana <= 5 ? QStringLiteral("001") : QStringLiteral("000");
        const QString adm = semana <= 6 ? QStringLiteral("001") : QStringLiteral("000");
        b.execute(QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) SELECT %1, %2, %3 %4 "
                                 "WHERE NOT EXISTS (SELECT * FROM CPRACALE WHERE ACALE_DATA = %1)")
                      .arg(literalDemo(d.toString(QStringLiteral("yyyyMMdd")), 8), literalDemo(prod, 3), literalDemo(adm, 3),
                           core::sqlDeUmaLinha()));
    }

    struct Confirmada {
        QString numero, tipo, transp, saida;
    };
    std::vector<Confirmada> notas;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_NUM_NOTA, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_DATA_ENT_SAI, ANFCD_DATA_EMISSAO FROM VNDANFCD "
            "WHERE ANFCD_EMPRESA = '01' AND ANFCD_UNIDADE = 'MATRIZ  ' AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA <> 'C' "
            "AND (ANFCD_DATA_ENT_SAI <> '00000000' OR ANFCD_NUM_NOTA <= '0000010004') ORDER BY ANFCD_NUM_NOTA LIMIT 40"));
        for (; !rs.eof(); rs.moveNext()) {
            QString saida = rs.text(QStringLiteral("ANFCD_DATA_ENT_SAI"));
            if (saida == QLatin1String("00000000"))
                saida = rs.text(QStringLiteral("ANFCD_DATA_EMISSAO"));
            notas.push_back({rs.text(QStringLiteral("ANFCD_NUM_NOTA")), rs.text(QStringLiteral("ANFCD_TIPO_TRANSP")),
                             rs.text(QStringLiteral("ANFCD_TRANSP")), saida});
        }
    }
    const char* const observacoes[] = {
        "Recebido por Maria no recebimento; canhoto assinado.",
        "Cliente pediu reentrega no periodo da tarde.",
        "Volume com embalagem amassada, conferido sem avarias.",
    };
    Sorteio s(20240612);
    Insercao ins(b, QStringLiteral("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, DATA_ENTREGA, "
                                   "MATR_CONFIRMACAO, DATA_CONFIRMACAO, OBSERVACAO)"));
    for (size_t i = 0; i < notas.size(); ++i) {
        const Confirmada& n = notas[i];
        QDate dia = QDate::fromString(n.saida, QStringLiteral("yyyyMMdd"));
        if (!dia.isValid())
            dia = QDate::currentDate().addDays(-10);
        const QDate entregue = diaTrabalhado(dia.addDays(s.faixa(0, 2)));
        const QString entrega = i % 3 == 0 ? entregue.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
                                           : entregue.toString(QStringLiteral("yyyy-MM-dd ")) +
                                                 QStringLiteral("%1:%2:00").arg(s.faixa(8, 17), 2, 10, QLatin1Char('0')).arg(s.faixa(0, 59), 2, 10, QLatin1Char('0'));
        const QString confirmacao = diaTrabalhado(entregue.addDays(1)).toString(QStringLiteral("yyyy-MM-dd ")) +
                                    QStringLiteral("%1:%2:00").arg(s.faixa(8, 17), 2, 10, QLatin1Char('0')).arg(s.faixa(0, 59), 2, 10, QLatin1Char('0'));
        // The fifth went with another carrier than the invoice names.
        QString transp = n.transp;
        if (i == 4)
            transp = transp == QLatin1String("00001") ? QStringLiteral("00002") : QStringLiteral("00001");
        const QString obs = i % 7 == 1 ? QString::fromLatin1(observacoes[(i / 7) % 3]) : QString();
        ins.linha({QStringLiteral("'01'"), literalDemo(QStringLiteral("MATRIZ"), 8), QStringLiteral("'S'"), literalDemo(n.numero, 10),
                   literalDemo(n.tipo.isEmpty() ? QStringLiteral("T") : n.tipo, 1), literalDemo(transp, 5), literalDemo(entrega),
                   literalDemo(i % 2 ? QStringLiteral("SUPERVISOR") : QStringLiteral("ADMIN"), 15), literalDemo(confirmacao),
                   literalDemo(obs, 255)});
    }
}

} // namespace db
