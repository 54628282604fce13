/*
 * Base for record screens whose key starts with a carrier. It lays out a visible code box with a
 * hidden type box fixed at "T" beside it, an observation box, a button row and a grid. It then
 * hands the subclass's declaration to montaCadastro with TIPO_TRANSP put first among the fixed key
 * columns. The carrier is checked against SUPAEMPR by type and code, which fills in the company
 * name and warns about an inactive carrier. Any edit of the code disarms the buttons, and cmdCopia
 * follows the same arming. After a write or a navigation step the key checks run again, the grid
 * reloads and the focus goes back after the key.
 */
#include "reference/FrameTransportadora.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameFaixa.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace core;

namespace referencia {

namespace {

// Shared by the blank-key message of the carrier part and the numeric check in
// confereTransportadora.
const QString kMsgCodigoInvalido = QStringLiteral("Código de Transportadora inválido. Deve ser > 0 e < 99999");

} // namespace

FrameTransportadora::FrameTransportadora(const Definicao& d, QWidget* parent) : FrameCadastro(d, parent) {}

void FrameTransportadora::colocaTransportadora(int x, int y, const QString& dica) {
    lblTransportadora = rotulo(QStringLiteral("Transportadora"), x, y, 1400, 240);
    lblTransportadora->setObjectName(QStringLiteral("lblTransportadora"));
    // Five characters long, the same width that parteTransportadora pads to and that literalCodigo
    // uses.
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", x, y + 240, 800, 285, dica, 5);
    // Hidden, but literalTipo, the F2 search and the fixed key column TIPO_TRANSP all read its
    // text, so it must keep holding "T".
    txtTipoEmpresa = caixa("txtTipoEmpresa", x, y + 240, 300, 285, QString(), 5);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->setReadOnly(true);
    txtTipoEmpresa->hide();
    // Placed 900 to the right of the code box; confereTransportadora fills it and IniciaChave(0)
    // and LimpaTela empty it.
    lblNomeEmpresa = rotulo(QString(), x + 900, y + 240, 6000, 285);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
}

void FrameTransportadora::colocaObservacao(int x, int y, int largura) {
    lblObservacao = rotulo(QStringLiteral("Observacao"), x, y, 1400, 240);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    txtObservacao = caixa("txtObservacao", x, y + 240, largura, 285, QStringLiteral("Informe uma observação se desejado."), 80);
}

// Everything below the grid is measured from its bottom edge. For example, yGrade 1980 and
// alturaGrade 6000 give fim 7980, so the buttons sit at 8280 and the comment line at 8760.
void FrameTransportadora::colocaBotoesEGrade(const QString& registro, int yGrade, int alturaGrade) {
    const int fim = yGrade + alturaGrade;
    colocaBotoes(fim + 300, 450,
                 {{Botao::Incluir, 2040, 950, QStringLiteral("Incluir ") + registro + QStringLiteral(" para Transportadora")},
                  {Botao::Excluir, 3060, 950, QStringLiteral("Excluir ") + registro + QStringLiteral(" para Transportadora")},
                  {Botao::Alterar, 4080, 950, QStringLiteral("Alterar a observação")},
                  {Botao::Limpar, 5100, 950},
                  {Botao::Fim, 6120, 950},
                  {.tipo = Botao::Proprio, .x = 7140, .largura = 2400, .proprio = &cmdCopia, .nome = "cmdCopia",
                   .legenda = QStringLiteral("Incluir/Excluir por &Faixa")},
                  {Botao::Anterior, 120, 950},
                  {Botao::Proximo, 1080, 950}});
    colocaGrade(120, yGrade, 9420, alturaGrade);
    lblComentario->setGeometry(twips(120), twips(fim + 780) - 2, twips(9420), twips(240));
}

// Builds the whole screen in tab order: carrier at 120, code caption at 720, and the caller's own
// box at (120, 960), so the subclass picks the widget. Then come the observation at 1320 and the
// grid from 1980, 6000 high. The reference parameters hand the created widgets back to the caller.
void FrameTransportadora::colocaCodigo(const CodigoChave& c, const std::function<QLineEdit*(int x, int y)>& cria, QLabel*& rotulo,
                                       QLineEdit*& caixa, QLabel*& descricao) {
    colocaTransportadora(120, 120, QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa. "
                                                  "F3- Consulta Transportadoras com informações "));
    rotulo = this->rotulo(c.legenda, 120, 720, c.larguraRotulo, 240);
    rotulo->setObjectName(QString::fromLatin1(c.nomeRotulo));
    caixa = cria(120, 960);
    descricao = this->rotulo(QString(), c.xDescricao, 960, c.larguraDescricao, 285);
    descricao->setObjectName(QString::fromLatin1(c.nomeDescricao));
    // Registered as the description of key part 1, so IniciaChave(1) and LimpaTela empty it.
    this->descricao(1, descricao);
    colocaObservacao(120, 1320, 8000);
    colocaBotoesEGrade(c.legenda, 1980, 6000);
}

