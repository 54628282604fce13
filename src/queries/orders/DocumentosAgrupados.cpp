/*
 * Builds the statements and printout lines shared by grouped item queries over one document
 * header. Free functions assemble a query's declaration, the outgoing invoice's column and value
 * sets, reservation detail rows and the invoice line selection and joins. The class turns the
 * filter boxes into conditions over the header columns held in `c_` and composes them into the
 * main statement, the detail statement of a set of items, and the F2 lists of carriers and
 * documents. The grid mode decides whether a detail matches an item's own values or the typed
 * ranges, and `chaveDetalhe` must build the same key that `detalheItens` makes each row carry.
 */
#include "queries/orders/DocumentosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include <QCheckBox>
#include <QSet>


namespace ordens {

using namespace core;

namespace {

// The value's title, ending at the last column of the page.
CampoImpressao tituloValor() {
    // The start column is 156 minus the title's length, so a two-character currency gives the
    // ten-character "VALOR (..)" starting at column 146.
    const QString valor = QStringLiteral("VALOR (") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    return {int(156 - valor.size()), valor};
}

} // namespace

ColunasDocumento colunasNotaSaida(const QString& tituloDetalhe) {
    // The columns are given in the order of `ColunasDocumento`'s fields, table first; the customer
    // type is the header's TIPO_EMPR. Fields left unset keep their defaults: an empty status
    // admits any status, and no `tituloUltimo` puts the value title last.
    ColunasDocumento c{QStringLiteral("VNDANFCD"),
                       QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                       QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                       QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"),
                       QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"),
                       QStringLiteral("VNDANFCD.ANFCD_TIPO_TRANSP"),
                       QStringLiteral("VNDANFCD.ANFCD_TRANSP"),
                       QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR"),
                       QStringLiteral("VNDANFCD.ANFCD_CLIENTE"),
                       QStringLiteral("VNDANFCD.ANFCD_END_ENTR")};
    c.tituloDocumento = QStringLiteral("NOTA FISCAL");
    c.tituloPeso = {109, QStringLiteral("PESO ESTIMADO")};
    c.tituloDetalhe = tituloDetalhe;
    return c;
}

DefinicaoConsulta declaracaoDocumentos(const char* nome, const char* titulo, const char* funcao, const char* transportadoras,
                                       ParFiltro documento, const char* consultando) {
    DefinicaoConsulta d;
    const QString n = QString::fromUtf8(nome);
    d.tela = {n, QString::fromUtf8(titulo), QString::fromUtf8(funcao), 15240, 9000};
    // The menu item drops the name's first three characters, so a name "frmX" gives "mnuX".
    d.itemMenu = QStringLiteral("mnu") + n.mid(3);
    d.filtros = filtrosAgrupados(transportadoras, &DocumentosAgrupados::listaTransportadoras);
    // The document pair's F2 list is set here whatever the caller gave, and it is appended after
    // the shared pairs, so it is the last pair.
    documento.sqlConsulta = &DocumentosAgrupados::listaDocumentos;
    d.filtros.push_back(std::move(documento));
    d.colunaElastica = ColDescricao;
    d.linhasCabecalho = 3;
    consultaNoEnter(d);
    // 14 header lines in the printout and 3 lines kept free at each page's foot.
    acabaDeclaracao(d, QStringLiteral("Consultando ") + QString::fromUtf8(consultando) +
                           QStringLiteral(" conforme parâmetros solicitados. F2-Copia seleção"), 14, 3);
    return d;
}

std::array<QString, 3> dicasResumo(const char* assunto, const char* documento) {
    const QString a = QString::fromUtf8(assunto) + QStringLiteral(" resumido por ");
    return {a + QStringLiteral("Transportadora."), a + QString::fromUtf8(documento) + QLatin1Char('.'), a + QStringLiteral("Produto.")};
}

ValoresAgrupados valoresNotaSaida(const char* tituloDetalhe, const char* tituloRelatorio, const char* contextoDetalhe,
                                  const char* assunto) {
    ValoresAgrupados v;
    v.palavraDocumento = QStringLiteral("NFF");
    v.tituloDocumento = QStringLiteral("NF");
    v.tituloQuantidade = QStringLiteral("Qtd. NF");
    v.tituloPeso = QStringLiteral("Peso Est.");
    // The values are summed as stored: the title only names the default currency.
    v.tituloExtra = QStringLiteral("Valor(") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    v.tituloDetalhe = QString::fromUtf8(tituloDetalhe);
    v.tituloRelatorio = QString::fromUtf8(tituloRelatorio);
    v.sufixoDocumento = QStringLiteral(" POR NOTA FISCAL");
    v.campoDocumento = QStringLiteral("NUM_NOTA");
    v.campoValor = QStringLiteral("VALORPROD");
    v.contextoDetalhe = QString::fromUtf8(contextoDetalhe);
    // The hints' document word is the same "NFF" as `palavraDocumento`.
    v.dicasResumo = dicasResumo(assunto, "NFF");
    return v;
}

LinhasDetalhe linhasReserva(const QString& tabela, const QString& prefixo, const QString& numero) {
    // The values follow `LinhasDetalhe`'s field order; with prefix "VNDANFRE.ANFRE_" and number
    // "NUM_NOTA" the number column is "VNDANFRE.ANFRE_NUM_NOTA".
    return {tabela,
            prefixo + QStringLiteral("LOCALIZACAO"),
            prefixo + QStringLiteral("LOTE"),
            prefixo + QStringLiteral("QTD_RESERVA"),
            prefixo + QStringLiteral("EMPRESA"),
            prefixo + QStringLiteral("UNIDADE"),
            prefixo + numero,
            prefixo + QStringLiteral("COD_ITEM")};
}

QString selecaoLinhasNota() {
    // The aliases NUM_NOTA and VALORPROD are the fields `valoresNotaSaida` names. Weight and
    // volume are the delivered quantity times the item's unit weight and volume. No WHERE follows
    // the FROM: `ondeEmpresaUnidade` must supply it.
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
    // Every condition begins with AND, so this goes after a WHERE. It ties each line to its header
    // by company, unit, note type and number, and to its item by product.
    return QStringLiteral(" AND  VNDANFLN.ANFLN_EMPRESA   = VNDANFCD.ANFCD_EMPRESA "
                          " AND  VNDANFLN.ANFLN_UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                          " AND  VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND  VNDANFLN.ANFLN_NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND  VNDANFLN.ANFLN_PRODUTO   = ENGAITCD.AITCD_COD_ITEM ");
}

QString juncaoNotaDetalhe(const QString& prefixo) {
    // QString::arg fills every %1, so the prefix reaches all five columns. The rows are limited to
    // note type 'S' and joined to their header by company, unit, type and number.
    return QStringLiteral(" AND  %1TIPO_NOTA  = 'S' "
                          " AND  VNDANFCD.ANFCD_EMPRESA    = %1EMPRESA "
                          " AND  VNDANFCD.ANFCD_UNIDADE    = %1UNIDADE "
                          " AND  VNDANFCD.ANFCD_TIPO_NOTA  = %1TIPO_NOTA "
                          " AND  VNDANFCD.ANFCD_NUM_NOTA   = %1NUM_NOTA ")
        .arg(prefixo);
}

DocumentosAgrupados::DocumentosAgrupados(DefinicaoConsulta definicao, ValoresAgrupados valores, ColunasDocumento colunas,
                                         QWidget* parent)
    : ItensAgrupados(std::move(definicao), std::move(valores), parent), c_(std::move(colunas)) {}

// The box is found by its object name through `valor`, and its text is quoted with `literalTexto`.
QString DocumentosAgrupados::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

QString DocumentosAgrupados::ondeEmpresaUnidade(const QString& empresa, const QString& unidade) const {
    // Both ranges are inclusive. The text opens with WHERE, so it must come first among the
    // conditions, and its trailing space lets the next part be appended.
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
    // Type and code are bounded each on its own column, unlike the customer range: a code is
    // checked against the code bounds whatever its type.
    return QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" >= ") + lit("txtTipoTranspInicial") +
           QStringLiteral(" AND  ") + c_.transp + QStringLiteral(" >= ") + lit("txtCódigoTranspInicial") +
           QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" <= ") + lit("txtTipoTranspFinal") +
           QStringLiteral(" AND  ") + c_.transp + QStringLiteral(" <= ") + lit("txtCódigoTranspFinal") + QLatin1Char(' ');
}

