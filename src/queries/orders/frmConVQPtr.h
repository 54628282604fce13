#pragma once
// Open sales orders by carrier: per carrier one row per order and delivery
// address with its item count, open quantity, estimated weight, volume and
// value converted into the currency the clerk chooses, and the carrier's
// totals; a double-click on an order row opens that order's open items.

#include "queries/orders/ConsultaPedidos.h"

namespace ordens {

class frmConVQPtr : public ConsultaPedidos {
    Q_OBJECT
public:
    explicit frmConVQPtr(QWidget* parent = nullptr);

    QLineEdit* txtMoeda = nullptr;

    // The columns of the grid.
    enum Coluna : int {
        ColEmpresa, ColUnidade, ColPedido, ColEmissao, ColRota, ColTipoCliente, ColCliente, ColNome, ColMunicipio, ColUF,
        ColItens, ColQtd, ColPeso, ColVolume, ColValor, ColEndereco, NumColunas
    };

    QString SqlPrincipal() const;
    // Enter in the currency box; in the check-only mode it only checks.
    bool ValidaMoeda(const QString& modo = QString());
    // The double-click on the grid's selected row.
    void grdconsulta_DblClick();

protected:
    bool ValidaParametros() override;
    void MontaConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaMoeda();
    bool erroMoeda_ = false;
};

} // namespace ordens
