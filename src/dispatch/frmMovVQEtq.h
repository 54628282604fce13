#pragma once
// "Imprime etiquetas": the clerk names a carrier, narrows its outgoing
// invoices that have not left by company, unit, emission, delivery UF and
// city and invoice number, lists one row per package (labels numbered 1 to N
// over the whole list) and writes the label file that the print folder's
// batch hands to the label printer.

#include "core/frames/FrameConsulta.h"

class QLabel;
class QLineEdit;

namespace despacho {

class frmMovVQEtq : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmMovVQEtq(QWidget* parent = nullptr);

    enum Coluna {
        ColEmpresa = 0, ColUnidade, ColNota, ColEmissao, ColTipoCliente, ColCliente, ColNomeCliente, ColItem, ColDescricao,
        ColEan, ColPeso, ColQuantidade, ColEtiqueta, ColEmissaoChave, ColPesoChave, ColQuantidadeChave, ColNotaChave,
        NumColunas
    };

    // Enter in the hidden type box: only "T" is a carrier.
    bool ValidaTipo(const QString& modo);
    // Enter in the code box: numeric, zero-filled, on file under the type.
    bool ValidaTransportadora(const QString& modo);

    // The invoice-line query of the validated boxes.
    QString SqlConsulta() const;
    // The invoice lookup of F2, over the boxes as they stand.
    QString sqlConsultaNotas() const;

    // The label file and its batch ("&Imprimir").
    void cmdImprimir_Click();
    void cmdLimpar_Click();

    // Label rows of the last fill.
    long long totalEtiquetas() const { return totalEtiquetas_; }

    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr; // txtCódigoEmpresa
    QLabel* lblNomeEmpresa = nullptr;

protected:
    void MontaConsulta() override;

private:
    void NumeraEtiquetas();
    void encerraImpressao();

    long long totalEtiquetas_ = 0;
    bool imprimindoEtiquetas_ = false;
};

} // namespace despacho
