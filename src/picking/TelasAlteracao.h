#pragma once
// The frame of the picking's change screens over a range: the fields of the
// screen, then "&Alterar", "&Voltar" and "&Limpar". Alterar is enabled only by
// a successful check of the screen's last field and disabled again at the
// start of every change; the change validates, writes and hands back nothing
// until "&Voltar" returns to the parent with "VoltarVer". The carrier range
// (of sales orders or of packing orders) is one more layer on it.

#include "core/TelaBase.h"

#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace separacao {

class TelaAlteracao : public core::TelaBase {
    Q_OBJECT
public:
    QPushButton* cmdCalcular = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    void cmdCalcular_Click();
    void cmdLimpar_Click();
    virtual bool ValidaParametros() = 0;

protected:
    TelaAlteracao(const QString& nome, const QString& titulo, int largura, int altura);
    // After the screen's fields, in their tab order.
    void colocaBotoes(int topo, const QString& dicaCalcular);
    virtual QString dicaAlterando() const = 0;
    virtual void Grava() = 0;
    virtual void valoresLimpar() = 0;
    virtual QWidget* primeiroCampo() const = 0;
    void closeEvent(QCloseEvent* e) override;
};

class TelaFaixaTransportadora : public TelaAlteracao {
    Q_OBJECT
public:
    QLineEdit* txtCodigoEmpresaInicial; // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal;   // txtCódigoEmpresaFinal
    QLineEdit* txtCodigoEmpresa;        // txtCódigoEmpresa: the new carrier
    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtTipoEmpresaFinal;
    QLineEdit* txtTipoEmpresa;
    QLabel* lblNomeEmpresa;

    bool ValidaParametros() override;
    bool ValidaTransportadora(const QString& modo);

protected:
    TelaFaixaTransportadora(const QString& nome, const QString& dicaCalcular);
    QString dicaAlterando() const override { return QStringLiteral("Alterando Códigos de Transportadoras"); }
    void valoresLimpar() override;
    QWidget* primeiroCampo() const override;
};

} // namespace separacao
