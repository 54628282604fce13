#pragma once
// "Verifica Nota Fiscal": the checker names an outgoing invoice by number or
// NF-e access key, sees its items with what the invoice states, and reads each
// unit (external code) or package (bar code) with a scanner that types into
// the product box. The informed quantity of a line is red while short, normal
// when complete and green, with a warning, when exceeded. The outcome lives in
// the grid and its totals only, and is printed; nothing is written.

#include "core/frames/TelaBase.h"

#include <QColor>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat { class Grade; }

namespace despacho {

class frmMovVQVNf : public core::TelaBase {
    Q_OBJECT
public:
    frmMovVQVNf();

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtUnidade = nullptr;
    QLineEdit* txtNFF = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtNFFReal = nullptr;     // hidden: the invoice every build and reading works on
    QLineEdit* txtProdutoReal = nullptr; // hidden: the item of the last reading
    QLabel* lblDataEmissao = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblTransportadora = nullptr;
    QLineEdit* txtTotalQtd = nullptr;
    QLineEdit* txtTotalPeso = nullptr;
    QLineEdit* txtTotalVolume = nullptr;
    QLineEdit* txtTotalQtdInfo = nullptr;
    QLineEdit* txtTotalPesoInfo = nullptr;
    QLineEdit* txtTotalVolumeInfo = nullptr;
    plat::Grade* grdconsulta = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdFim = nullptr;

    bool txtEmpresa_Keypress(const QString& modo);
    bool txtUnidade_Keypress(const QString& modo);
    bool txtNFF_Keypress(const QString& modo);
    bool txtProduto_Keypress();
    void DesabilitaAcoes();
    bool ValidaParametros();
    void MontaConsulta();
    void cmdConsultar_Click();
    void cmdLimpar_Click();
    void cmdImprimir_Click();
    void grdconsulta_Click(int coluna);
    void grdconsulta_DblClick();

    // The text colour of the grid's cells that have none of their own.
    QColor corNormal() const { return corNormal_; }

protected:
    bool podeFechar() override;

private:
    bool recusa(const QString& mensagem, QLineEdit* caixa);
    void somaInformados(double quantidade, int linha);
    void mostraInformados();

    bool imprimindo_ = false;
    bool descendente_ = true; // the direction of the next heading sort
    QColor corNormal_;
    double quantidadeLida_ = 0;
    double informadoQtd_ = 0;
    double informadoPeso_ = 0;
    double informadoVolume_ = 0;
};

} // namespace despacho
