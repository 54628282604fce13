/*
 * Asks whether the per-order printout includes each order's observations, and keeps the answer in
 * gImprimeObservacao. The answer is updated when the box toggles, on Enter, and by either button.
 */
#include "picking/frmImpObsPV.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"

#include <QCheckBox>
#include <QPushButton>

namespace separacao {

frmImpObsPV::frmImpObsPV()
    : TelaBase(core::dialogoSimples(QStringLiteral("frmImpObsPV"), QStringLiteral("Imprime Observação do PV"), 4200, 1500)) {
    chkImpObsPV = marca("chkImpObsPV", QStringLiteral("Imprime Observação do PV"), 240, 180, 3600, 300, QString());
    cmdConfirma = botao("cmdConfirma", QStringLiteral("&Confirma"), 840, 720, 1200, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 2160, 720, 1200, 450, QString());
    lblComentario->hide();
    connect(chkImpObsPV, &QCheckBox::toggled, this, [](bool marcada) { gImprimeObservacao = marcada; });
    // Enter in the box keeps its state as the answer, without ticking it.
    aoEnter(chkImpObsPV, [this](const QString&) {
        gImprimeObservacao = chkImpObsPV->isChecked();
        return true;
    });
    // Fim answers exactly as Confirma does: the box's state is stored and the dialog closes.
    for (QPushButton* b : {cmdConfirma, cmdFim})
        connect(b, &QPushButton::clicked, this, [this] {
            gImprimeObservacao = chkImpObsPV->isChecked();
            close();
        });
    aoF2(this, [] {});
    core::centraNaTela(this);
}

} // namespace separacao
