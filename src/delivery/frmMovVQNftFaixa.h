#pragma once
// The two range changes of the confirmation screen's listed confirmations:
// a new delivery date and hour for those delivered inside a window of days
// ("Alteração de Datas de Entrega"), and a new carrier for those whose carrier
// lies in a code range ("Alteração de Transportadora"). One statement per
// listed row, each committed on its own; closing hands the confirmation
// screen back for a refill.

#include "core/frames/FrameFaixa.h"

#include <QPointer>

#include <QLineEdit>


namespace plat { class Grade; }

namespace entrega {

class frmMovVQNftEnt : public core::FrameFaixa {
    Q_OBJECT
public:
    explicit frmMovVQNftEnt(plat::Grade* confirmadas);

    QLineEdit* txtInicial;
    QLineEdit* txtFinal;
    QLineEdit* txtNovaData;
    QLineEdit* txtInicio;

    bool ChecaNovaData(const QString& modo);
    bool ChecaHora(const QString& modo);
    bool ValidaParametros() override;

protected:
    QWidget* primeiraCaixa() const override { return txtInicial; }
    void valoresIniciais() override;
    bool Grava() override;
    QString progresso() const override { return QStringLiteral("Alterando datas"); }

private:
    QPointer<plat::Grade> confirmadas_;
};

class frmMovVQNftTra : public core::FrameFaixa {
    Q_OBJECT
public:
    explicit frmMovVQNftTra(plat::Grade* confirmadas);

protected:
    bool Grava() override;
    QString progresso() const override { return QStringLiteral("Alterando Códigos de Transportadoras"); }

private:
    QPointer<plat::Grade> confirmadas_;
};

} // namespace entrega
