/*
 * Base of the carrier range screens. It builds the action buttons and the read-only carrier key,
 * chains Enter through the range boxes, and runs Incluir and Excluir with the statements a
 * subclass supplies. Both actions disable the standard buttons, validate, disable the two actions,
 * and check with a read statement before running one write through executa in its own transaction.
 * conclui then re-enables the actions and focuses Fim. The event filter that colocaTransportadora
 * installs swallows F1 and F3.
 */
#include "reference/FrameFaixa.h"

#include "core/FrameCadastro.h"
#include "core/Globais.h"
#include "core/ModCMDFoc.h"
#include "core/MostraErro.h"
#include "core/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace referencia {

const QString FrameFaixa::kMsgSemInformacao = QStringLiteral("Não existe informação para a faixa informada.");
const QString FrameFaixa::kMsgCancelada = QStringLiteral("Exclusão cancelada pelo usúario.");

FrameFaixa::FrameFaixa(const Definicao& d, QWidget* parent) : TelaBase(d, parent) {}

// The buttons are 1000 × 400 twips, 1100 twips apart: Incluir at x, Excluir at x+1100, Limpar at
// x+2200, Fim at x+3300.
void FrameFaixa::colocaBotoes(int x, int y) {
    cmdIncluir = botao("cmdIncluir", QStringLiteral("&Incluir"), x, y, 1000, 400,
                       QStringLiteral("Incluir informações conforme parâmetros informados."));
    cmdExcluir = botao("cmdExcluir", QStringLiteral("&Excluir"), x + 1100, y, 1000, 400,
                       QStringLiteral("Excluir informações conforme parâmetros informados."));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), x + 2200, y, 1000, 400,
                      QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), x + 3300, y, 1000, 400, QStringLiteral("Terminar a execução do programa"));
    connect(cmdIncluir, &QPushButton::clicked, this, &FrameFaixa::Incluir);
    connect(cmdExcluir, &QPushButton::clicked, this, &FrameFaixa::Excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &FrameFaixa::LimpaTela);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

void FrameFaixa::colocaTransportadora(int x, int y) {
    lblTransportadora = rotulo(QStringLiteral("Transportadora"), x, y, 1400, 240);
    lblTransportadora->setObjectName(QStringLiteral("lblTransportadora"));
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", x, y + 240, 800, 285, QString(), 5);
    txtCodigoEmpresa->setReadOnly(true);
    // The type box sits under the code box and stays hidden. It starts as "T", which literalTipo
    // then quotes.
    txtTipoEmpresa = caixa("txtTipoEmpresa", x, y + 240, 300, 285, QString(), 5);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->setReadOnly(true);
    txtTipoEmpresa->hide();
    lblNomeEmpresa = rotulo(QString(), x + 900, y + 240, 5000, 285);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    installEventFilter(this);
}

void FrameFaixa::cadeiaFaixa(const std::vector<QLineEdit*>& caixas) {
    for (size_t i = 0; i < caixas.size(); ++i) {
        // The next box is fixed when the chain is built. For three boxes, Enter moves first to
        // second, second to third, and third to a button.
        QLineEdit* proxima = i + 1 < caixas.size() ? caixas[i + 1] : nullptr;
        aoEnter(caixas[i], [this, proxima](const QString& modo) {
            if (proxima) {
                proxima->setFocus(Qt::OtherFocusReason);
            } else if (modo != kModoVerifica) {
                // Never to Excluir: Enter alone must not remove rows.
                if (cmdIncluir->isEnabled())
                    cmdIncluir->setFocus(Qt::OtherFocusReason);
                else if (cmdFim->isEnabled())
                    cmdFim->setFocus(Qt::OtherFocusReason);
            }
            return true;
        });
    }
}

void FrameFaixa::primeiraAtivacao() { primeiraCaixa()->setFocus(Qt::OtherFocusReason); }

bool FrameFaixa::eventFilter(QObject* o, QEvent* e) {
    // Help and the F3 lists have no place on a range screen.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The keys are swallowed when sent to the screen or any widget inside it. Everything else
        // goes on to TelaBase.
        if ((k == Qt::Key_F1 || k == Qt::Key_F3) && (o == this || isAncestorOf(qobject_cast<QWidget*>(o))))
            return true;
    }
    return TelaBase::eventFilter(o, e);
}

void FrameFaixa::DesabilitaAcoes() {
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
}

