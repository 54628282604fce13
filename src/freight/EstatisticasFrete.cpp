/*
 * Builds the SQL text of the freight statistics and reads back the grouped figures. Every
 * statement starts from clausulasFiltro (company and unit ranges, notes of type 'S', a date
 * period) and PERMISSAOVQ joined to the user literal, so a main statement and the figures of its
 * rows see the same rows. The per-row statements take a key read from a main row and filter by it.
 * The grouped statements compute one kind of figure for every key at once. FigurasPorChave loads
 * one grouped result into a hash keyed the way juntaChave joins the key columns, and figura looks
 * it up with a main row's values.
 */
#include "freight/EstatisticasFrete.h"

#include "core/servicos/ChaveGrupo.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <cmath>

namespace frete {

using namespace core;

namespace {

// Short names for the CT-e table, its expense table, and the detail and summary expense views;
// every builder below qualifies its columns with one of them.
const QString N = QStringLiteral("InfoDadosNFCTE");
const QString DN = QStringLiteral("InfoDadosDespNFCTE");
const QString DET = QStringLiteral("VIEWVQDESPTRANSPDET");
const QString V = QStringLiteral("VIEWVQDESPTRANSP");

// Qualifies a column with a table name: c(N, "EMPRESA") gives "InfoDadosNFCTE.EMPRESA".
QString c(const QString& tabela, const char* coluna) { return tabela + QLatin1Char('.') + QLatin1String(coluna); }

// Joins PERMISSAOVQ to the table's company and to the user literal, so only companies listed for
// that user pass; each statement lists PERMISSAOVQ in its FROM so this clause can bind.
QString permissao(const QString& tabela) {
    return QStringLiteral(" AND ") + c(tabela, "EMPRESA") + QStringLiteral(" = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") +
           literalUsuario() + QLatin1Char(' ');
}

// A value read back from a main statement: kept as read, its apostrophes
// doubled, so that a city such as "SANTA BARBARA D'OESTE" finds its rows.
QString lido(const QString& valor) { return literalExato(valor); }

// Each bound is added only when its date is given. The DDMMYYYY text gains 000000 for the lower
// bound and 235959 for the upper, so the whole first and last day are included; two empty dates
// give an empty string and no date limit.
QString datas(const FiltroEstatFrete& f, const QString& coluna) {
    QString s;
    if (!f.dataIni.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + FormataDataHoraSQL(f.dataIni.trimmed() + QStringLiteral("000000"));
    if (!f.dataFin.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + FormataDataHoraSQL(f.dataFin.trimmed() + QStringLiteral("235959"));
    return s;
}

// Company range at width 2, unit range at width 8, and only notes of type 'S'. There is no leading
// AND, so the result can follow WHERE directly.
QString faixas(const FiltroEstatFrete& f, const QString& tabela) {
    return c(tabela, "EMPRESA") + QStringLiteral(" >= ") + literalTexto(f.empresaIni, 2) + QStringLiteral(" AND ") + c(tabela, "EMPRESA") +
           QStringLiteral(" <= ") + literalTexto(f.empresaFin, 2) + QStringLiteral(" AND ") + c(tabela, "UNIDADE") + QStringLiteral(" >= ") +
           literalTexto(f.unidadeIni, 8) + QStringLiteral(" AND ") + c(tabela, "UNIDADE") + QStringLiteral(" <= ") +
           literalTexto(f.unidadeFin, 8) + QStringLiteral(" AND ") + c(tabela, "TIPO_NOTA") + QStringLiteral(" = 'S'");
}

// The carrier group key is the first nine characters of the expression. Main, per-row and grouped
// statements all build it here, so their keys compare equal.
QString grupoDe(const QString& expressao) { return sqlSubstring(expressao, 1, 9); }

// The CT-e row equal to its expense row on the six key columns.
QString seisIgualdades() {
    QString s;
    // Each equality starts with " AND ", so a caller that places the result right after WHERE cuts
    // the first five characters with mid(5).
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        s += QStringLiteral(" AND ") + c(N, k) + QStringLiteral(" = ") + c(DN, k);
    return s;
}

// Correlates the invoice header VNDANFCD with the table's four invoice key columns. It is used
// inside EXISTS, so each header counts once however many CT-e rows match it.
QString notaIgual(const QString& tabela) {
    return QStringLiteral(" AND ") + c(tabela, "EMPRESA") + QStringLiteral(" = VNDANFCD.ANFCD_EMPRESA AND ") + c(tabela, "UNIDADE") +
           QStringLiteral(" = VNDANFCD.ANFCD_UNIDADE AND ") + c(tabela, "TIPO_NOTA") + QStringLiteral(" = VNDANFCD.ANFCD_TIPO_NOTA AND ") +
           c(tabela, "NUM_NOTA") + QStringLiteral(" = VNDANFCD.ANFCD_NUM_NOTA");
}

// Counts customers as type plus code, so one code under two customer types counts twice.
QString clientesDistintos() {
    return QStringLiteral("COUNT(DISTINCT ") + sqlConcatena(QStringLiteral("ANFCD_TIPO_EMPR"), QStringLiteral("ANFCD_CLIENTE")) +
           QStringLiteral(") AS CLIENTES");
}

// The estimated cubage of the invoices that have a detail-view row under
// `condicao`; each invoice line counts once however many CT-e it has.
QString cubagem(const FiltroEstatFrete& f, const QString& condicao) {
    // The EXISTS correlates each line by its invoice's four key columns; a join with the view
    // would add a line once per matching view row. Lines whose item has no ENGAITCD row add
    // nothing.
    return QStringLiteral("SELECT ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME),0) AS VOLEST FROM VNDANFLN, ENGAITCD "
                          "WHERE VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND EXISTS (SELECT * FROM ") +
           DET + QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + condicao +
           QStringLiteral(" AND ") + c(DET, "EMPRESA") + QStringLiteral(" = VNDANFLN.ANFLN_EMPRESA AND ") + c(DET, "UNIDADE") +
           QStringLiteral(" = VNDANFLN.ANFLN_UNIDADE AND ") + c(DET, "TIPO_NOTA") + QStringLiteral(" = VNDANFLN.ANFLN_TIPO_NOTA AND ") +
           c(DET, "NUM_NOTA") + QStringLiteral(" = VNDANFLN.ANFLN_NUM_NOTA") + permissao(DET) + QStringLiteral(") ORDER BY 1 ");
}

// Sums expenses of the summary view for the filtered rows that also pass `condicao`, which must
// begin with AND. Without GROUP BY the result is a single aggregate row.
QString despesasVisao(const FiltroEstatFrete& f, const QString& condicao) {
    return QStringLiteral("SELECT SUM(") + c(V, "VALOR_DESPESA") + QStringLiteral(") AS VALOR_DESPESA FROM ") + V +
           QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, V, c(V, "EMISSAO_CTE")) + condicao + permissao(V) +
           QStringLiteral(" ORDER BY 1 ");
}

} // namespace

// Ranges come first because faixas has no leading AND; datas then appends its own AND clauses,
// possibly none.
QString clausulasFiltro(const FiltroEstatFrete& f, const QString& tabela, const QString& colunaData) {
    return faixas(f, tabela) + datas(f, colunaData);
}

// Gives one aggregate row over every permitted CT-e row in the filters. It counts carriers, notes
// and CT-e keys distinctly and sums freight; the period bounds DATA_RECEBTO.
QString sqlTotaisFrete(const FiltroEstatFrete& f) {
    return QStringLiteral("SELECT COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS TOTCNPJTRANSP, COUNT(DISTINCT InfoDadosNFCTE.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT InfoDadosNFCTE.CHAVE_CTE) AS TOTCTE, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) + QStringLiteral(" ORDER BY 4 DESC ");
}

QString sqlGruposTransp(const FiltroEstatFrete& f) {
    // The group expression appears both in the select list and in GROUP BY. ORDER BY 6 DESC sorts
    // groups by VALOR_FRETE, the sixth column.
    const QString g = grupoDe(c(N, "CNPJTRANSP"));
    return QStringLiteral("SELECT ") + g +
           QStringLiteral(" AS CNPJTRANSPG, MIN(InfoDadosNFCTE.NOMETRANSP) AS NOMETRANSP, COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS "
                          "TOTCNPJTRANSP, COUNT(DISTINCT InfoDadosNFCTE.NUM_NOTA) AS TOTNOTA, COUNT(DISTINCT InfoDadosNFCTE.CHAVE_CTE) AS "
                          "TOTCTE, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) + QStringLiteral(" GROUP BY ") + g + QStringLiteral(" ORDER BY 6 DESC ");
}

QString sqlClientesAtendidos(const FiltroEstatFrete& f, const QString& grupo) {
    // A null grupo (the default) adds no group clause. Otherwise the group key as read from
    // sqlGruposTransp is compared through lido.
    const QString doGrupo =
        grupo.isNull() ? QString() : QStringLiteral(" AND ") + grupoDe(c(N, "CNPJTRANSP")) + QStringLiteral(" = ") + lido(grupo);
    // EXISTS keeps each invoice header once, so a customer whose note has several CT-e rows is
    // still counted once.
    return QStringLiteral("SELECT ") + clientesDistintos() + QStringLiteral(" FROM VNDANFCD WHERE EXISTS (SELECT * FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + doGrupo + notaIgual(N) + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlDespesasGrupo(const FiltroEstatFrete& f, const QString& grupo) {
    const QString doGrupo =
        grupo.isNull() ? QString() : QStringLiteral(" AND ") + grupoDe(c(N, "CNPJTRANSP")) + QStringLiteral(" = ") + lido(grupo);
    // Each expense row is summed once when any permitted CT-e row with the same six key columns
    // lies in the filters and group; a join instead would repeat it per matching CT-e row.
    return QStringLiteral("SELECT SUM(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALOR_DESPESA FROM InfoDadosDespNFCTE WHERE EXISTS "
                          "(SELECT * FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + doGrupo + seisIgualdades() + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlTiposDespesa(const FiltroEstatFrete& f) {
    QString iguais;
    // Uses the same six equalities as seisIgualdades, but the first has no AND because it follows
    // WHERE in the subquery.
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        iguais += (iguais.isEmpty() ? QString() : QStringLiteral(" AND ")) + c(N, k) + QStringLiteral(" = ") + c(DN, k);
    // Company, unit and note type are filtered on the expense rows themselves. The date comes from
    // the matching CT-e row, because DATA_RECEBTO is a column of InfoDadosNFCTE. ORDER BY 4 DESC
    // puts the largest VALORDESP first.
    return QStringLiteral("SELECT InfoDadosDespNFCTE.TIPO_DESPESA AS TIPODESPESA, COUNT(DISTINCT InfoDadosDespNFCTE.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT InfoDadosDespNFCTE.CHAVE_CTE) AS TOTCTE, SUM(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALORDESP "
                          "FROM InfoDadosDespNFCTE, PERMISSAOVQ WHERE ") +
           faixas(f, DN) + QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosNFCTE WHERE ") + iguais + datas(f, c(N, "DATA_RECEBTO")) +
           QStringLiteral(")") + permissao(DN) + QStringLiteral(" GROUP BY InfoDadosDespNFCTE.TIPO_DESPESA ORDER BY 4 DESC ");
}

QString sqlClientesTipo(const FiltroEstatFrete& f, const QString& tipo) {
    // Joins expense and CT-e rows on the six keys inside EXISTS, keeps only the expense type read
    // from the main grid, and correlates the invoice header, so each header counts once.
    return QStringLiteral("SELECT ") + clientesDistintos() +
           QStringLiteral(" FROM VNDANFCD WHERE EXISTS (SELECT * FROM InfoDadosDespNFCTE, InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + seisIgualdades() + QStringLiteral(" AND InfoDadosDespNFCTE.TIPO_DESPESA = ") +
           lido(tipo) + notaIgual(N) + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlTranspFreteTipo(const FiltroEstatFrete& f, const QString& tipo) {
    // EXISTS over the expenses of the type keeps each CT-e row once; a join would add its
    // VALOR_FRETE once per expense row of that type. mid(5) drops the leading " AND " because the
    // equalities follow WHERE.
    return QStringLiteral("SELECT COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS TOTCNPJTRANSP, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosDespNFCTE WHERE ") +
           seisIgualdades().mid(5) + QStringLiteral(" AND InfoDadosDespNFCTE.TIPO_DESPESA = ") + lido(tipo) + QStringLiteral(")") +
           permissao(N) + QStringLiteral(" ORDER BY 1 ");
}

QString sqlClientesFrete(const FiltroEstatFrete& f) {
    // Groups detail-view rows by customer and place, and ORDER BY 9 DESC sorts by VALOR_FRETE.
    // Here the period bounds EMISSAO_CTE, not DATA_RECEBTO.
    return QStringLiteral("SELECT VIEWVQDESPTRANSPDET.TIPO_CLIENTE AS TIPOEMPRESA, VIEWVQDESPTRANSPDET.CLIENTE AS CODIGOEMPRESA, "
                          "VIEWVQDESPTRANSPDET.NOME_CLIENTE AS NOMEEMPRESA, VIEWVQDESPTRANSPDET.UF AS UF, VIEWVQDESPTRANSPDET.CIDADE AS CIDADE, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.TRANSPORTADORA) AS NUMTRANSP, COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUMCTE) AS TOTCTE, SUM(VIEWVQDESPTRANSPDET.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM VIEWVQDESPTRANSPDET, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + permissao(DET) +
           QStringLiteral(" GROUP BY VIEWVQDESPTRANSPDET.TIPO_CLIENTE, VIEWVQDESPTRANSPDET.CLIENTE, VIEWVQDESPTRANSPDET.NOME_CLIENTE, "
                          "VIEWVQDESPTRANSPDET.UF, VIEWVQDESPTRANSPDET.CIDADE ORDER BY 9 DESC ");
}

QString sqlCubagemCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo) {
    // Customer type and code are taken as read from sqlClientesFrete's TIPOEMPRESA and
    // CODIGOEMPRESA and turned into literals by lido.
    return cubagem(f, QStringLiteral(" AND ") + c(DET, "TIPO_CLIENTE") + QStringLiteral(" = ") + lido(tipo) + QStringLiteral(" AND ") +
                          c(DET, "CLIENTE") + QStringLiteral(" = ") + lido(codigo));
}

// Applies the same customer key as sqlCubagemCliente to the summary view's expenses.
QString sqlDespesasCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo) {
    return despesasVisao(f, QStringLiteral(" AND ") + c(V, "TIPO_CLIENTE") + QStringLiteral(" = ") + lido(tipo) + QStringLiteral(" AND ") +
                                c(V, "CLIENTE") + QStringLiteral(" = ") + lido(codigo));
}

QString sqlRotasFrete(const FiltroEstatFrete& f) {
    // Joins GRLAROTA for the route's short name, so rows whose route has no GRLAROTA entry drop
    // out. Groups by route, name, state and city, and sorts by VALOR_FRETE, column 9.
    return QStringLiteral("SELECT VIEWVQDESPTRANSPDET.ROTA AS ROTA, GRLAROTA.AROTA_ABREVIADA AS NOMEROTA, VIEWVQDESPTRANSPDET.UF AS UF, "
                          "VIEWVQDESPTRANSPDET.CIDADE AS CIDADE, COUNT(DISTINCT ") +
           sqlConcatena(c(DET, "TIPO_CLIENTE"), c(DET, "CLIENTE")) +
           QStringLiteral(") AS NUMCLIENTES, COUNT(DISTINCT VIEWVQDESPTRANSPDET.TRANSPORTADORA) AS NUMTRANSP, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUM_NOTA) AS TOTNOTA, COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUMCTE) AS TOTCTE, "
                          "SUM(VIEWVQDESPTRANSPDET.VALOR_FRETE) AS VALOR_FRETE FROM VIEWVQDESPTRANSPDET, GRLAROTA, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + QStringLiteral(" AND VIEWVQDESPTRANSPDET.ROTA = GRLAROTA.AROTA_CODIGO") +
           permissao(DET) +
           QStringLiteral(" GROUP BY VIEWVQDESPTRANSPDET.ROTA, GRLAROTA.AROTA_ABREVIADA, VIEWVQDESPTRANSPDET.UF, VIEWVQDESPTRANSPDET.CIDADE "
                          "ORDER BY 9 DESC ");
}

QString sqlCubagemRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade) {
    // Route, state and city together form the row key, because one route appears once per state
    // and city in sqlRotasFrete.
    return cubagem(f, QStringLiteral(" AND ") + c(DET, "ROTA") + QStringLiteral(" = ") + lido(rota) + QStringLiteral(" AND ") + c(DET, "UF") +
                          QStringLiteral(" = ") + lido(uf) + QStringLiteral(" AND ") + c(DET, "CIDADE") + QStringLiteral(" = ") + lido(cidade));
}

QString sqlDespesasRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade) {
    // Applies the same three-part key as sqlCubagemRota to the summary view's expenses.
    return despesasVisao(f, QStringLiteral(" AND ") + c(V, "ROTA") + QStringLiteral(" = ") + lido(rota) + QStringLiteral(" AND ") + c(V, "UF") +
                                QStringLiteral(" = ") + lido(uf) + QStringLiteral(" AND ") + c(V, "CIDADE") + QStringLiteral(" = ") +
                                lido(cidade));
}

// --- The per-row figures grouped -------------------------------------------------------

namespace {

// The invoices (and their key `chave`, named `nome`) of the CT-e rows within
// the filters, each once: what the per-row statements' EXISTS subqueries find.
QString notasDistintas(const FiltroEstatFrete& f, const QString& chave, const QString& nome) {
    // DISTINCT collapses the many CT-e rows of an invoice under one key, so clientesDe meets each
    // invoice once per key; the derived table is aliased K for it.
    return QStringLiteral("(SELECT DISTINCT ") + chave + QStringLiteral(" AS ") + nome +
           QStringLiteral(", InfoDadosNFCTE.EMPRESA AS EMPRESA, InfoDadosNFCTE.UNIDADE AS UNIDADE, InfoDadosNFCTE.TIPO_NOTA AS TIPO_NOTA, "
                          "InfoDadosNFCTE.NUM_NOTA AS NUM_NOTA FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) + QStringLiteral(") K");
}

// The customers of the invoices of `K`, counted per key.
QString clientesDe(const QString& k, const QString& nome) {
    // Grouping by K's key gives one CLIENTES count per key. A key whose invoices have no header
    // row gives no row, and figura then returns nullopt.
    return QStringLiteral("SELECT K.") + nome + QStringLiteral(" AS ") + nome + QStringLiteral(", ") + clientesDistintos() +
           QStringLiteral(" FROM VNDANFCD, ") + k +
           QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA = K.EMPRESA AND VNDANFCD.ANFCD_UNIDADE = K.UNIDADE AND "
                          "VNDANFCD.ANFCD_TIPO_NOTA = K.TIPO_NOTA AND VNDANFCD.ANFCD_NUM_NOTA = K.NUM_NOTA GROUP BY K.") +
           nome;
}

// The six key columns of a CT-e row, from `tabela`, for a DISTINCT list.
QString seisColunas(const QString& tabela) {
    QString s;
    // Each column starts with a comma, so the list follows a first column already written. The
    // aliases keep the bare names that seisIguaisK compares with K.
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        s += QStringLiteral(", ") + c(tabela, k) + QStringLiteral(" AS ") + QLatin1String(k);
    return s;
}

// The six equalities of a CT-e table with the derived table K.
QString seisIguaisK(const QString& tabela) {
    QString s;
    // Each part begins with AND; a caller placing the result after WHERE cuts it with mid(5).
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        s += QStringLiteral(" AND ") + c(tabela, k) + QStringLiteral(" = K.") + QLatin1String(k);
    return s;
}

// The estimated cubage per key: the lines of the invoices that have a
// detail-view row of the key under the filters, each line once per key.
QString cubagemPor(const FiltroEstatFrete& f, std::initializer_list<std::pair<const char*, const char*>> chave) {
    QString colunas, lista, grupo;
    // From each (column, name) pair, colunas selects the view column inside K under the name,
    // lista selects K's column in the outer query, and grupo groups by it. For the client key,
    // lista is "K.TIPOEMPRESA AS TIPOEMPRESA, K.CODIGOEMPRESA AS CODIGOEMPRESA, " and grupo is
    // "K.TIPOEMPRESA, K.CODIGOEMPRESA".
    for (const auto& [coluna, nome] : chave) {
        colunas += c(DET, coluna) + QStringLiteral(" AS ") + QLatin1String(nome) + QStringLiteral(", ");
        lista += QStringLiteral("K.") + QLatin1String(nome) + QStringLiteral(" AS ") + QLatin1String(nome) + QStringLiteral(", ");
        grupo += (grupo.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("K.") + QLatin1String(nome);
    }
    // K holds each (key, invoice) pair once, so an invoice line adds quantity times volume once
    // per key however many CT-e rows share the invoice, as the EXISTS in cubagem does.
    return QStringLiteral("SELECT ") + lista +
           QStringLiteral("ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME),0) AS VOLEST FROM VNDANFLN, ENGAITCD, (SELECT DISTINCT ") +
           colunas + c(DET, "EMPRESA") + QStringLiteral(" AS EMPRESA, ") + c(DET, "UNIDADE") + QStringLiteral(" AS UNIDADE, ") +
           c(DET, "TIPO_NOTA") + QStringLiteral(" AS TIPO_NOTA, ") + c(DET, "NUM_NOTA") + QStringLiteral(" AS NUM_NOTA FROM ") + DET +
           QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + permissao(DET) +
           QStringLiteral(") K WHERE VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND VNDANFLN.ANFLN_EMPRESA = K.EMPRESA AND "
                          "VNDANFLN.ANFLN_UNIDADE = K.UNIDADE AND VNDANFLN.ANFLN_TIPO_NOTA = K.TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = K.NUM_NOTA "
                          "GROUP BY ") +
           grupo;
}

// The expenses of the expense view per key.
QString despesasPor(const FiltroEstatFrete& f, std::initializer_list<std::pair<const char*, const char*>> chave) {
    QString lista, grupo;
    // There is no derived table here, so grupo names the view's own columns; lista still aliases
    // them to the main statement's key names.
    for (const auto& [coluna, nome] : chave) {
        lista += c(V, coluna) + QStringLiteral(" AS ") + QLatin1String(nome) + QStringLiteral(", ");
        grupo += (grupo.isEmpty() ? QString() : QStringLiteral(", ")) + c(V, coluna);
    }
    return QStringLiteral("SELECT ") + lista + QStringLiteral("SUM(") + c(V, "VALOR_DESPESA") + QStringLiteral(") AS VALOR_DESPESA FROM ") + V +
           QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, V, c(V, "EMISSAO_CTE")) + permissao(V) + QStringLiteral(" GROUP BY ") +
           grupo;
}

} // namespace

QString sqlClientesPorGrupo(const FiltroEstatFrete& f) {
    // The key column is named CNPJTRANSPG, as in sqlGruposTransp, so FigurasPorChave finds a group
    // row by the value read there.
    return clientesDe(notasDistintas(f, grupoDe(c(N, "CNPJTRANSP")), QStringLiteral("CNPJTRANSPG")), QStringLiteral("CNPJTRANSPG"));
}

// K keeps each CT-e key once per group, with its group key. The outer query matches expense rows
// on the six columns, with mid(5) dropping the first AND after WHERE. Filters and permission act
// on the CT-e rows only.
QString sqlDespesasPorGrupo(const FiltroEstatFrete& f) {
    // Each expense row once per carrier group of its CT-e row.
    return QStringLiteral("SELECT K.CNPJTRANSPG AS CNPJTRANSPG, SUM(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALOR_DESPESA FROM InfoDadosDespNFCTE, "
                          "(SELECT DISTINCT ") +
           grupoDe(c(N, "CNPJTRANSP")) + QStringLiteral(" AS CNPJTRANSPG") + seisColunas(N) +
           QStringLiteral(" FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") + clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) +
           QStringLiteral(") K WHERE ") + seisIguaisK(DN).mid(5) + QStringLiteral(" GROUP BY K.CNPJTRANSPG");
}

QString sqlClientesPorTipo(const FiltroEstatFrete& f) {
    // The invoices of the CT-e rows within the filters that carry an expense
    // of the type.
    const QString k = QStringLiteral("(SELECT DISTINCT InfoDadosDespNFCTE.TIPO_DESPESA AS TIPODESPESA, InfoDadosNFCTE.EMPRESA AS EMPRESA, "
                                     "InfoDadosNFCTE.UNIDADE AS UNIDADE, InfoDadosNFCTE.TIPO_NOTA AS TIPO_NOTA, InfoDadosNFCTE.NUM_NOTA AS NUM_NOTA "
                                     "FROM InfoDadosDespNFCTE, InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
                      clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + seisIgualdades() + permissao(N) + QStringLiteral(") K");
    // TIPODESPESA becomes the key name, matching the main grid's column from sqlTiposDespesa.
    return clientesDe(k, QStringLiteral("TIPODESPESA"));
}

// K lists each expense type once per CT-e key, taken from all expense rows, while filters and
// permission apply to the CT-e rows; this matches sqlTranspFreteTipo type by type.
QString sqlTranspFretePorTipo(const FiltroEstatFrete& f) {
    // Each CT-e row once per type among its expenses.
    return QStringLiteral("SELECT K.TIPODESPESA AS TIPODESPESA, COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS TOTCNPJTRANSP, "
                          "SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE FROM InfoDadosNFCTE, PERMISSAOVQ, (SELECT DISTINCT "
                          "InfoDadosDespNFCTE.TIPO_DESPESA AS TIPODESPESA") +
           seisColunas(DN) + QStringLiteral(" FROM InfoDadosDespNFCTE) K WHERE ") + clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) +
           seisIguaisK(N) + permissao(N) + QStringLiteral(" GROUP BY K.TIPODESPESA");
}

QString sqlCubagemPorCliente(const FiltroEstatFrete& f) {
    // Each pair holds a view column and its key name; the names match sqlClientesFrete's
    // TIPOEMPRESA and CODIGOEMPRESA.
    return cubagemPor(f, {{"TIPO_CLIENTE", "TIPOEMPRESA"}, {"CLIENTE", "CODIGOEMPRESA"}});
}

QString sqlDespesasPorCliente(const FiltroEstatFrete& f) {
    return despesasPor(f, {{"TIPO_CLIENTE", "TIPOEMPRESA"}, {"CLIENTE", "CODIGOEMPRESA"}});
}

// The route key has the same three parts as sqlRotasFrete's rows.
QString sqlCubagemPorRota(const FiltroEstatFrete& f) { return cubagemPor(f, {{"ROTA", "ROTA"}, {"UF", "UF"}, {"CIDADE", "CIDADE"}}); }

QString sqlDespesasPorRota(const FiltroEstatFrete& f) { return despesasPor(f, {{"ROTA", "ROTA"}, {"UF", "UF"}, {"CIDADE", "CIDADE"}}); }

FigurasPorChave::FigurasPorChave(plat::Database& banco, const QString& sql, int chaves, int exatas) : exatas_(exatas) {
    // Loads the whole result at construction. The names of the columns after the key columns
    // become the figure names, in order.
    plat::Recordset rs = banco.openRecordset(sql);
    for (int i = chaves; i < rs.fieldCount(); ++i)
        campos_ << rs.fieldName(i);
    for (; !rs.eof(); rs.moveNext()) {
        QString chave;
        bool nula = false;
        // Key parts are joined by juntaChave, with the first exatas_ parts kept exact. The loop
        // stops at the first null part and the row is skipped, so a key with a null part is never
        // stored.
        for (int i = 0; i < chaves && !nula; ++i) {
            const plat::Campo v = rs.field(i);
            nula = v.isNull();
            juntaChave(chave, v.toString(), i < exatas_);
        }
        if (nula)
            continue;
        // A duplicate key replaces the earlier figures, because the vector is cleared before
        // refilling.
        std::vector<std::optional<double>>& figuras = linhas_[chave];
        figuras.clear();
        for (int i = chaves; i < rs.fieldCount(); ++i) {
            const plat::Campo v = rs.field(i);
            // A null figure is kept as nullopt, not zero, so figura can tell a missing value from
            // a zero sum.
            figuras.push_back(v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
        }
    }
}

QString FigurasPorChave::junta(const QStringList& chave) const {
    // Joins the looked-up values with the same exactness per position as the constructor, so equal
    // keys give equal strings.
    QString s;
    int i = 0;
    for (const QString& parte : chave)
        juntaChave(s, parte, i++ < exatas_);
    return s;
}

std::optional<double> FigurasPorChave::figura(const QStringList& chave, const QString& campo) const {
    // An unknown key means the statement gave no row for it.
    const auto i = linhas_.constFind(junta(chave));
    if (i == linhas_.constEnd())
        return std::nullopt;
    // Column names are compared case-insensitively. The size check guards against a row shorter
    // than campos_, and an unknown campo gives nullopt.
    for (qsizetype k = 0; k < campos_.size() && size_t(k) < i->size(); ++k)
        if (campos_[k].compare(campo, Qt::CaseInsensitive) == 0)
            return (*i)[size_t(k)];
    return std::nullopt;
}

// Rounds half away from zero: 2.5 gives "3" and 12.4 gives "12".
QString chaveInteira(double v) { return QString::number(std::llround(v)); }

// Writes two decimals after a comma: 1234.5 gives "1234,50".
QString chaveValor(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A zero or negative note count gives 0 instead of a division; 150 over 4 gives 37.5.
double mediaCubagem(double cubagem, double notas) { return notas > 0 ? cubagem / notas : 0; }

} // namespace frete
