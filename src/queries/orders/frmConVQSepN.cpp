/*
 * Configures the grouped-documents base for invoices with reserved material through data alone,
 * with no behaviour of its own. colunasNotas supplies the status column and its check, the
 * pick-list condition, and the read: outgoing-invoice lines kept only when a reservation row
 * matches them. It also supplies the detail of reservations joined back to their invoice. The
 * constructor passes the shared invoice declaration and values with this query's titles and
 * messages.
 */
#include "queries/orders/frmConVQSepN.h"

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

namespace {

// The outgoing invoices in a status this query may show in their company and
// unit, those of their lines that hold reserved stock, and under each item
// the reservations of companies the user may see.
ColunasDocumento colunasNotas() {
    ColunasDocumento c = colunasNotaSaida(QStringLiteral("LOCALIZAÇÃO/LOTE"));
    // The invoice flag is the status column, checked through kConsultaNotas.
    c.status = QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA");
    c.funcaoStatus = kConsultaNotas;
    c.condicaoListas = QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    c.semDetalhe = QStringLiteral("SEM RESERVA DE MATERIAL");
    c.leitura.selecao = selecaoLinhasNota();
    c.leitura.condicao = QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    // EXISTS keeps a line that has at least one reservation with the same company, unit, invoice
    // type, number, line and item. A line with several reservations still appears once, which a
    // plain join would not guarantee.
    c.leitura.juncao = juncaoLinhasNota() + QStringLiteral(" AND  EXISTS (SELECT 1 FROM VNDANFRE "
                                                           "  WHERE VNDANFRE.ANFRE_EMPRESA    = VNDANFLN.ANFLN_EMPRESA "
                                                           "    AND VNDANFRE.ANFRE_UNIDADE    = VNDANFLN.ANFLN_UNIDADE "
                                                           "    AND VNDANFRE.ANFRE_TIPO_NOTA  = VNDANFLN.ANFLN_TIPO_NOTA "
                                                           "    AND VNDANFRE.ANFRE_NUM_NOTA   = VNDANFLN.ANFLN_NUM_NOTA "
                                                           "    AND VNDANFRE.ANFRE_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA "
                                                           "    AND VNDANFRE.ANFRE_COD_ITEM   = VNDANFLN.ANFLN_PRODUTO) ");
    c.leitura.ordemItens = QStringLiteral("9");
    // Reservations are read per invoice number. juncaoNotaDetalhe ties them back to the invoice
    // header.
    c.leitura.detalhe = linhasReserva(QStringLiteral("VNDANFRE"), QStringLiteral("VNDANFRE.ANFRE_"), QStringLiteral("NUM_NOTA"));
    c.leitura.juncaoDetalhe = juncaoNotaDetalhe(QStringLiteral("VNDANFRE.ANFRE_"));
    return c;
}

} // namespace

frmConVQSepN::frmConVQSepN(QWidget* parent)
    : DocumentosAgrupados(declaracaoDocumentos("frmConVQSepN", "Separação de NFF com Reserva de Material", "332",
                                               "Transportadoras em Notas Fiscais", parDocumento("Nota Fiscal", "NF", "Notas Fiscais"),
                                               "Notas Fiscais Pendentes de Expedição"),
                          valoresNotaSaida("Local/Lote", "SEPARAÇÃO DE NOTAS FISCAIS COM MATERIAL EM RESERVA",
                                           "Erro obtendo material em reserva para: ", "Notas Expedidas"),
                          colunasNotas(), parent) {}

} // namespace ordens
