#include "queries/orders/DocumentosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "queries/orders/FiltrosAgrupados.h"

#include <QCheckBox>
#include <QSet>

namespace ordens {

using namespace core;

ColunasDocumento colunasNotaSaida() {
    return {QStringLiteral("VNDANFCD"),
            QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
            QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
            QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"),
            QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"),
            QStringLiteral("VNDANFCD.ANFCD_TIPO_TRANSP"),
            QStringLiteral("VNDANFCD.ANFCD_TRANSP"),
            QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR"),
            QStringLiteral("VNDANFCD.ANFCD_CLIENTE")};
}

ParFiltro parNotaFiscal(std::function<QString(const FrameConsulta&)> sqlConsulta) {
    ParFiltro nota = declaraPar("Nota Fiscal", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                               "NF inicial deve ser menor ou igual a final.", true,
                               "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais",
                               "Informe o Nº da Nota Fiscal Final. F2 - Consulta Notas Fiscais", "NOTA FISCAL");
    nota.tituloConsulta = QStringLiteral("Selecione um Nº de Nota Fiscal");
    nota.sqlConsulta = std::move(sqlConsulta);
    return nota;
}

ValoresAgrupados valoresNotaSaida() {
    ValoresAgrupados v;
    v.palavraDocumento = QStringLiteral("NFF");
    v.tituloDocumento = QStringLiteral("NF");
    v.tituloQuantidade = QStringLiteral("Qtd. NF");
    v.tituloPeso = QStringLiteral("Peso Est.");
    // The values are summed as stored: the title only names the default currency.
    v.tituloExtra = QStringLiteral("Valor(") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    v.sufixoDocumento = QStringLiteral(" POR NOTA FISCAL");
    v.campoDocumento = QStringLiteral("NUM_NOTA");
    v.campoValor = QStringLiteral("VALORPROD");
    return v;
}

QString selecaoLinhasNota() {
    return QStringLiteral(
        "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
        "VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, "
        "VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
        "VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
        "VNDANFLN.ANFLN_QTD_ENTR AS QTDPEDIDA, VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO AS PESOEST, "
        "VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME AS VOLEST, VNDANFLN.ANFLN_VALOR_LINHA AS VALORPROD "
        " FROM VNDANFCD, VNDANFLN, ENGAITCD, PERMISSAOVQ ");
}

QString juncaoLinhasNota() {
    return QStringLiteral(" AND  VNDANFLN.ANFLN_EMPRESA   = VNDANFCD.ANFCD_EMPRESA "
                          " AND  VNDANFLN.ANFLN_UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                          " AND  VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND  VNDANFLN.ANFLN_NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND  VNDANFLN.ANFLN_PRODUTO   = ENGAITCD.AITCD_COD_ITEM ");
}

DocumentosAgrupados::DocumentosAgrupados(DefinicaoConsulta definicao, ValoresAgrupados valores, ColunasDocumento colunas,
                                         QWidget* parent)
    : ItensAgrupados(std::move(definicao), std::move(valores), parent), c_(std::move(colunas)) {}

QString DocumentosAgrupados::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

QString DocumentosAgrupados::ondeEmpresaUnidade(const QString& empresa, const QString& unidade) const {
    return QStringLiteral("WHERE ") + empresa + QStringLiteral(" >= ") + lit("txtEmpresaInicial") + QStringLiteral(" AND  ") +
           empresa + QStringLiteral(" <= ") + lit("txtEmpresaFinal") + QStringLiteral(" AND  ") + unidade +
           QStringLiteral(" >= ") + lit("txtUnidadeInicial") + QStringLiteral(" AND  ") + unidade + QStringLiteral(" <= ") +
           lit("txtUnidadeFinal") + QLatin1Char(' ');
}

QString DocumentosAgrupados::faixaNumero() const {
    return QStringLiteral(" AND  ") + c_.numero + QStringLiteral(" >= ") + lit("txtNFInicial") + QStringLiteral(" AND  ") +
           c_.numero + QStringLiteral(" <= ") + lit("txtNFFinal") + QLatin1Char(' ');
}

QString DocumentosAgrupados::faixaTransportadora() const {
    return QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" >= ") + lit("txtTipoTranspInicial") +
           QStringLiteral(" AND  ") + c_.transp + QStringLiteral(" >= ") + lit("txtCódigoTranspInicial") +
           QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" <= ") + lit("txtTipoTranspFinal") +
           QStringLiteral(" AND  ") + c_.transp + QStringLiteral(" <= ") + lit("txtCódigoTranspFinal") + QLatin1Char(' ');
}

