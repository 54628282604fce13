/*
 * Builds the SQL text behind the load screens, plus the carrier code and carrier lookups. The two
 * invoice queries share fragments appended in a fixed order: columns, FROM list, WHERE ranges and
 * state tests, join conditions, EXISTS subqueries, then grouping; every fragment after the WHERE
 * starts with AND, so that order must hold. Both give one row per invoice with the sum of its line
 * values. Every other statement limits rows to the companies PERMISSAOVQ lists for the current
 * user.
 */
#include "dispatch/SqlCargaNotas.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <exception>

namespace despacho {

namespace {

// VALORMERC is the only aggregate, so every other column here must also appear in kAgrupa.
const QString kColunasConsulta = QStringLiteral(
    " SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
    " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
    " SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA_ENTREGA, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
    " SUM(VNDANFLN.ANFLN_VALOR_LINHA) AS VALORMERC ");
// Inner joins written as conditions: a line whose product has no ENGAITCD row drops out of
// VALORMERC, and an invoice lacking any such line, or its SUPAEMPR or VNDAEMDF row, drops out
// entirely.
const QString kJuncoes = QStringLiteral(
    " AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
    " AND SUPAEMPR.AEMPR_TIPO = VNDAEMDF.AEMDF_TIPO AND SUPAEMPR.AEMPR_CODIGO = VNDAEMDF.AEMDF_CODIGO "
    " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
    " AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
// %1 names the table matched against the invoice key; each use fills it with InfoEnvioNF or
// InfoSeparaNF.
const QString kNotaDe = QStringLiteral(
    " WHERE %1.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND %1.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND %1.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND %1.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA");
// Groups by every non-aggregated column so each invoice gives one row, then orders by company,
// unit and invoice number.
const QString kAgrupa = QStringLiteral(
    " GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, "
    " VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDAEMDF.AEMDF_ROTA_ENTREGA, "
    " VNDANFCD.ANFCD_END_ENTR ORDER BY 1, 2, 3 ");

} // namespace

// A candidate is an outgoing invoice in the screen's company, unit and number ranges, carried by
// the given carrier and in neither InfoEnvioNF nor InfoSeparaNF, so an invoice already in any load
// never reappears.
QString sqlCandidatosCarga(const FiltrosCarga& f, const QString& tipoTransp, const QString& emissao) {
    using core::literalTexto;
    QString sql = kColunasConsulta + QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 ")
               .arg(literalTexto(f.empresaInicial), literalTexto(f.empresaFinal), literalTexto(f.unidadeInicial),
                    literalTexto(f.unidadeFinal), literalTexto(f.nfInicial), literalTexto(f.nfFinal));
    // The state test the queries here share: not cancelled, no exit date yet, authorization date
    // set.
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' "
                          " AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    // Appended as raw text: it must be empty or a complete condition starting with AND.
    sql += emissao;
    // The carrier type comes as its own argument while the code comes from the filters; both must
    // match exactly, padding included.
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP = %1 AND VNDANFCD.ANFCD_TRANSP = %2 ")
               .arg(literalTexto(tipoTransp), literalTexto(f.transp));
    sql += kJuncoes;
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") +
           literalTexto(core::gMatricula);
    sql += QStringLiteral(" AND NOT EXISTS (SELECT * FROM InfoEnvioNF ") + kNotaDe.arg(QStringLiteral("InfoEnvioNF")) +
           QStringLiteral(") AND NOT EXISTS (SELECT * FROM InfoSeparaNF ") + kNotaDe.arg(QStringLiteral("InfoSeparaNF")) +
           QStringLiteral(") ");
    return sql + kAgrupa;
}

QString sqlNotasDaCarga(const QString& nroCarga) {
    // No range or permission filter: belonging to the load is the only selection besides the state
    // test.
    QString sql = kColunasConsulta + QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, VNDAEMDF, ENGAITCD ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' "
                          " AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    sql += kJuncoes;
    // EXISTS rather than a join, so an invoice with several load rows still yields one group and
    // an undoubled sum.
    sql += QStringLiteral(" AND EXISTS (SELECT * FROM InfoSeparaNF ") + kNotaDe.arg(QStringLiteral("InfoSeparaNF")) +
           QStringLiteral(" AND InfoSeparaNF.NRO_CARGA = ") + core::literalTexto(nroCarga) + QStringLiteral(") ");
    return sql + kAgrupa;
}

QString sqlConsultaNotasCarga(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni,
                              const QString& unidadeFim, bool emCarga) {
    // Lookup list of invoice numbers with emission dates, highest number first; emCarga requires a
    // row in some load, whichever it is, while false leaves load membership unfiltered.
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %1 "
                          " AND VNDANFCD.ANFCD_EMPRESA >= %2 AND VNDANFCD.ANFCD_EMPRESA <= %3 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %4 AND VNDANFCD.ANFCD_UNIDADE <= %5 "
                          " AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' "
                          " AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' "
                          " AND NOT EXISTS (SELECT * FROM InfoEnvioNF E WHERE E.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND E.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND E.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND E.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
               .arg(core::literalUsuario(), core::literalTexto(empresaIni), core::literalTexto(empresaFim),
                    core::literalTexto(unidadeIni), core::literalTexto(unidadeFim)) +
           (emCarga ? QStringLiteral(" AND EXISTS (SELECT * FROM InfoSeparaNF S WHERE S.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                                     " AND S.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND S.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                                     " AND S.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
                    : QString()) +
           QStringLiteral(" ORDER BY 1 desc ");
}

QString sqlCargasAbertas(const QString& tipoTransp, const QString& transp) {
    // Distinct load numbers of one carrier that still hold an authorized, uncancelled invoice
    // without exit date; once none does, the load leaves this list.
    return QStringLiteral("SELECT DISTINCT InfoSeparaNF.NRO_CARGA AS CODIGO, ' ' as NOME FROM InfoSeparaNF, PERMISSAOVQ "
                          " WHERE InfoSeparaNF.TIPO_TRANSP = %1 AND InfoSeparaNF.TRANSP = %2 "
                          " AND InfoSeparaNF.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %3 "
                          " AND EXISTS (SELECT * FROM VNDANFCD WHERE ANFCD_EMPRESA = InfoSeparaNF.EMPRESA "
                          " AND ANFCD_UNIDADE = InfoSeparaNF.UNIDADE AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = InfoSeparaNF.NUM_NOTA "
                          " AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_DATA_AUTO <> '00000000' AND ANFCD_DATA_ENT_SAI = '00000000') "
                          " ORDER BY 1 desc ")
        .arg(core::literalTexto(tipoTransp), core::literalTexto(transp),
             core::literalTexto(core::gMatricula));
}

std::optional<QString> codigoTransportadora(const QString& digitado) {
    QString texto = digitado;
    core::TrocaApostrofos(texto);
    // Blank after apostrophes are swapped out means no code.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Only a parse check: the value is discarded, and any std::exception from it means the
        // text is not a number.
        core::numeroLocale(texto.trimmed());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Left-padded with zeros, then cut to the last five: "10" gives "00010", and "123456" gives
    // "23456".
    return (QStringLiteral("00000") + texto.trimmed()).right(5);
}

std::optional<Transportadora> leTransportadora(const QString& tipo, const QString& codigo) {
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 "
                       "AND AEMPR_CODIGO = %2")
            .arg(core::literalTexto(tipo), core::literalTexto(codigo)));
    if (rs.eof())
        return std::nullopt;
    // Only the first matching row is read; the name comes trimmed and the inactive flag is
    // whatever core::VerificaEmpresaInativa returns for the status.
    return Transportadora{rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed(),
                          core::VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS")))};
}

QString sqlCargas() {
    // Every load the user's companies can see, open or not; NOME joins carrier type, '-' and code
    // through core::sqlConcatena, and DISTINCT covers both columns, so a load with rows for two
    // carriers lists twice.
    return QStringLiteral("SELECT DISTINCT InfoSeparaNF.NRO_CARGA AS CODIGO, %1 AS NOME FROM InfoSeparaNF, PERMISSAOVQ "
                          " WHERE InfoSeparaNF.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %2 "
                          " ORDER BY 1 desc ")
        .arg(core::sqlConcatena(core::sqlConcatena(QStringLiteral("InfoSeparaNF.TIPO_TRANSP"), QStringLiteral("'-'")),
                                QStringLiteral("InfoSeparaNF.TRANSP")),
             core::literalUsuario());
}

} // namespace despacho
