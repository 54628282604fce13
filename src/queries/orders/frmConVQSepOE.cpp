/*
 * Configures the grouped-documents base for packing orders. Their tables differ from the invoice
 * ones, so the values, columns and read statement are written out field by field rather than taken
 * from the invoice helpers. The read sums packing-order lines per order, item and invoice number.
 * temDetalhe shows the reservation detail only for rows with no invoice number yet.
 */
#include "queries/orders/frmConVQSepOE.h"

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

namespace {

ValoresAgrupados valoresOrdens() {
    ValoresAgrupados v;
    v.palavraDocumento = QStringLiteral("OE");
    v.tituloDocumento = QStringLiteral("OE");
    v.tituloQuantidade = QStringLiteral("Qtd. OE");
    v.tituloPeso = QStringLiteral("Peso Liq.");
    v.tituloExtra = QStringLiteral("NFF");
    v.tituloDetalhe = QStringLiteral("Local/Lote");
    v.tituloRelatorio = QStringLiteral("ITENS EM ORDENS DE EMPACOTAMENTO");
    v.sufixoDocumento = QStringLiteral(" POR ORDEM DE EMPACOTAMENTO");
    // The document key column of the read is the packing order number. NUM_NOTA, the NFF number,
    // is the column that tells apart rows of the same item.
    v.campoDocumento = QStringLiteral("NUM_OE");
    v.campoDiscriminador = QStringLiteral("NUM_NOTA");
    v.contextoDetalhe = QStringLiteral("Erro obtendo material em reserva para: ");
    v.dicasResumo = dicasResumo("Itens em Ordens de Empacotamento", "Ordem de Empacotamento");
    return v;
}

// The packing orders in a status this query may show in their company and
// unit, their lines with the order line's item, and under each item the
// reservations of companies the user may see.
ColunasDocumento colunasOrdens() {
    // This is a positional aggregate, so the fields must follow ColunasDocumento's member order:
    // table, company, unit, number, issue date, carrier type, carrier, customer type, customer,
    // delivery address.
    ColunasDocumento c{QStringLiteral("VNDAOECD"), QStringLiteral("VNDAOECD.EMPRESA"), QStringLiteral("VNDAOECD.UNIDADE"),
                       QStringLiteral("VNDAOECD.NUMERO_OE"), QStringLiteral("VNDAOECD.DATA_EMISSAO_OE"),
                       QStringLiteral("VNDAOECD.TIPO_TRANS"), QStringLiteral("VNDAOECD.TRANSPORTADORA"),
                       QStringLiteral("VNDAOECD.TIPO_EMPRESA"), QStringLiteral("VNDAOECD.COD_EMPRESA"),
                       QStringLiteral("VNDAOECD.END_ENTR_PEDIDO")};
    c.status = QStringLiteral("VNDAOECD.STATUS_OE");
    c.funcaoStatus = kConsultaOrdens;
    c.tituloDocumento = QStringLiteral("OE");
    c.tituloPeso = {110, QStringLiteral("PESO LIQUIDO")};
    c.tituloUltimo = CampoImpressao{139, QStringLiteral("NOTA FISCAL")};
    c.tituloDetalhe = QStringLiteral("LOCALIZAÇÃO/LOTE");
    // The weight and volume are multiplied per line before summing. For example, lines of 3 and 2
    // units at 1.5 kg net give QTDPEDIDA 5 and PESOEST 7.5.
    c.leitura.selecao = QStringLiteral(
        "SELECT VNDAOECD.EMPRESA AS EMPRESA, VNDAOECD.UNIDADE AS UNIDADE, VNDAOECD.TRANSPORTADORA AS TRANSPORTADORA, "
        "VNDAOECD.NUMERO_OE AS NUM_OE, VNDAOECD.DATA_EMISSAO_OE AS DATA_EMISSAO, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, "
        "VNDAOECD.COD_EMPRESA AS CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR, VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM, "
        "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, VNDAOEPC.NUMERO_NFF AS NUM_NOTA, "
        "SUM(VNDAOEPC.QUANTIDADE_OE) AS QTDPEDIDA, SUM(VNDAOEPC.QUANTIDADE_OE * VNDAOEPC.PESO_LIQ_ITEM) AS PESOEST, "
        "SUM(VNDAOEPC.QUANTIDADE_OE * ENGAITCD.AITCD_VOLUME) AS VOLEST "
        " FROM VNDAOECD, VNDAOEPC, VNDAPEIT, ENGAITCD, PERMISSAOVQ ");
    // The join text ends in GROUP BY, so any AND condition has to come before it. Grouping by
    // NUMERO_NFF keeps the invoiced and not-yet-invoiced quantities of one item in separate rows.
    c.leitura.juncao = QStringLiteral(
        " AND  VNDAOEPC.EMPRESA     = VNDAOECD.EMPRESA "
        " AND  VNDAOEPC.UNIDADE     = VNDAOECD.UNIDADE "
        " AND  VNDAOEPC.NUMERO_OE   = VNDAOECD.NUMERO_OE "
        " AND  VNDAPEIT.APEIT_EMPRESA = VNDAOEPC.EMPRESA "
        " AND  VNDAPEIT.APEIT_UNIDADE = VNDAOEPC.UNIDADE "
        " AND  VNDAPEIT.APEIT_PEDIDO  = VNDAOEPC.NUMERO_PEDIDO "
        " AND  VNDAPEIT.APEIT_LINHA   = VNDAOEPC.LINHA_PEDIDO "
        " AND  VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
        " GROUP BY VNDAOECD.EMPRESA, VNDAOECD.UNIDADE, VNDAOECD.TRANSPORTADORA, VNDAOECD.NUMERO_OE, "
        "VNDAOECD.DATA_EMISSAO_OE, VNDAOECD.TIPO_EMPRESA, VNDAOECD.COD_EMPRESA, VNDAOECD.END_ENTR_PEDIDO, "
        "VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA, VNDAOEPC.NUMERO_NFF ");
    // Column 9 is COD_ITEM and column 12 is NUM_NOTA in the selection above, so rows sort by item,
    // then by invoice.
    c.leitura.ordemItens = QStringLiteral("9,12");
    c.leitura.detalhe = linhasReserva(QStringLiteral("VNDAOERE"), QStringLiteral("VNDAOERE.AOERE_"), QStringLiteral("NUMERO_OE"));
    // Reservations belong to the packing order through its company, unit and order number.
    c.leitura.juncaoDetalhe = QStringLiteral(" AND  VNDAOECD.EMPRESA    = VNDAOERE.AOERE_EMPRESA "
                                             " AND  VNDAOECD.UNIDADE    = VNDAOERE.AOERE_UNIDADE "
                                             " AND  VNDAOECD.NUMERO_OE  = VNDAOERE.AOERE_NUMERO_OE ");
    return c;
}

} // namespace

frmConVQSepOE::frmConVQSepOE(QWidget* parent)
    : DocumentosAgrupados(declaracaoDocumentos("frmConVQSepOE", "Consulta Itens em Ordens de Empacotamento", "32",
                                               "Transportadoras em Ordens de Empacotamento",
                                               parDocumento("Ordem de Empacotamento", "OE", "Ordens de Empacotamento"),
                                               "Ordens de Empacotamento"),
                          valoresOrdens(), colunasOrdens(), parent) {}

// A blank or all-space invoice number means the row is not invoiced yet, so only such rows get
// reservation detail.
bool frmConVQSepOE::temDetalhe(const Item& item) const { return item.discriminador.trimmed().isEmpty(); }

} // namespace ordens
