/*
 * Builds the screen of open sales order lines grouped by planned delivery date and order, and
 * prints it. `SqlPrincipal` sums each line's open parcels and sorts by date, company, unit, order
 * and line. `MontaConsulta` walks that sort to write a date heading, then an order row with its
 * customer's delivery destination and route, then line rows with ordered quantity, balance and
 * estimated weight. Unlike the invoice screen it writes no totals. The print methods rebuild
 * report lines from the grid by which cells are filled.
 */
#include "queries/orders/frmConVQPdp.h"

#include "queries/orders/SqlPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace ordens {

using namespace core;

namespace {

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    // Screen name, title, code and the two size values handed to the base class.
    d.tela = {QStringLiteral("frmConVQPdp"), QStringLiteral("Pedidos de Venda por Data Prevista/Produto"),
              QStringLiteral("312"), 15240, 10365};
    d.itemMenu = QStringLiteral("mnuConVQPDp");
    const ParesPedidos p = paresPedidos();
    // Left to right as the clerk reads them, which is also the order of the checks.
    d.filtros = {parEmpresa(), parUnidade(), p.entrega, p.tipoTransp, p.transp, p.pedido, p.rota, parEmissao()};
    // Each position is the grid column index `MontaConsulta` writes to. On line rows the Pedido,
    // Emissão and Cliente columns hold line number, unit of measure and description.
    d.colunas = {coluna("Entrega", ""),
                 coluna("Emp", ""),
                 coluna("Unidade", ""),
                 coluna("Pedido", "Ln"),
                 coluna("", "Item"),
                 coluna("Emissão", "U/M"),
                 coluna("", "Qtd. Pedida", plat::AlinhaDireitaCentro),
                 coluna("", "Saldo", plat::AlinhaDireitaCentro),
                 coluna("", "Peso Est.", plat::AlinhaDireitaCentro),
                 // "Descrição" is written after the headings, unmeasured.
                 coluna("Cliente", ""),
                 coluna("Rota Entr.", ""),
                 coluna("Município", ""),
                 coluna("UF", "")};
    d.linhasCabecalho = 2;
    d.colunaElastica = frmConVQPdp::ColCliente;
    consultaNoEnter(d);
    acabaDeclaracao(d,
                    QStringLiteral("Consultando Pedidos de Venda conforme parâmetros solicitados. F2-Copia seleção"),
                    12, 3);
    return d;
}

} // namespace

frmConVQPdp::frmConVQPdp(QWidget* parent) : ConsultaPedidos(declaracao(), parent) {}

// Open parcels of the same line, date, route, customer and delivery place collapse into one row.
// For example, parcels of 10 and 5 ordered, with 2 already delivered on one, give QTDPEDIDA 15,
// QTDSALDO 13. Parcels of one line with different delivery places stay separate rows.
QString frmConVQPdp::SqlPrincipal() const {
    QString s = QStringLiteral(
        "SELECT VNDAPEPC.APEPC_DATA_PREV AS ENTREGA, VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, "
        "VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA, VNDAPECD.APECD_EMPRESA AS EMPRESA, VNDAPECD.APECD_UNIDADE AS UNIDADE, "
        "VNDAPECD.APECD_PEDIDO AS PEDIDO, VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, VNDAPECD.APECD_CLIENTE AS CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAPEPC.APEPC_LOC_ENTREGA AS END_ENTR_PEDIDO, "
        "VNDAPEIT.APEIT_LINHA AS LINITEM, VNDAPEIT.APEIT_COD_ITEM AS CODITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, "
        "ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
        "SUM(VNDAPEPC.APEPC_QTD_PEDIDA) AS QTDPEDIDA, "
        "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS QTDSALDO, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_PESO) AS PESOEST "
        " FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");
    // The WHERE starts from the shared order conditions, given the emission pair.
    s += ondePedidos(par("txtInicial"));
    s += kJuncaoLinhasPedido;
    s += QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDAPECD.APECD_EMPRESA")) + QLatin1Char(' ');
    // Planned-delivery range applies to the parcel's date, not the order header's.
    s += faixaDataSql(QStringLiteral("VNDAPEPC.APEPC_DATA_PREV"), par("txtEntregaInicial")) + QLatin1Char(' ');
    // Keeps parcels with quantity still to deliver, in a status permitted to the order query.
    s += parcelasAbertasPermitidas();
    // The ORDER BY on delivery date, company, unit, order and line matches the `Chave` fields that
    // `MontaConsulta` groups by.
    s += QStringLiteral(
        " GROUP BY VNDAPEPC.APEPC_DATA_PREV, VNDAPECD.APECD_DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA, "
        "VNDAPECD.APECD_EMPRESA, VNDAPECD.APECD_UNIDADE, VNDAPECD.APECD_PEDIDO, "
        "VNDAPECD.APECD_TIPO_CLI, VNDAPECD.APECD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDAPEPC.APEPC_LOC_ENTREGA, "
        "VNDAPEIT.APEIT_LINHA, VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA "
        " ORDER BY 1,4,5,6,11 ");
    return s;
}

