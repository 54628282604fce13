#pragma once
// "Envio de Nota Fiscal para Transportadora": the clerk lists authorised
// invoices whose NF-e XML is stored and whose carrier has an address for it,
// moves them into a selection that every station shares, and queues one
// e-mail per selected invoice, addressed to the carrier with the XML
// attached; the invoice then leaves the selection. The selection can be
// printed.

#include "core/frames/FrameSelecao.h"
#include "delivery/CaixaSaida.h"

class QLineEdit;

namespace entrega {

// Subject and body of the message that carries an invoice's XML. The figures
// are the texts the grid shows.
QString AssuntoEmailNFe(const QString& razaoEmpresa, const QString& nota);
struct DadosCorpoNFe {
    QString nota;
    QString destinatario; // the customer's legal name
    QString cidade;
    QString uf;
    QString emissao;      // DD/MM/YYYY
    QString itens;
    QString peso;
};
QString CorpoEmailNFe(const DadosCorpoNFe& d);

class frmMovVQNfEt : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQNfEt();

    QLineEdit* txtSaidaInicial;
    QLineEdit* txtSaidaFinal;
    QPushButton* cmdImprimir;
    QPushButton* cmdGeraEmail;

    void cmdGeraEmail_Click();
    void cmdImprimir_Click();
    void grdconsultaT_DblClick();
    // The invoices of the F2 lookup.
    QString sqlConsultaNotas() const;

    // The statements of the two fills, from the boxes as they stand.
    QString sqlCandidatos() const;
    QString sqlSelecionados() const;
    // The sender read when the screen opened.
    const Remetente& remetente() const { return remetente_; }

protected:
    void MontaGrade(bool selecao) override;
    QStringList SqlSelecionaLinha(int linha) override;
    QStringList SqlCancelaSelecao() override;

private:
    QString sqlSeleciona(const QString& empresa, const QString& unidade, const QString& nota) const;
    // One message a selected row, each with the taking of its invoice; an
    // error comes back.
    void enfileiraSelecao();

    Remetente remetente_;
};

} // namespace entrega
