#pragma once
// Freight bills (CT-e) of one outgoing invoice that already has freight rows:
// the invoice's CT-e list, one CT-e loaded into the boxes with its expense
// components, its attachment, and the steps from invoice to invoice. A clerk
// adds typed CT-e, corrects typed ones and removes imported ones (cancelled
// freight bills); the components of a typed CT-e are kept in a child screen.
//
// The key is company, unit, invoice and CT-e key; the three first are looked
// up among the freight rows, not the invoice headers. The CT-e key check has
// three outcomes: a new key arms Incluir, a typed row Alterar and Excluir, an
// imported row only "Excluir &CTE Importado".

#include "core/frames/FrameCadastro.h"
#include "freight/DespesasFrete.h"

#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace frete {

class frmMovVQFrD : public core::FrameCadastro {
    Q_OBJECT
public:
    frmMovVQFrD();

    QLineEdit *txtEmpresa = nullptr, *txtUnidade = nullptr, *txtNF = nullptr, *txtChaveDoc = nullptr;
    QLineEdit *txtNumDoc = nullptr, *txtDataIni = nullptr, *txtCodigoEmpresa = nullptr;
    QLineEdit *txtValorFrete = nullptr, *txtValorFreteF = nullptr, *txtNatOper = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    QLineEdit *txtArqLog = nullptr, *txtTipoEmpresa = nullptr, *txtPChave = nullptr;
    QLabel *lblEmpresa = nullptr, *lblUnidade = nullptr, *lblNF = nullptr, *lblChaveDoc = nullptr;
    QLabel *lblDescNFF = nullptr, *lblNomeEmpresa = nullptr, *lblCNPJCPFTransp = nullptr;
    // grdconsulta (the frame's grid) holds the components of the CT-e on screen.
    plat::Grade* grdconsultaT = nullptr; // the invoice's CT-e list
    QPointer<QPushButton> cmdExcluirImp;

    // The manual flag of the CT-e on screen: "S" typed (or new), "N" imported,
    // empty after clearing.
    const QString& manual() const { return manual_; }
    // The folder the file dialog opens in.
    const QString& pastaLembrada() const { return pastaLembrada_; }

    void CarregaGradeCTe();
    void CarregaGradeDespesas() { CarregaGrade(); }
    bool ValidaTransportadora(const QString& modo = QString());
    // The carrier registered with a CNPJ or CPF; empty when none (or on any
    // error: the caller then checks an empty code and says so).
    static QString BuscaCodigoTransportadora(const QString& documento);
    // A heading click on either grid: one direction toggle for both.
    void OrdenaGrades(plat::Grade* grade, int coluna);
    void DuploCliqueCTe(int linha, int coluna);
    void DuploCliqueDespesas();
    // The attachment box's file dialog; false when the clerk cancelled.
    bool EscolheAnexo();
    // The components child hands back: "S" and the focus on Alterar, which
    // rebuilds the components grid.
    void RetornoDespesas();

protected:
    QString sqlChave() const override;
    QString sqlGrade() const override;
    QString sqlNavegacao(bool anterior, const QStringList& chave) const override;
    void ChaveLida(plat::Recordset& rs, const QString& modo) override;
    void CarregaRegistro(plat::Recordset& rs) override;
    bool ValidaRegistro() override;
    bool PodeExcluir() override;
    void DesabilitaAcoes() override;
    void FocaAposChave() override;
    void AposGravar(Acao acao) override;
    void AposNavegar() override;
    void LimpaTela() override;
    void primeiraAtivacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The company, the unit or the invoice (1, 2, 3 parts of the key) has
    // freight rows; else its message.
    bool ChecaParteNota(int partes);
    bool ChecaData(const QString& modo);
    bool ChecaValor(QLineEdit* caixa, const QString& modo);
    bool Grava(Acao acao);
    void MostraAnexo(const QString& gravado);
    void FocaAcao();
    void ExcluiImportado();
    void declara();
    void ligaCaixas();
    NotaCte nota() const;
    QString literalValor(const QLineEdit* caixa) const;
    QString literalAnexo() const;

    QString manual_;
    QString pastaLembrada_;
    QString ultimoArquivo_;  // the file the dialog gave last (or the attachment loaded)
    bool ordemInvertida_ = false;
    bool importado_ = false; // the deletion asked for is of an imported CT-e
    bool erroData_ = false, erroTransp_ = false, erroValor_ = false, erroValorF_ = false;
    std::vector<core::ColunaGrade> colunasT_;
};

} // namespace frete
