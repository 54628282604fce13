/*
 * Builds the screen comparing open sales orders with stock, and prints it. `declaracao` takes the
 * grouped filter pairs, keeps the first seven and appends order, route and planned delivery.
 * `filtros` collects every box range plus the session's registration into one `FiltrosEstoque`.
 * `MontaConsulta` hands that to `alocaEstoque`, keeps the returned balances in `calculo_`, and
 * lays out each returned order and its items. The print methods recognise row kinds by which cells
 * are filled.
 */
#include "queries/orders/frmConVQPEs.h"

#include "queries/orders/FiltrosAgrupados.h"
#include "queries/orders/SqlPedidos.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

namespace ordens {

using namespace core;

namespace {

// Written in the situation column of an item row; the printout gives it a line of its own.
const QString kSemEstoque = QStringLiteral("Sem Estoque disponível");

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQPEs"), QStringLiteral("Pedidos de Venda com disponibilidade no estoque"),
              QStringLiteral("313"), 15240, 10365};
    d.itemMenu = QStringLiteral("mnuConVQPEs");
    // Company, unit, emission, the carrier (its type hidden) and the customer's
    // type and code, as the grouped queries have them; then order, route and
    // planned delivery.
    std::vector<ParFiltro> f = filtrosAgrupados("Transportadoras em Pedidos", [](const FrameConsulta& t) {
        return static_cast<const frmConVQPEs&>(t).sqlConsultaTransportadoras();
    });
    // Keeps only the first seven grouped pairs and drops any later ones.
    f.resize(7);
    // Every partner type from C to T, customers and carriers alike.
    f[5].padraoFinal = QStringLiteral("T");
    const ParesPedidos p = paresPedidos();
    f.push_back(p.pedido);
    f.push_back(p.rota);
    f.push_back(p.entrega);
    d.filtros = std::move(f);
    // Thirteen entries in the order of the `Coluna` enum, each with two heading rows: order fields
    // on the first, item fields on the second.
    d.colunas = {coluna("Emp", ""),
                 coluna("Unidade", ""),
                 coluna("Pedido", ""),
                 coluna("Emissão", "Item"),
                 coluna("", "", plat::AlinhaCentro),
                 coluna("", "U/M"),
                 coluna("Cliente", "Descrição"),
                 coluna("", ""),
                 coluna("Transportadora", "Situação"),
                 coluna("Rota Entr.", ""),
                 coluna("", "Qtd. Pedido", plat::AlinhaDireitaCentro),
                 coluna("", "Qtd. Expedição", plat::AlinhaDireitaCentro),
                 coluna("", "Qtd.Disponível", plat::AlinhaDireitaCentro)};
    d.linhasCabecalho = 2;
    d.colunaElastica = frmConVQPEs::ColNome;
    consultaNoEnter(d);
    acabaDeclaracao(d,
                    QStringLiteral("Consultando Pedidos de Venda conforme parâmetros solicitados. F2-Copia seleção"),
                    11, 5);
    return d;
}

// Shows a quantity with three decimals after converting it to double and through `ConverteValor`.
QString numero(Quantidade q) { return formataNumero(ConverteValor(emDouble(q)), 3); }

} // namespace

frmConVQPEs::frmConVQPEs(QWidget* parent) : ConsultaPedidos(declaracao(), parent) {}

// Each range is read from its pair by the pair's initial box name. The registration comes from the
// session, not from a box.
FiltrosEstoque frmConVQPEs::filtros() const {
    const auto faixa = [this](const char* inicial) { return FrameConsulta::faixa(par(inicial)); };
    return {.empresa = faixa("txtEmpresaInicial"),
            .unidade = faixa("txtUnidadeInicial"),
            .pedido = faixa("txtPedidoInicial"),
            .emissao = faixa("txtInicial"),
            .tipoTransp = faixa("txtTipoTranspInicial"),
            .transp = faixa("txtCódigoTranspInicial"),
            .tipoCliente = faixa("txtTipoEmpresaInicial"),
            .cliente = faixa("txtCódigoEmpresaInicial"),
            .rota = faixa("txtRotaInicial"),
            .entrega = faixa("txtEntregaInicial"),
            .matricula = gMatricula};
}