// Literals are built by literalTexto with width 1 for the type and 5 for the code.
QString FrameFaixa::literalTipo() const { return literalTexto(txtTipoEmpresa->text(), 1); }
QString FrameFaixa::literalCodigo() const { return literalTexto(txtCodigoEmpresa->text(), 5); }

// Returns false so a ValidaParametros can end with return recusa(...).
bool FrameFaixa::recusa(const QString& mensagem, QWidget* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

// commit is reached only when execute returns. A thrown error skips it, and the Transacao goes out
// of scope uncommitted.
bool FrameFaixa::executa(const QString& sql) {
    try {
        plat::Transacao t(gBancoDados());
        gBancoDados().execute(sql);
        t.commit();
    } catch (const plat::Erro& e) {
        plat::restauraPonteiro();
        // A no-current-record error counts as success.
        if (e.numero == plat::ErroSemRegistroCorrente)
            return true;
        if (e.numero == plat::ErroRegistroBloqueado) {
            plat::MsgBox(kMsgRegistroBloqueado, plat::vbExclamation);
            return false;
        }
        // Another station added some of the same rows since the statement
        // began: nothing of this one stayed, the user may run it again.
        if (e.numero == plat::ErroChaveDuplicada) {
            plat::MsgBox(QStringLiteral("Registro já cadastrado por outro usuário"), plat::vbExclamation);
            return false;
        }
        MostraErroFatal(e);
        return false;
    } catch (const std::exception& e) {
        MostraErroFatal(e);
        return false;
    }
    return true;
}

// Re-enables both actions, since Incluir and Excluir disabled them before the write.
void FrameFaixa::conclui() {
    cmdIncluir->setEnabled(true);
    cmdExcluir->setEnabled(true);
    plat::restauraPonteiro();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

// The standard buttons stay disabled while validation and the statements run. A refused range
// restores them at once.
void FrameFaixa::Incluir() {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        cmdFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    DesabilitaAcoes();
    plat::mostraAmpulheta();
    try {
        // The date is taken once and passed into the insert statement.
        const QString data = FrameCadastro::hojeSQL();
        bool vazia = false;
        {
            // The recordset is closed at the end of this block, before the write starts.
            plat::Recordset rs = gBancoDados().openRecordset(sqlExiste());
            vazia = rs.eof();
        }
        if (vazia) {
            plat::restauraPonteiro();
            plat::MsgBox(kMsgSemInformacao, plat::vbExclamation);
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        executa(sqlInclui(data));
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErroFatal(e);
            return;
        }
    }
    conclui();
}

void FrameFaixa::Excluir() {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        cmdFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    DesabilitaAcoes();
    plat::mostraAmpulheta();
    try {
        double n = 0;
        {
            plat::Recordset rs = gBancoDados().openRecordset(sqlConta());
            // No row, or a null count, leaves n at 0, which is reported as an empty range.
            if (!rs.eof() && !rs.field(QStringLiteral("numreg")).isNull())
                n = rs.field(QStringLiteral("numreg")).toDouble();
        }
        if (n <= 0) {
            plat::restauraPonteiro();
            plat::MsgBox(kMsgSemInformacao, plat::vbExclamation);
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        // For n = 12 the message reads "Existem 12 registros…". vbDefaultButton2 makes No the
        // default, so Enter alone does not delete.
        const int resposta = plat::MsgBox(QStringLiteral("Existem ") + QString::number(qlonglong(n)) +
                                              QStringLiteral(" registros para os parâmetros informados.") +
                                              QStringLiteral("\n\r") + QStringLiteral("Deseja prosseguir com a exclusão?"),
                                          plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2,
                                          QStringLiteral("ATENÇÃO!"));
        // Any answer other than Yes cancels and restores the standard buttons.
        if (resposta != plat::vbYes) {
            plat::restauraPonteiro();
            plat::MsgBox(kMsgCancelada, plat::vbExclamation);
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        executa(sqlExclui());
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErroFatal(e);
            return;
        }
    }
    conclui();
}

void FrameFaixa::LimpaTela() {
    DesabilitaAcoes();
    // The subclass resets the boxes while the actions are disabled. The actions are re-enabled
    // before focus returns to the first box.
    valoresIniciais();
    cmdIncluir->setEnabled(true);
    cmdExcluir->setEnabled(true);
    primeiraCaixa()->setFocus(Qt::OtherFocusReason);
}

} // namespace referencia
