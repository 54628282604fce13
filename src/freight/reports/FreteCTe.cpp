/*
 * Builds the SQL and the grid and print layouts of the freight query over CT-e rows, in a detailed
 * form or in summaries chosen by an int mode, plus the expense-by-CT-e statement. The listing
 * statements join each CT-e row to its invoice, client and expense rows, so a CT-e's freight
 * repeats with each expense record. Counts and freight totals therefore come from separate
 * statements with one record per CT-e, which keep only CT-es that have an expense in range.
 * montaLinhasFreteCTe walks the sorted records and emits LinhaFrete rows through a callback;
 * linhaImpressaFreteCTe turns a grid row back into a printed line.
 */
#include "freight/reports/FreteCTe.h"

#include "freight/reports/DespesasCTe.h"

#include "core/frames/FrameConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ChaveGrupo.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace frete {

using namespace core;

namespace {


QString lit(const QString& v, int largura) { return literalTexto(v, largura); }

// Characters 1 to 8 of the carrier document: carriers sharing them fall into one ResumoGrupoTransp
// group.
QString chaveGrupoTransp() { return sqlSubstringVariante(QStringLiteral("InfoDadosNFCTE.CNPJTRANSP"), 1, 8); }
// The invoice date is compared as 'YYYYMMDD' text in dataNota, so its first six characters are
// year and month.
QString chaveMesNota() { return sqlSubstringVariante(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), 1, 6); }
// The CT-e receipt date is compared as a date-time in dataCTe, so its month key comes from
// sqlChaveMes and not from a substring.
QString chaveMesCTe() { return sqlChaveMes(QStringLiteral("InfoDadosNFCTE.DATA_RECEBTO")); }

// Both bounds are inclusive: faixa(col, '01', '05', 2) keeps 01 through 05 in the column's order.
QString faixa(const QString& coluna, const QString& ini, const QString& fim, int largura) {
    return coluna + QStringLiteral(" >= ") + lit(ini, largura) + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") +
           lit(fim, largura);
}

// DDMMYYYY as the suite's 'YYYYMMDD' literal.
QString dataSuiteSql(const QString& ddmmyyyy) {
    // Characters 5 to 8, 3 to 4 and 1 to 2 of the typed digits become year, month and day, in one
    // 8-character literal.
    return lit(ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2), 8);
}

QString dataCTe(const FiltrosFrete& f) {
    QString s;
    // Each bound applies only when typed. The start gets time 000000 and the end 235959, so the
    // whole last day is included.
    if (!f.emissaoCteIni.trimmed().isEmpty())
        s += QStringLiteral(" AND InfoDadosNFCTE.DATA_RECEBTO >= ") + FormataDataHoraSQL(f.emissaoCteIni + QStringLiteral("000000"));
    if (!f.emissaoCteFim.trimmed().isEmpty())
        s += QStringLiteral(" AND InfoDadosNFCTE.DATA_RECEBTO <= ") + FormataDataHoraSQL(f.emissaoCteFim + QStringLiteral("235959"));
    return s;
}

// Blank bounds add nothing; the invoice date is a whole day here, so it has no time part.
QString dataNota(const FiltrosFrete& f) {
    QString s;
    if (!f.emissaoNfIni.trimmed().isEmpty())
        s += QStringLiteral(" AND VNDANFCD.ANFCD_DATA_EMISSAO >= ") + dataSuiteSql(f.emissaoNfIni);
    if (!f.emissaoNfFim.trimmed().isEmpty())
        s += QStringLiteral(" AND VNDANFCD.ANFCD_DATA_EMISSAO <= ") + dataSuiteSql(f.emissaoNfFim);
    return s;
}

// Ties the CT-e row to its invoice by company, unit, invoice type and number.
const QString kJuntaNota = QStringLiteral(
    " AND InfoDadosNFCTE.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND InfoDadosNFCTE.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND InfoDadosNFCTE.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND InfoDadosNFCTE.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA");
// Ties the invoice to its client by the client's type and code.
const QString kJuntaCliente =
    QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO");
// An expense belongs to one CT-e row and is matched on all six columns, MANUAL and the key
// included, so the expenses of another CT-e of the same invoice stay apart.
const QString kJuntaDespesa = QStringLiteral(
    " AND InfoDadosNFCTE.EMPRESA = InfoDadosDespNFCTE.EMPRESA AND InfoDadosNFCTE.UNIDADE = InfoDadosDespNFCTE.UNIDADE "
    " AND InfoDadosNFCTE.TIPO_NOTA = InfoDadosDespNFCTE.TIPO_NOTA AND InfoDadosNFCTE.NUM_NOTA = InfoDadosDespNFCTE.NUM_NOTA "
    " AND InfoDadosNFCTE.MANUAL = InfoDadosDespNFCTE.MANUAL AND InfoDadosNFCTE.CHAVE_CTE = InfoDadosDespNFCTE.CHAVE_CTE");

// The expense type range, 50 characters wide like the pair's box.
QString faixaDespesa(const FiltrosFrete& f) {
    return QStringLiteral(" AND ") + faixa(QStringLiteral("InfoDadosDespNFCTE.TIPO_DESPESA"), f.despesaIni, f.despesaFim, 50);
}

// Limits a statement to the companies the access condition admits; each caller lists the access
// table in its FROM.
QString permissao() { return QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("InfoDadosNFCTE.EMPRESA")); }

// The CT-e row has an expense within the expense range.
QString existeDespesa(const FiltrosFrete& f) {
    return QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosDespNFCTE WHERE InfoDadosDespNFCTE.EMPRESA = InfoDadosNFCTE.EMPRESA "
                          " AND InfoDadosDespNFCTE.UNIDADE = InfoDadosNFCTE.UNIDADE AND InfoDadosDespNFCTE.TIPO_NOTA = InfoDadosNFCTE.TIPO_NOTA "
                          " AND InfoDadosDespNFCTE.NUM_NOTA = InfoDadosNFCTE.NUM_NOTA AND InfoDadosDespNFCTE.MANUAL = InfoDadosNFCTE.MANUAL "
                          " AND InfoDadosDespNFCTE.CHAVE_CTE = InfoDadosNFCTE.CHAVE_CTE") +
           faixaDespesa(f) + QStringLiteral(")");
}

