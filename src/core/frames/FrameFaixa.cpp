/*
 * Builds and runs the range screens. The layout helpers place labels, boxes and buttons in twips
 * and wire Enter handlers through aoEnter; each handler receives a mode and returns whether its
 * box passes. Incluir and Excluir go through acao, and Alterar through cmdCalcular_Click. Both
 * turn the standard buttons off, run ValidaParametros, then do the work. Incluir and Excluir build
 * their SQL text from the subclass's Copia and the quoted carrier, and executa runs each statement
 * in its own transaction. Altera screens keep Alterar off until liberaAlteracao succeeds, and
 * closing hands "VoltarVer" back once.
 */
#include "core/frames/FrameFaixa.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameCadastro.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace core {

// Shared by Incluir, when the reference table has no codes in the range, and by Excluir, when the
// carrier has no rows in it. Both show it through desiste.
const QString FrameFaixa::kMsgSemInformacao = QStringLiteral("Não existe informação para a faixa informada.");
const QString FrameFaixa::kMsgCancelada = QStringLiteral("Exclusão cancelada pelo usúario.");

FrameFaixa::FrameFaixa(const Definicao& d, Modo modo, QWidget* parent) : TelaBase(d, parent), tipo_(modo) {}

void FrameFaixa::colocaBotoes(int x, int y, int largura, int altura, int passo, std::initializer_list<Botao> ordem,
                              const QString& dicaAlterar) {
    // Each button in `ordem` is placed at the current x, then x advances by `passo`, so the list
    // sets both position and creation order. A Botao left out of the list keeps its pointer null.
    // Example from colocaFaixaCodigos, x=1080 and passo=1100: Incluir at 1080, Excluir at 2180,
    // Limpar at 3280, Fim at 4380.
    const bool altera = tipo_ == Modo::Altera;
    for (Botao b : ordem) {
        switch (b) {
        case Botao::Incluir:
            cmdIncluir = botao("cmdIncluir", QStringLiteral("&Incluir"), x, y, largura, altura,
                               QStringLiteral("Incluir informações conforme parâmetros informados."));
            connect(cmdIncluir, &QPushButton::clicked, this, &FrameFaixa::Incluir);
            break;
        case Botao::Excluir:
            cmdExcluir = botao("cmdExcluir", QStringLiteral("&Excluir"), x, y, largura, altura,
                               QStringLiteral("Excluir informações conforme parâmetros informados."));
            connect(cmdExcluir, &QPushButton::clicked, this, &FrameFaixa::Excluir);
            break;
        case Botao::Alterar:
            // The Alterar button is held in cmdCalcular and runs cmdCalcular_Click.
            cmdCalcular = botao("cmdCalcular", QStringLiteral("&Alterar"), x, y, largura, altura, dicaAlterar);
            connect(cmdCalcular, &QPushButton::clicked, this, &FrameFaixa::cmdCalcular_Click);
            break;
        case Botao::Limpar:
            cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), x, y, largura, altura,
                              QStringLiteral("Cancelar a operação em andamento"));
            connect(cmdLimpar, &QPushButton::clicked, this, &FrameFaixa::LimpaTela);
            break;
        case Botao::Fim:
            cmdFim = botao("cmdFim", altera ? QStringLiteral("&Voltar") : QStringLiteral("&Fim"), x, y, largura, altura,
                           QStringLiteral("Terminar a execução do programa"));
            connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
            break;
        }
        x += passo;
    }
    if (altera) {
        // The hint line sits 360 twips above the row, 300 tall, with 120 twips of margin on each
        // side. Example: a row at y=2000 puts it at y=1640.
        lblComentario->setGeometry(twips(120), twips(y - 360), twips(definicao().larguraTwips - 240), twips(300));
        // Alterar starts disabled and stays so until liberaAlteracao enables it.
        DesabilitaAcoes();
    }
}

