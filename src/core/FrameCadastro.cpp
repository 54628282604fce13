/*
 * Base for record-maintenance screens driven by a Declaracao of key parts, data fields and grid
 * columns. montaCadastro finds the standard buttons and grid by object name, connects their
 * clicks, and puts an event filter and an Enter handler on each key part and field. Focusing a key
 * part disables the write buttons and may reload the grid; Enter on a key part runs ValidaChave,
 * which on the last part looks the record up with sqlChave, loads it and arms either Incluir or
 * Alterar and Excluir. Writes, navigation and clearing end by refocusing the first key part. The
 * semRefresco_ flag, held through Segura, stops focus-in refreshes while writes and grid fills
 * move the focus themselves.
 */
#include "core/FrameCadastro.h"

#include "core/ConsultasF2.h"
#include "core/Globais.h"
#include "core/ModAjuG.h"
#include "core/ModCMDFoc.h"
#include "core/MostraErro.h"
#include "core/Sql.h"
#include "core/mdiMain.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

// Removes trailing blanks only and keeps leading ones, unlike trimmed(): "  AB  " becomes "  AB".
QString aparaDireita(QString t) {
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Tries three layouts on the trimmed text, in order: yyyy-MM-dd and yyyy/MM/dd on the first 10
// characters, so a trailing time part is ignored, then yyyyMMdd on the first 8. Empty or unmatched
// text gives an invalid date.
QDate leDataGravada(const QString& armazenada) {
    const QString t = armazenada.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
    return d;
}

// The no-current-record error, which callers treat as "nothing found" and not as a failure.
bool semRegistro(const plat::Erro& e) { return e.numero == plat::ErroSemRegistroCorrente; }

// Holds a flag set for a scope and gives it back its value after.
class Segura {
public:
    // Saves the flag's value and sets it true; the destructor restores the saved value, so a
    // nested Segura leaves an outer true in place.
    explicit Segura(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~Segura() { b_ = antes_; }
    Segura(const Segura&) = delete;
    Segura& operator=(const Segura&) = delete;

private:
    bool& b_;
    bool antes_;
};

} // namespace

FrameCadastro::FrameCadastro(const Definicao& d, QWidget* parent) : TelaBase(d, parent) {}

// --- Text of the inputs -----------------------------------------------------------

QString FrameCadastro::textoDe(const QWidget* controle) {
    // Any control other than a line edit, combo box or label, such as a check box, gives an empty
    // string.
    if (auto* c = qobject_cast<const QLineEdit*>(controle))
        return c->text();
    if (auto* c = qobject_cast<const QComboBox*>(controle))
        return c->currentText();
    if (auto* c = qobject_cast<const QLabel*>(controle))
        return c->text();
    return {};
}

// A line edit is written only when its text differs, so an unchanged box keeps its cursor. A
// non-editable combo selects the item with that exact text, or none (index -1) if no item has it.
void FrameCadastro::defineTexto(QWidget* controle, const QString& texto) {
    if (auto* c = qobject_cast<QLineEdit*>(controle)) {
        if (c->text() != texto)
            c->setText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(controle)) {
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto* c = qobject_cast<QLabel*>(controle)) {
        c->setText(texto);
    }
}

// With marcadoSeDiferente, any value except the unchecked one ticks the box; otherwise only the
// exact checked value does. For example, with marcado "S" and desmarcado "N", a stored "X" ticks
// the box only in the first mode.
bool FrameCadastro::marcaLida(const CampoDados& c, const QString& valor) const {
    return c.marcadoSeDiferente ? valor != c.desmarcado : valor == c.marcado;
}

// A check box declared among the fields gives its declared checked or unchecked value; any other
// control, declared or not, falls back to textoDe.
QString FrameCadastro::valorCampo(const QWidget* controle) const {
    for (const CampoDados& c : declaracao_.campos) {
        if (c.controle != controle)
            continue;
        if (auto* m = qobject_cast<const QCheckBox*>(controle))
            return m->isChecked() ? c.marcado : c.desmarcado;
        break;
    }
    return textoDe(controle);
}

// --- Dates and cell sources -----------------------------------------------------

QString FrameCadastro::hojeSQL() {
    // Uses the server's date, not the local clock, formatted as ddMMyyyy for FormataDataSQL.
    return FormataDataSQL(ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyy")));
}

QString FrameCadastro::dataTela(const QString& armazenada) {
    const QDate d = leDataGravada(armazenada);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// yyyyMMdd text sorts in date order when compared as plain text.
QString FrameCadastro::dataChave(const QString& armazenada) {
    const QDate d = leDataGravada(armazenada);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// Each of these builders returns a cell source: a function that reads one named field from the
// recordset's current row.
std::function<QString(const plat::Recordset&)> FrameCadastro::comoGravado(const QString& campo) {
    return [campo](const plat::Recordset& rs) { return rs.text(campo); };
}

std::function<QString(const plat::Recordset&)> FrameCadastro::aparado(const QString& campo) {
    return [campo](const plat::Recordset& rs) { return aparaDireita(rs.text(campo)); };
}

// An empty or unreadable stored date shows as `vazia`.
std::function<QString(const plat::Recordset&)> FrameCadastro::data(const QString& campo, const QString& vazia) {
    return [campo, vazia](const plat::Recordset& rs) {
        const QString t = dataTela(rs.text(campo));
        return t.isEmpty() ? vazia : t;
    };
}

std::function<QString(const plat::Recordset&)> FrameCadastro::chaveDeData(const QString& campo, const QString& vazia) {
    return [campo, vazia](const plat::Recordset& rs) {
        const QString t = dataChave(rs.text(campo));
        return t.isEmpty() ? vazia : t;
    };
}

// --- Wiring -------------------------------------------------------------------------

void FrameCadastro::montaCadastro(Declaracao d) {
    // erros_ holds one cleared flag per key part; ValidaChave and erroChave index it by part
    // number.
    declaracao_ = std::move(d);
    erros_.assign(declaracao_.chave.size(), false);

    // A button or grid missing from the screen leaves its pointer null, and every later use checks
    // for that.
    auto acha = [this](const char* nome) { return findChild<QPushButton*>(QString::fromUtf8(nome)); };
    cmdIncluir = acha("cmdIncluir");
    cmdAlterar = acha("cmdAlterar");
    cmdExcluir = acha("cmdExcluir");
    cmdAnterior = acha("cmdAnterior");
    cmdProximo = acha("cmdPróximo");
    cmdLimpar = acha("cmdLimpar");
    cmdFim = acha("cmdFim");
    grdconsulta = findChild<plat::Grade*>(QStringLiteral("grdconsulta"));

    if (cmdIncluir)
        connect(cmdIncluir, &QPushButton::clicked, this, [this] { GravaRegistro(Incluir); });
    if (cmdAlterar)
        connect(cmdAlterar, &QPushButton::clicked, this, [this] { GravaRegistro(Alterar); });
    if (cmdExcluir)
        connect(cmdExcluir, &QPushButton::clicked, this, [this] { GravaRegistro(Excluir); });
    if (cmdAnterior)
        connect(cmdAnterior, &QPushButton::clicked, this, [this] { NavegaRegistro(true); });
    if (cmdProximo)
        connect(cmdProximo, &QPushButton::clicked, this, [this] { NavegaRegistro(false); });
    if (cmdLimpar)
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { LimpaTela(); });
    if (cmdFim)
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    if (grdconsulta) {
        connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &FrameCadastro::OrdenaGrade);
        connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { DuploCliqueGrade(linha); });
    }

    // Each key part gets this object as its event filter, for the focus refresh, and an Enter
    // handler that runs ValidaChave with the mode it is given; `i` is captured by value.
    for (size_t i = 0; i < declaracao_.chave.size(); ++i) {
        QWidget* c = declaracao_.chave[i].controle;
        c->installEventFilter(this);
        aoEnter(c, [this, i](const QString& modo) { return ValidaChave(int(i), modo); });
    }
    for (size_t i = 0; i < declaracao_.campos.size(); ++i) {
        QWidget* c = declaracao_.campos[i].controle;
        c->installEventFilter(this);
        // Enter on a field moves on through the chain except in check mode, and always accepts.
        aoEnter(c, [this, i](const QString& modo) {
            if (modo != kModoVerifica)
                avancaCampo(i);
            return true;
        });
    }
    // The write buttons stay disabled until a key lookup arms them.
    DesabilitaAcoes();
}

// Focusing the first key part also runs its refresh.
void FrameCadastro::primeiraAtivacao() { FocaChave(0); }

bool FrameCadastro::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // A window coming back to the front (a message box closed) gives its
        // focus back without the user moving it: no refresh then.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // Focus from a reactivated window or a popup is ignored, and so is any focus-in while
        // semRefresco_ is set, that is, during writes and grid fills.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !semRefresco_)
            for (size_t i = 0; i < declaracao_.chave.size(); ++i)
                if (o == declaracao_.chave[i].controle)
                    aoFocarChave(int(i));
    } else if (e->type() == QEvent::FocusOut) {
        // When focus leaves a free-text line edit, its apostrophes are rewritten through
        // TrocaApostrofos.
        for (const CampoDados& c : declaracao_.campos)
            if (o == c.controle && c.textoLivre)
                if (auto* caixa = qobject_cast<QLineEdit*>(c.controle); caixa && caixa->text().contains(QLatin1Char('\''))) {
                    QString t = caixa->text();
                    caixa->setText(TrocaApostrofos(t));
                }
    }
    // This filter never consumes events itself; the result is whatever TelaBase decides.
    return TelaBase::eventFilter(o, e);
}