// The date ranges, the joins, an expense in range and the grants of a
// group's totals: a month counts whole, so its own kind of date range does
// not cut it.
QString restoTotais(const FiltrosFrete& f, int modo) {
    QString s;
    // For example, in ResumoMesCTe a CT-e received in a month, but before the typed start, still
    // counts toward that month.
    if (modo != ResumoMesCTe)
        s += dataCTe(f);
    s += kJuntaNota;
    if (modo != ResumoMesNota)
        s += dataNota(f);
    // The expense range enters through EXISTS and not through a join, so a CT-e row counts once
    // however many expenses it has.
    return s + kJuntaCliente + existeDespesa(f) + permissao();
}

// The invoice columns that the detailed layout and the invoice summary both start with; they are
// positions 1 to 7 in their ORDER BY.
const QString kColunasNota = QStringLiteral(
    "InfoDadosNFCTE.EMPRESA AS EMPRESA, InfoDadosNFCTE.UNIDADE AS UNIDADE, InfoDadosNFCTE.NUM_NOTA AS NUM_NOTA, "
    "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
    "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE");
// The last columns of each summary: freight and expense summed for each expense type, and NUMCTE
// counting distinct CT-e keys.
const QString kCauda = QStringLiteral(
    ", sum(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE, InfoDadosDespNFCTE.TIPO_DESPESA AS TIPO_DESPESA, "
    "sum(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALOR_DESPESA, count(distinct InfoDadosNFCTE.CHAVE_CTE) AS NUMCTE");
const QString kEmpUn = QStringLiteral("InfoDadosNFCTE.EMPRESA AS EMPRESA, InfoDadosNFCTE.UNIDADE AS UNIDADE, ");

// A 155-column title line with its words at their columns.
QString tituloEm(std::initializer_list<std::pair<int, const char*>> palavras) {
    QString l(155, QLatin1Char(' '));
    for (const auto& [coluna, texto] : palavras) {
        const QString t = QString::fromUtf8(texto);
        // The 1-based column becomes a 0-based index; left(155) then cuts any word that runs past
        // the line.
        l.replace(coluna - 1, int(t.size()), t);
    }
    return l.left(155);
}

} // namespace

// The company, unit and invoice ranges, 'S' invoices only, the two date ranges unless one is
// skipped, then the invoice and client joins.
QString condicoesFrete(const FiltrosFrete& f, bool semDataCTe, bool semDataNota) {
    QString s = faixa(QStringLiteral("InfoDadosNFCTE.EMPRESA"), f.empresaIni, f.empresaFim, 2) + QStringLiteral(" AND ") +
                faixa(QStringLiteral("InfoDadosNFCTE.UNIDADE"), f.unidadeIni, f.unidadeFim, 8) +
                QStringLiteral(" AND InfoDadosNFCTE.TIPO_NOTA = 'S' AND ") +
                faixa(QStringLiteral("InfoDadosNFCTE.NUM_NOTA"), f.notaIni, f.notaFim, 10);
    if (!semDataCTe)
        s += dataCTe(f);
    s += kJuntaNota;
    if (!semDataNota)
        s += dataNota(f);
    return s + kJuntaCliente;
}

