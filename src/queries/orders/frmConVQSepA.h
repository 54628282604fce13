#pragma once
// Authorised invoices by load: the lines of authorised, not cancelled
// outgoing invoices of the user's companies, with their value, summarised by
// carrier, invoice or product, optionally only the invoices of one numbered
// load, and optionally under every item the batches its stock movements took.

#include "queries/orders/DocumentosAgrupados.h"

class QLabel;

namespace ordens {

class frmConVQSepA : public DocumentosAgrupados {
    Q_OBJECT
public:
    explicit frmConVQSepA(QWidget* parent = nullptr);

    QCheckBox* chkTodos = nullptr;
    QLabel* lblNroCarga = nullptr;
    QLineEdit* txtNroCarga = nullptr;

    QString SqlPrincipal() override;
    QString SqlDetalhe(const std::vector<Item>& itens) override;

    // The load box's check: empty, an existing load (the box zero-filled),
    // or refused (message shown, box emptied and focused).
    enum class Carga { Vazia, Existe, Recusada };
    Carga verificaCarga();

protected:
    bool ValidaParametros() override;
    void MontaConsulta() override;
    void LimpaExtras() override;
    int linhasCabecalhoModo(int modo) const override;
    bool tituloDetalhe() const override { return lotes_; }
    bool itemNegrito() const override { return lotes_; }
    bool imprimeBrancas() const override { return lotes_; }
    bool brancoAposItem() const override { return lotes_; }
    bool totalAposUltimo() const override { return true; }
    bool temDetalhe(const Item&) const override { return lotes_; }
    QString textoDetalhe(const QString& local, const QString& lote) const override;
    core::LinhasImpressao linhasFiltro() override;

private:
    void montaCarga();
    void aoEnterCarga();

    // "Detalhado por Lotes" as the grid on display was filled.
    bool lotes_ = true;
};

} // namespace ordens
