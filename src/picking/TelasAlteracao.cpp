/*
 * Holds the change-screen frame and its carrier-range layer. TelaAlteracao lays out the three
 * buttons and runs a change: disable the default buttons, run the subclass's ValidaParametros, run
 * Grava under the hourglass, then enable the buttons again. TelaFaixaTransportadora adds the range
 * boxes, the new carrier's box and name, and three hidden type boxes holding "T". Checking the new
 * carrier is what enables Alterar.
 */
#include "picking/TelasAlteracao.h"

#include "core/ConsultasF2.h"
#include "core/ModCMDFoc.h"
#include "core/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace separacao {

namespace {

// Lets Qt paint pending changes, such as the hourglass or a label's text, before the blocking work
// that follows.
void cede() { QCoreApplication::processEvents(); }

core::TelaBase::Definicao definicaoAlteracao(const QString& nome, const QString& titulo, int largura, int altura) {
    core::TelaBase::Definicao d;
    d.nome = nome;
    d.titulo = titulo;
    d.larguraTwips = largura;
    d.alturaTwips = altura;
    d.corteNomeEmpresa = 15;
    return d;
}

constexpr int kLarguraFaixa = 9000;
constexpr int kAlturaFaixa = 3300;

} // namespace

TelaAlteracao::TelaAlteracao(const QString& nome, const QString& titulo, int largura, int altura)
    : TelaBase(definicaoAlteracao(nome, titulo, largura, altura)) {}

void TelaAlteracao::colocaBotoes(int topo, const QString& dicaCalcular) {
    const int largura = definicao().larguraTwips;
    // Right-aligns three 1200-wide buttons with 60 between them and 120 from the edge. On a
    // 9000-wide screen, x = 9000 - 120 - 3600 - 120 = 5160, so the buttons sit at 5160, 6420 and
    // 7680, and the last ends at 8880.
    const int x = largura - 120 - 3 * 1200 - 2 * 60;
    cmdCalcular = botao("cmdCalcular", QStringLiteral("&Alterar"), x, topo, 1200, 450, dicaCalcular);
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), x + 1260, topo, 1200, 450, QStringLiteral("Terminar a execução do programa"));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), x + 2520, topo, 1200, 450,
                      QStringLiteral("Cancelar a operação em andamento"));
    // The comment label sits 360 above the buttons, spanning the width less 120 on each side.
    lblComentario->setGeometry(core::twips(120), core::twips(topo - 360), core::twips(largura - 240), core::twips(300));
    cmdCalcular->setEnabled(false);
    connect(cmdCalcular, &QPushButton::clicked, this, &TelaAlteracao::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &TelaAlteracao::cmdLimpar_Click);
    // Voltar only closes; the reply to the parent is sent in closeEvent, so any other way of
    // closing sends it too.
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

void TelaAlteracao::cmdLimpar_Click() {
    {
        plat::Ampulheta a;
        cede();
        cmdCalcular->setEnabled(false);
        valoresLimpar();
    }
    cede();
    primeiroCampo()->setFocus(Qt::OtherFocusReason);
}