void FrameFaixa::colocaTransportadora(int x, int y) {
    lblTransportadora = rotulo(QStringLiteral("Transportadora"), x, y, 1400, 240);
    lblTransportadora->setObjectName(QStringLiteral("lblTransportadora"));
    // The code box only shows the carrier handed over, so it is read-only. The type box shares its
    // place but is hidden.
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", x, y + 240, 800, 285, QString(), 5);
    txtCodigoEmpresa->setReadOnly(true);
    txtTipoEmpresa = caixa("txtTipoEmpresa", x, y + 240, 300, 285, QString(), 5);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->setReadOnly(true);
    txtTipoEmpresa->hide();
    lblNomeEmpresa = rotulo(QString(), x + 900, y + 240, 5000, 285);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    // The frame filters its own events so that eventFilter can swallow F1 and F3 on the reference
    // screens.
    installEventFilter(this);
}

void FrameFaixa::colocaFaixaTransportadora(const LugaresTransportadoras& l, std::function<bool()> confere) {
    // Kept for ValidaParametros, which reads aparaCodigos when it pads the range codes.
    lugares_ = l;
    auto r = [this](const QString& texto, const Lugar& p) { return rotulo(texto, p.x, p.y, p.largura, p.altura); };
    r(QStringLiteral("Faixa de Transportadoras"), l.titulo);
    r(QStringLiteral("Inicial"), l.rotuloInicial);
    txtCodigoEmpresaInicial = caixa("txtCódigoEmpresaInicial", l.inicial.x, l.inicial.y, l.inicial.largura, l.inicial.altura,
                                    QStringLiteral("Informe o código inicial da Transportadora. F2 - Consulta Empresas"), 5);
    r(QStringLiteral("Final"), l.rotuloFinal);
    txtCodigoEmpresaFinal = caixa("txtCódigoEmpresaFinal", l.final_.x, l.final_.y, l.final_.largura, l.final_.altura,
                                  QStringLiteral("Informe o código final da Transportadora. F2 - Consulta Empresas"), 5);
    r(QStringLiteral("Nova Transportadora"), l.rotuloNova);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", l.nova.x, l.nova.y, l.nova.largura, l.nova.altura,
                             QStringLiteral("Informe o código da nova Transportadora. F2- Consulta Empresa "), 8);
    // With a border, a new QLabel gets a Box frame and is placed through coloca. Otherwise the
    // plain rotulo label is used.
    if (l.nomeComBorda) {
        lblNomeEmpresa = new QLabel;
        lblNomeEmpresa->setFrameShape(QFrame::Box);
        coloca(lblNomeEmpresa, "lblNomeEmpresa", l.nome.x, l.nome.y, l.nome.largura, l.nome.altura, QString());
    } else {
        lblNomeEmpresa = r(QString(), l.nome);
        lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    }
    // The carrier types: hidden, always "T" unless the partner search writes
    // another.
    txtTipoEmpresaInicial = caixa("txtTipoEmpresaInicial", l.inicial.x, l.inicial.y, 300, l.inicial.altura, QString(), 1);
    txtTipoEmpresaFinal = caixa("txtTipoEmpresaFinal", l.inicial.x, l.inicial.y, 300, l.inicial.altura, QString(), 1);
    txtTipoEmpresa = caixa("txtTipoEmpresa", l.inicial.x, l.inicial.y, 300, l.inicial.altura, QString(), 1);
    // NoFocus keeps the hidden type boxes out of the Tab and Enter chains. They exist only to
    // carry the type for the F2 search and for the comparisons in ValidaParametros.
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtTipoEmpresa}) {
        t->setText(QStringLiteral("T"));
        t->hide();
        t->setFocusPolicy(Qt::NoFocus);
    }
    // The default range spans every five-digit code.
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));

    // Without the chain, the Enter handlers of the first two boxes only move the focus, do nothing
    // in the check mode, and always pass.
    if (l.enterPelaCadeia) {
        cadeia({txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, txtCodigoEmpresa});
    } else {
        for (auto [de, para] : {std::pair{txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}, std::pair{txtCodigoEmpresaFinal, txtCodigoEmpresa}})
            aoEnter(de, [para](const QString& modo) {
                if (modo != kModoVerifica)
                    para->setFocus(Qt::OtherFocusReason);
                return true;
            });
    }
    // An exception from `confere` shows the fatal error box and fails the check. Only a successful
    // `confere` reaches liberaAlteracao, which enables Alterar.
    aoEnter(txtCodigoEmpresa, [this, confere = std::move(confere)](const QString& modo) {
        bool ok = false;
        try {
            ok = confere();
        } catch (const std::exception& e) {
            MostraErroFatal(e);
            return false;
        }
        return ok && liberaAlteracao(modo);
    });
    // F2 in each code box opens the search over the carriers, which fills that code box and its
    // hidden type box.
    buscaParceiroF2(*this, {txtCodigoEmpresaInicial, txtTipoEmpresaInicial}, BuscaTransportadoras);
    buscaParceiroF2(*this, {txtCodigoEmpresaFinal, txtTipoEmpresaFinal}, BuscaTransportadoras);
    buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, BuscaTransportadoras);
}

