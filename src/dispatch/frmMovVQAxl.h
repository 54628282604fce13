#pragma once
// "Altera Transportadora na NF-e": invoices whose carrier changed on the
// header after authorisation are selected (each candidate tells whether its
// XML already names that carrier), and "&Alterar" writes beside each
// authorised XML a copy naming the header's carrier. The selection is shared
// by every station and can be printed.

#include "core/frames/FrameSelecao.h"
#include "dispatch/TransportadoraNFe.h"

#include <vector>

class QLineEdit;

namespace despacho {

class frmMovVQAxl : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQAxl();

    QPushButton* cmdAlterar;
    QPushButton* cmdImprimir;

    void cmdAlterar_Click();
    void cmdImprimir_Click();
    void cmdFim_Click();
    void grdconsultaT_DblClick();
    // The invoices of the F2 and F3 lookups (F3: those not in the selection).
    QString sqlConsultaNotas(bool foraDaSelecao) const;

    QString sqlCandidatos() const;
    QString sqlSelecionados() const;

    // The message naming the invoices "&Alterar" left in the selection.
    static QString mensagemPuladas(const QStringList& notas);

protected:
    void MontaGrade(bool selecao) override;
    QStringList SqlSelecionaLinha(int linha) override;
    QStringList SqlSelecionaTodos() override;
    QStringList SqlCancelaSelecao() override;
    bool linhaCandidata(int linha) const override;

private:
    QString sqlSeleciona(int linha, const QString& momento) const;
    void retiraSelecao();

    AnexosNF anexos_;
    // The rows of the last selection listing: what "&Alterar" works on.
    std::vector<NotaAlteracao> selecao_;
};

} // namespace despacho
