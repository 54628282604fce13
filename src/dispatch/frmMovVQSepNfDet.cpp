/*
 * Shows the load row of one invoice with its keys read-only, and lets the clerk rewrite the row's
 * observation or take the invoice out of the load. CarregaRegistro does the reading and is the
 * only code here that turns Alterar and Excluir back on. It runs on each fresh visit to the
 * observation box (through eventFilter), after a write and on Limpar. The flags carregando_ and
 * carregado_ stop that reload from starting inside itself, or again when a dialog merely hands the
 * focus back. Each write runs under a busy cursor and a QPointer guard, since the screen may close
 * while it runs.
 */
#include "dispatch/frmMovVQSepNfDet.h"

#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>

#include <algorithm>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace despacho {

namespace {

using core::u;

constexpr int kLargura = 9120;
constexpr int kAltura = 5160;
constexpr int kMargem = 120;
constexpr int kMaximo = 255;

} // namespace

// Lays the screen out in twips on a 9120 by 5160 canvas with 120-twip margins; all layout numbers
// below are twips.
frmMovVQSepNfDet::frmMovVQSepNfDet()
    : TelaNota({.nome = QStringLiteral("frmMovVQSepNfDet"), .titulo = u("Detalhe da Separação da Nota Fiscal"),
                .funcao = QStringLiteral("23"), .larguraTwips = kLargura, .alturaTwips = kAltura, .legendaSimples = true}) {
    QLabel* cabeca = rotulo(u("Separação da Nota Fiscal "), kMargem, 60, kLargura - 2 * kMargem, 330);
    QFont negrito = cabeca->font();
    negrito.setBold(true);
    cabeca->setFont(negrito);
    cabeca->setStyleSheet(QStringLiteral("border-bottom: 1px solid black;"));

    // The only input first, then the buttons: the key boxes are only shown.
    rotulo(u("Observação"), kMargem, 2460, 2000, 225);
    // The observation is the one editable field, capped at kMaximo (255) characters; the
    // fixed-pitch font gives each character the same width.
    txtHistorico = caixaTexto("txtHistorico", kMargem, 2700, kLargura - 2 * kMargem, 1230, u("Registre uma observação."), kMaximo);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    txtHistorico->setFont(courier);

    // The button row is 450 high and ends one margin above the bottom: 5160 - 120 - 450 = 4590.
    const int topoBotoes = kAltura - kMargem - 450;
    const struct {
        QPushButton** botao;
        const char* nome;
        const char* legenda;
        const char* dica;
    } botoes[] = {
        {&cmdAlterar, "cmdAlterar", "&Alterar", ""},
        {&cmdExcluir, "cmdExcluir", "&Excluir", "Excluir registro da separação"},
        {&cmdLimpar, "cmdLimpar", "&Limpar", ""},
        {&cmdFim, "cmdFim", "&Voltar", "Termina o programa"},
    };
    // Four 1200-wide buttons with 60-twip gaps, aligned right: x starts at 9120 - 120 - 4800 - 180
    // = 4020 and steps by 1260, so the last one ends at 9000, one margin from the right edge.
    int x = kLargura - kMargem - 4 * 1200 - 3 * 60;
    for (const auto& b : botoes) {
        *b.botao = botao(b.nome, u(b.legenda), x, topoBotoes, 1200, 450, u(b.dica));
        x += 1260;
    }
    // The comment line is 300 high and sits 80 twips above the buttons: 4590 - 380 = 4210.
    const int topoComentario = topoBotoes - 80 - 300;
    lblComentario->setGeometry(core::twips(kMargem), core::twips(topoComentario), core::twips(kLargura - 2 * kMargem), core::twips(300));

    // Builds a display-only key box with its caption 240 twips above it and at least 3000 wide.
    // The box is read-only and takes no focus, so Tab and clicks never land in it. A true data
    // argument makes it a date box.
    const auto mostra = [this](const char* rot, QLineEdit** c, const char* nome, int x, int y, int l, int max, bool data = false) {
        if (rot)
            rotulo(u(rot), x, y - 240, std::max(l + 400, 3000), 225);
        *c = data ? caixaData(nome, x, y, l, 300, QString()) : caixa(nome, x, y, l, 300, QString(), max);
        (*c)->setReadOnly(true);
        (*c)->setFocusPolicy(Qt::NoFocus);
    };
    mostra("Empresa", &txtEmpresa, "txtEmpresa", kMargem, 720, 600, 2);
    mostra("Unidade", &txtUnidade, "txtUnidade", 900, 720, 1200, 8);
    mostra("Nº da Nota Fiscal", &txtNF, "txtNF", 2280, 720, 1400, 10);
    mostra("Emissão", &txtEmissao, "txtEmissão", 3900, 720, 1250, 0, true);
    mostra("Cliente", &txtTipoEmpresa, "txtTipoEmpresa", kMargem, 1380, 300, 1);
    // The party type box is preset to T; the code and the name beside it are the parts that vary.
    txtTipoEmpresa->setText(QStringLiteral("T"));
    mostra(nullptr, &txtCodigoEmpresa, "txtCódigoEmpresa", 480, 1380, 800, 5);
    lblNomeEmpresa = rotulo(QString(), 1380, 1380, kLargura - 1380 - kMargem, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    mostra("Data e Matrícula de seleção ", &txtCadastro, "txtCadastro", kMargem, 2040, 1250, 0, true);
    mostra(nullptr, &txtMatricula, "txtMatricula", 1500, 2040, 2000, 15);

    // Alterar, Excluir and Limpar start disabled; CarregaRegistro turns Alterar and Excluir on
    // once it reads a row that is not frozen.
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdLimpar})
        b->setEnabled(false);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQSepNfDet::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovVQSepNfDet::cmdExcluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovVQSepNfDet::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    // Enter in the observation goes on to the write, or back out.
    aoEnter(txtHistorico, [this](const QString& modo) {
        // In verify mode Enter only accepts the box; a real Enter moves on through
        // focaAlterarOuVoltar. The observation is never refused.
        if (modo != core::kModoVerifica)
            focaAlterarOuVoltar();
        return true;
    });
    // F2 is bound to an empty handler on these widgets, so pressing it there does nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{txtHistorico, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        aoF2(w, [] {});
}

