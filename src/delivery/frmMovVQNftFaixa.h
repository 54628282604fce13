#pragma once
// The two range changes of the confirmation screen's listed confirmations:
// a new delivery date and hour for those delivered inside a window of days
// ("Alteração de Datas de Entrega"), and a new carrier for those whose carrier
// lies in a code range ("Alteração de Transportadora"). One statement per
// listed row, each committed on its own; closing hands the confirmation
// screen back for a refill.

#include "core/TelaBase.h"

#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat { class Grade; }

namespace entrega {

class FaixaEntrega : public core::TelaBase {
    Q_OBJECT
public:
    QPushButton* cmdCalcular; // "&Alterar"
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    void cmdCalcular_Click();
    void DesabilitaAcoes();
    virtual bool ValidaParametros() = 0;
    virtual void LimpaTela() = 0;

protected:
    FaixaEntrega(const Definicao& d, plat::Grade* confirmadas);
    void colocaBotoes(int y, const QString& dicaAlterar);
    bool avisa(const QString& mensagem, QLineEdit* foco);
    // The statement of one listed confirmation.
    virtual QString sqlLinha(const QString& empresa, const QString& unidade, const QString& numNota) const = 0;
    virtual QString progresso() const = 0;
    bool podeFechar() override;

private:
    QPointer<plat::Grade> confirmadas_;
    bool fechando_ = false;
};

class frmMovVQNftEnt : public FaixaEntrega {
    Q_OBJECT
public:
    explicit frmMovVQNftEnt(plat::Grade* confirmadas);

    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
    QLineEdit* txtNovaData;
    QLineEdit* txtInicio;

    bool ChecaInicial(const QString& modo);
    bool ChecaFinal(const QString& modo);
    bool ChecaNovaData(const QString& modo);
    bool ChecaHora(const QString& modo);
    bool ValidaParametros() override;
    void LimpaTela() override;

protected:
    QString sqlLinha(const QString& empresa, const QString& unidade, const QString& numNota) const override;
    QString progresso() const override;
};

class frmMovVQNftTra : public FaixaEntrega {
    Q_OBJECT
public:
    explicit frmMovVQNftTra(plat::Grade* confirmadas);

    QLineEdit* txtCodigoEmpresaInicial; // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal;
    QLineEdit* txtCodigoEmpresa;
    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtTipoEmpresaFinal;
    QLineEdit* txtTipoEmpresa;
    QLabel* lblNomeEmpresa;

    bool ValidaTransportadora(const QString& modo);
    bool ValidaParametros() override;
    void LimpaTela() override;

protected:
    QString sqlLinha(const QString& empresa, const QString& unidade, const QString& numNota) const override;
    QString progresso() const override;
};

} // namespace entrega
