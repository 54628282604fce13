#pragma once
// The base of the two freight-expense queries over the CT-e rows (by invoice
// and by CT-e): their filters and listing options, the three totals under the
// grid and after the printout's last row, the cells measured once per form of
// text, and a CT-e's observation or XML attachment opened from the grid.

#include "core/frames/FrameConsulta.h"
#include "freight/ConsultasFrete.h"
#include "freight/reports/FreteCTe.h"

#include <array>
#include <optional>
#include <vector>

class QLabel;

namespace frete {

class ConsultaFreteCTe : public core::FrameConsulta {
    Q_OBJECT
public:
    // The filters as the boxes stand.
    FiltrosFrete filtros() const;

    QLabel* lblTotalCTE = nullptr;
    QLabel* lblTotalFrete = nullptr;
    QLabel* lblTotalDespFrete = nullptr;

    // The listing both give: the filter pairs (the CT-e key pair where
    // asked), three heading rows, pages keeping three lines free.
    static core::DefinicaoConsulta definicao(core::TelaBase::Definicao tela, const QString& itemMenu, bool comChaveCTe);

protected:
    ConsultaFreteCTe(core::DefinicaoConsulta definicao, QWidget* parent);

    // Takes `acima` twips off the grid's top for the screen's own controls
    // and the totals' room off its bottom, and puts the totals box there.
    void colocaTotais(int acima);

    // The sums restarted as a query starts. The totals box is cleared then
    // and by Limpar, and shows totaisMostrados() as the query ends (also when
    // the grid's capacity cut it short).
    void IniciaConsulta() override;
    virtual TotaisFrete totaisMostrados() const { return totais_; }

    // A cell through the frame's cell routine only when its form of text
    // (each digit as 9) is new to the column: the others cannot widen it and
    // are written straight, with `alinhamento` when given and unlike the
    // column's.
    void celula(int linha, int coluna, const QString& texto, int alinhamento = -1);
    // A grid row's first N cells, for its printed lines.
    template <size_t N>
    std::array<QString, N> celulasLinha(int linha) const {
        std::array<QString, N> c;
        for (size_t k = 0; k < N; ++k)
            c[k] = grdconsulta->TextMatrix(linha, int(k));
        return c;
    }

    // A double-click on a data row of the grid; a failing read is shown,
    // a row gone meanwhile ignored.
    virtual void aoDuploClique(int linha) = 0;
    // The CT-e rows of an invoice or a CT-e: the invoice number and the key
    // each only when given.
    static QString condicaoCTe(const QString& empresa, const QString& unidade, const std::optional<QString>& nota,
                               const std::optional<QString>& chave);
    static void mostraObservacao(const QString& condicao);
    // The XML attachment of the first row found, with the desktop's program.
    static void abreAnexo(const QString& condicao);

    TotaisFrete totais_;

private:
    TotaisTela painel_;
    std::vector<QSet<QString>> medidas_;
    std::vector<QString> ultimas_;
};

} // namespace frete
