#pragma once
// Open sales-order lines by planned delivery date: per date the orders that
// have lines still to deliver on it, each with its customer, route and
// delivery city, and under each order its lines with the ordered quantity,
// the open balance and its estimated weight.

#include "queries/orders/ConsultaPedidos.h"

namespace ordens {

class frmConVQPdp : public ConsultaPedidos {
    Q_OBJECT
public:
    explicit frmConVQPdp(QWidget* parent = nullptr);

    enum Coluna : int {
        ColEntrega, ColEmpresa, ColUnidade, ColPedido, ColItem, ColEmissao, ColQtdPedida, ColSaldo, ColPeso, ColCliente,
        ColRota, ColMunicipio, ColUF, NumColunas
    };

    QString SqlPrincipal() const;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
};

} // namespace ordens
