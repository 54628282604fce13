#pragma once
// Open sales orders against the free stock on hand: order by order, oldest
// emission first, each item's open quantity, what ships in whole packages and
// the free stock left for it; an item the stock cannot cover is marked and
// ends its order. The allocation itself is EstoquePedidos.

#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/EstoquePedidos.h"

namespace ordens {

class frmConVQPEs : public ConsultaPedidos {
    Q_OBJECT
public:
    explicit frmConVQPEs(QWidget* parent = nullptr);

    enum Coluna : int {
        ColEmpresa, ColUnidade, ColPedido, ColEmissao, ColTipoCliente, ColCliente, ColNome, ColTransp, ColNomeTransp,
        ColRota, ColAberto, ColExpedicao, ColDisponivel, NumColunas
    };

    // The filters as the boxes hold them.
    FiltrosEstoque filtros() const;
    // The F2 lookup of the carrier boxes: carriers of the open orders.
    QString sqlConsultaTransportadoras() const;
    // The free stock and its takes of the last query, per company, unit and item.
    const QHash<QString, ResultadoEstoque::Saldo>& grdCalculo() const { return calculo_; }

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    QHash<QString, ResultadoEstoque::Saldo> calculo_;
};

} // namespace ordens
