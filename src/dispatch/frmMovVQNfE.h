#pragma once
// "Saída da Nota Fiscal": the shipping clerk lists the confirmed outgoing
// invoices of the filters that have not been confirmed as delivered, those
// still in the warehouse above and those that have left below; gives every
// listed candidate today's exit date at once, or takes the exit date away
// from every invoice of the lower grid. A double-click on either grid opens
// the invoice's exit detail; "&Imprime Seleção" prints the lower grid.

#include "core/frames/FrameSelecao.h"
#include "core/frames/ModImpressao.h"
#include "dispatch/SaidaNota.h"

#include <vector>

class QLineEdit;

namespace despacho {

class frmMovVQNfE : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQNfE();

    QPushButton* cmdImprimir;

    void cmdImprimir_Click();
    // A double-click on a row of either grid.
    void grdconsulta_DblClick(plat::Grade* g);

    // The invoices of the F2 and F3 lookups (F3: those without exit data).
    QString sqlConsultaNotas(bool semSaida) const;

    // The two queries of the boxes as they stand.
    QString sqlCandidatos() const;
    QString sqlSelecionados() const;
    // Either query: the selection's (with an exit date) or the candidates'.
    QString sqlNotas(bool selecao) const;
    // The candidates of the last query, which "Seleciona &Todos" sets.
    const std::vector<NotaSaida>& candidatos() const { return candidatos_; }

protected:
    void MontaGrade(bool selecao) override;
    QStringList SqlSelecionaLinha(int linha) override;
    QStringList SqlSelecionaTodos() override;
    bool gravaTodos(const QStringList& comandos) override;
    QStringList SqlCancelaSelecao() override;
    bool gravaCancela(const QStringList& comandos) override;
    bool linhaCandidata(int linha) const override;
    void LimpaCampos() override;

    // The exit detail of a grid row, over this screen.
    virtual void abreDetalhe(plat::Grade* g, int linha);

private:
    std::vector<NotaSaida> notasSelecionadas() const;
    core::CabecalhoRelatorio cabecalho() const;
    void imprimeNota(core::RelatorioFrame& r, int linha);

    std::vector<NotaSaida> candidatos_;
    QString dataSaida_; // today, read once per "Seleciona &Todos"
};

} // namespace despacho
