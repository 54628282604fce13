#include "queries/orders/frmConVQSepN.h"

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

namespace {

// The outgoing invoices in a status this query may show in their company and unit.
ColunasDocumento colunasNotas() {
    ColunasDocumento c = colunasNotaSaida(QStringLiteral("LOCALIZAÇÃO/LOTE"));
    c.status = QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA");
    c.funcaoStatus = kConsultaNotas;
    c.condicaoListas = QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    c.semDetalhe = QStringLiteral("SEM RESERVA DE MATERIAL");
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

QString frmConVQSepN::SqlPrincipal() {
    QString s = selecaoLinhasNota();
    s += ondeEmpresaUnidade(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE")) +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    s += status() + faixaNumero() + datas() + faixaTransportadora() + faixaCliente() + acessoEmpresa();
    s += juncaoLinhasNota();
    s += QStringLiteral(" AND  EXISTS (SELECT 1 FROM VNDANFRE "
                        "  WHERE VNDANFRE.ANFRE_EMPRESA    = VNDANFLN.ANFLN_EMPRESA "
                        "    AND VNDANFRE.ANFRE_UNIDADE    = VNDANFLN.ANFLN_UNIDADE "
                        "    AND VNDANFRE.ANFRE_TIPO_NOTA  = VNDANFLN.ANFLN_TIPO_NOTA "
                        "    AND VNDANFRE.ANFRE_NUM_NOTA   = VNDANFLN.ANFLN_NUM_NOTA "
                        "    AND VNDANFRE.ANFRE_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA "
                        "    AND VNDANFRE.ANFRE_COD_ITEM   = VNDANFLN.ANFLN_PRODUTO) ");
    return s + ordem(QStringLiteral("9"));
}

QString frmConVQSepN::SqlDetalhe(const std::vector<Item>& itens) {
    // Only reservations of companies the user may see.
    return sqlDetalhe(itens,
                      {QStringLiteral("VNDANFRE"), QStringLiteral("VNDANFRE.ANFRE_LOCALIZACAO"), QStringLiteral("VNDANFRE.ANFRE_LOTE"),
                       QStringLiteral("VNDANFRE.ANFRE_QTD_RESERVA"), QStringLiteral("VNDANFRE.ANFRE_EMPRESA"),
                       QStringLiteral("VNDANFRE.ANFRE_UNIDADE"), QStringLiteral("VNDANFRE.ANFRE_NUM_NOTA"),
                       QStringLiteral("VNDANFRE.ANFRE_COD_ITEM")},
                      juncaoNotaDetalhe(QStringLiteral("VNDANFRE.ANFRE_")) + faixaCliente() + datas() + status() + acessoEmpresa());
}

} // namespace ordens