// Three nested passes over the recordset: planned date, order, and line.
void frmConVQPdp::MontaConsulta() {
    IniciaGrade();
    // The heading cells are written after `IniciaGrade`; the customer column's second heading is
    // set without measuring.
    grdconsulta->setTextMatrix(1, ColCliente, QStringLiteral("Descrição"));
    Escreve(0, ColEmissao, QStringLiteral("Emissão"), Normal, plat::AlinhaCentro);
    plat::Recordset rs = gBancoDados().openRecordset(SqlPrincipal());
    // An empty result leaves one blank row and `temDados` is not called.
    if (rs.eof()) {
        NovaLinha();
        return;
    }
    DestinosClientes destinos;
    const auto texto = [this](int l, int c, const QString& t, const QString& medida, int alinhamento = -1) {
        Escreve(l, c, t, Normal, alinhamento, medida);
    };
    // Fields are read by name on each call. Quantities are shown with three decimals.
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    const auto numero = [&rs](const char* nome) { return formataNumero(rs.field(QString::fromLatin1(nome)).toDouble(), 3); };

    // The keys of the row read last: the date, then the order (company, unit
    // and number, so that another company's order of the same number gets a
    // row of its own).
    struct Chave {
        QString entrega, empresa, unidade, pedido;
        // The date is part of the comparison, so an order with parcels on two planned dates
        // appears once under each date.
        bool mesmoPedido(const Chave& o) const {
            return entrega == o.entrega && empresa == o.empresa && unidade == o.unidade && pedido == o.pedido;
        }
    };
    const auto leChave = [&] { return Chave{campo("ENTREGA"), campo("EMPRESA"), campo("UNIDADE"), campo("PEDIDO")}; };
    // Refreshed only after `moveNext` finds another row; every loop tests `eof` before the key.
    Chave atual = leChave();
    while (!rs.eof()) {
        // A planned delivery date.
        const QString entrega = atual.entrega;
        const QString data = formataDataBanco(entrega, QStringLiteral("dd/MM/yyyy"));
        int l = NovaLinha();
        Escreve(l, ColEntrega, data, Negrito, plat::AlinhaCentro, data + kFolgaTexto);
        while (!rs.eof() && atual.entrega == entrega) {
            const Chave pedido = atual;
            // The address of the order's first row serves every line under it.
            const auto [cliente, cidade, uf] = destinos.destino(rs, QStringLiteral("END_ENTR_PEDIDO"));
            // The route, like the address, is taken from the order's first row.
            const QString rota = campo("ROTA");
            l = NovaLinha();
            texto(l, ColEmpresa, pedido.empresa, pedido.empresa);
            texto(l, ColUnidade, pedido.unidade, aparaDireita(pedido.unidade));
            texto(l, ColPedido, pedido.pedido, pedido.pedido);
            // The fixed mask measures the width of a date rather than its text.
            texto(l, ColEmissao, formataDataBanco(campo("DATA_EMISSAO"), QStringLiteral("dd/MM/yyyy")),
                  QStringLiteral("99/99/9999"), plat::AlinhaCentro);
            texto(l, ColCliente, cliente, cliente);
            texto(l, ColRota, rota, aparaDireita(rota));
            texto(l, ColMunicipio, cidade, cidade);
            texto(l, ColUF, uf, uf);
            while (!rs.eof() && atual.mesmoPedido(pedido)) {
                l = NovaLinha();
                const QString linha = campo("LINITEM");
                const QString item = campo("CODITEM");
                const QString medida = campo("UNIDITEM");
                const QString descricao = campo("DESCITEM");
                texto(l, ColPedido, linha, linha, plat::AlinhaEsquerdaCentro);
                texto(l, ColItem, item, aparaDireita(item));
                texto(l, ColEmissao, medida, aparaDireita(medida), plat::AlinhaEsquerdaCentro);
                // Fills `ColQtdPedida` through `ColPeso` by offset, which assumes the three
                // columns are consecutive.
                const QString qtds[] = {numero("QTDPEDIDA"), numero("QTDSALDO"), numero("PESOEST")};
                for (int c = ColQtdPedida; c <= ColPeso; ++c)
                    texto(l, c, qtds[c - ColQtdPedida], qtds[c - ColQtdPedida]);
                texto(l, ColCliente, descricao, aparaDireita(descricao));
                rs.moveNext();
                if (!rs.eof())
                    atual = leChave();
            }
        }
        // One blank row closes each date; there are no weight totals here.
        NovaLinha();
    }
    temDados(true);
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQPdp::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PEDIDOS DE VENDAS POR DATA DE ENTREGA/PRODUTO");
    // The filter summary lines come from the shared order layout, given the delivery and emission
    // pairs.
    c.filtros = linhasFiltroPedidos(par("txtEntregaInicial"), par("txtInicial"));
    // Three heading lines, one per row kind printed by `LinhasImpressas`.
    c.titulosColunas = {
        {{1, QStringLiteral("DATA DE ENTREGA")}},
        {{11, QStringLiteral("EM")},
         {14, QStringLiteral("UNIDADE")},
         {23, QStringLiteral("NRO.PEDIDO")},
         {34, QStringLiteral("EMISSÃO")},
         {45, QStringLiteral("CLIENTE")},
         {109, QStringLiteral("ROTA ENTR.")},
         {120, QStringLiteral("MUNICÍPIO")},
         {151, QStringLiteral("UF")}},
        {{17, QStringLiteral("LN")},
         {20, QStringLiteral("ITEM")},
         {37, QStringLiteral("U/M")},
         {107, QStringLiteral("QTD. PEDIDA")},
         {132, QStringLiteral("SALDO")},
         {143, QStringLiteral("PESO ESTIMADO")}},
    };
    return c;
}

// A filled delivery cell marks a date heading. A filled order cell with an empty item cell marks
// an order row. Everything else falls to the line layout.
LinhasImpressao frmConVQPdp::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    const auto cel = [&](int c) { return g.TextMatrix(linha, c); };
    if (!cel(ColEntrega).trimmed().isEmpty())
        return {{{1, cel(ColEntrega)}}};
    if (!cel(ColPedido).trimmed().isEmpty() && cel(ColItem).trimmed().isEmpty())
        return {{{11, cel(ColEmpresa)},
                 {14, cel(ColUnidade)},
                 {23, cel(ColPedido)},
                 {34, cel(ColEmissao)},
                 {45, cel(ColCliente)},
                 {109, cel(ColRota)},
                 {120, cel(ColMunicipio)},
                 {151, cel(ColUF)}}};
    // Line rows, and the blank row after a date as an empty line.
    return {{{17, cel(ColPedido)},
             {20, cel(ColItem)},
             {37, cel(ColEmissao)},
             {42, cel(ColCliente)},
             {101, AlinhaDireita(cel(ColQtdPedida), 17)},
             {120, AlinhaDireita(cel(ColSaldo), 17)},
             {139, AlinhaDireita(cel(ColPeso), 17)}}};
}

} // namespace ordens