// The padding only runs on text that numeroValido accepts. For example, "12" becomes "0000012",
// whose right five characters are "00012", and " 7 " is trimmed before padding to "00007". The
// part's check ignores the text it is given and reads the code box itself.
FrameTransportadora::ParteChave FrameTransportadora::parteTransportadora() {
    ParteChave p;
    p.controle = txtCodigoEmpresa;
    p.rotulo = lblTransportadora;
    p.coluna = QStringLiteral("TRANSP");
    p.largura = 5;
    // Only a number is zero-filled; anything else stays for the check to refuse.
    p.preenche = [](const QString& t) { return numeroValido(t) ? (QStringLiteral("00000") + t.trimmed()).right(5) : t; };
    p.alta = QStringLiteral("99999");
    p.baixa = QStringLiteral("00000");
    p.mensagemBranco = kMsgCodigoInvalido;
    p.confere = [this](const QString&) { return confereTransportadora(); };
    p.recarregaGrade = true;
    return p;
}

// The width of 80 matches the maximum length given to txtObservacao in colocaObservacao.
FrameTransportadora::CampoDados FrameTransportadora::campoObservacao() const {
    CampoDados c;
    c.controle = txtObservacao;
    c.coluna = QStringLiteral("OBSERVACAO");
    c.largura = 80;
    return c;
}

// Gives the label the same sunken panel look as lblNomeEmpresa. Calling it again for the same part
// replaces the earlier label, because QHash::insert overwrites the entry.
void FrameTransportadora::descricao(int parte, QLabel* rotulo) {
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setFrameShadow(QFrame::Sunken);
    descricoes_.insert(parte, rotulo);
}

// Built from the box text at widths 1 and 5, the sizes of the type and code; confereTransportadora
// splices both into its query.
QString FrameTransportadora::literalTipo() const { return literalTexto(txtTipoEmpresa->text(), 1); }
QString FrameTransportadora::literalCodigo() const { return literalTexto(txtCodigoEmpresa->text(), 5); }

// The numeric test comes first, so no query runs on text that cannot be a code. Only a row
// matching both type and code counts. On success the company name is shown before any inactive
// warning, so the user sees which carrier the warning is about.
bool FrameTransportadora::confereTransportadora() {
    if (!numeroValido(txtCodigoEmpresa->text())) {
        plat::MsgBox(kMsgCodigoInvalido, plat::vbExclamation);
        return false;
    }
    plat::Recordset rs = gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
        literalTipo() + QStringLiteral(" AND AEMPR_CODIGO = ") + literalCodigo());
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("Transportadora não cadastrada. Verifique e corrija"), plat::vbExclamation);
        return false;
    }
    lblNomeEmpresa->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed());
    // An inactive carrier is warned about on every check, and kept.
    if (VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
        plat::MsgBox(QStringLiteral("Atenção, Transportadora Inativa."), plat::vbExclamation);
    return true;
}

