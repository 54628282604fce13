#pragma once
// The statements of the picking selection: the candidates and the selection
// (one record per order, delivery address and currency), the insert that
// selects an order's lines, the emptying of the work tables, and the lists
// of the order and product lookups. The filter values are the boxes' texts
// as the last validation left them.

#include "picking/FiltrosSeparacao.h"

#include <QString>
#include <QStringList>

namespace separacao {

QString sqlCandidatos(const Caixas& c);
QString sqlSelecionados(const Caixas& c);

// The order and delivery address chosen, as the grid or the candidates'
// record holds them.
struct PedidoEndereco {
    QString empresa;
    QString unidade;
    QString pedido;
    QString endereco;
};
// Selects every selectable line of the order and address within the product
// and delivery-date filters that is not selected yet. `comAcesso` keeps the
// user's company access in the statement (a double-click; the records of
// "Seleciona Todos" have passed it already).
QString sqlSelecionaPedido(const Caixas& c, const PedidoEndereco& p, const QString& dataYYYYMMDD, bool comAcesso);

// The selection and both pick tables of the ranges, in this order.
QStringList sqlRetiraSelecao(const FaixaEmpresaUnidade& f);

// F2 lists: orders and products that have candidate lines in the company and
// unit ranges as the boxes stand.
QString sqlConsultaPedidos(const Caixas& c);
QString sqlConsultaProdutos(const Caixas& c);
QString sqlConsultaUnidades(const Caixas& c);

} // namespace separacao
