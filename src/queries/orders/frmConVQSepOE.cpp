#include "queries/orders/frmConVQSepOE.h"

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

namespace {


DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQSepOE"), QStringLiteral("Consulta Itens em Ordens de Empacotamento"),
              QStringLiteral("32"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQSepOE");

    ParFiltro ordem = declaraPar("Ordem de Empacotamento", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "",
                          "9999999999", "OE inicial deve ser menor ou igual a final.", true,
                          "Informe o Nº da Ordem de Empacotamento Inicial. F2 - Consulta Ordens de Empacotamento",
                          "Informe o Nº da Ordem de Empacotamento Final. F2 - Consulta Ordens de Empacotamento",
                          "ORDEM DE EMPACOTAMENTO");
    ordem.tituloConsulta = QStringLiteral("Selecione um Nº de Ordem de Empacotamento");
    ordem.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQSepOE&>(f).sqlConsultaOrdens(); };

    d.filtros = filtrosAgrupados("Transportadoras em Ordens de Empacotamento", [](const FrameConsulta& f) {
        return static_cast<const frmConVQSepOE&>(f).sqlConsultaTransportadoras();
    });
    d.filtros.push_back(ordem);
    d.colunaElastica = ColDescricao;
    d.linhasCabecalho = 3;
    consultaNoEnter(d);
    acabaDeclaracao(d,
                    QStringLiteral("Consultando Ordens de Empacotamento conforme parâmetros solicitados. F2-Copia seleção"),
                    14, 3);
    return d;
}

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
    v.campoDocumento = QStringLiteral("NUM_OE");
    v.campoDiscriminador = QStringLiteral("NUM_NOTA");
    v.contextoDetalhe = QStringLiteral("Erro obtendo material em reserva para: ");
    v.dicasResumo = {QStringLiteral("Itens em Ordens de Empacotamento resumido por Transportadora."),
                     QStringLiteral("Itens em Ordens de Empacotamento resumido por Ordem de Empacotamento."),
                     QStringLiteral("Itens em Ordens de Empacotamento resumido por Produto.")};
    return v;
}

} // namespace

frmConVQSepOE::frmConVQSepOE(QWidget* parent)
    : DocumentosAgrupados(declaracao(), valoresOrdens(),
                          {QStringLiteral("VNDAOECD"), QStringLiteral("VNDAOECD.EMPRESA"), QStringLiteral("VNDAOECD.UNIDADE"),
                           QStringLiteral("VNDAOECD.NUMERO_OE"), QStringLiteral("VNDAOECD.DATA_EMISSAO_OE"),
                           QStringLiteral("VNDAOECD.TIPO_TRANS"), QStringLiteral("VNDAOECD.TRANSPORTADORA"),
                           QStringLiteral("VNDAOECD.TIPO_EMPRESA"), QStringLiteral("VNDAOECD.COD_EMPRESA")},
                          parent) {}

// The packing-order statuses this query may show in the order's company and unit.
QString frmConVQSepOE::status() const { return condicaoStatus(kConsultaOrdens, QStringLiteral("VNDAOECD.STATUS_OE")); }

