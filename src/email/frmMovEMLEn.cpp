/*
 * Builds the compose screen: address, subject, body and two attachment boxes, a copy-to-self box,
 * Enviar, Limpar and Fim, and three buttons that open the address book. When txtPara gains focus,
 * eventFilter loads the sender, and the send and address-book buttons stay disabled until a sender
 * with an address is found. Sending rewrites and checks the composition, then queues it with
 * entrega::Enfileira; success clears the form, while a locked record leaves it filled for another
 * try. The hidden xUsuario box carries the sender's address for the address book and for the copy
 * to self.
 */
#include "email/frmMovEMLEn.h"

#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/ModAnxEmail.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "email/Correio.h"
#include "email/frmMovEMLCx.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace correio {

using namespace core;

namespace {

constexpr int kLargura = 10320;
constexpr int kAltura = 8700;
constexpr int kXCaixa = 1320;
// The boxes start at 1320 and are 10320 - 1320 - 240 = 8760 wide, ending 240 before the right
// edge.
constexpr int kLarguraCaixa = kLargura - kXCaixa - 240;

const QString kDicaEnderecos = QStringLiteral("Informe um ou mais e-mails separados por ; (ponto e virgula) ");
const QString kDicaAnexo = QStringLiteral("Selecione ou informe um arquivo a anexar no email");

// The body keeps its typing limit however the text arrives.
void limitaTexto(QPlainTextEdit* caixa, int limite) {
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa, limite] {
        const QString t = caixa->toPlainText();
        // Text over the limit is cut to its first limite characters with the caret at the end;
        // setPlainText emits textChanged again, and that call returns early because the size now
        // fits.
        if (t.size() <= limite)
            return;
        caixa->setPlainText(t.left(limite));
        caixa->moveCursor(QTextCursor::End);
    });
}

} // namespace

frmMovEMLEn::frmMovEMLEn(QWidget* parent)
    : TelaBase({QStringLiteral("frmMovEMLEn"), QStringLiteral("Envio de E-mails"), QString(), kLargura, kAltura}, parent) {
    // In tab order: the boxes, "Com Copia", the standard buttons, then the
    // address-book buttons.
    txtPara = caixa("txtPara", kXCaixa, 240, kLarguraCaixa, 315, kDicaEnderecos, entrega::kLarguraPara);
    txtCC = caixa("txtCC", kXCaixa, 660, kLarguraCaixa, 315, kDicaEnderecos, entrega::kLarguraCopia);
    txtCCo = caixa("txtCCo", kXCaixa, 1080, kLarguraCaixa, 315, kDicaEnderecos, entrega::kLarguraCopia);
    rotulo(QStringLiteral("Assunto"), 240, 1560, 1000, 255);
    txtAssunto = caixa("txtAssunto", kXCaixa, 1500, kLarguraCaixa, 315, QStringLiteral("Informe o assunto"),
                       entrega::kLarguraAssunto);
    rotulo(QStringLiteral("Mensagem"), 240, 1980, 1000, 255);
    txtMensagem = new QPlainTextEdit;
    txtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMensagem->setTabChangesFocus(true);
    coloca(txtMensagem, "txtMensagem", kXCaixa, 1920, kLarguraCaixa, 4200, QStringLiteral("Corpo do e-mail"));
    limitaTexto(txtMensagem, entrega::kLarguraMensagem);
    rotulo(QStringLiteral("Anexo"), 240, 6300, 1000, 255);
    txtAnexo = caixa("txtAnexo", kXCaixa, 6240, kLarguraCaixa, 315, kDicaAnexo, entrega::kLarguraAnexo);
    rotulo(QStringLiteral("Anexo"), 240, 6720, 1000, 255);
    txtAnexo1 = caixa("txtAnexo1", kXCaixa, 6660, kLarguraCaixa, 315, kDicaAnexo, entrega::kLarguraAnexo);
    chkComCopia = marca("chkComCopia", QStringLiteral("Com Copia"), kXCaixa, 7140, 1500, 315, QString());

    // The buttons above the status line.
    const int yComentario = kAltura - 120 - 300;
    lblComentario->setGeometry(twips(120), twips(yComentario), twips(kLargura - 240), twips(300));
    const int yBotoes = yComentario - 120 - 375;
    // Enviar starts at 10320 - 240 - 3600 - 120 = 6360, with a gap of 60 before Limpar and Fim.
    cmdAlterar = botao("cmdAlterar", QStringLiteral("&Enviar"), kLargura - 240 - 3 * 1200 - 2 * 60, yBotoes, 1200, 375,
                       QStringLiteral("Envia o e-mail"));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), kLargura - 240 - 2 * 1200 - 60, yBotoes, 1200, 375,
                      QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), kLargura - 240 - 1200, yBotoes, 1200, 375,
                   QStringLiteral("Terminar a execução do programa"));
    cmdPara = botao("cmdPara", QStringLiteral("&Para"), 240, 240, 960, 315, QString());
    cmdCC = botao("cmdCC", QStringLiteral("&Cc"), 240, 660, 960, 315, QString());
    cmdCCo = botao("cmdCCo", QStringLiteral("Cc&o"), 240, 1080, 960, 315, QString());
    // A hidden box that holds the sender's address for frmMovEMLCx and for the copy to self.
    xUsuario = caixa("xUsuario", 0, 0, 300, 300, QString(), 80);
    xUsuario->hide();

    // Enter moves through the address boxes to the subject and the body; in
    // the body it is a line break (eventFilter).
    cadeia({txtPara, txtCC, txtCCo, txtAssunto, txtMensagem});

    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovEMLEn::cmdAlterar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovEMLEn::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
        connect(b, &QPushButton::clicked, this, &frmMovEMLEn::AbreCatalogo);
    // Actions stay off until CarregaRemetente finds a sender with an address.
    DesabilitaAcoes();
}

