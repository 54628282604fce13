#pragma once
// The freight of outgoing invoices as the carriers billed it in their CT-e:
// in detail (invoice, its CT-e, their expense components) or summed per
// invoice, carrier, carrier group, nature of operation, invoice month or CT-e
// month, with the number of CT-e, the freight and the expenses in three
// totals; the observation or the XML attachment of a CT-e on a double-click.

#include "freight/reports/ConsultaFreteCTe.h"

#include <array>
#include <optional>
#include <vector>

class QRadioButton;

namespace frete {

class frmConVQNdf : public ConsultaFreteCTe {
    Q_OBJECT
public:
    explicit frmConVQNdf(QWidget* parent = nullptr);

    std::array<QRadioButton*, NumModos> optResumo{};
    int ModoResumo = Detalhado;
    int LinhasCabecalho = 3;

protected:
    bool ValidaParametros() override;
    void IniciaConsulta() override;
    void MontaConsulta() override;
    TotaisFrete totaisMostrados() const override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;
    void aoDuploClique(int linha) override;

private:
    void escreveLinha(const LinhaFrete& l);
    QString dicaGrade() const;

    // Beside the grid: the invoice and CT-e each data row was built from.
    struct Origem {
        QString empresa, unidade, nota, chaveCte;
    };
    std::vector<Origem> origens_;
    std::optional<OpcoesResumo> opcoes_;
    int modoConsulta_ = Detalhado;
};

} // namespace frete
