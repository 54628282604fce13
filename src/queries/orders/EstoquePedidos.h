#pragma once
// Which open sales-order items the free stock on hand can serve now: the
// orders are taken oldest emission first, each item's open quantity is
// rounded up to whole packages and taken from the stock of its company, unit
// and item while it lasts. An item the stock cannot cover stops its order:
// the order's later items are neither served nor shown, though counted, and
// what its earlier items took stays taken. Nothing is written: every call
// starts again from the stock as read.

#include "core/frames/Filtros.h"

#include <QHash>
#include <QString>

#include <vector>

namespace plat {
class Campo;
class Database;
} // namespace plat

namespace ordens {

// Quantities in millionths: stock, needs and packages added and compared
// exactly, whatever binary fraction the engine hands back.
using Quantidade = qint64;
inline constexpr Quantidade kUnidade = 1000000;
// A number as the driver gives it ("12.5", "0.30000000000000004"), to the
// nearest millionth; a null is 0.
Quantidade quantidadeDe(const plat::Campo& campo);
double emDouble(Quantidade q);

// The need rounded up to whole packages: one package when it is not above
// one; otherwise need + package − rest when a rest is left over. A package of
// 0 (or none) leaves the need as it is.
Quantidade emEmbalagens(Quantidade necessidade, Quantidade embalagem);

// The filters as the screen's validation left them (padded); the dates as
// 'YYYYMMDD' or empty for no bound.
struct FiltrosEstoque {
    core::Faixa empresa, unidade, pedido, emissao;
    core::Faixa tipoTransp, transp, tipoCliente, cliente;
    core::Faixa rota, entrega;
    QString matricula;
};

// The open order items, one row per order and item, oldest emission first.
QString sqlPedidosEstoque(const FiltrosEstoque& f);
// The free stock per company, unit and item of those orders: locations
// unblocked, active and generic only.
QString sqlEstoqueLivre(const FiltrosEstoque& f);
QString sqlEmbalagem(const QString& empresa, const QString& unidade, const QString& item);

struct ItemEstoque {
    QString codigo, descricao, medida;
    Quantidade aberto = 0;     // the open quantity of the item's lines
    Quantidade expedicao = 0;  // in whole packages
    Quantidade disponivel = 0; // free stock before this item's take
    bool semEstoque = false;
};

struct PedidoEstoque {
    QString empresa, unidade, pedido, emissao; // emission 'YYYYMMDD'
    QString tipoCliente, cliente, nomeCliente;
    QString tipoTransp, transp, nomeTransp;
    QString rota;
    std::vector<ItemEstoque> itens; // up to the first one that failed
    int numeroItens = 0;            // every item of the order, shown or not
};

struct ResultadoEstoque {
    enum Situacao { SemPedidos, SemEstoque, Alocado };
    Situacao situacao = SemPedidos;
    std::vector<PedidoEstoque> pedidos;
    // Free stock and what the listed orders took of it, per company, unit and item.
    struct Saldo {
        Quantidade disponivel = 0;
        Quantidade prometido = 0;
    };
    QHash<QString, Saldo> estoque;
    // Time spent reading from the database, against the whole call.
    double segundosSql = 0;
    double segundosTotal = 0;
};

// The key of `ResultadoEstoque::estoque`.
QString chaveEstoque(const QString& empresa, const QString& unidade, const QString& item);

ResultadoEstoque alocaEstoque(plat::Database& banco, const FiltrosEstoque& f);

} // namespace ordens