void FrameTransportadora::montaTransportadora(Declaracao d, const QString& tabelaF3) {
    // Inserted at the front so the type column comes before any fixed columns the subclass
    // declared. The lambda reads the box each time it runs, not once here.
    d.chaveFixa.insert(d.chaveFixa.begin(), ColunaFixa{QStringLiteral("TIPO_TRANSP"), 1, [this] { return txtTipoEmpresa->text(); }});
    d.colunaData = QStringLiteral("DATAATUAL");
    d.colunaMatricula = QStringLiteral("MATRATUAL");
    d.mensagemCapacidade = kMsgCapacidadeParcial;
    d.mensagemBloqueio = kMsgRegistroBloqueado;
    // The delete-time lock message is the shared one with a full stop added.
    d.mensagemBloqueioExclusao = kMsgRegistroBloqueado + QLatin1Char('.');
    d.mensagemRelacionados = QStringLiteral("Informações não podem ser excluídas, há registros associados a elas.");
    d.ignoraObjetoInvalidoNaExclusao = true;
    // Must come before the lines below, which read declaracao() and rely on the widgets already
    // being wired by the base.
    montaCadastro(std::move(d));

    // Typing a carrier takes away what the previous one armed.
    connect(txtCodigoEmpresa, &QLineEdit::textChanged, this, [this] { DesabilitaAcoes(); });
    buscaParceiroF2(*this, {txtTipoEmpresa, txtCodigoEmpresa}, BuscaTransportadoras);
    // F3 is offered only when a table is named. The query lists type-'T' carriers that have at
    // least one row in that table, matched on TIPO_TRANSP and TRANSP and sorted by the name
    // column. The lambda captures the finished text by value, so it outlives this call.
    if (!tabelaF3.isEmpty()) {
        const QString sql = QStringLiteral("SELECT AEMPR_CODIGO as Codigo, AEMPR_RAZAO_SOCIAL as Nome FROM SUPAEMPR "
                                           " WHERE AEMPR_TIPO = 'T'  "
                                           "  AND  EXISTS (SELECT 1 FROM ") +
                            tabelaF3 +
                            QStringLiteral(" WHERE TIPO_TRANSP = AEMPR_TIPO "
                                           "  AND  TRANSP      = AEMPR_CODIGO) "
                                           "ORDER BY 2 ");
        consultaCodigoF3(*this, txtCodigoEmpresa, QStringLiteral("Selecione uma Transportadora"), [sql] { return sql; });
    }
    // Starts at index 1: the key boxes after the carrier are watched here so that entering one
    // resets the labels of the parts after it.
    for (size_t i = 1; i < declaracao().chave.size(); ++i)
        declaracao().chave[i].controle->installEventFilter(this);
    if (cmdCopia) {
        cmdCopia->installEventFilter(this);
        connect(cmdCopia, &QPushButton::clicked, this, [this] { AbreTelaFilha(); });
    }
    // The screen starts with the actions disarmed, cmdCopia included, until a key check arms them.
    DesabilitaAcoes();
}

// Focus arriving from window activation or a closing popup is ignored, so switching windows or
// closing a search list neither reloads the grid nor resets labels. The event is always passed on
// to the base filter, never consumed here.
bool FrameTransportadora::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        if (o == cmdCopia) {
            // The range screen hands the focus back here: its rows show at once.
            CarregaGrade();
        } else {
            // A key box sends the labels of the boxes after it back to normal.
            const auto& chave = declaracao().chave;
            for (size_t i = 0; i < chave.size(); ++i)
                if (o == chave[i].controle)
                    for (size_t j = i + 1; j < chave.size(); ++j)
                        marcaRotulo(chave[j].rotulo, false);
        }
    }
    return FrameCadastro::eventFilter(o, e);
}

// Part 0 also empties the company name. For a part with no registered description, value() returns
// nullptr and nothing else is cleared.
void FrameTransportadora::IniciaChave(int parte) {
    if (parte == 0)
        lblNomeEmpresa->clear();
    if (QLabel* l = descricoes_.value(parte))
        l->clear();
}

// cmdCopia is null on screens without a range screen, hence the checks here and in ArmaAcoes.
void FrameTransportadora::DesabilitaAcoes() {
    FrameCadastro::DesabilitaAcoes();
    if (cmdCopia)
        cmdCopia->setEnabled(false);
}

// The range screen can only be opened for a record that was found.
void FrameTransportadora::ArmaAcoes(bool encontrado) {
    FrameCadastro::ArmaAcoes(encontrado);
    if (cmdCopia)
        cmdCopia->setEnabled(encontrado);
}

// The action is not looked at: every write reruns the check of the last key part. With a one-part
// key that index is 0, the carrier check itself.
void FrameTransportadora::AposGravar(Acao) {
    // The record stays: the last key box's check reads it back and arms the
    // buttons by what it finds.
    ValidaChave(int(declaracao().chave.size()) - 1);
    if (recarregaAposGravar())
        CarregaGrade();
    FocaAposChave();
}

