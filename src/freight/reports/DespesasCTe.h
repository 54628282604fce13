#pragma once
// The freight expenses by CT-e (menu 3.9.3) without its screen: the
// statement, the grid rows (each CT-e, the invoices it covers in ascending
// order of freight, their expense components) and the printed lines of each
// grid row.

#include "core/frames/ModImpressao.h"
#include "freight/reports/FreteCTe.h"

#include <array>
#include <functional>

namespace plat { class Recordset; }

namespace frete {

QString sqlDespesasCTe(const FiltrosFrete& f);

inline constexpr int kColunasDespesasCTe = 10;
using CelulasDespesas = std::array<QString, kColunasDespesasCTe>;

enum class TipoLinhaDespesa { CTe, Nota, Despesa };

struct SaidaDespesas {
    // A new grid row; returns its index.
    std::function<int(TipoLinhaDespesa, const CelulasDespesas&)> linha;
    // A CT-e row's freight, once its last record has been read.
    std::function<void(int linha, const QString& frete)> freteCTe;
};

// Reads every record and writes the rows; adds up the totals in `t` as it
// goes (a fill cut short keeps what was added).
void montaLinhasDespesasCTe(plat::Recordset& rs, const SaidaDespesas& saida, TotaisFrete& t);

// The lines a grid row prints: two for a CT-e row, one for an invoice or
// expense row, an empty one for any other.
core::LinhasImpressao linhasImpressasDespesasCTe(const CelulasDespesas& c);
core::LinhasImpressao titulosDespesasCTe();
// The grid's columns and heading rows.
std::vector<core::ColunaGrade> colunasDespesasCTe();

} // namespace frete