// In the detailed layout the SELECT list has one record for each expense of each CT-e row. Each
// summary puts company, unit and its group columns first, then kCauda.
QString sqlFreteCTe(const FiltrosFrete& f, int modo) {
    QString s = QStringLiteral("SELECT ");
    switch (modo) {
    case Detalhado:
        s += kColunasNota + QStringLiteral(
                                ", InfoDadosNFCTE.CHAVE_CTE AS CHAVE_CTE, InfoDadosNFCTE.NUM_CTE AS NUM_CTE, "
                                "InfoDadosNFCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNFCTE.NOMETRANSP AS NOMETRANSP, "
                                "InfoDadosNFCTE.NAT_OPER AS NAT_OPER, InfoDadosNFCTE.VALOR_FRETE AS VALOR_FRETE, "
                                "InfoDadosNFCTE.DATA_RECEBTO AS DATA_RECEBTO, InfoDadosDespNFCTE.TIPO_DESPESA AS TIPO_DESPESA, "
                                "InfoDadosDespNFCTE.VALOR_DESPESA AS VALOR_DESPESA");
        break;
    case ResumoNota:
        s += kColunasNota + kCauda;
        break;
    case ResumoTransportadora:
        s += kEmpUn + QStringLiteral("InfoDadosNFCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNFCTE.NOMETRANSP AS NOMETRANSP") + kCauda;
        break;
    case ResumoGrupoTransp:
        // The 8-character group key takes the alias CNPJTRANSP, so montaLinhasFreteCTe reads both
        // carrier summaries the same way.
        s += kEmpUn + chaveGrupoTransp() + QStringLiteral(" AS CNPJTRANSP, InfoDadosNFCTE.NOMETRANSP AS NOMETRANSP") + kCauda;
        break;
    case ResumoNatureza:
        s += kEmpUn + QStringLiteral("InfoDadosNFCTE.NAT_OPER AS NAT_OPER") + kCauda;
        break;
    case ResumoMesNota:
        s += kEmpUn + chaveMesNota() + QStringLiteral(" AS DATA_EMISSAO") + kCauda;
        break;
    default:
        s += kEmpUn + chaveMesCTe() + QStringLiteral(" AS DATA_EMISSAO") + kCauda;
        break;
    }
    // Every layout joins the expense rows, so each record is one expense, or one expense type in a
    // summary, of its CT-e or group.
    s += QStringLiteral(" FROM InfoDadosDespNFCTE, InfoDadosNFCTE, VNDANFCD, SUPAEMPR, ") + QLatin1String(kTabelaAcessoEmpresa) +
         QStringLiteral(" WHERE ") + condicoesFrete(f) + kJuntaDespesa + faixaDespesa(f) + permissao();
    const QString empUn = QStringLiteral(" GROUP BY InfoDadosNFCTE.EMPRESA, InfoDadosNFCTE.UNIDADE, ");
    const QString despesa = QStringLiteral(", InfoDadosDespNFCTE.TIPO_DESPESA");
    switch (modo) {
    case Detalhado:
        // Company, unit, invoice, CT-e key, expense type: the runs that montaLinhasFreteCTe turns
        // into invoice and CT-e rows.
        s += QStringLiteral(" ORDER BY 1,2,3,8,15");
        break;
    case ResumoNota:
        // Grouping also by expense type gives one record per type under each invoice, ordered by
        // that type (column 9).
        s += empUn + QStringLiteral("InfoDadosNFCTE.NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR, "
                                    "VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV") +
             despesa + QStringLiteral(" ORDER BY 1,2,3,9");
        break;
    case ResumoTransportadora:
        // Column 7 is the summed expense and column 6 its type, so within a carrier the largest
        // expense comes first and ties go by type.
        s += empUn + QStringLiteral("InfoDadosNFCTE.CNPJTRANSP, InfoDadosNFCTE.NOMETRANSP") + despesa +
             QStringLiteral(" ORDER BY 1,2,3,4,7 DESC, 6");
        break;
    case ResumoGrupoTransp:
        s += empUn + chaveGrupoTransp() + QStringLiteral(", InfoDadosNFCTE.NOMETRANSP") + despesa +
             QStringLiteral(" ORDER BY 1,2,3,4,7 DESC, 6");
        break;
    case ResumoNatureza:
        // With one group column, the expense sum is column 6 and the freight sum column 4: largest
        // expense first, then by freight.
        s += empUn + QStringLiteral("InfoDadosNFCTE.NAT_OPER") + despesa + QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    case ResumoMesNota:
        s += empUn + chaveMesNota() + despesa + QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    default:
        // The month expression is grouped in the form sqlAgrupaColuna gives it with the alias the
        // SELECT used.
        s += empUn + sqlAgrupaColuna(chaveMesCTe(), QStringLiteral("DATA_EMISSAO")) + despesa +
             QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    }
    return s;
}

// The columns match the detailed layout's (CHAVE_CTE 8, CNPJTRANSP 10, VALOR_FRETE 13,
// TIPO_DESPESA 15), and the CT-e key range is added. The ORDER BY keeps each CT-e, and each of its
// invoices, together for montaLinhasDespesasCTe.
QString sqlDespesasCTe(const FiltrosFrete& f) {
    return QStringLiteral("SELECT ") + kColunasNota +
           QStringLiteral(", InfoDadosNFCTE.CHAVE_CTE AS CHAVE_CTE, InfoDadosNFCTE.NUM_CTE AS NUM_CTE, "
                          "InfoDadosNFCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNFCTE.NOMETRANSP AS NOMETRANSP, "
                          "InfoDadosNFCTE.NAT_OPER AS NAT_OPER, InfoDadosNFCTE.VALOR_FRETE AS VALOR_FRETE, "
                          "InfoDadosNFCTE.DATA_RECEBTO AS DATA_RECEBTO, InfoDadosDespNFCTE.TIPO_DESPESA AS TIPO_DESPESA, "
                          "InfoDadosDespNFCTE.VALOR_DESPESA AS VALOR_DESPESA FROM InfoDadosDespNFCTE, InfoDadosNFCTE, VNDANFCD, SUPAEMPR, ") +
           QLatin1String(kTabelaAcessoEmpresa) + QStringLiteral(" WHERE ") +
           faixa(QStringLiteral("InfoDadosNFCTE.EMPRESA"), f.empresaIni, f.empresaFim, 2) + QStringLiteral(" AND ") +
           faixa(QStringLiteral("InfoDadosNFCTE.UNIDADE"), f.unidadeIni, f.unidadeFim, 8) +
           QStringLiteral(" AND InfoDadosNFCTE.TIPO_NOTA = 'S' AND ") +
           faixa(QStringLiteral("InfoDadosNFCTE.NUM_NOTA"), f.notaIni, f.notaFim, 10) + QStringLiteral(" AND ") +
           faixa(QStringLiteral("InfoDadosNFCTE.CHAVE_CTE"), f.chaveIni, f.chaveFim, 44) + dataCTe(f) + kJuntaNota + dataNota(f) +
           kJuntaCliente + kJuntaDespesa + faixaDespesa(f) + permissao() +
           // Under a CT-e its invoices in ascending order of freight.
           QStringLiteral(" ORDER BY 1,2,8,10,13,3,15");
}

