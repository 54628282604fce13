#include "queries/orders/frmConVQSepN.h"

#include "queries/orders/FiltrosAgrupados.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

#include <QCheckBox>
#include <QLineEdit>

namespace ordens {

using namespace core;

namespace {


// The status condition: the invoice statuses this query may show in the
// invoice's company and unit.
QString condicaoStatus() {
    return QStringLiteral(" AND ") + existeStatusPermitido(kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                                           QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                                                           QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
           QLatin1Char(' ');
}

QString acessoEmpresa() {
    return QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + QLatin1Char(' ');
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQSepN"), QStringLiteral("Separação de NFF com Reserva de Material"),
              QStringLiteral("332"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQSepN");

    ParFiltro nota = parFiltro("Nota Fiscal", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                         "NF inicial deve ser menor ou igual a final.", true,
                         "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais",
                         "Informe o Nº da Nota Fiscal Final. F2 - Consulta Notas Fiscais", "NOTA FISCAL");
    nota.tituloConsulta = QStringLiteral("Selecione um Nº de Nota Fiscal");
    nota.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQSepN&>(f).sqlConsultaNotas(); };

    d.filtros = filtrosAgrupados("F2 - Consulta Transportadoras em Notas Fiscais", [](const FrameConsulta& f) {
        return static_cast<const frmConVQSepN&>(f).sqlConsultaTransportadoras();
    });
    d.filtros.push_back(nota);
    d.fimCadeia = FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
    d.focoNaGrade = false;
    d.colunaElastica = ColDescricao;
    d.linhasCabecalho = 3;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais Pendentes de Expedição conforme parâmetros solicitados. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 14;
    d.reservaLinhas = 3;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

ValoresAgrupados valoresNotas() {
    ValoresAgrupados v;
    v.palavraDocumento = QStringLiteral("NFF");
    v.tituloDocumento = QStringLiteral("NF");
    v.tituloQuantidade = QStringLiteral("Qtd. NF");
    v.tituloPeso = QStringLiteral("Peso Est.");
    // The values are summed as stored: the title only names the default currency.
    v.tituloExtra = QStringLiteral("Valor(") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    v.tituloDetalhe = QStringLiteral("Local/Lote");
    v.tituloRelatorio = QStringLiteral("SEPARAÇÃO DE NOTAS FISCAIS COM MATERIAL EM RESERVA");
    v.sufixoDocumento = QStringLiteral(" POR NOTA FISCAL");
    v.campoDocumento = QStringLiteral("NUM_NOTA");
    v.campoValor = QStringLiteral("VALORPROD");
    v.contextoDetalhe = QStringLiteral("Erro obtendo material em reserva para: ");
    v.dicasResumo = {QStringLiteral("Notas Expedidas resumido por Transportadora."),
                     QStringLiteral("Notas Expedidas resumido por NFF."),
                     QStringLiteral("Notas Expedidas resumido por Produto.")};
    return v;
}

} // namespace

frmConVQSepN::frmConVQSepN(QWidget* parent) : ItensAgrupados(declaracao(), valoresNotas(), parent) {}

QString frmConVQSepN::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

QString frmConVQSepN::faixaCliente() const {
    const QString cliente = sqlConcatena(QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR"), QStringLiteral("VNDANFCD.ANFCD_CLIENTE"));
    return QStringLiteral("  AND  ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral("  AND  ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

QString frmConVQSepN::faixaTransportadora() const {
    return QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP >= ") + lit("txtTipoTranspInicial") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TRANSP      >= ") + lit("txtCódigoTranspInicial") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP <= ") + lit("txtTipoTranspFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TRANSP      <= ") + lit("txtCódigoTranspFinal") + QLatin1Char(' ');
}

QString frmConVQSepN::datas() const {
    return faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), 2) + QLatin1Char(' ');
}

QString frmConVQSepN::SqlPrincipal() {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
        "VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, "
        "VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
        "VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
        "VNDANFLN.ANFLN_QTD_ENTR AS QTDPEDIDA, VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO AS PESOEST, "
        "VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME AS VOLEST, VNDANFLN.ANFLN_VALOR_LINHA AS VALORPROD "
        " FROM VNDANFCD, VNDANFLN, ENGAITCD, PERMISSAOVQ ");
    s += QStringLiteral("WHERE VNDANFCD.ANFCD_EMPRESA >= ") + lit("txtEmpresaInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    s += condicaoStatus();
    s += QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA >= ") + lit("txtNFInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA <= ") + lit("txtNFFinal") + QLatin1Char(' ');
    s += datas();
    s += faixaTransportadora();
    s += faixaCliente();
    s += acessoEmpresa();
    s += QStringLiteral(" AND  VNDANFLN.ANFLN_EMPRESA   = VNDANFCD.ANFCD_EMPRESA "
                        " AND  VNDANFLN.ANFLN_UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                        " AND  VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                        " AND  VNDANFLN.ANFLN_NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA "
                        " AND  VNDANFLN.ANFLN_PRODUTO   = ENGAITCD.AITCD_COD_ITEM "
                        " AND  EXISTS (SELECT 1 FROM VNDANFRE "
                        "  WHERE VNDANFRE.ANFRE_EMPRESA    = VNDANFLN.ANFLN_EMPRESA "
                        "    AND VNDANFRE.ANFRE_UNIDADE    = VNDANFLN.ANFLN_UNIDADE "
                        "    AND VNDANFRE.ANFRE_TIPO_NOTA  = VNDANFLN.ANFLN_TIPO_NOTA "
                        "    AND VNDANFRE.ANFRE_NUM_NOTA   = VNDANFLN.ANFLN_NUM_NOTA "
                        "    AND VNDANFRE.ANFRE_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA "
                        "    AND VNDANFRE.ANFRE_COD_ITEM   = VNDANFLN.ANFLN_PRODUTO) ");
    const bool grupo = chkGrupo->isChecked();
    switch (modoResumo()) {
    case PorTransportadora:
        s += grupo ? QStringLiteral(" ORDER BY 1,2,3,9 ") : QStringLiteral(" ORDER BY 3,9 ");
        break;
    case PorDocumento:
        // Without the split an invoice is still its company, unit and number.
        s += grupo ? QStringLiteral(" ORDER BY 1,2,4,9 ") : QStringLiteral(" ORDER BY 4,1,2,9 ");
        break;
    default:
        s += grupo ? QStringLiteral(" ORDER BY 1,2,9 ") : QStringLiteral(" ORDER BY 9 ");
        break;
    }
    return s;
}

QString frmConVQSepN::SqlDetalhe(const Item& item) {
    QString s = QStringLiteral(
        "SELECT VNDANFRE.ANFRE_LOCALIZACAO AS LOCAL, VNDANFRE.ANFRE_LOTE AS LOTE, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, SUM(VNDANFRE.ANFRE_QTD_RESERVA) AS QTD, "
        "SUM(VNDANFRE.ANFRE_QTD_RESERVA * ENGAITCD.AITCD_PESO) AS PESOEST, "
        "SUM(VNDANFRE.ANFRE_QTD_RESERVA * ENGAITCD.AITCD_VOLUME) AS VOLEST "
        "FROM  VNDANFRE, VNDANFCD, ENGAITCD, PERMISSAOVQ ");
    const bool porDocumento = modoGrade() == PorDocumento;
    if (separadoGrade() || porDocumento) {
        // The item's own company and unit; an invoice's too without the split.
        s += QStringLiteral("WHERE VNDANFRE.ANFRE_EMPRESA = ") + literalTexto(item.empresaDoc) +
             QStringLiteral(" AND   VNDANFRE.ANFRE_UNIDADE = ") + literalTexto(item.unidadeDoc) + QLatin1Char(' ');
    } else {
        s += QStringLiteral("WHERE VNDANFRE.ANFRE_EMPRESA >= ") + lit("txtEmpresaInicial") +
             QStringLiteral(" AND  VNDANFRE.ANFRE_EMPRESA <= ") + lit("txtEmpresaFinal") +
             QStringLiteral(" AND  VNDANFRE.ANFRE_UNIDADE >= ") + lit("txtUnidadeInicial") +
             QStringLiteral(" AND  VNDANFRE.ANFRE_UNIDADE <= ") + lit("txtUnidadeFinal") + QLatin1Char(' ');
    }
    s += QStringLiteral(" AND  VNDANFRE.ANFRE_TIPO_NOTA  = 'S' "
                        " AND  VNDANFCD.ANFCD_EMPRESA    = VNDANFRE.ANFRE_EMPRESA "
                        " AND  VNDANFCD.ANFCD_UNIDADE    = VNDANFRE.ANFRE_UNIDADE "
                        " AND  VNDANFCD.ANFCD_TIPO_NOTA  = VNDANFRE.ANFRE_TIPO_NOTA "
                        " AND  VNDANFCD.ANFCD_NUM_NOTA   = VNDANFRE.ANFRE_NUM_NOTA ");
    s += faixaCliente();
    s += datas();
    s += condicaoStatus();
    // Only reservations of companies the user may see.
    s += acessoEmpresa();
    if (modoGrade() == PorTransportadora)
        s += QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP = 'T'  AND  VNDANFCD.ANFCD_TRANSP = ") +
             literalTexto(item.grupo, 5) + QLatin1Char(' ');
    else
        s += faixaTransportadora();
    if (porDocumento) {
        s += QStringLiteral(" AND  VNDANFRE.ANFRE_NUM_NOTA = ") + literalTexto(item.grupo, 10) + QLatin1Char(' ');
    } else {
        s += QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA >= ") + lit("txtNFInicial") +
             QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA <= ") + lit("txtNFFinal") + QLatin1Char(' ');
    }
    s += QStringLiteral(" AND  VNDANFRE.ANFRE_COD_ITEM = ") + literalTexto(item.produto, 16) +
         QStringLiteral(" AND  VNDANFRE.ANFRE_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                        " GROUP BY VNDANFRE.ANFRE_LOCALIZACAO, VNDANFRE.ANFRE_LOTE, VNDANFCD.ANFCD_TIPO_EMPR, "
                        "VNDANFCD.ANFCD_CLIENTE, VNDANFCD.ANFCD_END_ENTR "
                        " ORDER BY 1,2 ");
    return s;
}

QString frmConVQSepN::textoSemDetalhe() const { return QStringLiteral("SEM RESERVA DE MATERIAL"); }

QString frmConVQSepN::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM  VNDANFCD, SUPAEMPR, PERMISSAOVQ "
                          "WHERE VNDANFCD.ANFCD_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP = 'T' "
                          " AND  VNDANFCD.ANFCD_TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          " AND  VNDANFCD.ANFCD_TRANSP  = SUPAEMPR.AEMPR_CODIGO "
                          " AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") +
           condicaoStatus() + acessoEmpresa() + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQSepN::sqlConsultaNotas() const {
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME "
                          "FROM  VNDANFCD, PERMISSAOVQ "
                          "WHERE VNDANFCD.ANFCD_EMPRESA  >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDANFCD.ANFCD_EMPRESA  <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE  >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE  <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") + condicaoStatus() + acessoEmpresa() +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// --- The printout ------------------------------------------------------------------------

LinhasImpressao frmConVQSepN::linhasFiltro() {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    return {
        {{1, resumoFiltro(0)}, {29, resumoFiltro(1)}, {69, resumoFiltro(2)},
         {113, FiltroFaixa(QStringLiteral("TRANSPORTADORA"), v("txtCódigoTranspInicial"), v("txtCódigoTranspFinal"))}},
        {{29, QStringLiteral("CLIENTE DE: ") + v("txtTipoEmpresaInicial") + QLatin1Char('-') + v("txtCódigoEmpresaInicial") +
                  QStringLiteral(" ATÉ ") + v("txtTipoEmpresaFinal") + QLatin1Char('-') + v("txtCódigoEmpresaFinal")},
         {69, FiltroFaixa(QStringLiteral("MUNICÍPIO"), v("txtMunicipioInicial"), v("txtMunicipioFinal"))}},
        {{29, FiltroFaixa(QStringLiteral("UF"), v("txtUFInicial"), v("txtUFFinal"))},
         {69, FiltroFaixa(QStringLiteral("NOTA FISCAL"), v("txtNFInicial"), v("txtNFFinal"))}},
    };
}

LinhasImpressao frmConVQSepN::titulosColunasImpressao() {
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
        l.push_back({13, QStringLiteral("NOTA FISCAL")});
        l.push_back({30, QStringLiteral("TRANSP./UF/MUNICÍPIO")});
        l.push_back({83, QStringLiteral("EMISSÃO")});
        t.push_back(l);
    }
    // The value's title ends at the last column of the page.
    const QString valor = QStringLiteral("VALOR (") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    LinhaImpressao itens = modoGrade() == PorProduto ? emUnidade : LinhaImpressao{};
    for (const CampoImpressao& c : LinhaImpressao{{13, QStringLiteral("PRODUTO")},
                                                  {30, QStringLiteral("DESCRIÇÃO")},
                                                  {79, QStringLiteral("U/M")},
                                                  {96, QStringLiteral("QUANTIDADE")},
                                                  {109, QStringLiteral("PESO ESTIMADO")},
                                                  {132, QStringLiteral("VOLUME")},
                                                  {int(156 - valor.size()), valor}})
        itens.push_back(c);
    t.push_back(itens);
    t.push_back({{30, QStringLiteral("LOCALIZAÇÃO/LOTE")},
                 {96, QStringLiteral("QUANTIDADE")},
                 {109, QStringLiteral("PESO ESTIMADO")},
                 {132, QStringLiteral("VOLUME")}});
    return t;
}

} // namespace ordens