void frmMovEMLEn::DesabilitaAcoes() {
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
        b->setEnabled(false);
}

// Marks that a warning box is about to take focus, so eventFilter skips reloading the sender when
// focus comes back to txtPara.
void frmMovEMLEn::avisa(const QString& texto) {
    retornoDoAviso_ = true;
    plat::MsgBox(texto, plat::vbExclamation);
}

// A missing current record counts as no sender, while any other error is fatal; the name is
// trimmed on the right, then padded to kLarguraDeNome.
bool frmMovEMLEn::CarregaRemetente() {
    try {
        remetente_ = entrega::LeRemetente();
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            MostraErroFatal(e);
            return false;
        }
        remetente_ = {};
    }
    if (!remetente_.achado) {
        DesabilitaAcoes();
        avisa(QStringLiteral("Usuário não esta cadastrado no sistema."));
        return false;
    }
    remetente_.nome = completaBrancos(aparaDireita(remetente_.nome), entrega::kLarguraDeNome);
    xUsuario->setText(remetente_.email);
    // Actions are enabled only for a non-blank address; otherwise this warns and returns false.
    if (!xUsuario->text().trimmed().isEmpty()) {
        for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
            b->setEnabled(true);
        return true;
    }
    DesabilitaAcoes();
    avisa(QStringLiteral("Usuário não possui e-mail cadastrado no sistema."));
    return false;
}

bool frmMovEMLEn::eventFilter(QObject* o, QEvent* e) {
    if (o == txtPara && e->type() == QEvent::FocusIn) {
        // The focus given back by the warning's box is the same entry.
        const bool retorno = retornoDoAviso_ && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason;
        // The flag serves one focus-in only; a focus-out for any reason other than window
        // activation also clears it.
        retornoDoAviso_ = false;
        if (!retorno)
            CarregaRemetente();
    } else if (o == txtPara && e->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
        retornoDoAviso_ = false;
    }
    if (o == txtMensagem && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The line break goes at the end of the text, wherever the caret is.
            txtMensagem->setPlainText(txtMensagem->toPlainText() + QLatin1Char('\n'));
            txtMensagem->moveCursor(QTextCursor::End);
            // Returning true consumes the key, so the editor adds no break of its own.
            return true;
        }
    }
    // Apostrophes are swapped on focus-out; the event still goes on to TelaBase.
    if (e->type() == QEvent::FocusOut) {
        if (o == txtPara || o == txtCC || o == txtCCo || o == txtAssunto) {
            auto* c = static_cast<QLineEdit*>(o);
            QString t = c->text();
            if (t.contains(QLatin1Char('\'')))
                c->setText(TrocaApostrofos(t));
        } else if (o == txtMensagem) {
            QString t = txtMensagem->toPlainText();
            if (t.contains(QLatin1Char('\'')))
                txtMensagem->setPlainText(TrocaApostrofos(t));
        }
    }
    // A mouse release on an attachment box opens the file picker, with "1" or "2" choosing the
    // start folder, and the event is consumed.
    if ((o == txtAnexo || o == txtAnexo1) && e->type() == QEvent::MouseButtonRelease) {
        auto* c = static_cast<QLineEdit*>(o);
        EscolheAnexo(c, c == txtAnexo ? QStringLiteral("1") : QStringLiteral("2"));
        return true;
    }
    return TelaBase::eventFilter(o, e);
}

// An empty folder for the kind leaves the picker's start folder unset, and a folder that does not
// exist gives a warning but the picker still opens; cancelling leaves the box unchanged.
void frmMovEMLEn::EscolheAnexo(QLineEdit* caixa, const QString& tipo) {
    plat::PedidoArquivo p;
    p.tipo = plat::PedidoArquivo::Abrir;
    const QString pasta = BuscaDiretorioEmail(tipo);
    if (!pasta.isEmpty()) {
        if (ExisteCaminho(pasta))
            p.pastaInicial = pasta;
        else
            plat::MsgBox(QStringLiteral("Diretório de anexo inválido. Verifique e corrija"), plat::vbExclamation);
    }
    p.filtro = QStringLiteral("Todos os Arquivos (*.*);;Arquivos Texto(*.txt)");
    p.filtroSelecionado = QStringLiteral("Arquivos Texto(*.txt)");
    const QString escolhido = plat::dialogos().arquivo(p);
    if (escolhido.isEmpty())
        return;
    caixa->setText(AnexoEscolhido(escolhido));
}

