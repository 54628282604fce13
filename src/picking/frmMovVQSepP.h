#pragma once
// "Separação de Pedidos de Vendas": the shipping department chooses the open
// sales-order delivery lines to be picked. The upper grid lists the
// candidates (one row per order and delivery address), the lower grid the
// shared selection with its totals; from the selection the pick list is
// computed and previewed, the selected orders printed, moved to another
// carrier or rescheduled.

#include "core/frames/FrameSelecao.h"
#include "picking/FiltrosSeparacao.h"
#include "platform/Database.h"

class QLabel;
class QLineEdit;

namespace separacao {

class frmMovVQSepP : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQSepP();
    ~frmMovVQSepP() override;

    QLineEdit* txtPedidoInicial;
    QLineEdit* txtPedidoFinal;
    QLineEdit* txtRotaInicial;
    QLineEdit* txtRotaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtMoeda;
    QLabel* txtTotalQ;
    QLabel* txtTotalP;
    QLabel* txtTotalVol;
    QLabel* txtTotalValor;
    QPushButton* cmdAltTransp;
    QPushButton* cmdAltEntrega;
    QPushButton* cmdVerificar;
    QPushButton* cmdImprimir;

    // The boxes as they stand, by control name.
    Caixas caixas() const;
    // The values of the last validation that passed: what the children and
    // printouts of this screen read.
    const Caixas& filtrosValidados() const { return validados_; }

    bool ValidaParametros() override;
    // Empties the selection and both pick tables for the company and unit
    // ranges in the boxes as they stand.
    void RetiraSelecao();
    // "Imprime &Separação": the pick list of the selection, then its preview.
    void cmdVerificar_Click();
    void grdconsultaT_DblClick();
    void cmdAltTransp_Click();
    void cmdAltEntrega_Click();
    void cmdImprimir_Click();

    // The Enter checks of the date boxes and the currency box; false when
    // the box was refused (its message shown, the box focused).
    bool ChecaData(QLineEdit* caixa, const QString& modo);
    bool ChecaMoeda(const QString& modo);

protected:
    void MontaGrade(bool selecao) override;
    QStringList SqlSelecionaLinha(int linha) override;
    QStringList SqlSelecionaTodos() override;
    QStringList SqlCancelaSelecao() override;
    void LimpaCampos() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void escreveCaixas(const Caixas& c);
    bool mostraFalha(const std::optional<FalhaFiltro>& falha);
    QLineEdit* caixaPorNome(const QString& nome) const;
    // Opens a child screen of the picking when it is part of the program.
    core::TelaBase* abreFilhaNomeada(const char* nome);

    Caixas validados_;
    // The records of the last candidates fill, walked again by "Seleciona
    // &Todos".
    plat::Recordset candidatos_;
};

} // namespace separacao