QString DocumentosAgrupados::faixaCliente() const {
    // Type and code compare together, so that a range may span customer types.
    const QString cliente = sqlConcatena(c_.tipoCliente, c_.cliente);
    return QStringLiteral("  AND  ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral("  AND  ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

QString DocumentosAgrupados::datas() const { return faixaDataSql(c_.emissao, 2) + QLatin1Char(' '); }

QString DocumentosAgrupados::acessoEmpresa() const {
    return QStringLiteral(" AND ") + condicaoAcessoEmpresa(c_.empresa) + QLatin1Char(' ');
}

QString DocumentosAgrupados::condicaoStatus(FuncaoStatus funcao, const QString& status) const {
    return QStringLiteral(" AND ") + existeStatusPermitido(funcao, c_.empresa, c_.unidade, status) + QLatin1Char(' ');
}

namespace {

// " = v" for one item, " IN (v, …)" over the values of several, each once.
QString iguala(const std::vector<ItensAgrupados::Item>& itens, QString ItensAgrupados::Item::*campo, int largura) {
    QStringList literais;
    QSet<QString> vistos;
    for (const ItensAgrupados::Item& i : itens) {
        const QString l = literalTexto(i.*campo, largura);
        if (!vistos.contains(l)) {
            vistos.insert(l);
            literais << l;
        }
    }
    if (itens.size() == 1)
        return QStringLiteral(" = ") + literais.front();
    return QStringLiteral(" IN (") + literais.join(QLatin1Char(',')) + QLatin1Char(')');
}

constexpr int kLarguraTransportadora = 5;
constexpr int kLarguraDocumento = 10;
constexpr int kLarguraProduto = 16;

} // namespace

DocumentosAgrupados::DetalheItens DocumentosAgrupados::detalheItens(const std::vector<Item>& itens, const QString& empresa,
                                                                    const QString& unidade, const QString& numero,
                                                                    const QString& produto) const {
    DetalheItens d;
    const bool porEmpresa = separadoGrade() || modoGrade() == PorDocumento;
    d.onde = porEmpresa ? QStringLiteral("WHERE ") + empresa + iguala(itens, &Item::empresaDoc, -1) + QStringLiteral(" AND   ") +
                              unidade + iguala(itens, &Item::unidadeDoc, -1) + QLatin1Char(' ')
                        : ondeEmpresaUnidade(empresa, unidade);
    QString grupo;
    if (modoGrade() == PorTransportadora) {
        grupo = c_.transp;
        d.transportadora = QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" = 'T'  AND  ") + c_.transp +
                           iguala(itens, &Item::grupo, kLarguraTransportadora) + QLatin1Char(' ');
    } else {
        d.transportadora = faixaTransportadora();
    }
    if (modoGrade() == PorDocumento) {
        grupo = numero;
        d.documento = QStringLiteral(" AND  ") + numero + iguala(itens, &Item::grupo, kLarguraDocumento) + QLatin1Char(' ');
    } else {
        d.documento = faixaNumero();
    }
    d.produto = QStringLiteral(" AND  ") + produto + iguala(itens, &Item::produto, kLarguraProduto);
    if (itens.size() > 1) {
        const QString vazio = QStringLiteral("''");
        d.colunas = QStringLiteral(", %1 AS DET_EMPRESA, %2 AS DET_UNIDADE, %3 AS DET_GRUPO, %4 AS DET_PRODUTO ")
                        .arg(porEmpresa ? empresa : vazio, porEmpresa ? unidade : vazio, grupo.isEmpty() ? vazio : grupo, produto);
        QStringList chave;
        if (porEmpresa)
            chave << empresa << unidade;
        if (!grupo.isEmpty())
            chave << grupo;
        chave << produto;
        d.agrupamento = QStringLiteral(", ") + chave.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }
    return d;
}

QString DocumentosAgrupados::chaveDetalhe(const Item& item) const {
    const bool porEmpresa = separadoGrade() || modoGrade() == PorDocumento;
    const int largura = modoGrade() == PorTransportadora ? kLarguraTransportadora
                        : modoGrade() == PorDocumento    ? kLarguraDocumento
                                                         : -1;
    // A value the quoting would change is left to the item's own statement.
    const auto mudaria = [](const QString& v) { return textoSeguro(v) != v; };
    if ((porEmpresa && (mudaria(item.empresaDoc) || mudaria(item.unidadeDoc))) || (largura >= 0 && mudaria(item.grupo)) ||
        mudaria(item.produto))
        return {};
    return chaveDasPartes(porEmpresa ? item.empresaDoc : QString(), porEmpresa ? item.unidadeDoc : QString(),
                          largura >= 0 ? textoSeguro(item.grupo, largura) : QString(), textoSeguro(item.produto, kLarguraProduto));
}

QString DocumentosAgrupados::ordem(const QString& itens) const {
    const bool grupo = chkGrupo->isChecked();
    QString chave;
    switch (modoResumo()) {
    case PorTransportadora:
        chave = grupo ? QStringLiteral("1,2,3,") : QStringLiteral("3,");
        break;
    case PorDocumento:
        // Without the split a document is still its company, unit and number.
        chave = grupo ? QStringLiteral("1,2,4,") : QStringLiteral("4,1,2,");
        break;
    default:
        chave = grupo ? QStringLiteral("1,2,") : QString();
        break;
    }
    return QStringLiteral(" ORDER BY ") + chave + itens + QLatin1Char(' ');
}

QString DocumentosAgrupados::sqlTransportadoras(const QString& condicao) const {
    return QStringLiteral("SELECT DISTINCT ") + c_.transp + QStringLiteral(" AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME FROM  ") +
           c_.tabela + QStringLiteral(", SUPAEMPR, PERMISSAOVQ ") + ondeEmpresaUnidade(c_.empresa, c_.unidade) +
           QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" = 'T'  AND  ") + c_.tipoTransp +
           QStringLiteral(" = SUPAEMPR.AEMPR_TIPO  AND  ") + c_.transp + QStringLiteral(" = SUPAEMPR.AEMPR_CODIGO ") +
           condicao + acessoEmpresa() + QStringLiteral(" ORDER BY 1 ");
}