// Counts one group's CT-es and freight, one record per carrier document and CT-e key. In the
// detailed layout the group is the whole query, so the typed ranges apply; a summary group is
// pinned to its own company, unit and value.
QString sqlTotalizaCTeGrupo(const FiltrosFrete& f, int modo, const GrupoFrete& g) {
    QString s = QStringLiteral("SELECT InfoDadosNFCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNFCTE.CHAVE_CTE AS CHAVE_CTE, "
                               "SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE FROM InfoDadosNFCTE, VNDANFCD, SUPAEMPR, ") +
                QLatin1String(kTabelaAcessoEmpresa) + QStringLiteral(" WHERE ");
    // The group's values were read back from the database: they go in exactly.
    if (modo == Detalhado)
        s += faixa(QStringLiteral("InfoDadosNFCTE.EMPRESA"), f.empresaIni, f.empresaFim, 2) + QStringLiteral(" AND ") +
             faixa(QStringLiteral("InfoDadosNFCTE.UNIDADE"), f.unidadeIni, f.unidadeFim, 8);
    else
        s += QStringLiteral("InfoDadosNFCTE.EMPRESA = ") + literalExato(g.empresa, 2) + QStringLiteral(" AND InfoDadosNFCTE.UNIDADE = ") +
             literalExato(g.unidade, 8);
    s += QStringLiteral(" AND InfoDadosNFCTE.TIPO_NOTA = 'S'");
    // Only the invoice summary fixes the invoice number; the other layouts keep the typed range.
    if (modo == ResumoNota)
        s += QStringLiteral(" AND InfoDadosNFCTE.NUM_NOTA = ") + literalExato(g.nota, 10);
    else
        s += QStringLiteral(" AND ") + faixa(QStringLiteral("InfoDadosNFCTE.NUM_NOTA"), f.notaIni, f.notaFim, 10);
    if (modo == ResumoTransportadora)
        s += QStringLiteral(" AND InfoDadosNFCTE.CNPJTRANSP = ") + literalExato(g.cnpj, 15);
    if (modo == ResumoGrupoTransp)
        s += QStringLiteral(" AND ") + chaveGrupoTransp() + QStringLiteral(" = ") + literalExato(g.cnpj);
    // Both carrier summaries also match the carrier name, because their groups are keyed by
    // document and name.
    if (modo == ResumoTransportadora || modo == ResumoGrupoTransp)
        s += QStringLiteral(" AND InfoDadosNFCTE.NOMETRANSP = ") + literalExato(g.nome, 55);
    if (modo == ResumoNatureza)
        s += QStringLiteral(" AND InfoDadosNFCTE.NAT_OPER = ") + literalExato(g.natureza, 50);
    if (modo == ResumoMesNota)
        s += QStringLiteral(" AND ") + chaveMesNota() + QStringLiteral(" = ") + literalExato(g.mes.trimmed());
    if (modo == ResumoMesCTe)
        s += QStringLiteral(" AND ") + chaveMesCTe() + QStringLiteral(" = ") + literalExato(g.mes.trimmed());
    s += restoTotais(f, modo);
    // Grouping by document and key makes each record one CT-e, so counting records counts CT-es.
    return s + QStringLiteral(" GROUP BY InfoDadosNFCTE.CNPJTRANSP, InfoDadosNFCTE.CHAVE_CTE");
}

namespace {

// The group columns of a summary layout's totals: the expression, its name,
// and whether it is compared as a padded column (else exactly).
struct ColunaGrupo {
    // The column's SQL expression, as the listing statement selects it.
    QString expressao;
    // The alias in the SELECT; the columns are read back by position, not by this name.
    const char* nome;
    bool preenchida;
};

// Company and unit always lead. Each summary then adds its group columns in the order
// TotaisPorGrupo::chave lists a group's values, and Detalhado adds none.
std::vector<ColunaGrupo> colunasGrupo(int modo) {
    std::vector<ColunaGrupo> c = {{QStringLiteral("InfoDadosNFCTE.EMPRESA"), "EMPRESA", true},
                                  {QStringLiteral("InfoDadosNFCTE.UNIDADE"), "UNIDADE", true}};
    const ColunaGrupo nome{QStringLiteral("InfoDadosNFCTE.NOMETRANSP"), "NOMETRANSP", true};
    switch (modo) {
    case ResumoNota: c.push_back({QStringLiteral("InfoDadosNFCTE.NUM_NOTA"), "NUM_NOTA", true}); break;
    case ResumoTransportadora:
    case ResumoGrupoTransp:
        // A single carrier compares the stored document column; a carrier group compares the
        // computed prefix, which is not padded.
        if (modo == ResumoTransportadora)
            c.push_back({QStringLiteral("InfoDadosNFCTE.CNPJTRANSP"), "GRUPO_CNPJ", true});
        else
            c.push_back({chaveGrupoTransp(), "GRUPO_CNPJ", false});
        c.push_back(nome);
        break;
    case ResumoNatureza: c.push_back({QStringLiteral("InfoDadosNFCTE.NAT_OPER"), "NAT_OPER", true}); break;
    case ResumoMesNota: c.push_back({chaveMesNota(), "MES", false}); break;
    case ResumoMesCTe: c.push_back({chaveMesCTe(), "MES", false}); break;
    default: break;
    }
    return c;
}

} // namespace

// Finds the totals of every group of a summary in one statement. The group columns come first so
// that TotaisPorGrupo can read them by position, followed by one record per carrier document and
// CT-e key within each group.
QString sqlTotalizaCTeGrupos(const FiltrosFrete& f, int modo) {
    const std::vector<ColunaGrupo> grupo = colunasGrupo(modo);
    QString s = QStringLiteral("SELECT ");
    QString por;
    for (const ColunaGrupo& c : grupo) {
        s += c.expressao + QStringLiteral(" AS ") + QLatin1String(c.nome) + QStringLiteral(", ");
        // GROUP BY takes each expression in the form sqlAgrupaColuna gives for it with its alias.
        por += sqlAgrupaColuna(c.expressao, QLatin1String(c.nome)) + QStringLiteral(", ");
    }
    s += QStringLiteral("InfoDadosNFCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNFCTE.CHAVE_CTE AS CHAVE_CTE, "
                        "SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE FROM InfoDadosNFCTE, VNDANFCD, SUPAEMPR, ") +
         QLatin1String(kTabelaAcessoEmpresa) + QStringLiteral(" WHERE ");
    // The ranges every group of the layout lies in (its own statement asks
    // for the group's values instead).
    s += faixa(QStringLiteral("InfoDadosNFCTE.EMPRESA"), f.empresaIni, f.empresaFim, 2) + QStringLiteral(" AND ") +
         faixa(QStringLiteral("InfoDadosNFCTE.UNIDADE"), f.unidadeIni, f.unidadeFim, 8) +
         QStringLiteral(" AND InfoDadosNFCTE.TIPO_NOTA = 'S' AND ") + faixa(QStringLiteral("InfoDadosNFCTE.NUM_NOTA"), f.notaIni, f.notaFim, 10) +
         restoTotais(f, modo);
    return s + QStringLiteral(" GROUP BY ") + por + QStringLiteral("InfoDadosNFCTE.CNPJTRANSP, InfoDadosNFCTE.CHAVE_CTE");
}

