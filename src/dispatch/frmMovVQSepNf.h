#pragma once
// "Separação de Nota Fiscal": the shipping clerk names a carrier, lists its
// authorised invoices that have not left and are in no load, and puts them
// into a numbered load one by one or all at once; the lower grid lists the
// load with its totals, and its invoices can be taken out again.

#include "core/frames/FrameSelecao.h"
#include "dispatch/ImpressaoCarga.h"

#include <QLineEdit>

class QLabel;

namespace despacho {

class frmMovVQSepNf : public core::FrameSelecao {
    Q_OBJECT
public:
    frmMovVQSepNf();

    QLineEdit* txtTipoEmpresa;
    QLineEdit* txtCodigoEmpresa; // txtCódigoEmpresa
    QLabel* lblNomeEmpresa;
    QLineEdit* txtUFInicial;
    QLineEdit* txtUFFinal;
    QLineEdit* txtMunicipioInicial;
    QLineEdit* txtMunicipioFinal;
    QLineEdit* txtNroCarga;
    QLabel* lblNroCarga;
    QLabel* txtTotalQ;
    QLabel* txtTotalVol;
    QLabel* txtTotalP;
    QLabel* txtTotalValor;
    QPushButton* cmdImprimir;
    QPushButton* cmdImprimirSep;

    bool ValidaParametros() override;
    // Opens the detail of the selected load row.
    void grdconsultaT_DblClick();
    // The load list and the picking list of the load grid.
    void cmdImprimir_Click();
    void cmdImprimirSep_Click();

    // The Enter handlers; false when the box was refused.
    bool ChecaTipo(const QString& modo);
    bool ChecaTransportadora(const QString& modo);
    // The invoices of the F2 and F3 lookups (F3: those already in a load).
    QString sqlConsultaNotas(bool emCarga) const;
    bool ChecaCarga(const QString& modo);

    // The candidate and the load query of the boxes as they stand.
    QString sqlCandidatos() const;
    QString sqlSelecionados() const;
    // The boxes as they stand (dates as their digits).
    FiltrosCarga filtrosCarga() const;

protected:
    void MontaGrade(bool selecao) override;
    QStringList SqlSelecionaLinha(int linha) override;
    bool podeSelecionarTodos() override;
    QStringList SqlSelecionaTodos() override;
    bool gravaTodos(const QStringList& comandos) override;
    QStringList SqlCancelaSelecao() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void LimpaCampos() override;
    QWidget* focoAoLimpar() const override { return txtCodigoEmpresa; }

private:
    void imprime(bool separacao);
    void defaults(bool limpar);
    bool avisa(const QString& mensagem, QLineEdit* foco);

    // The carrier of the last query that passed: the carrier of the listed
    // candidates.
    QString tipoConsulta_;
    QString transpConsulta_;
};

} // namespace despacho
