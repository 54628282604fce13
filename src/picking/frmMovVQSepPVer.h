#pragma once
// "Impressão da Separação": the pick list just computed, one product per
// block with the locations and lots it is taken from, the short products in
// red with their shortage message. From here the clerk prints it in five
// ways or exports the grid. Closing it empties the pick tables of the
// selection's company and unit ranges and hands back to the selection.

#include "core/frames/ModImpressao.h"
#include "picking/DetalheSeparacao.h"

#include <QHash>
#include <QString>

class QPushButton;

namespace separacao {

class frmMovVQSepP;

// The bar-code print parameters of the per-order printout.
struct ParametrosCodigoBarras {
    QString fonte;   // right-trimmed
    int tamanho = 0; // points
    QString inicial; // start character, blank when none
    QString final;   // stop character, blank when none
};
// The text printed in the bar-code font: the order number between the start
// and stop characters, each left out when blank.
QString textoCodigoBarras(const ParametrosCodigoBarras& p, const QString& pedido);
// The lines the order header counts: 14, plus a line for every 8 points of
// a bar code of 8 points or more.
int linhasCabecalhoPedido(int tamanho);

class frmMovVQSepPVer : public DetalheSeparacao {
    Q_OBJECT
public:
    frmMovVQSepPVer();
    ~frmMovVQSepPVer() override;

    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimirL;
    QPushButton* cmdImprimirTransp;
    QPushButton* cmdImprimirPV;
    QPushButton* cmdImprimirF;
    QPushButton* cmdImprimir;

    void MontaConsulta() override;
    void cmdGeraArq_Click();
    void cmdImprimir_Click();
    void cmdImprimirF_Click();
    void cmdImprimirL_Click();
    void cmdImprimirPV_Click();
    void cmdImprimirTransp_Click();

    const ParametrosCodigoBarras& codigoBarras() const { return codigoBarras_; }

protected:
    void primeiraAtivacao() override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The selection screen that opened this one (null when opened alone).
    frmMovVQSepP* selecao() const;
    QString caixaSelecao(const char* nome) const;
    // The five printouts share the frame; `imprimindo` writes the hint.
    bool imprime(bool imprimindo, core::CabecalhoRelatorio cabecalho, const std::function<void(core::RelatorioFrame&)>& corpo);
    core::CabecalhoRelatorio ImprimeCabecalho(const QString& tipo, const QString& sufixo) const;
    core::CabecalhoRelatorio ImprimeCabecalhoTransportadora(const QString& transportadora) const;
    core::CabecalhoRelatorio ImprimeCabecalhoPedido(const QString& empresa, const QString& unidade, const QString& pedido) const;
    void imprimeGrade(bool soFalta);
    // `descricoes`: the locations' descriptions read so far in the printout.
    void imprimeLocalLote(core::RelatorioFrame& r, const QString& sql, bool falta, QHash<QString, QString>& descricoes);

    bool temFalta_ = false;
    ParametrosCodigoBarras codigoBarras_;
};

} // namespace separacao
