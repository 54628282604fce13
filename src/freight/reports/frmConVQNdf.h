#pragma once
// The freight of outgoing invoices as the carriers billed it in their CT-e:
// in detail (invoice, its CT-e, their expense components) or summed per
// invoice, carrier, carrier group, nature of operation, invoice month or CT-e
// month, with the number of CT-e, the freight and the expenses in three
// totals; the observation or the XML attachment of a CT-e on a double-click.

#include "core/frames/FrameConsulta.h"
#include "freight/reports/FreteCTe.h"

#include <array>
#include <vector>

class QLabel;
class QRadioButton;

namespace frete {

class frmConVQNdf : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQNdf(QWidget* parent = nullptr);

    // The filters as the last validation left them.
    FiltrosFrete filtros() const;

    std::array<QRadioButton*, NumModos> optResumo{};
    QLabel* lblTotalCTE = nullptr;
    QLabel* lblTotalFrete = nullptr;
    QLabel* lblTotalDespFrete = nullptr;
    int ModoResumo = Detalhado;
    int LinhasCabecalho = 3;

protected:
    bool ValidaParametros() override;
    void IniciaConsulta() override;
    void MontaConsulta() override;
    void AposConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    void CorpoRelatorio(core::RelatorioFrame& r) override;

private:
    void opcaoClicada(int indice);
    void duploClique(int linha);
    void escreveLinha(const LinhaFrete& l);
    // A cell through the cell routine, its column measured only by a form of
    // text not met before in it (digits are as wide as one another).
    void celula(int linha, int coluna, const QString& texto, int alinhamento);
    QString dicaGrade() const;

    // Beside the grid: the invoice and CT-e each data row was built from.
    struct Origem {
        QString empresa, unidade, nota, chaveCte;
    };
    std::vector<Origem> origens_;
    std::vector<QSet<QString>> medidas_;
    TotaisFrete totais_;
    int modoConsulta_ = Detalhado;
    bool verificando_ = false;
};

} // namespace frete
