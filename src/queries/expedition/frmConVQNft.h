#pragma once
// The confirmed deliveries of one carrier: delivery date and time, customer
// and delivery address, the figures a truck needs, totals under the grid and
// the observation recorded with each confirmation.

#include "queries/expedition/ListaNotas.h"
#include "queries/expedition/TotaisNotas.h"

class QCheckBox;
class QLabel;

namespace consultaexp {

class frmConVQNft : public ListaNotas {
    Q_OBJECT
public:
    explicit frmConVQNft(QWidget* parent = nullptr);

    enum Coluna {
        ColEmpresa = 0, ColUnidade, ColNota, ColEntrega, ColTipoCliente, ColCliente, ColNomeCliente, ColUf, ColCidade,
        ColBairro, ColQtde, ColVolumes, ColPeso, ColCubagem, ColEntregaChave, ColQtdeChave, ColVolumesChave,
        ColPesoChave, ColCubagemChave, NumColunas
    };

    // Enter in the type box: only "T" is a carrier.
    bool ValidaTipo(const QString& modo);
    // Enter in the code box: numeric, zero-padded, on file under the type.
    bool ValidaTransportadora(const QString& modo);

    QString SqlConsulta() const;
    QString sqlConsultaNotas() const;
    // The delivery bounds: from 00:00:00 of the first day to 23:59:59 of the last.
    QString faixaEntrega() const;

    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr;
    QLabel* lblNomeEmpresa = nullptr;
    QCheckBox* chkObservacao = nullptr;
    TotaisNotas totais;

protected:
    void MontaConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    void ComplementoImpresso(core::RelatorioFrame& r, int linha) override;

private:
    void MostraObservacao();
    // The delivery observation of a grid row.
    QString sqlObservacao(int linha) const;
    QString observacao(int linha) const;
};

} // namespace consultaexp