// Reads the totals of every group once, keyed the same way chave() does. On a database error the
// map is left empty, so every lookup finds nothing.
TotaisPorGrupo::TotaisPorGrupo(const FiltrosFrete& f, int modo) : modo_(modo) {
    const std::vector<ColunaGrupo> grupo = colunasGrupo(modo);
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlTotalizaCTeGrupos(f, modo));
        const int valor = rs.fieldIndex(QStringLiteral("VALOR_FRETE"));
        for (; !rs.eof(); rs.moveNext()) {
            QString k;
            bool nula = false;
            // The group columns are the record's first grupo.size() fields; the loop stops at the
            // first null one.
            for (size_t i = 0; i < grupo.size() && !nula; ++i) {
                const plat::Campo v = rs.field(int(i));
                nula = v.isNull();
                juntaChave(k, v.toString(), !grupo[i].preenchida);
            }
            // A record with a null group column is not counted in any group.
            if (nula)
                continue;
            // operator[] creates the group at its first CT-e; each record adds one CT-e and its
            // summed freight in cents.
            TotalGrupo& t = grupos_[k];
            ++t.ctes;
            t.freteCentavos += centavosDe(rs.field(valor).toDouble());
        }
    } catch (const plat::Erro&) {
        grupos_.clear();
    }
}

// Builds, from the values a listing group row carries, the same key the constructor builds from a
// record, with the same exact-or-padded flag per column.
QString TotaisPorGrupo::chave(const GrupoFrete& g) const {
    const std::vector<ColunaGrupo> grupo = colunasGrupo(modo_);
    // The values as the group's own statement writes them.
    QStringList v = {g.empresa, g.unidade};
    switch (modo_) {
    case ResumoNota: v << g.nota; break;
    case ResumoTransportadora:
    case ResumoGrupoTransp: v << g.cnpj << g.nome; break;
    case ResumoNatureza: v << g.natureza; break;
    case ResumoMesNota:
    case ResumoMesCTe: v << g.mes.trimmed(); break;
    default: break;
    }
    QString k;
    // Stops at the shorter of the two lists, so a mode with no group columns besides company and
    // unit uses only those two.
    for (size_t i = 0; i < grupo.size() && i < size_t(v.size()); ++i)
        juntaChave(k, v[qsizetype(i)], !grupo[i].preenchida);
    return k;
}

// A group the statement did not return gives a default TotalGrupo.
TotalGrupo TotaisPorGrupo::busca(const GrupoFrete& g) const { return grupos_.value(chave(g)); }

// Counts the records of sqlTotalizaCTeGrupo as CT-es and adds their freight in cents.
TotalGrupo TotalizaCTeGrupo(const FiltrosFrete& f, int modo, const GrupoFrete& g) {
    TotalGrupo t;
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlTotalizaCTeGrupo(f, modo, g));
        const int valor = rs.fieldIndex(QStringLiteral("VALOR_FRETE"));
        for (; !rs.eof(); rs.moveNext()) {
            ++t.ctes;
            t.freteCentavos += centavosDe(rs.field(valor).toDouble());
        }
    } catch (const plat::Erro&) {
        // The figures read so far stand.
    }
    return t;
}

// Finds the partner of type 'T' whose document matches.
QString sqlTransportadoraDocumento(const QString& documento) {
    QString s = QStringLiteral("SELECT AEMPR_TIPO AS TIPO, AEMPR_CODIGO AS CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND ");
    // A CPF is compared without the blanks that fill the carrier document to
    // its width: with them the pattern never matches an 11-digit CPF.
    const QString doc = documento.trimmed();
    // Eleven characters once trimmed are compared as a CPF with no wildcard; anything else is a
    // CNPJ prefix: the document as given, followed by '%'.
    if (doc.size() == 11)
        return s + QStringLiteral("AEMPR_CPF LIKE ") + literalExato(doc);
    return s + QStringLiteral("AEMPR_CGC LIKE ") + literalExato(documento + QLatin1Char('%'));
}

// Keeps each document's answer, including the empty pair of a miss or an error, so one instance
// reads a document at most once.
std::pair<QString, QString> TransportadorasPorDocumento::busca(const QString& documento) {
    const auto i = lidos_.constFind(documento);
    if (i != lidos_.constEnd())
        return *i;
    std::pair<QString, QString> r;
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlTransportadoraDocumento(documento));
        if (!rs.eof())
            r = {rs.text(QStringLiteral("TIPO")), rs.text(QStringLiteral("CODIGO"))};
    } catch (const plat::Erro&) {
        r = {};
    }
    lidos_.insert(documento, r);
    return r;
}

// A count as a whole number through formataNumero, with no decimals.
QString textoContagem(long long n) { return formataNumero(double(n), 0); }
// Cents back to currency text with two decimals: 15050 becomes formataNumero(150.5, 2).
QString textoCentavos(long long c) { return formataNumero(double(c) / 100.0, 2); }
// Rounds to the nearest cent, halves away from zero, after ConverteValor; the totals then add
// integers, so their sums are exact.
long long centavosDe(double valor) { return std::llround(ConverteValor(valor) * 100.0); }

// Turns 'YYYYMMDD' text into DD/MM/YYYY; blank input gives an empty text.
QString dataMostrada(const QString& d) {
    if (d.trimmed().isEmpty())
        return QString();
    // One text built in place (a grid writes one per invoice).
    const QStringView v(d);
    QString r;
    r.reserve(10);
    r.append(v.mid(6, 2)).append(QLatin1Char('/')).append(v.mid(4, 2)).append(QLatin1Char('/')).append(v.left(4));
    return r;
}