void TelaAlteracao::cmdCalcular_Click() {
    // Grava, and the events processed around it, may close and delete this screen. The guard lets
    // the method stop without touching members of a deleted object.
    QPointer<TelaAlteracao> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // When validation fails, Alterar keeps its state and the default buttons are enabled again
    // below.
    if (ValidaParametros()) {
        // Turned off before writing, so a further change needs the new carrier checked again.
        cmdCalcular->setEnabled(false);
        lblComentario->setText(dicaAlterando());
        {
            plat::Ampulheta a;
            cede();
            Grava();
        }
        if (!eu)
            return;
        cede();
        lblComentario->clear();
    }
    if (eu)
        core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

void TelaAlteracao::closeEvent(QCloseEvent* e) {
    devolve(QStringLiteral("VoltarVer"));
    TelaBase::closeEvent(e);
}

// --- The carrier range --------------------------------------------------------------------------

TelaFaixaTransportadora::TelaFaixaTransportadora(const QString& nome, const QString& dicaCalcular)
    : TelaAlteracao(nome, QStringLiteral("Alteração de Transportadora"), kLarguraFaixa, kAlturaFaixa) {
    rotulo(QStringLiteral("Faixa de Transportadoras"), 120, 120, 3000, 240);
    rotulo(QStringLiteral("Inicial"), 120, 420, 900, 240);
    txtCodigoEmpresaInicial = caixa("txtCódigoEmpresaInicial", 1080, 390, 900, 300,
                                    QStringLiteral("Informe o código inicial da Transportadora. F2 - Consulta Empresas"), 5);
    rotulo(QStringLiteral("Final"), 2160, 420, 700, 240);
    txtCodigoEmpresaFinal = caixa("txtCódigoEmpresaFinal", 2880, 390, 900, 300,
                                  QStringLiteral("Informe o código final da Transportadora. F2 - Consulta Empresas"), 5);
    rotulo(QStringLiteral("Nova Transportadora"), 120, 960, 2000, 240);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 2160, 930, 900, 300,
                             QStringLiteral("Informe o código da nova Transportadora. F2- Consulta Empresa "), 8);
    lblNomeEmpresa = new QLabel;
    lblNomeEmpresa->setFrameShape(QFrame::Box);
    coloca(lblNomeEmpresa, "lblNomeEmpresa", 3180, 930, kLarguraFaixa - 3180 - 120, 300, QString());
    // The hidden type boxes still take part in the F2 lookups and the range checks.
    txtTipoEmpresaInicial = caixa("txtTipoEmpresaInicial", 0, 0, 200, 300, QString(), 1);
    txtTipoEmpresaFinal = caixa("txtTipoEmpresaFinal", 0, 0, 200, 300, QString(), 1);
    txtTipoEmpresa = caixa("txtTipoEmpresa", 0, 0, 200, 300, QString(), 1);
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtTipoEmpresa}) {
        t->setText(QStringLiteral("T"));
        t->hide();
    }
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    colocaBotoes(kAlturaFaixa - 120 - 450, dicaCalcular);

    // Enter moves from initial to final to new carrier. In kModoVerifica the handlers only answer
    // and leave focus alone.
    aoEnter(txtCodigoEmpresaInicial, [this](const QString& modo) {
        if (modo != core::kModoVerifica)
            txtCodigoEmpresaFinal->setFocus(Qt::OtherFocusReason);
        return true;
    });
    aoEnter(txtCodigoEmpresaFinal, [this](const QString& modo) {
        if (modo != core::kModoVerifica)
            txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
        return true;
    });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    // Each F2 lookup fills a code box together with its hidden type box.
    core::buscaParceiroF2(*this, {txtCodigoEmpresaInicial, txtTipoEmpresaInicial}, core::BuscaTransportadoras);
    core::buscaParceiroF2(*this, {txtCodigoEmpresaFinal, txtTipoEmpresaFinal}, core::BuscaTransportadoras);
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    txtCodigoEmpresaInicial->setFocus(Qt::OtherFocusReason);
}

QWidget* TelaFaixaTransportadora::primeiroCampo() const { return txtCodigoEmpresaInicial; }

void TelaFaixaTransportadora::valoresLimpar() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtTipoEmpresa})
        t->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
    lblNomeEmpresa->clear();
}

bool TelaFaixaTransportadora::ValidaTransportadora(const QString& modo) {
    // On a failed check, Alterar is left as it was and false goes back to the caller.
    if (!separacao::ValidaTransportadora(txtCodigoEmpresa, txtTipoEmpresa, lblNomeEmpresa))
        return false;
    cmdCalcular->setEnabled(true);
    if (modo != core::kModoVerifica)
        cmdCalcular->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TelaFaixaTransportadora::ValidaParametros() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal}) {
        QString texto = t->text();
        core::TrocaApostrofos(texto);
        // Each type is cut to its first character, and an empty one becomes a single blank.
        t->setText(texto.isEmpty() ? QStringLiteral(" ") : texto.left(1));
    }
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) {
        QString texto = c->text();
        core::TrocaApostrofos(texto);
        // Codes are left-padded with zeros and cut to their last five characters: "42" becomes
        // "00042", and "123456" becomes "23456".
        c->setText((QStringLiteral("00000") + texto).right(5));
    }
    auto recusa = [this](const QString& mensagem) {
        plat::MsgBox(mensagem, plat::vbExclamation);
        activateWindow();
        txtCodigoEmpresaInicial->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return recusa(QStringLiteral("Tipo de transportadora inicial deve ser menor ou igual a final."));
    // Compares type followed by code as text: "T00100" against "T00050" is greater and is refused,
    // while a smaller type wins whatever the codes are.
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() > txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return recusa(QStringLiteral("Código de transportadora inicial deve ser menor ou igual a final."));
    // After the range checks pass, the new carrier's box is checked again, and that result is the
    // answer.
    return verifica(txtCodigoEmpresa);
}

} // namespace separacao