NotaCarga frmMovVQSepNfDet::nota() const { return {txtEmpresa->text(), txtUnidade->text(), txtNF->text()}; }

// Finds the parent's box by its object name; with no parent, or no such box, the load number is
// empty.
QString frmMovVQSepNfDet::nroCargaPai() const {
    if (pai())
        if (auto* c = pai()->findChild<QLineEdit*>(QStringLiteral("txtNroCarga")))
            return c->text();
    return QString();
}

// Only focus events of the observation box get extra handling; the base filter still runs on them,
// and its answer is returned.
bool frmMovVQSepNfDet::eventFilter(QObject* o, QEvent* e) {
    if (o == txtHistorico && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // A message box or a menu that closes gives the focus back: that is
        // no new visit to the box.
        const bool volta = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        const bool tratado = TelaBase::eventFilter(o, e);
        if (e->type() == QEvent::FocusIn) {
            // A fresh visit reloads the row. A focus handed back by a dialog reloads only if
            // nothing has been loaded yet, and no reload starts while one is running.
            if (!carregando_ && (!volta || !carregado_))
                CarregaRegistro();
        } else if (!volta) {
            // Leaving the box for real strips line breaks and swaps apostrophes. The text is reset
            // only when that changed it, so an untouched box keeps its cursor and undo history.
            QString t = txtHistorico->toPlainText();
            core::LimpaQuebrasLinha(t);
            core::TrocaApostrofos(t);
            if (t != txtHistorico->toPlainText())
                txtHistorico->setPlainText(t);
        }
        return tratado;
    }
    return TelaBase::eventFilter(o, e);
}

