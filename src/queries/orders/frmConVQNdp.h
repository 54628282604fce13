#pragma once
// Outgoing invoices still to ship: the lines of the invoices whose status the
// query may show, by emission date and invoice, with the city and state of
// each invoice's delivery address and the estimated weight per invoice and
// per date.

#include "queries/orders/ConsultaPedidos.h"

namespace ordens {

class frmConVQNdp : public ConsultaPedidos {
    Q_OBJECT
public:
    explicit frmConVQNdp(QWidget* parent = nullptr);

    enum Coluna : int {
        ColEmissao, ColEmpresa, ColUnidade, ColNota, ColItem, ColMedida, ColVazia6, ColQtd, ColPeso, ColCliente,
        ColVazia10, ColMunicipio, ColUF, NumColunas
    };

    QString SqlPrincipal() const;
    // The F2 lookup of the invoice boxes: newest emission first.
    QString sqlConsultaNotas() const;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;
};

} // namespace ordens
