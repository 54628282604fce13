#pragma once
// What the invoice listings with a delivery address share (the outgoing
// invoices, the confirmed deliveries, the load list): the UF and city ranges
// applied to each invoice's delivery address as it is read, and a row's
// address and four figures written into their columns.

#include "core/frames/FrameConsulta.h"
#include "core/servicos/Volumes.h"

#include <functional>

namespace consultaexp {

class ListaNotas : public core::FrameConsulta {
    Q_OBJECT
protected:
    // `colunaUf`: the first of the UF, city and district columns;
    // `colunaQtde`: the first of the four figures (colunasVolumes).
    ListaNotas(core::DefinicaoConsulta definicao, int colunaUf, int colunaQtde, QWidget* parent);

    using Extra = std::function<void(int linha, const plat::Recordset& rs, const core::VolumesNota& v)>;
    // A row per invoice of `sql` whose delivery address passes the ranges:
    // its declared fields, its address and figures, then `extra` (what the
    // screen adds, such as summing the figures). When the statement finds
    // invoices printing and export may follow, even if the ranges leave
    // none; without any, one blank row.
    void preencheNotas(const QString& sql, const Extra& extra);
    // Row `linha`'s address, as `endereco` last read it, and its figures.
    void escreveNota(int linha, const core::FiltroEndereco& endereco, const core::VolumesNota& v);

private:
    int colunaUf_;
    int colunaQtde_;
};

} // namespace consultaexp
