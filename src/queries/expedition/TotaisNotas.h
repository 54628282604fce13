#pragma once
// The three totals the invoice lists show under their grid (volumes, gross
// weight, cubage; units are not totalled) and the "TOTAL GERAL:" line their
// printouts end with, printed from the labels as they stand.

#include "core/frames/ModImpressao.h"
#include "core/servicos/Volumes.h"

class QLabel;

namespace core { class TelaBase; }

namespace consultaexp {

class TotaisNotas {
public:
    // The captions "Volumes", "Peso Bruto" and "Cubagem" with their labels, in
    // one row from (x, y), in twips.
    void coloca(core::TelaBase& tela, int x, int y);

    void zera();
    void soma(const core::VolumesNota& v);
    // The sums into the labels: "##,###,##0" and "##,###,##0.000".
    void mostra();
    // The labels emptied (Limpar).
    void limpa();

    // After a blank line: "TOTAL GERAL:" at 76 and the three labels.
    core::LinhaImpressao linhaTotal() const;

    QLabel* lblTotalVolumes = nullptr;
    QLabel* lblTotalPeso = nullptr;
    QLabel* lblTotalCubagem = nullptr;

private:
    double volumes_ = 0, peso_ = 0, cubagem_ = 0;
};

} // namespace consultaexp