QString DocumentosAgrupados::sqlDocumentos(const QString& condicao) const {
    return QStringLiteral("SELECT DISTINCT ") + c_.numero + QStringLiteral(" AS CODIGO, ") + c_.emissao +
           QStringLiteral(" AS NOME FROM  ") + c_.tabela + QStringLiteral(", PERMISSAOVQ ") +
           ondeEmpresaUnidade(c_.empresa, c_.unidade) + condicao + acessoEmpresa() +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// --- The printout ------------------------------------------------------------------------

LinhaImpressao DocumentosAgrupados::linhaFiltroTransportadora() const {
    return {{1, resumoFiltro(0)},
            {29, resumoFiltro(1)},
            {69, resumoFiltro(2)},
            {113, FiltroFaixa(QStringLiteral("TRANSPORTADORA"), valor(QStringLiteral("txtCódigoTranspInicial")),
                              valor(QStringLiteral("txtCódigoTranspFinal")))}};
}

LinhasImpressao DocumentosAgrupados::linhasFiltroComCliente(const QString& documento) const {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    return {
        linhaFiltroTransportadora(),
        {{29, QStringLiteral("CLIENTE DE: ") + v("txtTipoEmpresaInicial") + QLatin1Char('-') + v("txtCódigoEmpresaInicial") +
                  QStringLiteral(" ATÉ ") + v("txtTipoEmpresaFinal") + QLatin1Char('-') + v("txtCódigoEmpresaFinal")},
         {69, FiltroFaixa(QStringLiteral("MUNICÍPIO"), v("txtMunicipioInicial"), v("txtMunicipioFinal"))}},
        {{29, FiltroFaixa(QStringLiteral("UF"), v("txtUFInicial"), v("txtUFFinal"))},
         {69, FiltroFaixa(documento, v("txtNFInicial"), v("txtNFFinal"))}},
    };
}

CampoImpressao DocumentosAgrupados::tituloValor() {
    const QString valor = QStringLiteral("VALOR (") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    return {int(156 - valor.size()), valor};
}

LinhasImpressao DocumentosAgrupados::titulosColunas(const QString& documento, const CampoImpressao& peso,
                                                    const CampoImpressao& ultimo, const QString& detalhe) const {
    LinhasImpressao t;
    LinhaImpressao emUnidade;
    if (separadoGrade())
        emUnidade.push_back({1, QStringLiteral("EM UNIDADE")});
    if (modoGrade() == PorTransportadora) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, QStringLiteral("TRANSPORTADORA")});
        t.push_back(l);
    } else if (modoGrade() == PorDocumento) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, documento});
        l.push_back({30, QStringLiteral("TRANSP./UF/MUNICÍPIO")});
        l.push_back({83, QStringLiteral("EMISSÃO")});
        t.push_back(l);
    }
    LinhaImpressao itens = modoGrade() == PorProduto ? emUnidade : LinhaImpressao{};
    for (const CampoImpressao& c : LinhaImpressao{{13, QStringLiteral("PRODUTO")},
                                                  {30, QStringLiteral("DESCRIÇÃO")},
                                                  {79, QStringLiteral("U/M")},
                                                  {96, QStringLiteral("QUANTIDADE")},
                                                  peso,
                                                  {132, QStringLiteral("VOLUME")},
                                                  ultimo})
        itens.push_back(c);
    t.push_back(itens);
    if (!detalhe.isEmpty())
        t.push_back({{30, detalhe},
                     {96, QStringLiteral("QUANTIDADE")},
                     {109, QStringLiteral("PESO ESTIMADO")},
                     {132, QStringLiteral("VOLUME")}});
    return t;
}

} // namespace ordens
