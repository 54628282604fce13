#pragma once
// "Confirmação de entrega de Nota Fiscal": the clerk lists the outgoing
// invoices of the filters, still to confirm above and confirmed below;
// confirms one by a double-click or every candidate of the last query at
// once, withdraws the listed confirmations that have no occurrences, and
// prints the invoices to confirm or the delivery data of the confirmed ones.
// A confirmation freezes the invoice for loads, labels, exit dates and the
// NF-e carrier change.

#include "core/frames/FrameSelecao.h"
#include "core/frames/ModImpressao.h"
#include "delivery/ConfirmacaoEntrega.h"

#include <vector>

class QLineEdit;

namespace core {
class ParceirosLidos;
}

namespace entrega {

class frmMovVQNft : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQNft();

    QLineEdit* txtParamSel; // hidden: the layout of the "to confirm" printout
    QPushButton* cmdAltTransp;
    QPushButton* cmdAltEntrega;
    QPushButton* cmdVerificar;
    QPushButton* cmdImprimir;

    void grdconsultaT_DblClick();
    void cmdImprimir_Click();
    void cmdVerificar_Click();

    // The invoices of the F2 and F3 lookups (F3: those not confirmed yet).
    QString sqlConsultaNotas(bool semConfirmacao) const;

    // The two queries of the boxes as they stand.
    QString sqlCandidatos() const;
    QString sqlConfirmados() const;
    // The candidates of the last query, which "Seleciona &Todos" confirms.
    const std::vector<NotaEntrega>& candidatos() const { return candidatos_; }

protected:
    void MontaGrade(bool confirmados) override;
    QStringList SqlSelecionaLinha(int linha) override;
    QStringList SqlSelecionaTodos() override;
    QStringList SqlCancelaSelecao() override;
    void LimpaCampos() override;

    // The confirmation's detail and the two range screens, over this one.
    void abreDetalhe(int linha);
    void abreAlteracaoEntrega();
    void abreAlteracaoTransportadora();

private:
    void imprime(bool entrega);
    core::CabecalhoRelatorio cabecalho(bool entrega) const;
    void imprimeLinhaGrade(core::RelatorioFrame& r, int linha, core::ParceirosLidos& razoes);
    void imprimeEntrega(core::RelatorioFrame& r, int linha);

    std::vector<NotaEntrega> candidatos_;
};

// A date box's digits through "##/##/####" as a number: a day below 10 loses
// its zero ("01032024" prints "1/03/2024"); blank stays blank.
QString dataCabecalho(const QString& caixa);

} // namespace entrega
