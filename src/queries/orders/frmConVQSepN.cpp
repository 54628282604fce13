#include "queries/orders/frmConVQSepN.h"

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

namespace {

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQSepN"), QStringLiteral("Separação de NFF com Reserva de Material"),
              QStringLiteral("332"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQSepN");

    d.filtros = filtrosAgrupados("Transportadoras em Notas Fiscais", [](const FrameConsulta& f) {
        return static_cast<const frmConVQSepN&>(f).sqlConsultaTransportadoras();
    });
    d.filtros.push_back(parNotaFiscal(
        [](const FrameConsulta& f) { return static_cast<const frmConVQSepN&>(f).sqlConsultaNotas(); }));
    d.colunaElastica = ColDescricao;
    d.linhasCabecalho = 3;
    consultaNoEnter(d);
    acabaDeclaracao(d,
                    QStringLiteral("Consultando Notas Fiscais Pendentes de Expedição conforme parâmetros solicitados. F2-Copia seleção"),
                    14, 3);
    return d;
}

ValoresAgrupados valoresNotas() {
    ValoresAgrupados v = valoresNotaSaida();
    v.tituloDetalhe = QStringLiteral("Local/Lote");
    v.tituloRelatorio = QStringLiteral("SEPARAÇÃO DE NOTAS FISCAIS COM MATERIAL EM RESERVA");
    v.contextoDetalhe = QStringLiteral("Erro obtendo material em reserva para: ");
    v.dicasResumo = {QStringLiteral("Notas Expedidas resumido por Transportadora."),
                     QStringLiteral("Notas Expedidas resumido por NFF."),
                     QStringLiteral("Notas Expedidas resumido por Produto.")};
    return v;
}

} // namespace

frmConVQSepN::frmConVQSepN(QWidget* parent) : DocumentosAgrupados(declaracao(), valoresNotas(), colunasNotaSaida(), parent) {}

// The invoice statuses this query may show in the invoice's company and unit.
QString frmConVQSepN::status() const {
    return condicaoStatus(kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
}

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
    const DetalheItens d = detalheItens(itens, QStringLiteral("VNDANFRE.ANFRE_EMPRESA"), QStringLiteral("VNDANFRE.ANFRE_UNIDADE"),
                                        QStringLiteral("VNDANFRE.ANFRE_NUM_NOTA"), QStringLiteral("VNDANFRE.ANFRE_COD_ITEM"));
    QString s = QStringLiteral(
        "SELECT VNDANFRE.ANFRE_LOCALIZACAO AS LOCAL, VNDANFRE.ANFRE_LOTE AS LOTE, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, SUM(VNDANFRE.ANFRE_QTD_RESERVA) AS QTD, "
        "SUM(VNDANFRE.ANFRE_QTD_RESERVA * ENGAITCD.AITCD_PESO) AS PESOEST, "
        "SUM(VNDANFRE.ANFRE_QTD_RESERVA * ENGAITCD.AITCD_VOLUME) AS VOLEST ");
    s += d.colunas + QStringLiteral("FROM  VNDANFRE, VNDANFCD, ENGAITCD, PERMISSAOVQ ");
    s += d.onde;
    s += QStringLiteral(" AND  VNDANFRE.ANFRE_TIPO_NOTA  = 'S' "
                        " AND  VNDANFCD.ANFCD_EMPRESA    = VNDANFRE.ANFRE_EMPRESA "
                        " AND  VNDANFCD.ANFCD_UNIDADE    = VNDANFRE.ANFRE_UNIDADE "
                        " AND  VNDANFCD.ANFCD_TIPO_NOTA  = VNDANFRE.ANFRE_TIPO_NOTA "
                        " AND  VNDANFCD.ANFCD_NUM_NOTA   = VNDANFRE.ANFRE_NUM_NOTA ");
    // Only reservations of companies the user may see.
    s += faixaCliente() + datas() + status() + acessoEmpresa();
    s += d.transportadora + d.documento + d.produto;
    s += QStringLiteral(" AND  VNDANFRE.ANFRE_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                        " GROUP BY VNDANFRE.ANFRE_LOCALIZACAO, VNDANFRE.ANFRE_LOTE, VNDANFCD.ANFCD_TIPO_EMPR, "
                        "VNDANFCD.ANFCD_CLIENTE, VNDANFCD.ANFCD_END_ENTR ") +
         d.agrupamento + QStringLiteral(" ORDER BY 1,2 ");
    return s;
}

QString frmConVQSepN::textoSemDetalhe() const { return QStringLiteral("SEM RESERVA DE MATERIAL"); }

QString frmConVQSepN::sqlConsultaTransportadoras() const {
    return sqlTransportadoras(QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") + status());
}

QString frmConVQSepN::sqlConsultaNotas() const {
    return sqlDocumentos(QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") + status());
}

// --- The printout ------------------------------------------------------------------------

LinhasImpressao frmConVQSepN::linhasFiltro() { return linhasFiltroComCliente(QStringLiteral("NOTA FISCAL")); }

LinhasImpressao frmConVQSepN::titulosColunasImpressao() {
    return titulosColunas(QStringLiteral("NOTA FISCAL"), {109, QStringLiteral("PESO ESTIMADO")}, tituloValor(),
                          QStringLiteral("LOCALIZAÇÃO/LOTE"));
}

} // namespace ordens