QString DocumentosAgrupados::faixaCliente() const {
    // Type and code compare together, so that a range may span customer types.
    const QString cliente = sqlConcatena(c_.tipoCliente, c_.cliente);
    // The bound joins the type box's text and the code box's text without a separator, matching
    // the concatenated columns.
    return QStringLiteral("  AND  ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral("  AND  ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

// The date range is over the header's emission column.
QString DocumentosAgrupados::datas() const { return faixaDataSql(c_.emissao, 2) + QLatin1Char(' '); }

QString DocumentosAgrupados::acessoEmpresa() const {
    // Company access is checked on the header's company column.
    return QStringLiteral(" AND ") + condicaoAcessoEmpresa(c_.empresa) + QLatin1Char(' ');
}

QString DocumentosAgrupados::status() const {
    // With no status column the condition is left out entirely.
    if (c_.status.isEmpty())
        return {};
    return QStringLiteral(" AND ") + existeStatusPermitido(c_.funcaoStatus, c_.empresa, c_.unidade, c_.status) + QLatin1Char(' ');
}

namespace {

// " = v" for one item, " IN (v, …)" over the values of several, each once.
QString iguala(const std::vector<ItensAgrupados::Item>& itens, QString ItensAgrupados::Item::*campo, int largura) {
    // Repeats are found by the quoted literal, so values that quote alike appear once, in the
    // order first seen.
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

// Widths the carrier, document and product values are quoted at; company and unit are quoted with
// -1 instead.
constexpr int kLarguraTransportadora = 5;
constexpr int kLarguraDocumento = 10;
constexpr int kLarguraProduto = 16;

} // namespace

DocumentosAgrupados::DetalheItens DocumentosAgrupados::detalheItens(const std::vector<Item>& itens, const QString& empresa,
                                                                    const QString& unidade, const QString& numero,
                                                                    const QString& produto) const {
    DetalheItens d;
    // Company and unit match each item's own values when the grid is split or grouped by document;
    // otherwise the typed ranges hold.
    const bool porEmpresa = separadoGrade() || modoGrade() == PorDocumento;
    d.onde = porEmpresa ? QStringLiteral("WHERE ") + empresa + iguala(itens, &Item::empresaDoc, -1) + QStringLiteral(" AND   ") +
                              unidade + iguala(itens, &Item::unidadeDoc, -1) + QLatin1Char(' ')
                        : ondeEmpresaUnidade(empresa, unidade);
    QString grupo;
    // By carrier, the carrier type is fixed at 'T' and the code must equal an item's group.
    if (modoGrade() == PorTransportadora) {
        grupo = c_.transp;
        d.transportadora = QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" = 'T'  AND  ") + c_.transp +
                           iguala(itens, &Item::grupo, kLarguraTransportadora) + QLatin1Char(' ');
    } else {
        d.transportadora = faixaTransportadora();
    }
    // By document, the number must equal an item's group.
    if (modoGrade() == PorDocumento) {
        grupo = numero;
        d.documento = QStringLiteral(" AND  ") + numero + iguala(itens, &Item::grupo, kLarguraDocumento) + QLatin1Char(' ');
    } else {
        d.documento = faixaNumero();
    }
    d.produto = QStringLiteral(" AND  ") + produto + iguala(itens, &Item::produto, kLarguraProduto);
    // With several items each row carries its DET_ key columns so rows can be handed back to their
    // items; a part not matched per item is the constant ''. GROUP BY is extended by the same
    // columns, in the order company, unit, group, product.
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

// The key's parts follow the order of `detalheItens`' DET_ columns. By product without the split,
// for instance, company, unit and group are empty and only the product, quoted at width 16, is
// kept.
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
    // An empty key is returned whenever any used part would change when quoted; otherwise the
    // group and product are quoted at the widths `iguala` uses.
    return chaveDasPartes(porEmpresa ? item.empresaDoc : QString(), porEmpresa ? item.unidadeDoc : QString(),
                          largura >= 0 ? textoSeguro(item.grupo, largura) : QString(), textoSeguro(item.produto, kLarguraProduto));
}

QString DocumentosAgrupados::sqlDetalhe(const std::vector<Item>& itens, const LinhasDetalhe& l, const QString& condicoes) const {
    const DetalheItens d = detalheItens(itens, l.empresa, l.unidade, l.numero, l.produto);
    // With no location column the statement selects '' as LOCAL.
    const QString local = l.local.isEmpty() ? QStringLiteral("''") : l.local;
    const QString cliente = c_.tipoCliente + QStringLiteral(", ") + c_.cliente + QStringLiteral(", ") + c_.endereco;
    // The quantity column fills all three %6, so quantity, weight and volume are summed from the
    // same rows.
    QString s = QStringLiteral("SELECT %1 AS LOCAL, %2 AS LOTE, %3 AS TIPO_CLIENTE, %4 AS CLIENTE, %5 AS END_ENTR, SUM(%6) AS QTD, "
                               "SUM(%6 * ENGAITCD.AITCD_PESO) AS PESOEST, SUM(%6 * ENGAITCD.AITCD_VOLUME) AS VOLEST ")
                    .arg(local, l.lote, c_.tipoCliente, c_.cliente, c_.endereco, l.quantidade);
    s += d.colunas + QStringLiteral("FROM  %1, %2, ENGAITCD, PERMISSAOVQ ").arg(l.tabela, c_.tabela);
    s += d.onde + condicoes;
    s += d.transportadora + d.documento + d.produto;
    s += QStringLiteral(" AND  %1 = ENGAITCD.AITCD_COD_ITEM ").arg(l.produto);
    // Without locations the lot alone orders the rows.
    if (l.local.isEmpty())
        return s + QStringLiteral(" GROUP BY %1, %2 ").arg(l.lote, cliente) + d.agrupamento + QStringLiteral(" ORDER BY 2 ");
    // With locations, rows are ordered by location, then lot.
    return s + QStringLiteral(" GROUP BY %1, %2, %3 ").arg(l.local, l.lote, cliente) + d.agrupamento +
           QStringLiteral(" ORDER BY 1,2 ");
}

QString DocumentosAgrupados::SqlPrincipal() {
    const LeituraDocumentos& l = c_.leitura;
    // The order matters: `ondeEmpresaUnidade` opens the WHERE, every later part begins with AND,
    // `juncao` follows the ranges and the ORDER BY comes last.
    return l.selecao + ondeEmpresaUnidade(c_.empresa, c_.unidade) + l.condicao + status() + faixaNumero() + datas() +
           faixaTransportadora() + faixaCliente() + acessoEmpresa() + l.juncao + ordem(l.ordemItens);
}

QString DocumentosAgrupados::SqlDetalhe(const std::vector<Item>& itens) {
    const LeituraDocumentos& l = c_.leitura;
    // Company, unit, carrier, document and product come from `detalheItens`; the rest narrows the
    // headers as the main statement does.
    return sqlDetalhe(itens, l.detalhe, l.juncaoDetalhe + faixaCliente() + datas() + status() + acessoEmpresa());
}

QString DocumentosAgrupados::ordem(const QString& itens) const {
    // The order is by column position, so the main selection must keep company, unit, carrier and
    // number as its first four columns, as `selecaoLinhasNota` does. Checking the group box puts
    // company and unit first.
    const bool grupo = chkGrupo->isChecked();
    QString chave;
    switch (modoResumo()) {
    case PorTransportadora:
        // By carrier with the box checked this yields " ORDER BY 1,2,3," followed by the items'
        // own order.
        chave = grupo ? QStringLiteral("1,2,3,") : QStringLiteral("3,");
        break;
    case PorDocumento:
        // Without the split a document is still its company, unit and number.
        chave = grupo ? QStringLiteral("1,2,4,") : QStringLiteral("4,1,2,");
        break;
    default:
        // By product, only the split adds keys; unchecked, the items' order stands alone.
        chave = grupo ? QStringLiteral("1,2,") : QString();
        break;
    }
    return QStringLiteral(" ORDER BY ") + chave + itens + QLatin1Char(' ');
}

QString DocumentosAgrupados::sqlConsultaTransportadoras() const {
    // Distinct carriers of type 'T' among the headers of the typed company and unit ranges, named
    // by their short name in SUPAEMPR; the query's other ranges do not narrow the list.
    return QStringLiteral("SELECT DISTINCT ") + c_.transp + QStringLiteral(" AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME FROM  ") +
           c_.tabela + QStringLiteral(", SUPAEMPR, PERMISSAOVQ ") + ondeEmpresaUnidade(c_.empresa, c_.unidade) +
           QStringLiteral(" AND  ") + c_.tipoTransp + QStringLiteral(" = 'T'  AND  ") + c_.tipoTransp +
           QStringLiteral(" = SUPAEMPR.AEMPR_TIPO  AND  ") + c_.transp + QStringLiteral(" = SUPAEMPR.AEMPR_CODIGO ") +
           c_.condicaoListas + status() + acessoEmpresa() + QStringLiteral(" ORDER BY 1 ");
}

QString DocumentosAgrupados::sqlConsultaDocumentos() const {
    // Documents newest emission first, then by number; the emission is shown as the name.
    return QStringLiteral("SELECT DISTINCT ") + c_.numero + QStringLiteral(" AS CODIGO, ") + c_.emissao +
           QStringLiteral(" AS NOME FROM  ") + c_.tabela + QStringLiteral(", PERMISSAOVQ ") +
           ondeEmpresaUnidade(c_.empresa, c_.unidade) + c_.condicaoListas + status() + acessoEmpresa() +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

QString DocumentosAgrupados::listaTransportadoras(const FrameConsulta& f) {
    // `f` must be a DocumentosAgrupados, since the cast is not checked.
    return static_cast<const DocumentosAgrupados&>(f).sqlConsultaTransportadoras();
}

QString DocumentosAgrupados::listaDocumentos(const FrameConsulta& f) {
    return static_cast<const DocumentosAgrupados&>(f).sqlConsultaDocumentos();
}

// --- The printout ------------------------------------------------------------------------

LinhaImpressao DocumentosAgrupados::linhaFiltroTransportadora() const {
    // Summaries of the company, unit and txtInicial pairs and the carrier pair, at columns 1, 29,
    // 69 and 113.
    return {{1, resumoPar(*this, "txtEmpresaInicial")},
            {29, resumoPar(*this, "txtUnidadeInicial")},
            {69, resumoPar(*this, "txtInicial")},
            {113, resumoPar(*this, "txtCódigoTranspInicial")}};
}

CampoImpressao DocumentosAgrupados::filtroDocumento(int coluna) const {
    return {coluna, resumoPar(*this, "txtNFInicial")};
}

LinhasImpressao DocumentosAgrupados::linhasFiltro() {
    // Three lines: the leading pairs and carrier; the customer (type and code pairs as one) and
    // municipality; the UF and the document pair.
    return {
        linhaFiltroTransportadora(),
        {{29, resumoParceiro(QStringLiteral("CLIENTE DE: "), indicePar(*this, "txtTipoEmpresaInicial"),
                             indicePar(*this, "txtCódigoEmpresaInicial"))},
         {69, resumoPar(*this, "txtMunicipioInicial")}},
        {{29, resumoPar(*this, "txtUFInicial")}, filtroDocumento(69)},
    };
}

LinhasImpressao DocumentosAgrupados::titulosColunasImpressao() {
    LinhasImpressao t;
    LinhaImpressao emUnidade;
    // "EM UNIDADE" takes column 1 when the grid is split; the titles after it start at column 13.
    if (separadoGrade())
        emUnidade.push_back({1, QStringLiteral("EM UNIDADE")});
    if (modoGrade() == PorTransportadora) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, QStringLiteral("TRANSPORTADORA")});
        t.push_back(l);
    } else if (modoGrade() == PorDocumento) {
        LinhaImpressao l = emUnidade;
        l.push_back({13, c_.tituloDocumento});
        l.push_back({30, QStringLiteral("TRANSP./UF/MUNICÍPIO")});
        l.push_back({83, QStringLiteral("EMISSÃO")});
        t.push_back(l);
    }
    // By product there is no group line, so the split's title goes on the item line.
    LinhaImpressao itens = modoGrade() == PorProduto ? emUnidade : LinhaImpressao{};
    // The last title is the query's own when given, else the value title ending at column 156.
    for (const CampoImpressao& c : LinhaImpressao{{13, QStringLiteral("PRODUTO")},
                                                  {30, QStringLiteral("DESCRIÇÃO")},
                                                  {79, QStringLiteral("U/M")},
                                                  {96, QStringLiteral("QUANTIDADE")},
                                                  c_.tituloPeso,
                                                  {132, QStringLiteral("VOLUME")},
                                                  c_.tituloUltimo ? *c_.tituloUltimo : tituloValor()})
        itens.push_back(c);
    t.push_back(itens);
    // The detail lines' titles print only when the grid titles detail lines and the columns name
    // one.
    if (tituloDetalhe() && !c_.tituloDetalhe.isEmpty())
        t.push_back({{30, c_.tituloDetalhe},
                     {96, QStringLiteral("QUANTIDADE")},
                     {109, QStringLiteral("PESO ESTIMADO")},
                     {132, QStringLiteral("VOLUME")}});
    return t;
}

} // namespace ordens