void frmMovVQSepNfDet::CarregaRegistro() {
    // Guards the flag writes that follow dialogs and errors, during which the screen may be
    // deleted.
    QPointer<frmMovVQSepNfDet> eu(this);
    // carregando_ stops focus events raised by the dialogs below from starting another load;
    // carregado_ records that a load has taken place.
    carregando_ = true;
    carregado_ = true;
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    // Both actions are switched off first, so every return below leaves them off unless the last
    // branch turns them on.
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    bool congelada = false;
    try {
        const LinhaCarga l = LeLinhaCarga(nota());
        // With no load row for this invoice, the three row boxes are emptied and the actions stay
        // off.
        if (!l.existe) {
            txtCadastro->clear();
            txtMatricula->clear();
            txtHistorico->clear();
            carregando_ = false;
            return;
        }
        txtCadastro->setText(l.dataConfirmacao);
        txtMatricula->setText(l.matricula);
        txtHistorico->setPlainText(core::aparaDireita(l.observacao));
        // The freeze is checked against the load number the separation screen shows at this
        // moment, read through nroCargaPai.
        congelada = VerificaNotaEntregue(nroCargaPai(), txtEmpresa->text(), txtUnidade->text(), txtNF->text());
    } catch (const std::exception& e) {
        // The busy cursor is dropped before the error dialog, so the dialog is not shown under it.
        ampulheta.reset();
        core::MostraErroFatal(e);
        if (eu)
            carregando_ = false;
        return;
    }
    ampulheta.reset();
    if (congelada) {
        plat::MsgBox(kMsgNotaEntregue, plat::vbOKOnly);
    } else {
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    if (eu)
        carregando_ = false;
}

// Rewrites the observation in the box into its stored form, so the box shows what will be written;
// it never refuses.
bool frmMovVQSepNfDet::ValidaRegistro() {
    txtHistorico->setPlainText(observacaoGravada(txtHistorico->toPlainText()));
    return true;
}

void frmMovVQSepNfDet::cmdAlterar_Click() {
    const core::AcaoEmCurso acao(this);
    QPointer<frmMovVQSepNfDet> eu(this);
    // The focus waits on the screen: a disabled button would hand it to the
    // observation box, whose visit reloads the stored text.
    setFocus(Qt::OtherFocusReason);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    ValidaRegistro();
    // The text is taken after ValidaRegistro, so the write receives the normalized form.
    const QString observacao = txtHistorico->toPlainText();
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    EscritaCarga feita;
    {
        plat::Ampulheta ampulheta;
        // Lets the disabled buttons and the busy cursor paint before the database write blocks the
        // event loop.
        QCoreApplication::processEvents();
        feita = AlteraObservacao(nota(), observacao);
    }
    // A failed write, or a screen closed during the write, returns without touching the buttons
    // again.
    if (feita == EscritaCarga::Falhou || !eu)
        return;
    // The row as stored now; the buttons as its freeze leaves them: an
    // invoice that left meanwhile takes no further change.
    CarregaRegistro();
    if (!eu)
        return;
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    // Focus goes to Voltar rather than the observation box, because a fresh visit to that box
    // would start another reload.
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void frmMovVQSepNfDet::cmdExcluir_Click() {
    const core::AcaoEmCurso acao(this);
    QPointer<frmMovVQSepNfDet> eu(this);
    // As in cmdAlterar_Click, the focus is parked on the screen, so no disabled button passes it
    // to the observation box.
    setFocus(Qt::OtherFocusReason);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    EscritaCarga feita;
    {
        plat::Ampulheta ampulheta;
        QCoreApplication::processEvents();
        // RetiraNota takes the invoice out of the load; its result decides only whether the screen
        // closes.
        feita = RetiraNota(nota());
    }
    if (feita == EscritaCarga::Falhou || !eu)
        return;
    // Removed or refused, the screen closes: the separation screen lists
    // the load again.
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    close();
}

void frmMovVQSepNfDet::cmdLimpar_Click() {
    // Reloading discards any unsaved edit of the observation and applies the freeze to the buttons
    // again.
    CarregaRegistro();
    txtHistorico->setFocus(Qt::OtherFocusReason);
}

} // namespace despacho
