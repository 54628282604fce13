#pragma once
// What the invoice listings with a delivery address share (the outgoing
// invoices, the confirmed deliveries, the load list): the UF and city ranges
// applied to each invoice's delivery address as it is read, and a row's
// address and four figures written into their columns.

#include "core/frames/FrameConsulta.h"
#include "core/servicos/Volumes.h"
#include "queries/expedition/TotaisNotas.h"

#include <functional>

namespace consultaexp {

// `c` followed by the address columns (UF, city, district) printed from
// column `impressa` on line `linha` of a row's block, the four figures
// sorting by the hidden keys from `chave` on, and hidden columns up to `total`.
std::vector<core::ColunaGrade> comEnderecoEVolumes(std::vector<core::ColunaGrade> c, int impressa, int linha, int chave,
                                                   size_t total);

class ListaNotas : public core::FrameConsulta {
    Q_OBJECT
protected:
    // `colunaUf`: the first of the UF, city and district columns;
    // `colunaQtde`: the first of the four figures (colunasVolumes).
    ListaNotas(core::DefinicaoConsulta definicao, int colunaUf, int colunaQtde, QWidget* parent);

    // A row per invoice of `sql` whose delivery address passes the ranges:
    // its declared fields, its address and figures, summed into `totais`,
    // then what `extras` writes. When the statement finds invoices printing
    // and export may follow, even if the ranges leave none; without any, one
    // blank row.
    void preencheNotas(const QString& sql, TotaisNotas& totais,
                       const std::function<void(int linha, const plat::Recordset& rs)>& extras = {});
    // Row `linha`'s address, as `endereco` last read it, and its figures.
    void escreveNota(int linha, const core::FiltroEndereco& endereco, const core::VolumesNota& v);

private:
    int colunaUf_;
    int colunaQtde_;
};

} // namespace consultaexp
