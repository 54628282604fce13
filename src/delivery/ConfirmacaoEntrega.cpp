/*
 * Builds every statement on the InfoEnvioNF confirmation of one outgoing invoice (TIPO_NOTA 'S')
 * and its InfoEnvioNFh occurrences, and runs the occurrence count and the two-step delete. The
 * builders share chave(), so reads, changes and deletes of both tables hit the same key, and extra
 * conditions are appended after it with AND. It also converts the observation between its typed
 * and stored forms and parses date-time columns read back from the server.
 */
#include "delivery/ConfirmacaoEntrega.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

namespace entrega {

namespace {

using core::literalTexto;

// The full key of one invoice's confirmation (or occurrences).
QString chave(const NotaEntrega& n) {
    // The clause begins with " WHERE" and ends with a blank, so callers append " AND …" or "ORDER
    // BY" right after it.
    return QStringLiteral(" WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3 ")
        .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.numNota));
}

// DDMMYYYYHHMM typed in the boxes, seconds 00; only digits reach the literal.
QString momento(const QString& dataHora) { return core::FormataDataHoraSQL(core::digitos(dataHora) + QStringLiteral("00")); }

} // namespace

QString sqlConfirma(const NotaEntrega& n, const QDateTime& agora) {
    // The delivery day is formatted from the date alone, while the confirmation keeps seconds: at
    // 09:15:30 the delivery gets only the day and the confirmation gets 09:15:30.
    const QString dia = core::FormataDataSQL(agora.date().toString(QStringLiteral("ddMMyyyy")));
    const QString confirmacao = core::FormataDataHoraSQL(agora.toString(QStringLiteral("ddMMyyyyHHmmss")));
    // The INSERT has no column list, so the selected columns must match InfoEnvioNF's column
    // order. The key and carrier are copied from the invoice header, and %1–%4 add the day, the
    // user padded to 15, the moment and a blank observation of 255. If no header matches, nothing
    // is inserted.
    return QStringLiteral(
               "INSERT INTO InfoEnvioNF SELECT VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, "
               "VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP, %1, %2, %3, %4 FROM VNDANFCD "
               "WHERE VNDANFCD.ANFCD_EMPRESA = %5 AND VNDANFCD.ANFCD_UNIDADE = %6 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
               "AND VNDANFCD.ANFCD_NUM_NOTA = %7 AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = "
               "VNDANFCD.ANFCD_EMPRESA AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = "
               "VNDANFCD.ANFCD_TIPO_NOTA AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)")
        .arg(dia, literalTexto(core::gMatricula, 15), confirmacao, literalTexto(QString(), 255), literalTexto(n.empresa),
             literalTexto(n.unidade), literalTexto(n.numNota));
}

// "ORDER BY 1" depends on the trailing blank left by chave().
QString sqlLeConfirmacao(const NotaEntrega& n) { return QStringLiteral("SELECT * FROM INFOENVIONF") + chave(n) + QStringLiteral("ORDER BY 1"); }

QString sqlAlteraConfirmacao(const NotaEntrega& n, const QString& transp, const QString& dataHora, const QString& observacao) {
    // The observation is converted by observacaoGravada before it is quoted at 255.
    return QStringLiteral("UPDATE INFOENVIONF SET TRANSP = %1, DATA_ENTREGA = %2, OBSERVACAO = %3")
               .arg(literalTexto(transp), momento(dataHora), literalTexto(observacaoGravada(observacao), 255)) +
           chave(n);
}

QString sqlAlteraDataEntrega(const NotaEntrega& n, const QString& dataHora, const QString& inicial, const QString& final) {
    // Each bound is reduced to its digits, so a blank or mask-only box adds no condition. The
    // first day gets 000000 and the last 235959, so a window from day D1 to day D2 keeps every
    // moment from 00:00:00 of D1 through 23:59:59 of D2.
    QString sql = QStringLiteral("UPDATE InfoEnvioNF SET DATA_ENTREGA = ") + momento(dataHora) + chave(n);
    if (!core::digitos(inicial).isEmpty())
        sql += QStringLiteral(" AND DATA_ENTREGA >= ") + core::FormataDataHoraSQL(core::digitos(inicial) + QStringLiteral("000000"));
    if (!core::digitos(final).isEmpty())
        sql += QStringLiteral(" AND DATA_ENTREGA <= ") + core::FormataDataHoraSQL(core::digitos(final) + QStringLiteral("235959"));
    return sql;
}

