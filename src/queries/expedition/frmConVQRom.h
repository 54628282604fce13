#pragma once
// The load list: the outgoing invoices waiting to be handed to their carriers
// (not left, not confirmed), carrier by carrier, ordered by delivery address,
// with the figures a truck needs; printed a page per carrier with a receipt
// block under every invoice.

#include "queries/expedition/ListaNotas.h"

#include <QHash>

#include <utility>
#include <vector>

namespace consultaexp {

class frmConVQRom : public ListaNotas {
    Q_OBJECT
public:
    explicit frmConVQRom(QWidget* parent = nullptr);

    enum Coluna {
        ColEmpresa = 0, ColUnidade, ColNota, ColEmissao, ColTipoCliente, ColCodigo, ColNome, ColRota, ColCep, ColUf,
        ColCidade, ColBairro, ColQtde, ColVolumes, ColPeso, ColCubagem, ColValor,
        ColDataChave, ColCepChave, ColQtdeChave, ColVolumesChave, ColPesoChave, ColCubagemChave, ColValorChave,
        ColOrdem, NumColunas
    };

    // The list's statement for the boxes as they stand (validated).
    QString SqlConsulta() const;
    // The invoice numbers F2 offers on the invoice boxes.
    QString sqlConsultaNotas() const;
    // The customer's delivery observation; empty when there is none or on any error.
    virtual QString BuscaObsEntrega(const QString& tipo, const QString& codigo);

protected:
    void MontaConsulta() override;
    void AposConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    void CorpoRelatorio(core::RelatorioFrame& r) override;

private:
    // The observations of `clientes` (type, code) read ahead for BuscaObsEntrega.
    void leObservacoes(const std::vector<std::pair<QString, QString>>& clientes);

    QHash<QString, QString> observacoes_;
};

} // namespace consultaexp