// Turns a 'YYYYMM' month key into MM/YYYY; blank input gives an empty text.
QString mesMostrado(const QString& m) {
    if (m.trimmed().isEmpty())
        return QString();
    return m.mid(4, 2) + QLatin1Char('/') + m.left(4);
}

// Emits the grid rows in record order and leaves the totals in t; with no records, t stays at its
// default and nothing is emitted.
void montaLinhasFreteCTe(plat::Recordset& rs, const FiltrosFrete& f, int modo,
                         const std::function<void(const LinhaFrete&)>& linha, TotaisFrete& t) {
    t = TotaisFrete{};
    if (rs.eof())
        return;
    t.dados = true;
    // A column the mode's SELECT lacks gets -1, which tx turns into an empty text.
    const auto ix = [&rs](const char* nome) { return rs.hasField(QString::fromLatin1(nome)) ? rs.fieldIndex(QString::fromLatin1(nome)) : -1; };
    const int cEmp = ix("EMPRESA"), cUn = ix("UNIDADE"), cNota = ix("NUM_NOTA"), cData = ix("DATA_EMISSAO"),
              cTipoCli = ix("TIPO_CLIENTE"), cCli = ix("CLIENTE"), cNomeCli = ix("NOME_CLIENTE"), cChave = ix("CHAVE_CTE"),
              cNumCte = ix("NUM_CTE"), cCnpj = ix("CNPJTRANSP"), cNomeTr = ix("NOMETRANSP"), cNat = ix("NAT_OPER"),
              cFrete = ix("VALOR_FRETE"), cRecebto = ix("DATA_RECEBTO"), cDesp = ix("TIPO_DESPESA"), cValDesp = ix("VALOR_DESPESA");
    const auto tx = [&rs](int c) { return c < 0 ? QString() : rs.field(c).toString(); };

    LinhaFrete l;
    // Sends the row, then clears its cells so the next row starts empty; empresa, unidade, nota
    // and chaveCte stay until they are reassigned.
    const auto emite = [&](TipoLinhaFrete tipo) {
        l.tipo = tipo;
        linha(l);
        l.celulas.fill(QString());
    };
    // Every record ends in one expense row, with the type in cell 7 and the value in cell 8;
    // expenses are summed here in all layouts.
    const auto despesa = [&] {
        const long long v = centavosDe(rs.field(cValDesp).toDouble());
        t.despesasCentavos += v;
        l.celulas[7] = tx(cDesp);
        l.celulas[8] = textoCentavos(v);
        emite(TipoLinhaFrete::Despesa);
    };

    if (modo == Detalhado) {
        TransportadorasPorDocumento transp;
        QString notaAtual, cteAtual;
        bool primeira = true;
        // The invoice's and CT-e's fields repeat down their rows: each is
        // made a text again only when its bytes change.
        struct Repetido {
            // The last bytes seen, compared with the next record's.
            std::string bytes;
            // Stays true while nothing or a null has been seen, so the next non-null value is
            // always converted.
            bool nulo = true;
            QString texto;
        };
        Repetido rEmp, rUn, rNota, rChave;
        // Returns the cached text. A field with no data pointer, null or a missing column, gives a
        // null text and forces the next value to be converted.
        const auto txRepetido = [&rs](int c, Repetido& r) -> const QString& {
            const std::string_view b = c < 0 ? std::string_view() : rs.field(c).bytes();
            if (b.data() == nullptr) {
                r.nulo = true;
                r.texto = QString();
            } else if (r.nulo || b != r.bytes) {
                r.nulo = false;
                r.bytes.assign(b);
                r.texto = QString::fromUtf8(b.data(), qsizetype(b.size()));
            }
            return r.texto;
        };
        QString notaEmp, notaUn;
        for (; !rs.eof(); rs.moveNext()) {
            const QString emp = txRepetido(cEmp, rEmp), un = txRepetido(cUn, rUn), nota = txRepetido(cNota, rNota),
                          chave = txRepetido(cChave, rChave);
            l.empresa = emp;
            l.unidade = un;
            l.nota = nota;
            // primeira forces the first record's invoice row even when its fields are null and so
            // equal the empty trackers. A new invoice forgets its CT-e, so its first CT-e always
            // gets a row.
            if (primeira || emp != notaEmp || un != notaUn || nota != notaAtual) {
                primeira = false;
                notaEmp = emp;
                notaUn = un;
                notaAtual = nota;
                // clear() leaves cteAtual null, which the test below takes to mean no CT-e has
                // been seen yet.
                cteAtual.clear();
                l.chaveCte.clear();
                l.celulas = {emp, un, nota, dataMostrada(tx(cData)), tx(cTipoCli), tx(cCli), tx(cNomeCli), QString(), QString()};
                emite(TipoLinhaFrete::Nota);
            }
            l.chaveCte = chave;
            if (cteAtual.isNull() || chave != cteAtual) {
                // A null key is stored as an empty, non-null text. QString compares null and empty
                // as equal, so later null-key records of the invoice do not repeat the CT-e row.
                cteAtual = chave.isNull() ? QStringLiteral("") : chave;
                const auto [tipo, codigo] = transp.busca(tx(cCnpj));
                // The CT-e row shows its own record's freight, not a sum.
                l.celulas = {QString(), QString(), tx(cNumCte), formataDataBanco(tx(cRecebto), QStringLiteral("dd/MM/yyyy")), tipo,
                             codigo, tx(cNomeTr), tx(cNat), textoCentavos(centavosDe(rs.field(cFrete).toDouble()))};
                emite(TipoLinhaFrete::CTe);
            }
            despesa();
        }
        // The detailed totals come from one statement over the typed ranges, with GrupoFrete left
        // empty, rather than from counting listing records, in which a CT-e repeats for each
        // expense.
        const TotalGrupo g = TotalizaCTeGrupo(f, modo, GrupoFrete{});
        t.ctes = g.ctes;
        t.freteCentavos = g.freteCentavos;
        return;
    }

    // Gives the group's value beyond company and unit, as the mode's SELECT names it; the carrier
    // modes join document and name with a control character.
    const auto chaveDe = [&]() -> QString {
        switch (modo) {
        case ResumoNota: return tx(cNota);
        case ResumoTransportadora:
        case ResumoGrupoTransp: return tx(cCnpj) + QLatin1Char('\x1f') + tx(cNomeTr);
        case ResumoNatureza: return tx(cNat);
        default: return tx(cData);
        }
    };
    // Every group's CT-e count and freight in one statement.
    const TotaisPorGrupo totais(f, modo);
    QString atual;
    bool primeira = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString emp = tx(cEmp), un = tx(cUn);
        // The records of one group are contiguous, because every summary's ORDER BY starts with
        // company, unit and the group columns.
        const QString chave = emp + QLatin1Char('\x1f') + un + QLatin1Char('\x1f') + chaveDe();
        if (primeira || chave != atual) {
            // A blank row separates groups; the blank row for the last group is emitted after the
            // loop.
            if (!primeira)
                emite(TipoLinhaFrete::Branco);
            primeira = false;
            atual = chave;
            GrupoFrete g{emp, un};
            l.celulas[0] = emp;
            l.celulas[1] = un;
            switch (modo) {
            case ResumoNota:
                g.nota = tx(cNota);
                l.celulas[2] = g.nota;
                l.celulas[3] = dataMostrada(tx(cData));
                l.celulas[4] = tx(cTipoCli);
                l.celulas[5] = tx(cCli);
                l.celulas[6] = tx(cNomeCli);
                break;
            case ResumoTransportadora:
            case ResumoGrupoTransp:
                g.cnpj = tx(cCnpj);
                g.nome = tx(cNomeTr);
                l.celulas[2] = FormataCNPJ(g.cnpj);
                l.celulas[6] = g.nome;
                break;
            case ResumoNatureza:
                g.natureza = tx(cNat);
                l.celulas[6] = g.natureza;
                break;
            default:
                g.mes = tx(cData);
                l.celulas[2] = mesMostrado(g.mes);
                break;
            }
            // The group's CT-e count and freight come from the grouped totals, not from these
            // records, and are also added to the query's totals.
            const TotalGrupo tg = totais.busca(g);
            t.ctes += tg.ctes;
            t.freteCentavos += tg.freteCentavos;
            l.celulas[7] = textoContagem(tg.ctes);
            l.celulas[8] = textoCentavos(tg.freteCentavos);
            l.empresa = emp;
            l.unidade = un;
            l.nota = g.nota;
            emite(TipoLinhaFrete::Grupo);
        }
        despesa();
    }
    // Closes the last group; the detailed layout returned before reaching this.
    emite(TipoLinhaFrete::Branco);
}