// Any return to a key part disables the write buttons, because the fields may no longer match the
// key. The part may also reload the grid and reset its label colour.
void FrameCadastro::aoFocarChave(int parte) {
    DesabilitaAcoes();
    const ParteChave& p = declaracao_.chave[size_t(parte)];
    if (p.recarregaGrade)
        CarregaGrade();
    if (p.rotuloNormalAoFocar)
        marcaRotulo(p.rotulo, false);
}

// A box that already has focus gets no new FocusIn, so the refresh is run directly.
void FrameCadastro::FocaChave(int parte) {
    QWidget* c = declaracao_.chave.at(size_t(parte)).controle;
    if (c->hasFocus()) {
        aoFocarChave(parte);
        return;
    }
    c->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus event comes: refresh all the same.
    if (!c->hasFocus())
        aoFocarChave(parte);
}

// Red marks a key part that passed validation; otherwise the label takes the application's
// button-text colour.
void FrameCadastro::marcaRotulo(QLabel* rotulo, bool vermelho) {
    if (!rotulo)
        return;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, vermelho ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    rotulo->setPalette(p);
}

// Screens with an Anterior button pass "S" to DesabilitaBotoesPadrao and HabilitaBotoesPadrao, all
// others "N".
QString FrameCadastro::bandeiraPadrao() const {
    return cmdAnterior ? QStringLiteral("S") : QStringLiteral("N");
}