QString sqlAlteraTransportadora(const NotaEntrega& n, const QString& transp, const QString& tipoInicial, const QString& transpInicial,
                                const QString& tipoFinal, const QString& transpFinal) {
    // Unlike the date window, all four bounds are always appended, so blank bounds still constrain
    // the row.
    return QStringLiteral("UPDATE InfoEnvioNF SET TRANSP = ") + literalTexto(transp) + chave(n) +
           QStringLiteral(" AND TIPO_TRANSP >= %1 AND TRANSP >= %2 AND TIPO_TRANSP <= %3 AND TRANSP <= %4")
               .arg(literalTexto(tipoInicial), literalTexto(transpInicial), literalTexto(tipoFinal), literalTexto(transpFinal));
}

QString sqlRetiraConfirmacao(const NotaEntrega& n) {
    // The NOT EXISTS is correlated with the row being deleted, so a confirmation with any
    // occurrence stays.
    return QStringLiteral("DELETE FROM InfoEnvioNF") + chave(n) +
           QStringLiteral(" AND NOT EXISTS (SELECT * FROM InfoEnvioNFh WHERE InfoEnvioNFh.EMPRESA = InfoEnvioNF.EMPRESA "
                          "AND InfoEnvioNFh.UNIDADE = InfoEnvioNF.UNIDADE AND InfoEnvioNFh.TIPO_NOTA = InfoEnvioNF.TIPO_NOTA "
                          "AND InfoEnvioNFh.NUM_NOTA = InfoEnvioNF.NUM_NOTA)");
}

QString sqlContaOcorrencias(const NotaEntrega& n) { return QStringLiteral("SELECT count(*) AS TITULOS FROM INFOENVIONFH") + chave(n); }

QString sqlExcluiOcorrencias(const NotaEntrega& n) { return QStringLiteral("DELETE FROM INFOENVIONFh") + chave(n); }

QString sqlExcluiConfirmacao(const NotaEntrega& n) { return QStringLiteral("DELETE FROM INFOENVIONF") + chave(n); }

int ContaOcorrencias(const NotaEntrega& n) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlContaOcorrencias(n));
    // count(*) normally gives one row; an empty or NULL result counts as zero.
    if (rs.eof() || rs.field(QStringLiteral("TITULOS")).isNull())
        return 0;
    return rs.field(QStringLiteral("TITULOS")).toInt();
}

Escrita ExcluiComOcorrencias(const NotaEntrega& n) {
    // Occurrences go first, and the confirmation is deleted only after them.
    return core::emTransacao([&](plat::Database& b) {
        b.execute(sqlExcluiOcorrencias(n));
        b.execute(sqlExcluiConfirmacao(n));
    });
}

QString observacaoLida(const QString& armazenada) {
    QString t = armazenada;
    // Any trailing whitespace is cut, not only blanks, and an all-blank value gives an empty text.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

QString observacaoGravada(QString digitada) {
    // Apostrophes and line breaks are replaced before padding to 255, so the pad and the cut apply
    // to the final text.
    core::TrocaApostrofos(digitada);
    core::LimpaQuebrasLinha(digitada);
    return core::completaBrancos(digitada, 255);
}

QDateTime momentoLido(const QString& texto) {
    // The longest form is tried first: "YYYY-MM-DDTHH:MM:SS.fff" keeps its first 19 characters
    // with T turned into a blank, 16 to 18 characters are read to the minute, 10 to 15 as the day
    // at 00:00, and fewer than 10 give an invalid QDateTime.
    const QString t = texto.trimmed();
    if (t.size() >= 19)
        return QDateTime::fromString(t.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.size() >= 16)
        return QDateTime::fromString(t.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (t.size() >= 10)
        return QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return {};
}

} // namespace entrega
