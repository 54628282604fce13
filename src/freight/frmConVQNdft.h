#pragma once
// The freight and expense components of one carrier's CT-e, chosen by the
// leading digits of its CNPJ, grouped by invoice, state, state and city or
// delivery route, with the CT-e count and freight of each group.

#include "core/frames/FrameConsulta.h"
#include "freight/ConsultasFrete.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace frete {

struct FiltroFreteTransp;

class frmConVQNdft : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQNdft(QWidget* parent = nullptr);

    // Enter in the carrier box; in the check-only mode it moves the focus
    // only when it refuses.
    bool VerificaTransportadora(const QString& modo = QString());
    // The filters as the boxes hold them now.
    FiltroFreteTransp filtroAtual() const;

    QLineEdit* txtCodigoEmpresa = nullptr; // "txtCódigoEmpresa"
    QLabel* lblNomeEmpresa = nullptr;
    std::array<QRadioButton*, 4> optResumo{};
    QLabel* lblTotalCTE = nullptr;
    QLabel* lblTotalFrete = nullptr;
    QLabel* lblTotalDespFrete = nullptr;
    int ModoResumo = 0;
    bool ErroTransportadora = false;

protected:
    bool ValidaParametros() override;
    void MontaConsulta() override;
    void AposConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    std::optional<OpcoesResumo> opcoes_;
    TotaisTela totais_;
    long long totalCTe_ = 0;
    double totalFrete_ = 0;
    double totalDespesa_ = 0;
    int elastica_ = 9;
};

} // namespace frete