std::pair<QLineEdit*, QLineEdit*> FrameFaixa::colocaFaixaCodigos(const QString& legenda, const CaixaFaixa& inicial,
                                                                   const CaixaFaixa& final_, const CriaCaixa& cria) {
    // Fixed layout: caption at y=120, boxes at y=360 and y=720, buttons at y=1200, the carrier at
    // y=1800 (its boxes at y=2040), and the comment line at y=2700.
    rotulo(legenda, 1080, 120, 1500, 240);
    rotulo(QStringLiteral("Inicial"), 120, 400, 900, 240);
    QLineEdit* de = cria(inicial.nome, 1080, 360, inicial.dica);
    rotulo(QStringLiteral("Final"), 120, 760, 900, 240);
    QLineEdit* ate = cria(final_.nome, 1080, 720, final_.dica);
    colocaBotoes(1080, 1200, 1000, 400, 1100, {Botao::Incluir, Botao::Excluir, Botao::Limpar, Botao::Fim});
    colocaTransportadora(120, 1800);
    lblComentario->setGeometry(twips(120), twips(2700), twips(6960), twips(240));
    cadeiaFaixa({de, ate});
    // Returned so the subclass can keep both boxes for its Copia.
    return {de, ate};
}

void FrameFaixa::cadeiaFaixa(const std::vector<QLineEdit*>& caixas) {
    for (size_t i = 0; i < caixas.size(); ++i) {
        // The last box has no next box, so its handler falls to the button choice.
        QLineEdit* proxima = i + 1 < caixas.size() ? caixas[i + 1] : nullptr;
        aoEnter(caixas[i], [this, proxima](const QString& modo) {
            if (proxima) {
                // Moving to the next box happens in every mode, including the check mode. Example
                // with {de, ate}: Enter in de focuses ate, and Enter in ate focuses Incluir.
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

void FrameFaixa::faixaDatas(QLineEdit* inicial, QLineEdit* final_, QWidget* seguinte) {
    // A box counts as blank when digitos of its text is empty, so a box holding no digits passes
    // as "no bound".
    const auto vazia = [](QLineEdit* c) { return digitos(c->text()).isEmpty(); };
    // A blank box passes; a date is written back as its eight digits.
    const auto confere = [this, vazia](QLineEdit* c, const QString& mensagem) {
        if (vazia(c))
            return true;
        const QDate d = dataDaCaixa(c->text());
        if (!d.isValid())
            return recusa(mensagem, c);
        // A valid date is rewritten as eight digits in day, month, year order, so later reads see
        // one format.
        c->setText(d.toString(QStringLiteral("ddMMyyyy")));
        return true;
    };
    aoEnter(inicial, [inicial, final_, confere](const QString& modo) {
        if (!confere(inicial, QStringLiteral("Data Inválida. Verifique e corrija.")))
            return false;
        if (modo != kModoVerifica)
            final_->setFocus(Qt::OtherFocusReason);
        return true;
    });
    aoEnter(final_, [this, inicial, final_, seguinte, vazia, confere](const QString& modo) {
        if (!confere(final_, QStringLiteral("Data final inválida. Verifique e corrija.")))
            return false;
        // The order is checked only when both boxes hold a date. The initial box is checked again
        // first so that both texts are in the eight-digit form before they are compared. Equal
        // dates pass.
        if (!vazia(final_) && !vazia(inicial)) {
            if (!verifica(inicial))
                return false;
            if (dataDaCaixa(final_->text()) < dataDaCaixa(inicial->text()))
                return recusa(QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."), final_);
        }
        if (modo != kModoVerifica)
            seguinte->setFocus(Qt::OtherFocusReason);
        return true;
    });
}

// Always returns true, so an Enter handler can end with its result.
bool FrameFaixa::liberaAlteracao(const QString& modo) {
    cmdCalcular->setEnabled(true);
    if (modo != kModoVerifica)
        cmdCalcular->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrameFaixa::primeiraAtivacao() { primeiraCaixa()->setFocus(Qt::OtherFocusReason); }

// The default is the range's initial code box; screens without the carrier range must override it,
// since the pointer is otherwise null.
QWidget* FrameFaixa::primeiraCaixa() const { return txtCodigoEmpresaInicial; }

void FrameFaixa::valoresIniciais() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtTipoEmpresa})
        t->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    // The new carrier goes back to 00000 and its name is cleared, so Limpar leaves no earlier
    // carrier on the screen.
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
    lblNomeEmpresa->clear();
}

bool FrameFaixa::ValidaParametros() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal}) {
        QString v = t->text();
        TrocaApostrofos(v);
        // Types are padded to one character with completaBrancos.
        t->setText(completaBrancos(v, 1));
    }
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) {
        QString v = c->text();
        TrocaApostrofos(v);
        // Zero fill: "00000" is prefixed and the last five characters are kept. Example: "42"
        // becomes "0000042", then "00042". With aparaCodigos, " 42 " is trimmed to "42" first.
        c->setText((QStringLiteral("00000") + (lugares_.aparaCodigos ? v.trimmed() : v)).right(5));
    }
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return recusa(QStringLiteral("Tipo de transportadora inicial deve ser menor ou igual a final."), txtCodigoEmpresaInicial);
    // Type and code are compared as one string, which matches numeric order because both codes are
    // now five characters wide. Example: "T00010" > "T00009".
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() > txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return recusa(QStringLiteral("Código de transportadora inicial deve ser menor ou igual a final."), txtCodigoEmpresaInicial);
    // The last word belongs to the check of the new carrier box.
    return verifica(txtCodigoEmpresa);
}

