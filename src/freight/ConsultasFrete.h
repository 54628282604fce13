#pragma once
// What the freight query screens share beside the query frame: the layout
// options of a report with several groupings, and the three totals under the
// grid (CT-e count, freight, expenses) with their closing printed lines.

#include "core/frames/FrameConsulta.h"

#include <QString>

#include <array>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QRadioButton;

namespace frete {

// One radio button per layout, its index the layout: optResumo(i). A click
// makes its layout the current one (`modo`) and calls `mudou`; Enter on an
// option clicks it.
class OpcoesResumo {
public:
    struct Opcao {
        int indice;
        const char* legenda; // UTF-8
        const char* dica;    // UTF-8
        int x, largura;      // twips
    };
    // Places the options in the order given (their tab order), at `y` and
    // `altura` in twips; `botoes` (one place per layout) receives them. The
    // first layout starts checked.
    OpcoesResumo(core::TelaBase& tela, std::span<QRadioButton*> botoes, std::span<const Opcao> opcoes, int y, int altura, int& modo,
                 std::function<void()> mudou);

    // Before a query: with no option checked, the first layout is.
    void garanteEscolha();
    // Limpar: back to the first layout.
    void reinicia();

private:
    void escolhe(int indice);
    std::span<QRadioButton*> botoes_;
    int& modo_;
    std::function<void()> mudou_;
};

// The totals panel, registered with its query (prepara): cleared when a query
// starts and by Limpar, written from `textos` when it ends, printed as shown
// after the report's last row.
class TotaisTela : public core::ParteConsulta {
public:
    QLabel* ctes = nullptr;
    QLabel* frete = nullptr;
    QLabel* despesa = nullptr;
    // The three totals as written when the query ends.
    std::function<std::array<QString, 3>()> textos;

    // The figures' look: right-aligned in sunken panels named lblTotalCTE,
    // lblTotalFrete and lblTotalDespFrete; the panel then follows `tela`'s
    // queries.
    void prepara(core::FrameConsulta& tela);
    void reinicia() override { limpa(); }
    void mostra() override;
    void limpa() override;
    // An empty line, "TOTAL GERAL:" with the CT-e and freight totals, then the
    // expense total.
    core::LinhasImpressao rodape() const override;
};

} // namespace frete
