/*
 * Builds the filter pairs the order queries share, plus the open-order lookup behind the order
 * boxes. paresPedidos and filtrosAgrupados assemble ParFiltro values from the core builders,
 * setting captions, hints, printed summaries and F2 statements. The F2 statements receive the
 * frame and read its boxes when they are built. condicaoPedidosAbertos holds the part of the
 * lookup's WHERE that follows the company and unit range.
 */
#include "queries/orders/FiltrosAgrupados.h"

#include "queries/orders/SqlPedidos.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace ordens {

using namespace core;

ParFiltro parEmissao() {
    return parDatas("Emissão", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                    "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO");
}

ParFiltro parDocumento(const char* rotulo, const char* sigla, const char* plural,
                       ChamadaTela<QString, const TelaBase> lista) {
    const QString r = QString::fromUtf8(rotulo);
    // arg fills %1 with Inicial or Final, so both hints come from one text. For example, the
    // rotulo Nota Fiscal gives "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta " followed by
    // plural.
    const QString dica = QStringLiteral("Informe o Nº da ") + r + QStringLiteral(" %1. F2 - Consulta ") + QString::fromUtf8(plural);
    ParFiltro p = declaraPar(rotulo, "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999", "", true, "", "", "");
    p.mensagem = QString::fromUtf8(sigla) + QStringLiteral(" inicial deve ser menor ou igual a final.");
    p.dicaInicial = dica.arg(QStringLiteral("Inicial"));
    p.dicaFinal = dica.arg(QStringLiteral("Final"));
    p.resumo = r.toUpper();
    p.tituloConsulta = QStringLiteral("Selecione um Nº de ") + r;
    p.sqlConsulta = std::move(lista);
    return p;
}

QString condicaoPedidosAbertos() {
    // The caller must already have written the WHERE and must list VNDAPEPC, VNDAPEIT, VNDAPECD
    // and PERMISSAOVQ in FROM. This text only appends AND-joined conditions.
    return kJuncaoParcelas + parcelasAbertasPermitidas() + QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDAPECD.APECD_EMPRESA"));
}

QString sqlConsultaPedidosAbertos(const FrameConsulta& f) {
    // Reads the frame's four company and unit boxes when the statement is built, so the lookup
    // follows the range typed at that time.
    const auto lit = [&f](const char* caixa) { return literalTexto(f.valor(QString::fromUtf8(caixa))); };
    // DISTINCT returns each order once, however many of its lines are open. The order's emission
    // date comes back under the NOME column.
    return QStringLiteral("SELECT DISTINCT VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD, PERMISSAOVQ "
                          "WHERE VNDAPECD.APECD_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDAPECD.APECD_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDAPECD.APECD_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDAPECD.APECD_UNIDADE <= ") + lit("txtUnidadeFinal") +
           condicaoPedidosAbertos() + QStringLiteral(" ORDER BY 1 ");
}

ParesPedidos paresPedidos() {
    ParesPedidos p;
    // The carrier's type boxes are never shown: they hold "T" unless the
    // partner search writes another type.
    p.tipoTransp = parTipoTransportadora();
    p.transp = parTransportadora();
    p.pedido = declaraPar("Pedido de Venda", "txtPedidoInicial", "txtPedidoFinal", 10, Preenchimento::Zeros, "", "9999999999",
                         "Pedido inicial deve ser menor ou igual a final.", true,
                         "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas",
                         "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas", "PEDIDO DE VENDAS");
    p.pedido.tituloConsulta = QStringLiteral("Selecione um Nº de Pedido de Vendas");
    // F2 on the order boxes lists the open orders of the typed company and unit range.
    p.pedido.sqlConsulta = sqlConsultaPedidosAbertos;
    p.rota = parRota();
    // Entrega is filled field by field as a date pair of width 10, and no F2 statement is set for
    // it here.
    p.entrega.tipo = ParFiltro::Tipo::Data;
    p.entrega.rotulo = QStringLiteral("Entrega");
    p.entrega.inicial = QStringLiteral("txtEntregaInicial");
    p.entrega.final = QStringLiteral("txtEntregaFinal");
    p.entrega.tamanho = 10;
    p.entrega.mensagem = QStringLiteral("Data de entrega Final deve ser maior ou igual a data de entrega inicial");
    p.entrega.dicaInicial = QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário.");
    p.entrega.dicaFinal = QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário.");
    p.entrega.resumo = QStringLiteral("ENTREGA");
    return p;
}

std::vector<ParFiltro> filtrosAgrupados(const char* dicaTransportadoras,
                                        std::function<QString(const FrameConsulta&)> sqlTransportadoras) {
    ParFiltro empresa = parEmpresa();
    ParFiltro unidade = parUnidade();
    ParFiltro emissao = parEmissao();

    // The carrier's type boxes are never shown: they hold "T".
    ParFiltro tipoTransp = parTipoOculto("txtTipoTranspInicial", "txtTipoTranspFinal", "T",
                                         "Tipo de transportadora inicial deve ser menor ou igual a final.",
                                         "txtCódigoTranspInicial");

    ParFiltro transp = parTranspNota(dicaTransportadoras);
    // The carrier pair's F2 runs the statement the caller passes, so each grouped query lists its
    // own carriers.
    transp.sqlConsulta = std::move(sqlTransportadoras);

    // The customer: the partner search writes its type and code into these.
    ParFiltro tipoCliente = parTipoCliente();
    ParFiltro cliente = parCliente();

    ParFiltro uf = parUF();
    ParFiltro municipio = parMunicipio();

    // The pairs are returned in this order, and the caller appends its document pair after
    // municipio.
    return {empresa, unidade, emissao, tipoTransp, transp, tipoCliente, cliente, uf, municipio};
}

} // namespace ordens