// --- The printout -------------------------------------------------------------------

core::LinhaImpressao linhaImpressaFreteCTe(const std::array<QString, kColunasFreteCTe>& c, int modo) {
    // Company and unit filled mean an invoice or group row. A date and a value without company
    // mean a detailed CT-e row, and cells 7 and 8 without a date mean an expense row. Any other
    // row prints empty.
    const auto vazia = [&c](int i) { return c[size_t(i)].trimmed().isEmpty(); };
    if (!vazia(0) && !vazia(1)) {
        core::LinhaImpressao l{{1, c[0]}, {4, c[1]}};
        switch (modo) {
        case Detalhado:
        case ResumoNota:
            l.push_back({13, c[2]});
            l.push_back({24, c[3]});
            l.push_back({35, c[4] + QLatin1Char('-') + c[5]});
            l.push_back({43, c[6]});
            break;
        case ResumoTransportadora:
        case ResumoGrupoTransp:
            l.push_back({13, c[2]});
            l.push_back({33, c[6]});
            break;
        case ResumoNatureza:
            l.push_back({13, c[6]});
            break;
        default:
            l.push_back({13, c[2]});
            break;
        }
        // Summary group rows print the CT-e count at column 130 and the freight at 142.
        if (modo != Detalhado) {
            l.push_back({130, AlinhaDireita(c[7], 11)});
            l.push_back({142, AlinhaDireita(c[8], 14)});
        }
        return l;
    }
    // The type-code name is padded to 55 characters, filling columns 35 to 89, so the nature of
    // operation at 91 stays clear.
    if (modo == Detalhado && !vazia(3) && !vazia(8))
        return {{13, c[2]},
                {24, c[3]},
                {35, completaBrancos(c[4] + QLatin1Char('-') + c[5] + QLatin1Char(' ') + c[6], 55)},
                {91, c[7]},
                {142, AlinhaDireita(c[8], 14)}};
    if (vazia(3) && !vazia(7) && !vazia(8))
        return {{91, c[7]}, {142, AlinhaDireita(c[8], 14)}};
    return {};
}

// Builds a grid column with no sort direction; amostra is set only when one is given.
ColunaGrade colunaFreteCTe(const QStringList& titulos, plat::Alinhamento a, Medida m, const char* amostra) {
    ColunaGrade c;
    c.titulos = titulos;
    c.alinhamento = a;
    c.medida = m;
    c.sentido = SentidoOrdem::Nenhum;
    if (amostra)
        c.amostra = QString::fromLatin1(amostra);
    return c;
}

// The same, from UTF-8 title literals.
ColunaGrade colunaFreteCTe(std::initializer_list<const char*> titulos, plat::Alinhamento a, Medida m, const char* amostra) {
    QStringList t;
    for (const char* x : titulos)
        t << QString::fromUtf8(x);
    return colunaFreteCTe(t, a, m, amostra);
}

