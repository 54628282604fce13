#pragma once
// How punctually customers were served: for every confirmed outgoing invoice
// and each promised date of the order lines it delivers, the days between the
// promise and the receipt (late ones in red), grouped per customer with an
// average.

#include "core/frames/FrameConsulta.h"
#include "queries/expedition/Pontualidade.h"

#include <QDate>

namespace consultaexp {

class frmConVQAtc : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQAtc(QWidget* parent = nullptr);

    enum Coluna {
        ColTipoCliente = 0, ColCliente, ColEmpresa, ColUnidade, ColTipoTransp, ColTransp, ColNome, ColPedido, ColNota,
        ColEmissaoPv, ColPrevista, ColEmissaoNf, ColAutorizacao, ColSaida, ColRecebimento, ColOtd, NumVisiveis,
        NumColunas = 30
    };

    QString SqlConsulta() const;
    // The customer range: type and code joined in the dialect's way.
    QString faixaCliente() const;
    // The receipt bounds: from 00:00:00 of the first day to 23:59:59 of the last.
    QString faixaRecebimento() const;
    QString sqlConsultaPedidos() const;
    QString sqlConsultaTransportadoras() const;

protected:
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

private:
    void OrdenaGrade(int coluna);

    QDate hoje_; // the server's date of the last query
    MediaPontualidade mediaImpressa_; // of the customer being printed
};

} // namespace consultaexp
