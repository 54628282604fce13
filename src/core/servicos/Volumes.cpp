#include "core/servicos/Volumes.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace core {

namespace {

double numero(const plat::Recordset& rs, const char* campo) {
    // The driver gives numbers, not texts in the station's notation.
    return numeroDe(ConverteNumero(rs.field(QString::fromLatin1(campo)).toDouble()));
}

QString linhasDoItem(const QString& chave, bool comDadosVenda) {
    QString sql = QStringLiteral(" SELECT VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_VOLUME AS VOLUME, "
                                 " SUM(VNDANFLN.ANFLN_QTD_ENTR) AS QTDNOSVOL, ");
    sql += comDadosVenda ? QStringLiteral(" SUM(VNDADFIT.ADFIT_PESO_BRUTO * VNDANFLN.ANFLN_QTD_ENTR) AS PESOBRUTO, ")
                         : QStringLiteral(" 0 AS PESOBRUTO, ");
    sql += QStringLiteral(" COUNT(*) AS NUMVOLUMES FROM VNDANFLN, ENGAITCD");
    sql += comDadosVenda ? QStringLiteral(", VNDADFIT ") : QStringLiteral(" ");
    sql += QStringLiteral(" WHERE ") + chave + QStringLiteral(" AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
    sql += comDadosVenda ? QStringLiteral(" AND VNDADFIT.ADFIT_COD_ITEM = VNDANFLN.ANFLN_PRODUTO ")
                         : QStringLiteral(" AND  NOT EXISTS (SELECT * FROM VNDADFIT "
                                          " WHERE VNDADFIT.ADFIT_COD_ITEM = VNDANFLN.ANFLN_PRODUTO) ");
    sql += QStringLiteral(" GROUP BY VNDANFLN.ANFLN_PRODUTO, ENGAITCD.AITCD_VOLUME ");
    return sql;
}

} // namespace

VolumesNota CalculaVolumes(const QString& empresa, const QString& unidade, const QString& numNota) {
    VolumesNota v;
    try {
        const QString chave = QStringLiteral(" VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 "
                                             " AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA = %3 ")
                                  .arg(literalTexto(empresa), literalTexto(unidade), literalTexto(numNota));
        plat::Recordset rs = gBancoDados().openRecordset(linhasDoItem(chave, true) + QStringLiteral(" UNION ALL ") +
                                                         linhasDoItem(chave, false) + QStringLiteral(" ORDER BY 1 "));
        for (; !rs.eof(); rs.moveNext()) {
            const double qtd = numero(rs, "QTDNOSVOL");
            const double volume = numero(rs, "VOLUME");
            v.qtde += qtd;
            v.volumes += numero(rs, "NUMVOLUMES");
            v.pesoBruto += numero(rs, "PESOBRUTO");
            if (volume > 0)
                v.cubagem += qtd * volume;
        }
        plat::Recordset decl = gBancoDados().openRecordset(
            QStringLiteral(" SELECT COUNT(*) AS NUMVOLUMES, SUM(CAST(ANFVO_QTD_VOLUME AS DECIMAL)) AS QTDNOSVOL, "
                           " SUM(ANFVO_PESO_BRU) AS PESOBRUTO FROM VNDANFVO "
                           " WHERE ANFVO_EMPRESA = %1 AND ANFVO_UNIDADE = %2 AND ANFVO_TIPO_NOTA = 'S' "
                           " AND ANFVO_NUM_NOTA = %3 ORDER BY 1 ")
                .arg(literalTexto(empresa), literalTexto(unidade), literalTexto(numNota)));
        if (!decl.eof() && !decl.field(QStringLiteral("QTDNOSVOL")).isNull()) {
            v.volumes = numero(decl, "QTDNOSVOL");
            // Packages declared without any weight keep the estimated weight.
            if (!decl.field(QStringLiteral("PESOBRUTO")).isNull())
                v.pesoBruto = numero(decl, "PESOBRUTO");
        }
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            QString u = unidade;
            while (u.endsWith(QLatin1Char(' ')))
                u.chop(1);
            MostraErro(e, QStringLiteral("Erro obtendo volumes da nota fiscal: ") + empresa + QLatin1Char('/') + u +
                              QLatin1Char('/') + numNota);
        }
    }
    return v;
}

} // namespace core