QString frmConVQSepOE::SqlPrincipal() {
    QString s = QStringLiteral(
        "SELECT VNDAOECD.EMPRESA AS EMPRESA, VNDAOECD.UNIDADE AS UNIDADE, VNDAOECD.TRANSPORTADORA AS TRANSPORTADORA, "
        "VNDAOECD.NUMERO_OE AS NUM_OE, VNDAOECD.DATA_EMISSAO_OE AS DATA_EMISSAO, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, "
        "VNDAOECD.COD_EMPRESA AS CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR, VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM, "
        "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, VNDAOEPC.NUMERO_NFF AS NUM_NOTA, "
        "SUM(VNDAOEPC.QUANTIDADE_OE) AS QTDPEDIDA, SUM(VNDAOEPC.QUANTIDADE_OE * VNDAOEPC.PESO_LIQ_ITEM) AS PESOEST, "
        "SUM(VNDAOEPC.QUANTIDADE_OE * ENGAITCD.AITCD_VOLUME) AS VOLEST "
        " FROM VNDAOECD, VNDAOEPC, VNDAPEIT, ENGAITCD, PERMISSAOVQ ");
    s += ondeEmpresaUnidade(QStringLiteral("VNDAOECD.EMPRESA"), QStringLiteral("VNDAOECD.UNIDADE"));
    s += status() + faixaNumero() + datas() + faixaTransportadora() + faixaCliente() + acessoEmpresa();
    s += QStringLiteral(" AND  VNDAOEPC.EMPRESA     = VNDAOECD.EMPRESA "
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
    return s + ordem(QStringLiteral("9,12"));
}

bool frmConVQSepOE::temDetalhe(const Item& item) const { return item.discriminador.trimmed().isEmpty(); }

QString frmConVQSepOE::SqlDetalhe(const std::vector<Item>& itens) {
    const DetalheItens d = detalheItens(itens, QStringLiteral("VNDAOERE.AOERE_EMPRESA"), QStringLiteral("VNDAOERE.AOERE_UNIDADE"),
                                        QStringLiteral("VNDAOERE.AOERE_NUMERO_OE"), QStringLiteral("VNDAOERE.AOERE_COD_ITEM"));
    QString s = QStringLiteral(
        "SELECT VNDAOERE.AOERE_LOCALIZACAO AS LOCAL, VNDAOERE.AOERE_LOTE AS LOTE, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, "
        "VNDAOECD.COD_EMPRESA AS CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR, SUM(VNDAOERE.AOERE_QTD_RESERVA) AS QTD, "
        "SUM(VNDAOERE.AOERE_QTD_RESERVA * ENGAITCD.AITCD_PESO) AS PESOEST, "
        "SUM(VNDAOERE.AOERE_QTD_RESERVA * ENGAITCD.AITCD_VOLUME) AS VOLEST ");
    s += d.colunas + QStringLiteral("FROM  VNDAOERE, VNDAOECD, ENGAITCD, PERMISSAOVQ ");
    s += d.onde;
    s += QStringLiteral(" AND  VNDAOECD.EMPRESA    = VNDAOERE.AOERE_EMPRESA "
                        " AND  VNDAOECD.UNIDADE    = VNDAOERE.AOERE_UNIDADE "
                        " AND  VNDAOECD.NUMERO_OE  = VNDAOERE.AOERE_NUMERO_OE ");
    // Only reservations of companies the user may see.
    s += faixaCliente() + datas() + status() + acessoEmpresa();
    s += d.transportadora + d.documento + d.produto;
    s += QStringLiteral(" AND  VNDAOERE.AOERE_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                        " GROUP BY VNDAOERE.AOERE_LOCALIZACAO, VNDAOERE.AOERE_LOTE, VNDAOECD.TIPO_EMPRESA, "
                        "VNDAOECD.COD_EMPRESA, VNDAOECD.END_ENTR_PEDIDO ") +
         d.agrupamento + QStringLiteral(" ORDER BY 1,2 ");
    return s;
}

QString frmConVQSepOE::sqlConsultaTransportadoras() const { return sqlTransportadoras(status()); }

QString frmConVQSepOE::sqlConsultaOrdens() const { return sqlDocumentos(status()); }

// --- The printout ------------------------------------------------------------------------

LinhasImpressao frmConVQSepOE::linhasFiltro() { return linhasFiltroComCliente(QStringLiteral("ORDEM DE EMPACOTAMENTO")); }

LinhasImpressao frmConVQSepOE::titulosColunasImpressao() {
    return titulosColunas(QStringLiteral("OE"), {110, QStringLiteral("PESO LIQUIDO")}, {139, QStringLiteral("NOTA FISCAL")},
                          QStringLiteral("LOCALIZAÇÃO/LOTE"));
}

} // namespace ordens
