#pragma once
// The expense components of one typed CT-e of an invoice, opened from the
// invoice freight screen: a component is an expense type chosen by its code
// and stored by its name, with a value; one per name. The total is shown for
// information only. "&Voltar" is the only way out and hands back to the
// invoice freight screen, which rebuilds its components grid.

#include "core/frames/FrameCadastro.h"

class QLabel;
class QLineEdit;

namespace frete {

class frmMovVQFrDd : public core::FrameCadastro {
    Q_OBJECT
public:
    frmMovVQFrDd();

    // Filled by the parent: the invoice, the CT-e and the invoice's description.
    QLineEdit *txtEmpresa = nullptr, *txtUnidade = nullptr, *txtNF = nullptr, *txtChaveDoc = nullptr;
    QLabel* lblDescNFF = nullptr;
    QLineEdit *txtCodigoDesp = nullptr, *txtDespesa = nullptr;
    QLabel *lblCodigoDesp = nullptr, *lblDescDespesa = nullptr, *lblTotalDespesas = nullptr;

    // The total of every component of the CT-e, matched by a type or not.
    double SomaDespesas();
    void DuploCliqueComponente(int linha);
    // "&Voltar": closes and hands back to the parent.
    void Voltar();

protected:
    QString sqlChave() const override;
    QString sqlGrade() const override;
    void ChaveLida(plat::Recordset& rs, const QString& modo) override;
    bool ValidaRegistro() override;
    void FocaAposChave() override;
    void AposCarregarGrade(int registros) override;
    void LimpaTela() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ChecaCodigo(const QString& modo);
    bool ChecaValor(const QString& modo);
    bool Grava(Acao acao);
    QString condicaoCTe(const QString& prefixo = QString()) const;
    QString literalValor() const;
    bool voltando_ = false;
};

} // namespace frete
