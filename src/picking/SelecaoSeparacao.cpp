/*
 * Builds the SQL text of the picking selection from the screen's boxes, which are read by name.
 * sqlCandidatos and sqlSelecionados share one column list, FROM list, join blocks and grouping.
 * They differ in their filters and in condicaoSelecionada: candidates are open lines not yet in
 * AUXORVVQPED, and the selection is the lines already in it. sqlSelecionaPedido fills AUXORVVQPED
 * one order and address at a time, and sqlRetiraSelecao empties it over company and unit ranges.
 */
#include "picking/SelecaoSeparacao.h"

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "picking/SqlSeparacao.h"

namespace separacao {

namespace {

// Box names are given in UTF-8 so that names with accents, such as "txtCódigoEmpresaInicial",
// match.
QString v(const Caixas& c, const char* caixa) { return c.value(QString::fromUtf8(caixa)); }

// Returns a range ready to follow an earlier condition: " AND " and then condicaoFaixa's two
// inclusive bounds on the column.
QString faixa(const Caixas& c, const char* coluna, const char* inicial, const char* final) {
    return QStringLiteral(" AND ") + condicaoFaixa(QString::fromLatin1(coluna), v(c, inicial), v(c, final));
}

// A date bound only where its box holds a date.
QString limiteData(const Caixas& c, const char* coluna, const char* caixa, const char* operador) {
    // Each bound of a date range is a separate call, so either side can stay open: with only
    // "txtInicial" filled, the statement gets a ">=" bound and no "<=" bound.
    const QString d = dataBanco(v(c, caixa));
    if (d.isEmpty())
        return {};
    return QStringLiteral(" AND %1 %2 %3 ").arg(QString::fromLatin1(coluna), QString::fromLatin1(operador), core::literalTexto(d, 8));
}

// Every figure counts only the open quantity, ordered minus delivered. A line with 10 ordered and
// 4 delivered adds 6 to QTD, 6 times the item's weight to PESOEST, and 6 times the value less the
// discount to VALORPREV. NUMITENS counts distinct items, so two lines of one item count once.
const QString kColunas = QStringLiteral(
    "SELECT VNDAPECD.APECD_EMPRESA AS CODIGOEMPRESA, VNDAPECD.APECD_UNIDADE AS CODIGOUNIDADE, "
    "VNDAPECD.APECD_PEDIDO AS PEDIDO, VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA, "
    "VNDAPECD.APECD_TIPO_TRANS AS TIPO_TRANS, VNDAPECD.APECD_TRANSP AS TRANSPORTADORA, VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, "
    "VNDAPECD.APECD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAPEPC.APEPC_LOC_ENTREGA AS END_ENTR_PEDIDO, "
    "VNDAPEPC.APEPC_MOEDA AS MOEDA, COUNT(DISTINCT VNDAPEIT.APEIT_COD_ITEM) AS NUMITENS, "
    "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS QTD, "
    "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_PESO) AS PESOEST, "
    "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_VOLUME) AS VOLUMEEST, "
    "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * (VNDAPEPC.APEPC_VALOR_ENC - VNDAPEPC.APEPC_VLR_DESCONTO)) "
    "AS VALORPREV ");

// PERMISSAOVQ has no join here; condicaoAcessoEmpresa, which both statements using this list
// append, supplies its condition.
const QString kTabelas = QStringLiteral(" FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");

const QString kCliente = QStringLiteral(
    " AND VNDAPECD.APECD_TIPO_CLI = SUPAEMPR.AEMPR_TIPO AND VNDAPECD.APECD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
    " AND SUPAEMPR.AEMPR_TIPO = VNDAEMDF.AEMDF_TIPO AND SUPAEMPR.AEMPR_CODIGO = VNDAEMDF.AEMDF_CODIGO ");

// Each VNDAPEPC row of a line, one per PARCELA, is joined and summed.
const QString kLinhaPedido = QStringLiteral(
    " AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
    " AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO "
    " AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE "
    " AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA "
    " AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ");

// The GROUP BY repeats every non-aggregate column, so one record comes out per order, delivery
// address and currency. ORDER BY 1, 2, 3, 11, 12 names kColunas positions: company, unit, order,
// delivery address and currency.
const QString kAgrupamento = QStringLiteral(
    " GROUP BY VNDAPECD.APECD_EMPRESA, VNDAPECD.APECD_UNIDADE, VNDAPECD.APECD_PEDIDO, VNDAPECD.APECD_DATA_EMISSAO, "
    "VNDAEMDF.AEMDF_ROTA_ENTREGA, VNDAPECD.APECD_TIPO_TRANS, VNDAPECD.APECD_TRANSP, VNDAPECD.APECD_TIPO_CLI, "
    "VNDAPECD.APECD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDAPEPC.APEPC_LOC_ENTREGA, VNDAPEPC.APEPC_MOEDA "
    " ORDER BY 1, 2, 3, 11, 12");

// Opens the WHERE clause, so everything appended after it must start with " AND ".
QString empresaUnidade(const Caixas& c) {
    return QStringLiteral(" WHERE ") +
           condicaoFaixa(QStringLiteral("VNDAPECD.APECD_EMPRESA"), v(c, "txtEmpresaInicial"), v(c, "txtEmpresaFinal")) +
           faixa(c, "VNDAPECD.APECD_UNIDADE", "txtUnidadeInicial", "txtUnidadeFinal");
}

// Filters on each VNDAPEPC row's expected delivery date, so one order can be partly inside the
// range.
QString entrega(const Caixas& c) {
    return limiteData(c, "VNDAPEPC.APEPC_DATA_PREV", "txtEntregaInicial", ">=") +
           limiteData(c, "VNDAPEPC.APEPC_DATA_PREV", "txtEntregaFinal", "<=");
}

} // namespace

// The carrier bounds compare type and code column by column. With types "T" to "T" and codes
// "00010" to "00020", each column must lie within its own pair.
QString sqlCandidatos(const Caixas& c) {
    return kColunas + kTabelas + empresaUnidade(c) + faixa(c, "VNDAPECD.APECD_PEDIDO", "txtPedidoInicial", "txtPedidoFinal") +
           limiteData(c, "VNDAPECD.APECD_DATA_EMISSAO", "txtInicial", ">=") +
           limiteData(c, "VNDAPECD.APECD_DATA_EMISSAO", "txtFinal", "<=") +
           QStringLiteral(" AND VNDAPECD.APECD_TIPO_TRANS >= %1 AND VNDAPECD.APECD_TRANSP >= %2 "
                          " AND VNDAPECD.APECD_TIPO_TRANS <= %3 AND VNDAPECD.APECD_TRANSP <= %4 ")
               .arg(core::literalTexto(v(c, "txtTipoEmpresaInicial")), core::literalTexto(v(c, "txtCódigoEmpresaInicial")),
                    core::literalTexto(v(c, "txtTipoEmpresaFinal")), core::literalTexto(v(c, "txtCódigoEmpresaFinal"))) +
           kCliente + faixa(c, "VNDAEMDF.AEMDF_ROTA_ENTREGA", "txtRotaInicial", "txtRotaFinal") + kLinhaPedido +
           faixa(c, "ENGAITCD.AITCD_COD_ITEM", "txtProdutoInicial", "txtProdutoFinal") + condicaoAcessoEmpresa() + entrega(c) +
           condicaoLinhaAberta() + condicaoStatusPermitido() + condicaoSelecionada(false) + kAgrupamento;
}

// Only the company and unit ranges apply here; the other boxes do not narrow what is already
// selected.
QString sqlSelecionados(const Caixas& c) {
    return kColunas + kTabelas + empresaUnidade(c) + kCliente + kLinhaPedido + condicaoLinhaAberta() +
           condicaoStatusPermitido() + condicaoAcessoEmpresa() + condicaoSelecionada(true) + kAgrupamento;
}

// Inserts one AUXORVVQPED row per matching VNDAPEPC row: its five key columns, then the logged-in
// registration (width 15) and the given date (width 8). condicaoSelecionada(false) keeps a second
// call for the same order from inserting a line twice.
QString sqlSelecionaPedido(const Caixas& c, const PedidoEndereco& p, const QString& dataYYYYMMDD, bool comAcesso) {
    QString tabelas = QStringLiteral(" FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD");
    // The table and its condition come together. Without the condition, each line would be paired
    // with every PERMISSAOVQ row and inserted once per row.
    if (comAcesso)
        tabelas += QStringLiteral(", PERMISSAOVQ");
    return QStringLiteral("INSERT INTO AUXORVVQPED SELECT VNDAPEPC.APEPC_EMPRESA, VNDAPEPC.APEPC_UNIDADE, VNDAPEPC.APEPC_PEDIDO, "
                          "VNDAPEPC.APEPC_LINHA, VNDAPEPC.APEPC_PARCELA, %1, %2")
               .arg(core::literalTexto(core::gMatricula, 15), core::literalTexto(dataYYYYMMDD, 8)) +
           tabelas +
           QStringLiteral(" WHERE VNDAPECD.APECD_EMPRESA = %1 AND VNDAPECD.APECD_UNIDADE = %2 AND VNDAPECD.APECD_PEDIDO = %3 ")
               .arg(core::literalTexto(p.empresa), core::literalTexto(p.unidade), core::literalTexto(p.pedido)) +
           kCliente + kLinhaPedido + faixa(c, "ENGAITCD.AITCD_COD_ITEM", "txtProdutoInicial", "txtProdutoFinal") + entrega(c) +
           QStringLiteral(" AND VNDAPEPC.APEPC_LOC_ENTREGA = %1 ").arg(core::literalTexto(p.endereco)) + condicaoLinhaAberta() +
           condicaoStatusPermitido() + (comAcesso ? condicaoAcessoEmpresa() : QString()) + condicaoSelecionada(false);
}

// The DELETE comes first, followed by sqlLimpaSeparacao's statements for the same ranges.
QStringList sqlRetiraSelecao(const FaixaEmpresaUnidade& f) {
    const QString onde = QStringLiteral(" WHERE ") + condicaoFaixa(QStringLiteral("EMPRESA"), f.empresaInicial, f.empresaFinal) +
                         QStringLiteral(" AND ") + condicaoFaixa(QStringLiteral("UNIDADE"), f.unidadeInicial, f.unidadeFinal);
    return QStringList{QStringLiteral("DELETE FROM AUXORVVQPED") + onde} + sqlLimpaSeparacao(f);
}

namespace {

// Lists distinct values from open, permitted, accessible, unselected lines in the company and unit
// ranges. `tabelas` follows "VNDAPECD, ", and `item` carries any join those tables need.
QString consultaCandidatas(const Caixas& c, const QString& colunas, const QString& tabelas, const QString& item) {
    return QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ") + tabelas +
           empresaUnidade(c) +
           QStringLiteral(" AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
                          " AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO "
                          " AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE "
                          " AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA ") +
           item + condicaoLinhaAberta() + condicaoStatusPermitido() + condicaoAcessoEmpresa() + condicaoSelecionada(false) +
           QStringLiteral(" ORDER BY 1");
}

} // namespace

QString sqlConsultaPedidos(const Caixas& c) {
    return consultaCandidatas(c, QStringLiteral("VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME"),
                              QStringLiteral("PERMISSAOVQ"), QString());
}

QString sqlConsultaProdutos(const Caixas& c) {
    return consultaCandidatas(c, QStringLiteral("ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME"),
                              QStringLiteral("ENGAITCD, PERMISSAOVQ"),
                              QStringLiteral(" AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "));
}

// Only the company range applies, so the unit boxes do not narrow this list.
QString sqlConsultaUnidades(const Caixas& c) {
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= %1 AND EMPRESA <= %2 ORDER BY 1 ")
        .arg(core::literalTexto(v(c, "txtEmpresaInicial")), core::literalTexto(v(c, "txtEmpresaFinal")));
}

} // namespace separacao
