#pragma once
// The three totals the invoice lists show under their grid (volumes, gross
// weight, cubage; units are not totalled) and the "TOTAL GERAL:" line their
// printouts end with, printed from the labels as they stand.

#include "core/frames/FrameConsulta.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/Volumes.h"

#include <vector>

class QLabel;


namespace consultaexp {

// The four figures of an invoice's goods (units, volumes, gross weight,
// cubage) as grid columns, sorting through the hidden keys from `chave` on,
// printed right-aligned from column 93 of a row's first line.
std::vector<core::ColunaGrade> colunasVolumes(int chave);

// Registered with the query, which restarts, shows and clears them.
class TotaisNotas : public core::SomasConsulta {
public:
    // The captions "Volumes", "Peso Bruto" and "Cubagem" with their labels, in
    // a row of their own that the grid gives up at its foot; the totals then
    // follow the screen's queries.
    void colocaSobGrade(core::FrameConsulta& tela);

    void soma(const core::VolumesNota& v);

    // After a blank line: "TOTAL GERAL:" at 76 and the three labels.
    core::LinhasImpressao rodape() const override;

    QLabel* lblTotalVolumes = nullptr;
    QLabel* lblTotalPeso = nullptr;
    QLabel* lblTotalCubagem = nullptr;
};

} // namespace consultaexp
