#pragma once
// The invoices that have left the warehouse and wait for their delivery to
// be confirmed: carrier, vehicle plate and transport note, customer and
// delivery address, the figures a truck needs, totals under the grid.

#include "queries/expedition/ListaNotas.h"
#include "queries/expedition/TotaisNotas.h"

namespace consultaexp {

class frmConVQNfE : public ListaNotas {
    Q_OBJECT
public:
    explicit frmConVQNfE(QWidget* parent = nullptr);

    enum Coluna {
        ColEmpresa = 0, ColUnidade, ColNota, ColEmissao, ColSaida, ColTipoTransp, ColTransp, ColNomeTransp, ColPlaca,
        ColUfPlaca, ColObservacao, ColTipoCliente, ColCliente, ColNomeCliente, ColUf, ColCidade, ColBairro, ColQtde,
        ColVolumes, ColPeso, ColCubagem, ColEmissaoChave, ColSaidaChave, ColQtdeChave, ColVolumesChave, ColPesoChave,
        ColCubagemChave, NumColunas
    };

    QString SqlConsulta() const;
    // The customer range: type and code joined in the dialect's way.
    QString faixaCliente() const;
    QString sqlConsultaTransportadoras() const;
    QString sqlConsultaNotas() const;

    TotaisNotas totais;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
};

} // namespace consultaexp