// Focuses the first enabled button among Incluir, Alterar and Fim, and does nothing if none is
// enabled.
void FrameCadastro::focaPrimeiraAcao() {
    for (QPushButton* b : {cmdIncluir.data(), cmdAlterar.data(), cmdFim.data()})
        if (b && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// Skips fields that are outside the Enter chain, disabled or hidden. After the last field,
// enterAteFim goes to the first action, Fim included; otherwise only Incluir and Alterar are
// tried, and the focus stays put if neither is enabled.
void FrameCadastro::avancaCampo(size_t i) {
    for (size_t j = i + 1; j < declaracao_.campos.size(); ++j) {
        const CampoDados& c = declaracao_.campos[j];
        if (c.naCadeia && c.controle->isEnabled() && c.controle->isVisibleTo(this)) {
            c.controle->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (declaracao_.enterAteFim) {
        focaPrimeiraAcao();
        return;
    }
    for (QPushButton* b : {cmdIncluir.data(), cmdAlterar.data()})
        if (b && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// --- Buttons --------------------------------------------------------------------------

void FrameCadastro::DesabilitaAcoes() {
    for (QPushButton* b : {cmdIncluir.data(), cmdAlterar.data(), cmdExcluir.data()})
        if (b)
            b->setEnabled(false);
}

// A record that was found enables only Alterar and Excluir; a missing one enables only Incluir.
void FrameCadastro::ArmaAcoes(bool encontrado) {
    if (cmdIncluir)
        cmdIncluir->setEnabled(!encontrado);
    if (cmdAlterar)
        cmdAlterar->setEnabled(encontrado);
    if (cmdExcluir)
        cmdExcluir->setEnabled(encontrado);
}

void FrameCadastro::FocaAposChave() {
    for (const CampoDados& c : declaracao_.campos)
        if (c.naCadeia && c.controle->isEnabled() && c.controle->isVisibleTo(this)) {
            c.controle->setFocus(Qt::OtherFocusReason);
            return;
        }
    focaPrimeiraAcao();
}

// --- Key check ---------------------------------------------------------------------

bool FrameCadastro::erroChave(int parte) const { return erros_.at(size_t(parte)); }

// Clears the part's error flag and calls IniciaChave before checking. A refusal sets the flag,
// brings the window forward and returns focus to the box.
bool FrameCadastro::ValidaChave(int parte, const QString& modo) {
    const ParteChave& p = declaracao_.chave.at(size_t(parte));
    const bool verifica = modo == kModoVerifica;
    const bool ultima = size_t(parte) + 1 == declaracao_.chave.size();
    erros_[size_t(parte)] = false;
    IniciaChave(parte);

    auto recusa = [&] {
        erros_[size_t(parte)] = true;
        activateWindow();
        p.controle->setFocus(Qt::OtherFocusReason);
        return false;
    };

    QString t = textoDe(p.controle);
    // Text made only of blanks counts as empty and is refused with the part's own message and
    // icon.
    if (t.trimmed().isEmpty()) {
        plat::MsgBox(p.mensagemBranco, p.iconeBranco);
        return recusa();
    }
    TrocaApostrofos(t);
    // The value is padded by completaBrancos to largura, upper-cased if asked, and written back
    // before confere sees the box.
    if (p.largura > 0)
        t = completaBrancos(t, p.largura);
    if (p.maiusculas)
        t = t.toUpper();
    defineTexto(p.controle, t);
    if (p.confere) {
        bool aceita = false;
        try {
            // A no-current-record error from confere leaves aceita false, so it is a plain
            // refusal; any other error is shown as fatal.
            aceita = p.confere(modo);
        } catch (const plat::Erro& e) {
            if (!semRegistro(e)) {
                erroFatal(e);
                erros_[size_t(parte)] = true;
                return false;
            }
        }
        if (!aceita)
            return recusa();
    }

    // Only the last part runs the lookup. In check mode a found record is not loaded, so the
    // values about to be saved are not overwritten.
    if (ultima) {
        bool achou = false;
        try {
            plat::Recordset rs = gBancoDados().openRecordset(sqlChave());
            achou = !rs.eof();
            if (achou && !verifica)
                CarregaRegistro(rs);
        } catch (const plat::Erro& e) {
            if (!semRegistro(e)) {
                erroFatal(e);
                erros_[size_t(parte)] = true;
                return false;
            }
        }
        // Also runs after a no-record error, with achou false, which arms Incluir.
        ArmaAcoes(achou);
    }
    marcaRotulo(p.rotulo, true);
    // In check mode the focus stays where it is, so ValidaRegistro can check every part without
    // moving the cursor.
    if (!verifica) {
        if (ultima)
            FocaAposChave();
        else
            declaracao_.chave[size_t(parte) + 1].controle->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Normalises each line-edit field like a key part (apostrophes, padding) but without upper case,
// and writes back only changed text.
void FrameCadastro::limpaCampos() {
    for (const CampoDados& c : declaracao_.campos) {
        auto* caixa = qobject_cast<QLineEdit*>(c.controle);
        if (!caixa)
            continue;
        QString t = caixa->text();
        TrocaApostrofos(t);
        if (c.largura > 0)
            t = completaBrancos(t, c.largura);
        if (t != caixa->text())
            caixa->setText(t);
    }
}

// limpaAntesDaChave decides whether fields are normalised before or after the key parts are
// checked. The first required field left blank then shows its message and takes the focus, or
// hands it to focoSeVazio.
bool FrameCadastro::ValidaRegistro() {
    if (declaracao_.limpaAntesDaChave)
        limpaCampos();
    for (size_t i = 0; i < declaracao_.chave.size(); ++i)
        if (!ValidaChave(int(i), kModoVerifica))
            return false;
    if (!declaracao_.limpaAntesDaChave)
        limpaCampos();
    for (const CampoDados& c : declaracao_.campos) {
        if (c.obrigatorio.isEmpty() || !textoDe(c.controle).trimmed().isEmpty())
            continue;
        plat::MsgBox(c.obrigatorio, plat::vbExclamation);
        (c.focoSeVazio ? c.focoSeVazio : c.controle)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Parts and fields with no column are left untouched; field text is right-trimmed, while key text
// is loaded as stored.
void FrameCadastro::CarregaRegistro(plat::Recordset& rs) {
    for (const ParteChave& p : declaracao_.chave)
        if (!p.coluna.isEmpty())
            defineTexto(p.controle, rs.text(p.coluna));
    for (const CampoDados& c : declaracao_.campos) {
        if (c.coluna.isEmpty())
            continue;
        const QString v = rs.text(c.coluna);
        if (auto* m = qobject_cast<QCheckBox*>(c.controle))
            m->setChecked(marcaLida(c, v));
        else
            defineTexto(c.controle, aparaDireita(v));
    }
}

// --- Writes ------------------------------------------------------------------------

QString FrameCadastro::sqlGravacao(Acao) const { return {}; }

// The base sqlGravacao returns empty, so nothing is executed unless it yields a statement.
void FrameCadastro::ExecutaGravacao(Acao acao) {
    const QString sql = sqlGravacao(acao);
    if (!sql.isEmpty())
        gBancoDados().execute(sql);
}

void FrameCadastro::erroFatal(const std::exception& e) { MostraErroFatal(e); }

// Returns true when the write should still finish normally: a locked record, related records on
// delete, no current record, or error 3420 on delete when the declaration asks to ignore it. Any
// other error is shown as fatal, and the result is false.
bool FrameCadastro::trataErroGravacao(const plat::Erro& e, Acao acao) {
    plat::restauraPonteiro();
    if (e.numero == plat::ErroRegistroBloqueado) {
        plat::MsgBox(acao == Excluir ? declaracao_.mensagemBloqueioExclusao : declaracao_.mensagemBloqueio,
                     plat::vbExclamation);
        return true;
    }
    if (acao == Excluir && (e.numero == plat::ErroRegistrosRelacionados || e.numero == plat::ErroExclusaoRelacionados)) {
        plat::MsgBox(declaracao_.mensagemRelacionados, plat::vbExclamation);
        return true;
    }
    if (semRegistro(e) || (acao == Excluir && declaracao_.ignora3420NaExclusao && e.numero == 3420))
        return true;
    erroFatal(e);
    return false;
}

// The standard buttons are disabled for the whole write, and a failed validation re-enables them.
// A delete skips validation and runs only if PodeExcluir allows it.
void FrameCadastro::GravaRegistro(Acao acao) {
    const QString bandeira = bandeiraPadrao();
    DesabilitaBotoesPadrao(this, bandeira);
    if (acao != Excluir && !ValidaRegistro()) {
        HabilitaBotoesPadrao(this, bandeira);
        return;
    }
    {
        // The button pressed is among those disabled; the write ends with
        // the focus on a key box, and that refreshes the screen once.
        Segura segura(semRefresco_);
        DesabilitaAcoes();
        try {
            plat::Ampulheta ampulheta;
            if (acao != Excluir || PodeExcluir())
                ExecutaGravacao(acao);
        } catch (const plat::Erro& e) {
            // An error that is not handled returns without AposGravar and leaves the standard
            // buttons disabled.
            if (!trataErroGravacao(e, acao))
                return;
        } catch (const std::exception& e) {
            erroFatal(e);
            return;
        }
    }
    // Runs after the Segura scope has ended, so the refocus in AposGravar refreshes the key part
    // once.
    AposGravar(acao);
    HabilitaBotoesPadrao(this, bandeira);
}

void FrameCadastro::AposGravar(Acao) { FocaChave(0); }

// --- Navigation ------------------------------------------------------------------------

QString FrameCadastro::sqlNavegacao(bool, const QString&) const { return {}; }

// Normalises the last key part as ValidaChave does and writes it back; navigation starts from this
// value.
QString FrameCadastro::chaveNavegacao() {
    const ParteChave& p = declaracao_.chave.back();
    QString t = textoDe(p.controle);
    TrocaApostrofos(t);
    if (p.largura > 0)
        t = completaBrancos(t, p.largura);
    if (p.maiusculas)
        t = t.toUpper();
    defineTexto(p.controle, t);
    return t;
}

void FrameCadastro::defineChaveNavegacao(const QString& chave) { defineTexto(declaracao_.chave.back().controle, chave); }

// For example, Próximo on the last record: the first query is empty, so the key becomes chaveBaixa
// and the query runs again, landing on the first record. A no-record error is ignored, and
// AposNavegar runs in both cases.
void FrameCadastro::NavegaRegistro(bool anterior) {
    try {
        QString k = chaveNavegacao();
        plat::Recordset rs = gBancoDados().openRecordset(sqlNavegacao(anterior, k));
        if (rs.eof()) {
            // Past either end the step starts again from the other one.
            k = anterior ? declaracao_.chaveAlta : declaracao_.chaveBaixa;
            defineChaveNavegacao(k);
            rs = gBancoDados().openRecordset(sqlNavegacao(anterior, k));
        }
        if (!rs.eof())
            CarregaRegistro(rs);
    } catch (const plat::Erro& e) {
        if (!semRegistro(e)) {
            erroFatal(e);
            return;
        }
    }
    AposNavegar();
}

// A record loaded this way still needs its key validated before any write is enabled.
void FrameCadastro::AposNavegar() {
    DesabilitaAcoes();
    FocaChave(0);
}

// --- Grid ----------------------------------------------------------------------------

void FrameCadastro::CarregaGrade() {
    // Rows come from sqlGrade through PreencheGrade. A capacity error or a no-record error keeps
    // what was read, and the count then becomes the grid's rows minus one header row.
    if (!grdconsulta)
        return;
    int registros = 0;
    {
        // Disabling the grid hands its focus on to the next box.
        Segura segura(semRefresco_);
        plat::Ampulheta ampulheta;
        PreencheGrade p(*grdconsulta, font(), declaracao_.colunas);
        // The grid redraws once, after the fill, so it stays in view meanwhile.
        p.inicia({.esconde = false, .medeTituloVazio = false});
        try {
            plat::Recordset rs = gBancoDados().openRecordset(sqlGrade());
            registros = p.registros(rs);
        } catch (const plat::Erro& e) {
            // At the capacity the rows read so far are laid out and shown.
            if (!PreencheGrade::trataCapacidade(e, declaracao_.mensagemCapacidade) && !semRegistro(e)) {
                erroFatal(e);
                return;
            }
            registros = grdconsulta->Rows() - 1;
        }
        p.conclui({.colunasFixas = declaracao_.colunasFixas, .estica = declaracao_.colunaEstica, .mostra = false});
    }
    // Called outside the Segura scope, with the number of records read.
    AposCarregarGrade(registros);
}

void FrameCadastro::OrdenaGrade(int coluna) {
    if (!grdconsulta)
        return;
    // A negative result means there is no column to select.
    const int chave = ordenaPelaColuna(*grdconsulta, declaracao_.colunas, coluna);
    if (chave >= 0)
        grdconsulta->setCol(chave);
}

// Copies one grid row into the key parts and fields whose celula is not negative; check boxes read
// the cell the same way as a stored value.
void FrameCadastro::CarregaLinha(int linha) {
    for (const ParteChave& p : declaracao_.chave)
        if (p.celula >= 0)
            defineTexto(p.controle, grdconsulta->TextMatrix(linha, p.celula));
    for (const CampoDados& c : declaracao_.campos) {
        if (c.celula < 0)
            continue;
        const QString v = grdconsulta->TextMatrix(linha, c.celula);
        if (auto* m = qobject_cast<QCheckBox*>(c.controle))
            m->setChecked(marcaLida(c, v));
        else
            defineTexto(c.controle, v);
    }
}

void FrameCadastro::DuploCliqueGrade(int linha) {
    // Header rows and rows out of range are ignored.
    if (!grdconsulta || linha < grdconsulta->FixedRows() || linha >= grdconsulta->Rows())
        return;
    // The empty row of an empty list loads nothing.
    if (grdconsulta->TextMatrix(linha, 0).isEmpty())
        return;
    CarregaLinha(linha);
    const int ultima = int(declaracao_.chave.size()) - 1;
    // The lookup runs with ValidaChave's default mode, and only while the last key box is enabled.
    if (declaracao_.chave.back().controle->isEnabled())
        ValidaChave(ultima);
}

void FrameCadastro::consultaCodigo(const QString& titulo, const QString& sql) { AbreConsultaCodigo(titulo, sql, this); }

// --- Clear ----------------------------------------------------------------------------

void FrameCadastro::LimpaTela() {
    {
        // Labels go back to the normal colour, text controls are emptied and check boxes unticked;
        // the hourglass ends before the focus returns.
        plat::Ampulheta ampulheta;
        DesabilitaAcoes();
        for (const ParteChave& p : declaracao_.chave) {
            marcaRotulo(p.rotulo, false);
            defineTexto(p.controle, QString());
        }
        for (const CampoDados& c : declaracao_.campos) {
            if (auto* m = qobject_cast<QCheckBox*>(c.controle))
                m->setChecked(false);
            else
                defineTexto(c.controle, QString());
        }
    }
    // Refocusing the first key part disables the buttons again and may reload the grid.
    FocaChave(0);
}

} // namespace core