// Distinct carrier codes with short names, restricted to type 'T' and to orders the open-orders
// condition admits, ordered by code.
QString frmConVQPEs::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT VNDAPECD.APECD_TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD, SUPAEMPR, PERMISSAOVQ "
                          "WHERE VNDAPECD.APECD_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDAPECD.APECD_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDAPECD.APECD_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDAPECD.APECD_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND  VNDAPECD.APECD_TIPO_TRANS = 'T' "
                          " AND  VNDAPECD.APECD_TIPO_TRANS = SUPAEMPR.AEMPR_TIPO "
                          " AND  VNDAPECD.APECD_TRANSP  = SUPAEMPR.AEMPR_CODIGO ") +
           condicaoPedidosAbertos() + QStringLiteral(" ORDER BY 1 ");
}

void frmConVQPEs::MontaConsulta() {
    IniciaGrade();
    // Headings whose alignment differs from their column's.
    Escreve(0, ColEmissao, QStringLiteral("Emissão"), Normal, plat::AlinhaCentro);
    Escreve(1, ColCliente, QStringLiteral("U/M"), Normal, plat::AlinhaCentro);
    calculo_.clear();
    // All filtering and stock allocation happen in `alocaEstoque`; this method only lays out its
    // result.
    const ResultadoEstoque r = alocaEstoque(gBancoDados(), filtros());
    // The balances are stored whatever the outcome, so `grdCalculo` reflects the last run even
    // when nothing is listed.
    calculo_ = r.estoque;
    if (r.situacao == ResultadoEstoque::SemEstoque)
        plat::MsgBox(QStringLiteral("Não existe estoque para os pedidos selecionados"), plat::vbOKOnly);
    // Any outcome other than Alocado leaves one blank row and skips `temDados`. Only SemEstoque
    // also shows the message.
    if (r.situacao != ResultadoEstoque::Alocado) {
        NovaLinha();
        return;
    }
    const auto texto = [this](int l, int c, const QString& t, const QString& medida, int alinhamento = -1) {
        Escreve(l, c, t, Normal, alinhamento, medida);
    };
    // Each order gets a header row, one row per item, an item count row and a blank separator.
    for (const PedidoEstoque& p : r.pedidos) {
        int l = NovaLinha();
        texto(l, ColEmpresa, p.empresa, p.empresa);
        texto(l, ColUnidade, p.unidade, p.unidade);
        texto(l, ColPedido, p.pedido, p.pedido);
        texto(l, ColEmissao, formataDataBanco(p.emissao, QStringLiteral("dd/MM/yyyy")), QStringLiteral("99/99/9999"),
              plat::AlinhaCentro);
        texto(l, ColTipoCliente, p.tipoCliente, p.tipoCliente);
        texto(l, ColCliente, p.cliente, p.cliente);
        texto(l, ColNome, p.nomeCliente, aparaDireita(p.nomeCliente));
        texto(l, ColTransp, p.transp, p.transp);
        texto(l, ColNomeTransp, p.nomeTransp, aparaDireita(p.nomeTransp));
        texto(l, ColRota, p.rota, aparaDireita(p.rota));
        for (const ItemEstoque& i : p.itens) {
            l = NovaLinha();
            // Item rows reuse the header's columns: code under emission, unit of measure under the
            // customer code, description under the name, situation under the carrier name.
            texto(l, ColEmissao, i.codigo, i.codigo, plat::AlinhaEsquerdaCentro);
            texto(l, ColCliente, i.medida, i.medida);
            texto(l, ColNome, i.descricao, aparaDireita(i.descricao));
            if (i.semEstoque)
                texto(l, ColNomeTransp, kSemEstoque, kSemEstoque);
            // Fills `ColAberto` through `ColDisponivel` by offset, which relies on the three being
            // consecutive in the enum.
            const QString qtds[] = {numero(i.aberto), numero(i.expedicao), numero(i.disponivel)};
            for (int c = ColAberto; c <= ColDisponivel; ++c)
                texto(l, c, qtds[c - ColAberto], qtds[c - ColAberto]);
        }
        l = NovaLinha();
        // Item count with no decimals, in the name column.
        const QString contagem = QStringLiteral("Nº Itens: ") + formataNumero(p.numeroItens, 0);
        texto(l, ColNome, contagem, contagem);
        NovaLinha();
    }
    temDados(true);
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQPEs::CabecalhoImpressao() {
    const auto resumo = [this](const char* inicial) { return resumoPar(*this, inicial); };
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PEDIDOS DE VENDAS COM DISPONIBILIDADE NO ESTOQUE");
    // Two lines of filter summaries at columns 1, 31, 68 and 109. The customer's type and code are
    // summarised together.
    c.filtros = {
        {{1, resumo("txtEmpresaInicial")},
         {31, resumo("txtUnidadeInicial")},
         {68, resumo("txtInicial")},
         {109, resumo("txtPedidoInicial")}},
        {{1, resumoParceiro(QStringLiteral("EMPRESA: "), par("txtTipoEmpresaInicial"), par("txtCódigoEmpresaInicial"))},
         {31, resumo("txtCódigoTranspInicial")},
         {68, resumo("txtEntregaInicial")},
         {109, resumo("txtRotaInicial")}},
    };
    // Three heading lines: order fields, item fields, and the situation that prints under an
    // item's description.
    c.titulosColunas = {
        {{1, QStringLiteral("EM")},
         {4, QStringLiteral("UNIDADE")},
         {13, QStringLiteral("NRO.PEDIDO")},
         {24, QStringLiteral("EMISSÃO")},
         {35, QStringLiteral("CLIENTE")},
         {66, QStringLiteral("TRANSPORTADORA")},
         {97, QStringLiteral("ROTA ENTR.")}},
        {{24, QStringLiteral("CÓDIGO DE ITEM")},
         {41, QStringLiteral("DESCRIÇÃO")},
         {97, QStringLiteral("U/M")},
         {113, QStringLiteral("QTD. PEDIDO")},
         {126, QStringLiteral("QTD. EXPEDIÇÃO")},
         {141, QStringLiteral("QTD. DISPONÍVEL")}},
        {{41, QStringLiteral("SITUAÇÃO")}},
    };
    return c;
}

// Order header rows have company, unit and order filled, and item rows have the open quantity
// filled. A row with only a name is the item count. Anything else prints as an empty line.
LinhasImpressao frmConVQPEs::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    const auto cel = [&](int c) { return g.TextMatrix(linha, c); };
    const auto cheia = [&](int c) { return !cel(c).trimmed().isEmpty(); };
    if (cheia(ColEmpresa) && cheia(ColUnidade) && cheia(ColPedido))
        return {{{1, cel(ColEmpresa)},
                 {4, cel(ColUnidade)},
                 {13, cel(ColPedido)},
                 {24, cel(ColEmissao)},
                 {35, cel(ColTipoCliente) + QLatin1Char('-') + cel(ColCliente) + QLatin1Char(' ') + cel(ColNome)},
                 {66, cel(ColTransp) + QLatin1Char('-') + cel(ColNomeTransp)},
                 {97, cel(ColRota)}}};
    if (cheia(ColAberto)) {
        LinhasImpressao l{{{24, cel(ColEmissao)},
                           {41, cel(ColNome)},
                           {97, cel(ColCliente)},
                           {109, AlinhaDireita(cel(ColAberto), 15)},
                           {125, AlinhaDireita(cel(ColExpedicao), 15)},
                           {141, AlinhaDireita(cel(ColDisponivel), 15)}}};
        // The situation goes on a line of its own under the description.
        if (cheia(ColNomeTransp))
            l.push_back({{41, cel(ColNomeTransp)}});
        return l;
    }
    if (cheia(ColNome))
        return {{{41, cel(ColNome)}}};
    return {LinhaImpressao{}};
}

} // namespace ordens