bool frmMovEMLEn::ValidaMensagem() {
    Composicao c{txtPara->text(),    txtCC->text(),    txtCCo->text(),    txtAssunto->text(),
                 txtMensagem->toPlainText(), txtAnexo->text(), txtAnexo1->text()};
    // PreparaComposicao may rewrite the fields, which go back into the boxes before the check so
    // the user sees what was checked.
    PreparaComposicao(c);
    txtPara->setText(c.para);
    txtCC->setText(c.cc);
    txtCCo->setText(c.cco);
    txtAssunto->setText(c.assunto);
    txtMensagem->setPlainText(c.mensagem);
    txtAnexo->setText(c.anexo1);
    txtAnexo1->setText(c.anexo2);
    const Recusa r = VerificaComposicao(c);
    if (r == Recusa::Nenhuma)
        return true;
    plat::MsgBox(MensagemRecusa(r), plat::vbExclamation);
    // A refusal clears the fields at fault: all three address boxes together, the subject, or the
    // body for any other reason.
    switch (r) {
    case Recusa::Enderecos:
        for (QLineEdit* b : {txtPara, txtCC, txtCCo})
            b->clear();
        txtPara->setFocus(Qt::OtherFocusReason);
        break;
    case Recusa::Assunto:
        txtAssunto->clear();
        txtAssunto->setFocus(Qt::OtherFocusReason);
        break;
    default:
        txtMensagem->clear();
        txtMensagem->setFocus(Qt::OtherFocusReason);
        break;
    }
    return false;
}

void frmMovEMLEn::cmdAlterar_Click() {
    // Standard buttons are off during the send; a refused message turns them back on and leaves
    // the send buttons as they were.
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaMensagem()) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    DesabilitaAcoes();
    bool enviada = true;
    {
        // The hourglass lasts only for this block, so it is gone before the lock message and the
        // clearing.
        plat::Ampulheta ampulheta;
        Composicao c{txtPara->text(),    txtCC->text(),    txtCCo->text(),    txtAssunto->text(),
                     txtMensagem->toPlainText(), txtAnexo->text(), txtAnexo1->text()};
        // The copy to the sender goes into the row only: a message kept after
        // a refused write does not gain a second one when sent again.
        if (chkComCopia->isChecked())
            c.cc = CopiaComRemetente(c.cc, xUsuario->text());
        try {
            entrega::Enfileira(MensagemComposta(c, remetente_), entrega::MomentoEnvio());
        } catch (const plat::Erro& e) {
            // Only a locked record can be retried: the form stays filled and the buttons return;
            // any other error shows a fatal error and returns at once.
            if (e.numero != plat::ErroRegistroBloqueado) {
                MostraErroFatal(e);
                return;
            }
            enviada = false;
        }
    }
    if (!enviada) {
        MostraRegistroBloqueado();
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
            b->setEnabled(true);
        cmdAlterar->setFocus(Qt::OtherFocusReason);
        return;
    }
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    // Success clears the form through cmdLimpar_Click, which also loads the sender again.
    cmdLimpar_Click();
}

void frmMovEMLEn::cmdLimpar_Click() {
    {
        plat::Ampulheta ampulheta;
        DesabilitaAcoes();
        for (QLineEdit* b : {txtPara, txtCC, txtCCo, txtAssunto, txtAnexo, txtAnexo1})
            b->clear();
        txtMensagem->clear();
    }
    // If txtPara already has focus no focus-in will arrive, so the sender is loaded here;
    // otherwise focusing txtPara makes eventFilter load it.
    if (txtPara->hasFocus())
        CarregaRemetente();
    else
        txtPara->setFocus(Qt::OtherFocusReason);
}

void frmMovEMLEn::AbreCatalogo() {
    // Each click creates a new address book aimed at this screen; when it lands in an MDI area the
    // windows are cascaded.
    auto* livro = new frmMovEMLCx(this);
    abreFilha(livro, false);
    if (auto* janela = qobject_cast<QMdiSubWindow*>(livro->parentWidget()))
        if (QMdiArea* area = janela->mdiArea())
            area->cascadeSubWindows();
}

void frmMovEMLEn::aoFecharFilha() {
    // After the address book closes, focus goes to Enviar when it is enabled; otherwise the base
    // behaviour runs.
    if (cmdAlterar->isEnabled())
        cmdAlterar->setFocus(Qt::OtherFocusReason);
    else
        TelaBase::aoFecharFilha();
}

} // namespace correio
