#pragma once
// Each CT-e with the invoices it covers and their expense components, with
// the number of CT-e, the freight and the expenses in three totals; a CT-e's
// observation, or the XML attachment under an invoice, on a double-click.

#include "core/frames/FrameConsulta.h"
#include "freight/reports/DespesasCTe.h"

#include <vector>

class QLabel;

namespace frete {

class frmConVQNdfC : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQNdfC(QWidget* parent = nullptr);

    // The filters as the last validation left them.
    FiltrosFrete filtros() const;

    QLabel* lblTotalCTE = nullptr;
    QLabel* lblTotalFrete = nullptr;
    QLabel* lblTotalDespFrete = nullptr;
    static constexpr int LinhasCabecalho = 3;

protected:
    void IniciaConsulta() override;
    void MontaConsulta() override;
    void AposConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    void CorpoRelatorio(core::RelatorioFrame& r) override;

private:
    void duploClique(int linha);
    void celula(int linha, int coluna, const QString& texto);
    std::vector<QSet<QString>> medidas_;
    TotaisFrete totais_;
};

} // namespace frete
