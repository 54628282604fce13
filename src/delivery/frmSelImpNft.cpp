/*
 * A two-option dialog for the layout of a printout. It writes "D" (detailed) or "R" (summary) into
 * a line edit owned by the calling screen, then closes. That box is held as the only link back to
 * the caller. Both buttons end the same way, through escreveEscolha, and only Confirma first
 * checks that an option is selected.
 */
#include "delivery/frmSelImpNft.h"

#include "core/dialogos/ConsultasF2.h"
#include "platform/Dialogos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace entrega {

namespace {

core::TelaBase::Definicao definicaoDialogo() {
    core::TelaBase::Definicao d;
    d.nome = QStringLiteral("frmSelImpNft");
    d.titulo = QString();
    d.larguraTwips = 3900;
    d.alturaTwips = 1900;
    d.dialogo = true;
    d.legendaSimples = true;
    return d;
}

} // namespace

// Positions and sizes are in twips, as the shared screen definition expects. The caller's box is
// kept in a QPointer, so it reads as null once that widget is destroyed.
frmSelImpNft::frmSelImpNft(QLineEdit* txtParamSel, QWidget* parent) : TelaBase(definicaoDialogo(), parent), txtParamSel_(txtParamSel) {
    lblComentario->hide();
    optImp0 = opcao("optImp(0)", QStringLiteral("Detalhado (Razão Social)"), 240, 180, 3400, 300, QString());
    optImp1 = opcao("optImp(1)", QStringLiteral("Resumido (Nome de Fantasia)"), 240, 540, 3400, 300, QString());
    // The detailed layout is preselected, so a choice exists from the moment the dialog opens.
    optImp0->setChecked(true);
    cmdConfirma = botao("cmdConfirma", QStringLiteral("&Confirma"), 480, 1080, 1300, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 2040, 1080, 1300, 450, QString());
    connect(cmdConfirma, &QPushButton::clicked, this, &frmSelImpNft::cmdConfirma_Click);
    connect(cmdFim, &QPushButton::clicked, this, &frmSelImpNft::cmdFim_Click);
    // F2 does nothing here.
    for (QWidget* w : {static_cast<QWidget*>(optImp0), static_cast<QWidget*>(optImp1), static_cast<QWidget*>(cmdConfirma),
                       static_cast<QWidget*>(cmdFim)})
        aoF2(w, [] {});
    // Centring runs after every control is placed, so it uses the final size.
    core::centraNaTela(this);
}

// The box is cleared before writing, so it ends empty when neither option is checked.
void frmSelImpNft::escreveEscolha() {
    // The pointer is null when no box was given or the caller's box is already gone; nothing is
    // written then.
    if (!txtParamSel_)
        return;
    txtParamSel_->clear();
    if (optImp0->isChecked())
        txtParamSel_->setText(QStringLiteral("D"));
    else if (optImp1->isChecked())
        txtParamSel_->setText(QStringLiteral("R"));
}

void frmSelImpNft::cmdConfirma_Click() {
    if (!optImp0->isChecked() && !optImp1->isChecked()) {
        plat::MsgBox(QStringLiteral("Selecione uma opção de relatorio"), plat::vbExclamation);
        optImp0->setFocus(Qt::OtherFocusReason);
        return;
    }
    escreveEscolha();
    close();
}

// Fim writes the current choice just as Confirma does, only without the selection check.
void frmSelImpNft::cmdFim_Click() {
    escreveEscolha();
    close();
}

} // namespace entrega