// The detailed layout has nine columns with three titles each, for invoice, CT-e and expense rows.
// The summaries have nine columns with two titles, for the group row and the expense row.
std::vector<ColunaGrade> colunasFreteCTe(int modo) {
    const auto t = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* x : l)
            r << QString::fromUtf8(x);
        return r;
    };
    using plat::AlinhaCentro, plat::AlinhaDireitaCentro, plat::AlinhaEsquerdaCentro;
    const auto M = Medida::AparadoDireita;
    if (modo == Detalhado)
        return {colunaFreteCTe(t({"Emp", "", ""}), AlinhaEsquerdaCentro),
                colunaFreteCTe(t({"Unidade", "", ""}), AlinhaEsquerdaCentro, M),
                colunaFreteCTe(t({"Nº NF", "Nº Cte", ""}), AlinhaEsquerdaCentro),
                colunaFreteCTe(t({"Emissão", "Emissão", ""}), AlinhaCentro, Medida::Texto, "99/99/9999"),
                colunaFreteCTe(t({"", "", ""}), AlinhaCentro),
                colunaFreteCTe(t({"", "", ""}), AlinhaEsquerdaCentro),
                colunaFreteCTe(t({"Cliente", "Transportadora", ""}), AlinhaEsquerdaCentro, M),
                colunaFreteCTe(t({"", "Nat. Operação", "Despesa"}), AlinhaEsquerdaCentro, M),
                colunaFreteCTe(t({"", "Valor Frete", "Valor Despesa"}), AlinhaDireitaCentro)};
    QStringList c2, c6;
    const char* amostra2 = nullptr;
    plat::Alinhamento a2 = AlinhaEsquerdaCentro;
    switch (modo) {
    case ResumoNota: c2 = t({"Nº NF", ""}); c6 = t({"Cliente", ""}); break;
    case ResumoTransportadora:
    case ResumoGrupoTransp: c2 = t({"CNPJ", ""}); c6 = t({"Transportadora", ""}); break;
    case ResumoNatureza: c2 = t({"", ""}); c6 = t({"Nat. Operação", ""}); break;
    // In the month summaries column 2 holds MM/YYYY, centred, with a sample of that shape.
    default:
        c2 = t({modo == ResumoMesNota ? "Emissão NF-e" : "Emissão CT-e", ""});
        c6 = t({"", ""});
        amostra2 = "99/9999";
        a2 = AlinhaCentro;
        break;
    }
    // Only the invoice summary shows an issue date in column 3.
    const bool nota = modo == ResumoNota;
    return {colunaFreteCTe(t({"Emp", ""}), AlinhaEsquerdaCentro),
            colunaFreteCTe(t({"Unidade", ""}), AlinhaEsquerdaCentro, M),
            colunaFreteCTe(c2, a2, Medida::Texto, amostra2),
            colunaFreteCTe(nota ? t({"Emissão", ""}) : t({"", ""}), AlinhaCentro, Medida::Texto, nota ? "99/99/9999" : nullptr),
            colunaFreteCTe(t({"", ""}), AlinhaCentro),
            colunaFreteCTe(t({"", ""}), AlinhaEsquerdaCentro),
            colunaFreteCTe(c6, AlinhaEsquerdaCentro, M),
            colunaFreteCTe(t({"N° de CT-e", "Despesa"}), AlinhaDireitaCentro, M),
            colunaFreteCTe(t({"Total Frete", "Valor Despesa"}), AlinhaDireitaCentro)};
}


QString sufixoTituloFreteCTe(int modo) {
    static const char* const sufixos[] = {" - DETALHADO",
                                          " - AGRUPADO POR NF-e",
                                          " - AGRUPADO POR TRANSPORTADORA",
                                          " - AGRUPADO POR NATUREZA DE OPERAÇÃO",
                                          " - AGRUPADO POR DATA DE EMISSÃO DA NF-e (MÊS/ANO)",
                                          " - AGRUPADO POR DATA DE EMISSÃO DA CT-e (MÊS/ANO)",
                                          " - AGRUPADO POR GRUPO DE TRANSPORTADORAS"};
    // A mode outside 0 to NumModos-1 gets the first suffix.
    return QString::fromUtf8(sufixos[modo >= 0 && modo < NumModos ? modo : 0]);
}

// One heading line for each row kind of the layout, then the expense line that all layouts share.
core::LinhasImpressao titulosFreteCTe(int modo) {
    core::LinhasImpressao t;
    const auto linha = [&t](std::initializer_list<std::pair<int, const char*>> p) { t.push_back({{1, tituloEm(p)}}); };
    switch (modo) {
    case Detalhado:
        linha({{1, "EM UNIDADE"}, {13, "NF-e"}, {24, "EMISSÃO"}, {35, "CLIENTE"}});
        linha({{13, "CT-e"}, {22, "EMISSÃO CT-e"}, {35, "TRANSPORTADORA"}, {91, "NAT. OPERAÇÃO"}, {145, "VALOR FRETE"}});
        break;
    case ResumoNota:
        linha({{1, "EM UNIDADE"}, {13, "NF-e"}, {24, "EMISSÃO"}, {35, "CLIENTE"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    case ResumoTransportadora:
        linha({{1, "EM UNIDADE"}, {13, "CNPJ"}, {33, "TRANSPORTADORA"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    case ResumoGrupoTransp:
        linha({{1, "EM UNIDADE"}, {13, "GRUPO CNPJ"}, {33, "TRANSPORTADORA"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    case ResumoNatureza:
        linha({{1, "EM UNIDADE"}, {13, "NATUREZA DE OPERAÇÃO"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    case ResumoMesNota:
        linha({{1, "EM UNIDADE"}, {13, "EMISSÃO NF-e"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    default:
        linha({{1, "EM UNIDADE"}, {13, "EMISSÃO CT-e"}, {130, "N° DE CT-e"}, {145, "VALOR FRETE"}});
        break;
    }
    linha({{91, "DESPESA"}, {151, "VALOR"}});
    return t;
}

} // namespace frete