// The carrier's check runs first, then the last part's check, which arms the buttons. For example,
// a carrier-plus-code key gives ultima 1 and runs both checks, while a carrier-only key gives 0
// and skips the second so the carrier is not checked twice.
void FrameTransportadora::AposNavegar() {
    const int ultima = int(declaracao().chave.size()) - 1;
    ValidaChave(0, kModoVerifica);
    // The key is checked even for a carrier refused: the buttons follow the
    // row that was loaded.
    if (ultima > 0)
        ValidaChave(ultima, kModoVerifica);
    CarregaGrade();
    FocaAposChave();
}

// Default for Limpar: every declared data field gets an empty text; subclasses override it to set
// other starting values.
void FrameTransportadora::limpaEntradas() {
    for (const CampoDados& c : declaracao().campos)
        defineTexto(c.controle, QString());
}

// The inner block ends the plat::Ampulheta before the focus moves to the first key box.
void FrameTransportadora::LimpaTela() {
    {
        plat::Ampulheta ampulheta;
        DesabilitaAcoes();
        const auto& chave = declaracao().chave;
        // This generic pass also empties the carrier code box, so the type and code defaults are
        // set again after it.
        for (const ParteChave& p : chave) {
            marcaRotulo(p.rotulo, false);
            defineTexto(p.controle, QString());
        }
        txtTipoEmpresa->setText(QStringLiteral("T"));
        // This change of text fires textChanged, which calls DesabilitaAcoes again; the actions
        // were already disarmed above.
        txtCodigoEmpresa->setText(QStringLiteral("00000"));
        lblNomeEmpresa->clear();
        for (QLabel* l : std::as_const(descricoes_))
            l->clear();
        limpaEntradas();
        CarregaGrade();
    }
    FocaChave(0);
}

// Returns nullptr, opening nothing, when criaFaixa gives no screen, which is the default. The
// child receives the carrier type, code and name shown here, so it opens on the same carrier.
core::FrameFaixa* FrameTransportadora::AbreTelaFilha() {
    core::FrameFaixa* f = criaFaixa();
    if (!f)
        return nullptr;
    {
        plat::Ampulheta ampulheta;
        f->txtTipoEmpresa->setText(txtTipoEmpresa->text());
        f->txtCodigoEmpresa->setText(txtCodigoEmpresa->text());
        f->lblNomeEmpresa->setText(lblNomeEmpresa->text());
        // The carrier screen steps aside; its menu item stays as it is.
        f->setAttribute(Qt::WA_DeleteOnClose);
        abreFilha(f, false);
        // The range screen is first placed over this one (the window area
        // would put it wherever there is room, even half off the screen);
        // then, the active screen read after the showing being the range
        // screen itself, it moves by that much from there.
        QWidget* aqui = isWindow() ? static_cast<QWidget*>(this) : parentWidget();
        QWidget* janela = f->isWindow() ? static_cast<QWidget*>(f) : f->parentWidget();
        if (aqui && janela && aqui != janela && aqui->parentWidget() == janela->parentWidget())
            janela->move(aqui->pos());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()); sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow())
            janela = sub->mdiArea()->activeSubWindow();
        const QPoint onde = janela->pos();
        QWidget* mover = f->isWindow() ? static_cast<QWidget*>(f) : f->parentWidget();
        // The final spot is the reference window's position plus 200 twips right and 300 twips
        // down, measured from whichever window the checks above settled on.
        mover->move(onde.x() + twips(200), onde.y() + twips(300));
    }
    return f;
}

// While cmdCopia is enabled the focus is sent back to it, and the FocusIn event reloads the grid
// through eventFilter. If it already had the focus, no new event comes, so the grid is reloaded
// directly. In this branch the base handling does not run.
void FrameTransportadora::aoFecharFilha() {
    if (cmdCopia && cmdCopia->isEnabled()) {
        const bool tinha = cmdCopia->hasFocus();
        cmdCopia->setFocus(Qt::OtherFocusReason);
        // Without a focus event (the window system kept the focus) the grid
        // still shows what the range screen changed.
        if (tinha || !cmdCopia->hasFocus())
            CarregaGrade();
        return;
    }
    FrameCadastro::aoFecharFilha();
}

} // namespace referencia
