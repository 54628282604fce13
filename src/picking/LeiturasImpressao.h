#pragma once
// What the per-order and per-carrier printouts read for each order, item and
// unit, read by a few statements of a few hundred keys each instead of one
// statement per row. Each key gets the rows, in the order, that its own
// statement gives. The keys of a grouped statement that fails are read one
// by one when the printout reaches them, by the statement each always had,
// so an error shows at the same point of the printout.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace separacao {

struct ItemPedido {
    QString codigo, descricao, unidadeMedida;
    double quantidade = 0; // as read
};

// The item's first sales-data row; `existe` false without one.
struct DadosVendaItem {
    bool existe = false;
    QString codigoBarras, codigoExterno;
    double pesoBruto = 0; // as read
};

struct ChavePedido {
    QString empresa, unidade, pedido;
};

// The items of each order with their sales data, and the order's own
// observations.
class LeiturasPedidos {
public:
    // The orders the printout goes through (keys as the caller holds them).
    explicit LeiturasPedidos(std::vector<ChavePedido> pedidos);

    // Read with the company and unit's other orders when first asked.
    std::vector<ItemPedido> itens(const ChavePedido& p);
    // Read with the other items of the orders read together.
    DadosVendaItem dados(const QString& item);
    // The order's observation lines, in order; read with the company and
    // unit's other orders when first asked.
    QStringList observacoes(const ChavePedido& p);

private:
    QStringList pedidosDaUnidade(const ChavePedido& p) const;
    void leDados(const QStringList& itens);

    std::vector<ChavePedido> pedidos_;
    QSet<QString> unidadesItens_, unidadesObservacoes_;
    QSet<QString> pedidosLidos_, observacoesLidas_, dadosLidos_;
    QHash<QString, std::vector<ItemPedido>> itens_;
    QHash<QString, DadosVendaItem> dados_;
    QHash<QString, QStringList> observacoes_;
};

// Units per package of items in a company and unit (0 when none is set).
class EmbalagensItens {
public:
    // Reads the packages of these keys (the pedido field holds the item).
    void le(const std::vector<ChavePedido>& chaves);
    double de(const QString& empresa, const QString& unidade, const QString& item) const;

private:
    QSet<QString> lidas_;
    QHash<QString, double> embalagens_;
};

} // namespace separacao
