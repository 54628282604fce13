#pragma once
// Each CT-e with the invoices it covers and their expense components, with
// the number of CT-e, the freight and the expenses in three totals; a CT-e's
// observation, or the XML attachment under an invoice, on a double-click.

#include "freight/reports/ConsultaFreteCTe.h"
#include "freight/reports/DespesasCTe.h"

namespace frete {

class frmConVQNdfC : public ConsultaFreteCTe {
    Q_OBJECT
public:
    explicit frmConVQNdfC(QWidget* parent = nullptr);

    static constexpr int LinhasCabecalho = 3;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;
    void aoDuploClique(int linha) override;
};

} // namespace frete
