#pragma once
// The three totals the invoice lists show under their grid (volumes, gross
// weight, cubage; units are not totalled) and the "TOTAL GERAL:" line their
// printouts end with, printed from the labels as they stand.

#include "core/frames/ModImpressao.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/Volumes.h"

#include <vector>

class QLabel;

namespace core { class TelaBase; }
namespace plat { class Grade; }

namespace consultaexp {

// The four figures of an invoice's goods (units, volumes, gross weight,
// cubage) as grid columns, sorting through the hidden keys from `chave` on,
// printed right-aligned from column 93 of a row's first line.
std::vector<core::ColunaGrade> colunasVolumes(int chave);

class TotaisNotas {
public:
    // The captions "Volumes", "Peso Bruto" and "Cubagem" with their labels, in
    // a row of their own that the grid gives up at its foot.
    void colocaSobGrade(core::TelaBase& tela, plat::Grade& grade);

    // A new query: the labels emptied and the sums at zero.
    void reinicia();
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
