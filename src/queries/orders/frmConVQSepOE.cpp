#include "queries/orders/frmConVQSepOE.h"

#include "queries/orders/FiltrosAgrupados.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ordens {

using namespace core;

namespace {


// The status condition: the packing-order statuses this query may show in
// the order's company and unit.
QString condicaoStatus() {
    return QStringLiteral(" AND ") + existeStatusPermitido(kConsultaOrdens, QStringLiteral("VNDAOECD.EMPRESA"),
                                                           QStringLiteral("VNDAOECD.UNIDADE"),
                                                           QStringLiteral("VNDAOECD.STATUS_OE")) +
           QLatin1Char(' ');
}

QString acessoEmpresa() {
    return QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDAOECD.EMPRESA")) + QLatin1Char(' ');
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQSepOE"), QStringLiteral("Consulta Itens em Ordens de Empacotamento"),
              QStringLiteral("32"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQSepOE");

    ParFiltro ordem = parFiltro("Ordem de Empacotamento", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "",
                          "9999999999", "OE inicial deve ser menor ou igual a final.", true,
                          "Informe o Nº da Ordem de Empacotamento Inicial. F2 - Consulta Ordens de Empacotamento",
                          "Informe o Nº da Ordem de Empacotamento Final. F2 - Consulta Ordens de Empacotamento",
                          "ORDEM DE EMPACOTAMENTO");
    ordem.tituloConsulta = QStringLiteral("Selecione um Nº de Ordem de Empacotamento");
    ordem.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQSepOE&>(f).sqlConsultaOrdens(); };

    d.filtros = filtrosAgrupados("F2 - Consulta Transportadoras em Ordens de Empacotamento", [](const FrameConsulta& f) {
        return static_cast<const frmConVQSepOE&>(f).sqlConsultaTransportadoras();
    });
    d.filtros.push_back(ordem);
    d.fimCadeia = FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
    d.focoNaGrade = false;
    d.colunaElastica = ColDescricao;
    d.linhasCabecalho = 3;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando Ordens de Empacotamento conforme parâmetros solicitados. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 14;
    d.reservaLinhas = 3;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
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

frmConVQSepOE::frmConVQSepOE(QWidget* parent) : ItensAgrupados(declaracao(), valoresOrdens(), parent) {}

QString frmConVQSepOE::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

QString frmConVQSepOE::faixaCliente() const {
    const QString cliente = sqlConcatena(QStringLiteral("VNDAOECD.TIPO_EMPRESA"), QStringLiteral("VNDAOECD.COD_EMPRESA"));
    return QStringLiteral("  AND  ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral("  AND  ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

QString frmConVQSepOE::datas() const {
    return faixaDataSql(QStringLiteral("VNDAOECD.DATA_EMISSAO_OE"), 2) + QLatin1Char(' ');
}

QString frmConVQSepOE::SqlPrincipal() {
    QString s = QStringLiteral(
        "SELECT VNDAOECD.EMPRESA AS EMPRESA, VNDAOECD.UNIDADE AS UNIDADE, VNDAOECD.TRANSPORTADORA AS TRANSPORTADORA, "
        "VNDAOECD.NUMERO_OE AS NUM_OE, VNDAOECD.DATA_EMISSAO_OE AS DATA_EMISSAO, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, "
        "VNDAOECD.COD_EMPRESA AS CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR, VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM, "
        "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, VNDAOEPC.NUMERO_NFF AS NUM_NOTA, "
        "SUM(VNDAOEPC.QUANTIDADE_OE) AS QTDPEDIDA, SUM(VNDAOEPC.QUANTIDADE_OE * VNDAOEPC.PESO_LIQ_ITEM) AS PESOEST, "
        "SUM(VNDAOEPC.QUANTIDADE_OE * ENGAITCD.AITCD_VOLUME) AS VOLEST "
        " FROM VNDAOECD, VNDAOEPC, VNDAPEIT, ENGAITCD, PERMISSAOVQ ");
    s += QStringLiteral("WHERE VNDAOECD.EMPRESA >= ") + lit("txtEmpresaInicial") +
         QStringLiteral(" AND  VNDAOECD.EMPRESA <= ") + lit("txtEmpresaFinal") +
         QStringLiteral(" AND  VNDAOECD.UNIDADE >= ") + lit("txtUnidadeInicial") +
         QStringLiteral(" AND  VNDAOECD.UNIDADE <= ") + lit("txtUnidadeFinal") + QLatin1Char(' ');
    s += condicaoStatus();
    s += QStringLiteral(" AND  VNDAOECD.NUMERO_OE  >= ") + lit("txtNFInicial") +
         QStringLiteral(" AND  VNDAOECD.NUMERO_OE  <= ") + lit("txtNFFinal") + QLatin1Char(' ');
    s += datas();
    s += QStringLiteral(" AND  VNDAOECD.TIPO_TRANS     >= ") + lit("txtTipoTranspInicial") +
         QStringLiteral(" AND  VNDAOECD.TRANSPORTADORA >= ") + lit("txtCódigoTranspInicial") +
         QStringLiteral(" AND  VNDAOECD.TIPO_TRANS     <= ") + lit("txtTipoTranspFinal") +
         QStringLiteral(" AND  VNDAOECD.TRANSPORTADORA <= ") + lit("txtCódigoTranspFinal") + QLatin1Char(' ');
    s += faixaCliente();
    s += acessoEmpresa();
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
    const bool grupo = chkGrupo->isChecked();
    switch (modoResumo()) {
    case PorTransportadora:
        s += grupo ? QStringLiteral(" ORDER BY 1,2,3,9,12 ") : QStringLiteral(" ORDER BY 3,9,12 ");
        break;
    case PorDocumento:
        // Without the split a packing order is still its company, unit and number.
        s += grupo ? QStringLiteral(" ORDER BY 1,2,4,9,12 ") : QStringLiteral(" ORDER BY 4,1,2,9,12 ");
        break;
    default:
        s += grupo ? QStringLiteral(" ORDER BY 1,2,9,12 ") : QStringLiteral(" ORDER BY 9,12 ");
        break;
    }
    return s;
}

bool frmConVQSepOE::temDetalhe(const Item& item) const { return item.discriminador.trimmed().isEmpty(); }

QString frmConVQSepOE::SqlDetalhe(const Item& item) {
    QString s = QStringLiteral(
        "SELECT VNDAOERE.AOERE_LOCALIZACAO AS LOCAL, VNDAOERE.AOERE_LOTE AS LOTE, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, "
        "VNDAOECD.COD_EMPRESA AS CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR, SUM(VNDAOERE.AOERE_QTD_RESERVA) AS QTD, "
        "SUM(VNDAOERE.AOERE_QTD_RESERVA * ENGAITCD.AITCD_PESO) AS PESOEST, "
        "SUM(VNDAOERE.AOERE_QTD_RESERVA * ENGAITCD.AITCD_VOLUME) AS VOLEST "
        "FROM  VNDAOERE, VNDAOECD, ENGAITCD, PERMISSAOVQ ");
    const bool porDocumento = modoGrade() == PorDocumento;
    if (separadoGrade() || porDocumento) {
        // The item's own company and unit; a packing order's too without the split.
        s += QStringLiteral("WHERE VNDAOERE.AOERE_EMPRESA = ") + literalTexto(item.empresaDoc) +
             QStringLiteral(" AND   VNDAOERE.AOERE_UNIDADE = ") + literalTexto(item.unidadeDoc) + QLatin1Char(' ');
    } else {
        s += QStringLiteral("WHERE VNDAOERE.AOERE_EMPRESA >= ") + lit("txtEmpresaInicial") +
             QStringLiteral(" AND  VNDAOERE.AOERE_EMPRESA <= ") + lit("txtEmpresaFinal") +
             QStringLiteral(" AND  VNDAOERE.AOERE_UNIDADE >= ") + lit("txtUnidadeInicial") +
             QStringLiteral(" AND  VNDAOERE.AOERE_UNIDADE <= ") + lit("txtUnidadeFinal") + QLatin1Char(' ');
    }
    s += QStringLiteral(" AND  VNDAOECD.EMPRESA    = VNDAOERE.AOERE_EMPRESA "
                        " AND  VNDAOECD.UNIDADE    = VNDAOERE.AOERE_UNIDADE "
                        " AND  VNDAOECD.NUMERO_OE  = VNDAOERE.AOERE_NUMERO_OE ");
    s += faixaCliente();
    s += datas();
    s += condicaoStatus();
    // Only reservations of companies the user may see.
    s += acessoEmpresa();
    if (modoGrade() == PorTransportadora) {
        s += QStringLiteral(" AND  VNDAOECD.TIPO_TRANS      = 'T'  AND  VNDAOECD.TRANSPORTADORA  = ") +
             literalTexto(item.grupo, 5) + QLatin1Char(' ');
    } else {
        s += QStringLiteral(" AND  VNDAOECD.TIPO_TRANS     >= ") + lit("txtTipoTranspInicial") +
             QStringLiteral(" AND  VNDAOECD.TRANSPORTADORA >= ") + lit("txtCódigoTranspInicial") +
             QStringLiteral(" AND  VNDAOECD.TIPO_TRANS     <= ") + lit("txtTipoTranspFinal") +
             QStringLiteral(" AND  VNDAOECD.TRANSPORTADORA <= ") + lit("txtCódigoTranspFinal") + QLatin1Char(' ');
    }
    if (porDocumento) {
        s += QStringLiteral(" AND  VNDAOERE.AOERE_NUMERO_OE = ") + literalTexto(item.grupo, 10) + QLatin1Char(' ');
    } else {
        s += QStringLiteral(" AND  VNDAOECD.NUMERO_OE  >= ") + lit("txtNFInicial") +
             QStringLiteral(" AND  VNDAOECD.NUMERO_OE  <= ") + lit("txtNFFinal") + QLatin1Char(' ');
    }
    s += QStringLiteral(" AND  VNDAOERE.AOERE_COD_ITEM = ") + literalTexto(item.produto, 16) +
         QStringLiteral(" AND  VNDAOERE.AOERE_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                        " GROUP BY VNDAOERE.AOERE_LOCALIZACAO, VNDAOERE.AOERE_LOTE, VNDAOECD.TIPO_EMPRESA, "
                        "VNDAOECD.COD_EMPRESA, VNDAOECD.END_ENTR_PEDIDO "
                        " ORDER BY 1,2 ");
    return s;
}

QString frmConVQSepOE::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT VNDAOECD.TRANSPORTADORA AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM  VNDAOECD, SUPAEMPR, PERMISSAOVQ "
                          "WHERE VNDAOECD.EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDAOECD.EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDAOECD.UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDAOECD.UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND  VNDAOECD.TIPO_TRANS = 'T' "
                          " AND  VNDAOECD.TIPO_TRANS = SUPAEMPR.AEMPR_TIPO "
                          " AND  VNDAOECD.TRANSPORTADORA  = SUPAEMPR.AEMPR_CODIGO ") +
           condicaoStatus() + acessoEmpresa() + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQSepOE::sqlConsultaOrdens() const {
    return QStringLiteral("SELECT DISTINCT VNDAOECD.NUMERO_OE AS CODIGO, VNDAOECD.DATA_EMISSAO_OE AS NOME "
                          "FROM  VNDAOECD, PERMISSAOVQ "
                          "WHERE VNDAOECD.EMPRESA  >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDAOECD.EMPRESA  <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDAOECD.UNIDADE  >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDAOECD.UNIDADE  <= ") + lit("txtUnidadeFinal") + condicaoStatus() + acessoEmpresa() +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// --- The printout ------------------------------------------------------------------------

LinhasImpressao frmConVQSepOE::linhasFiltro() {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    return {
        {{1, resumoFiltro(0)}, {29, resumoFiltro(1)}, {69, resumoFiltro(2)},
         {113, FiltroFaixa(QStringLiteral("TRANSPORTADORA"), v("txtCódigoTranspInicial"), v("txtCódigoTranspFinal"))}},
        {{29, QStringLiteral("CLIENTE DE: ") + v("txtTipoEmpresaInicial") + QLatin1Char('-') + v("txtCódigoEmpresaInicial") +
                  QStringLiteral(" ATÉ ") + v("txtTipoEmpresaFinal") + QLatin1Char('-') + v("txtCódigoEmpresaFinal")},
         {69, FiltroFaixa(QStringLiteral("MUNICÍPIO"), v("txtMunicipioInicial"), v("txtMunicipioFinal"))}},
        {{29, FiltroFaixa(QStringLiteral("UF"), v("txtUFInicial"), v("txtUFFinal"))},
         {69, FiltroFaixa(QStringLiteral("ORDEM DE EMPACOTAMENTO"), v("txtNFInicial"), v("txtNFFinal"))}},
    };
}

LinhasImpressao frmConVQSepOE::titulosColunasImpressao() {
    const bool grupo = separadoGrade();
    LinhasImpressao t;
    LinhaImpressao emUnidade;
    if (grupo)
        emUnidade.push_back({1, QStringLiteral("EM UNIDADE")});
    if (modoGrade() == PorTransportadora) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, QStringLiteral("TRANSPORTADORA")});
        t.push_back(l);
    } else if (modoGrade() == PorDocumento) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, QStringLiteral("OE")});
        l.push_back({30, QStringLiteral("TRANSP./UF/MUNICÍPIO")});
        l.push_back({83, QStringLiteral("EMISSÃO")});
        t.push_back(l);
    }
    LinhaImpressao itens = modoGrade() == PorProduto ? emUnidade : LinhaImpressao{};
    for (const CampoImpressao& c : LinhaImpressao{{13, QStringLiteral("PRODUTO")},
                                                  {30, QStringLiteral("DESCRIÇÃO")},
                                                  {79, QStringLiteral("U/M")},
                                                  {96, QStringLiteral("QUANTIDADE")},
                                                  {110, QStringLiteral("PESO LIQUIDO")},
                                                  {132, QStringLiteral("VOLUME")},
                                                  {139, QStringLiteral("NOTA FISCAL")}})
        itens.push_back(c);
    t.push_back(itens);
    t.push_back({{30, QStringLiteral("LOCALIZAÇÃO/LOTE")},
                 {96, QStringLiteral("QUANTIDADE")},
                 {109, QStringLiteral("PESO ESTIMADO")},
                 {132, QStringLiteral("VOLUME")}});
    return t;
}

} // namespace ordens