bool FrameFaixa::eventFilter(QObject* o, QEvent* e) {
    // Help and the F3 lists have no place on a reference range screen.
    if (tipo_ == Modo::IncluiExclui && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_F1 || k == Qt::Key_F3) && (o == this || isAncestorOf(qobject_cast<QWidget*>(o))))
            return true;
    }
    return TelaBase::eventFilter(o, e);
}

bool FrameFaixa::podeFechar() {
    // fechando_ makes "VoltarVer" go to the parent only once, even if podeFechar is asked again.
    // Closing is never refused.
    if (tipo_ == Modo::Altera && !fechando_) {
        fechando_ = true;
        devolve(QStringLiteral("VoltarVer"));
    }
    return true;
}

void FrameFaixa::DesabilitaAcoes() {
    // The null check covers screens whose button row leaves out any of these three.
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdCalcular})
        if (b)
            b->setEnabled(false);
}

// The carrier type and code as SQL literals, one and five characters wide, for condicaoCarreira
// and the INSERT.
QString FrameFaixa::literalTipo() const { return literalTexto(txtTipoEmpresa->text(), 1); }
QString FrameFaixa::literalCodigo() const { return literalTexto(txtCodigoEmpresa->text(), 5); }

// Returns false so that a handler can return its result directly. The window is activated after
// the message box so the focus really lands on `foco`.
bool FrameFaixa::recusa(const QString& mensagem, QWidget* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

void FrameFaixa::cede() const {
    // Events are pumped only when cede_ is set. The user may close the window during that pump,
    // hence the QPointer checks in cmdCalcular_Click.
    if (cede_)
        QCoreApplication::processEvents();
}

bool FrameFaixa::executa(const QString& sql) {
    try {
        plat::Transacao t(gBancoDados());
        gBancoDados().execute(sql);
        // Commit runs only after execute returns without an exception.
        t.commit();
    } catch (const plat::Erro& e) {
        // The pointer is restored on every error path. A missing current record counts as success;
        // a locked row and a duplicate key get their own messages; anything else goes to the fatal
        // error box.
        plat::restauraPonteiro();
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

void FrameFaixa::conclui() {
    // Turns back on the two buttons that DesabilitaAcoes turned off in acao, then restores the
    // standard buttons and focuses Fim.
    cmdIncluir->setEnabled(true);
    cmdExcluir->setEnabled(true);
    plat::restauraPonteiro();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

// Order: standard buttons off, then the check. A failed check restores the buttons and focuses
// Fim.
void FrameFaixa::acao(const std::function<bool()>& corpo) {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        cmdFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Action buttons off and the hourglass on before the body runs. When the body returns false,
    // desiste has already restored the pointer and the standard buttons, but Incluir and Excluir
    // stay off until Limpar turns them on.
    DesabilitaAcoes();
    plat::mostraAmpulheta();
    try {
        if (!corpo())
            return;
    } catch (const plat::Erro& e) {
        // A missing current record falls through to conclui like success. Other plat::Erro values
        // show the fatal box and leave the buttons off. Exceptions of other types are not caught
        // here.
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErroFatal(e);
            return;
        }
    }
    conclui();
}

// Returns false so the body of acao can return its result.
bool FrameFaixa::desiste(const QString& mensagem) {
    plat::restauraPonteiro();
    plat::MsgBox(mensagem, plat::vbExclamation);
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    return false;
}

QString FrameFaixa::faixaCopia(const QString& coluna, const Copia& c) const {
    // inicial and final_ go in verbatim, so copia must give them as SQL literals. Example: coluna
    // COD with '001' and '099' gives "COD >= '001'  AND  COD <= '099' ".
    return coluna + QStringLiteral(" >= ") + c.inicial + QStringLiteral("  AND  ") + coluna + QStringLiteral(" <= ") + c.final_ +
           QLatin1Char(' ');
}

QString FrameFaixa::condicaoCarreira(const Copia& c) const {
    // Example for table X: " WHERE X.TIPO_TRANSP = <type>  AND  X.TRANSP = <code>", followed by
    // the fixas condition when it is not empty.
    QString sql = QStringLiteral(" WHERE ") + c.tabela + QStringLiteral(".TIPO_TRANSP = ") + literalTipo() + QStringLiteral("  AND  ") +
                  c.tabela + QStringLiteral(".TRANSP = ") + literalCodigo();
    if (!c.fixas.isEmpty())
        sql += QStringLiteral("  AND  ") + c.fixas;
    return sql;
}

void FrameFaixa::Incluir() {
    acao([this] {
        const QString data = FrameCadastro::hojeSQL();
        const Copia c = copia();
        const QString faixa = QStringLiteral(" FROM ") + c.origem + QStringLiteral(" WHERE ") + faixaCopia(c.chaveOrigem, c);
        // Checks that the reference table has codes in the range before writing anything.
        if (gBancoDados().openRecordset(QStringLiteral("SELECT *") + faixa).eof())
            return desiste(kMsgSemInformacao);
        // One INSERT…SELECT copies each range row of origem with the carrier's type and code, the
        // user and the date. The NOT EXISTS on mesmaLinha skips rows the carrier already has, so
        // running it again adds nothing. executa reports its own failure, and the body returns
        // true either way, so conclui follows.
        executa(QStringLiteral("INSERT INTO ") + c.tabela + QStringLiteral(" SELECT ") + literalTipo() + QStringLiteral(", ") +
                literalCodigo() + QStringLiteral(", ") + c.colunas + QStringLiteral(", ") + literalUsuario() + QStringLiteral(", ") +
                data + faixa + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + c.tabela +
                condicaoCarreira(c) + QStringLiteral("  AND  ") + c.mesmaLinha + QStringLiteral(") "));
        return true;
    });
}

void FrameFaixa::Excluir() {
    acao([this] {
        const Copia c = copia();
        const QString linhas = c.tabela + condicaoCarreira(c) + QStringLiteral("  AND  ") + faixaCopia(c.chaveTabela, c);
        double n = 0;
        {
            // The count is read as a double; an empty result or a null count leaves n at 0.
            plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT count(*) as numreg FROM ") + linhas);
            if (!rs.eof() && !rs.field(QStringLiteral("numreg")).isNull())
                n = rs.field(QStringLiteral("numreg")).toDouble();
        }
        if (n <= 0)
            return desiste(kMsgSemInformacao);
        // The default button is the second one (No), and any answer other than Yes cancels.
        const int resposta = plat::MsgBox(QStringLiteral("Existem ") + QString::number(qlonglong(n)) +
                                              QStringLiteral(" registros para os parâmetros informados.") +
                                              QStringLiteral("\n\r") + QStringLiteral("Deseja prosseguir com a exclusão?"),
                                          plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2,
                                          QStringLiteral("ATENÇÃO!"));
        if (resposta != plat::vbYes)
            return desiste(kMsgCancelada);
        // The same `linhas` text as the count, so the delete covers the rows counted unless
        // another station changes them in between.
        executa(QStringLiteral("DELETE FROM ") + linhas);
        return true;
    });
}

// Both yield to the event loop (cede): a close asked meanwhile waits until
// the action has returned.
void FrameFaixa::cmdCalcular_Click() {
    const AcaoEmCurso acao(this);
    // Detects the frame being deleted during cede or Grava. After that, nothing may touch its
    // members.
    QPointer<FrameFaixa> eu(this);
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu)
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    DesabilitaAcoes();
    // The progress text is set before cede so that the repaint shows it while Grava runs.
    lblComentario->setText(progresso());
    bool seguiu = true;
    {
        // The hourglass ends with this block, so the cursor comes back even on the early returns.
        // When Grava returns false, the screen stays as it is, buttons off.
        plat::Ampulheta ampulheta;
        cede();
        seguiu = Grava();
    }
    if (!eu || !seguiu)
        return;
    // A second repaint after the cursor is restored. Alterar stays off (DesabilitaAcoes) until the
    // next successful check.
    cede();
    if (!eu)
        return;
    lblComentario->clear();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

void FrameFaixa::LimpaTela() {
    const AcaoEmCurso acao(this);
    // IncluiExclui resets the boxes and turns Incluir and Excluir back on. Altera turns its
    // actions off and resets under the hourglass, with a repaint on each side. Either way, the
    // focus goes to the first box.
    if (tipo_ == Modo::IncluiExclui) {
        valoresIniciais();
        cmdIncluir->setEnabled(true);
        cmdExcluir->setEnabled(true);
    } else {
        {
            plat::Ampulheta ampulheta;
            cede();
            DesabilitaAcoes();
            valoresIniciais();
        }
        cede();
    }
    primeiraCaixa()->setFocus(Qt::OtherFocusReason);
}

} // namespace core
