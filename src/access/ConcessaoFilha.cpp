/*
 * Lays out the common parts of the grant screens' children: read-only user boxes, a row of three
 * buttons with the comment line below, and a guarded write. `grava` disables Incluir while the
 * caller's write runs, hands any plat::Erro to TrataErroEscrita, and re-enables Incluir only when
 * the write finished or the error was accepted. `conclui` restores the standard buttons
 * afterwards.
 */
#include "access/ConcessaoFilha.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/MostraErro.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace acesso {

void ConcessaoFilha::colocaUsuario(const QString& matricula, const QString& nome) {
    txtCodigo = caixa("txtCódigo", 120, 390, 2160, 285, QString(), 15);
    txtNome = caixa("txtNome", 2400, 390, 4920, 285, QString(), 50);
    // Both boxes are disabled as well as read-only, so they take no focus or editing.
    for (QLineEdit* c : {txtCodigo, txtNome}) {
        c->setEnabled(false);
        c->setReadOnly(true);
    }
    txtCodigo->setText(matricula);
    txtNome->setText(nome);
}

// The buttons are 1440 wide and spaced 1560 apart, which leaves a gap of 120. The comment line
// spans 7200 from x 120.
void ConcessaoFilha::colocaBotoes(int y, const QString& dicaIncluir, int yComentario) {
    cmdIncluir = botao("cmdIncluir", QStringLiteral("&Incluir"), 2700, y, 1440, 450, dicaIncluir);
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 4260, y, 1440, 450, QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 5820, y, 1440, 450, QStringLiteral("Terminar a execução do programa"));
    lblComentario->setGeometry(twips(120), twips(yComentario), twips(7200), twips(285));
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { LimpaTela(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

// The hourglass lives inside the try block, so it is gone before the error is handled. When
// TrataErroEscrita refuses, false returns with Incluir still disabled. When it accepts, Incluir
// comes back and the result is true.
bool ConcessaoFilha::grava(const std::function<void()>& escreve) {
    cmdIncluir->setEnabled(false);
    try {
        plat::Ampulheta ampulheta;
        escreve();
    } catch (const plat::Erro& e) {
        // What was not yet written is left as it was.
        if (!TrataErroEscrita(e))
            return false;
    }
    cmdIncluir->setEnabled(true);
    return true;
}

void ConcessaoFilha::conclui() {
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

} // namespace acesso
