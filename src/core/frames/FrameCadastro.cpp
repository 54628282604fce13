/*
 * Implements the record screens. montaCadastro takes the declaration of key boxes, data fields,
 * table and messages, limits box lengths, composes each offered write once so a missing statement
 * fails early, and wires Enter on each box. Focusing a key box disables the write buttons and may
 * reload the grid. ValidaChave on the last key part reads the record with sqlChave and arms
 * Incluir, or Alterar and Excluir, by whether it was found. GravaRegistro validates and runs the
 * INSERT, UPDATE or DELETE derived from the declaration, or the screen's own gravacao, then
 * handles lock, relation and duplicate errors. NavegaRegistro steps through the table by the
 * joined key and wraps at either end. The flags semRefresco_, conferindo_, duplicada_ and
 * excluido_ carry state between these paths.
 */
#include "core/frames/FrameCadastro.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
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

// Tries yyyy-MM-dd and then yyyy/MM/dd on the first ten characters, then yyyyMMdd on the first
// eight. A trailing time is ignored: "2024-01-05 10:00" gives 5 January 2024. Blank or unreadable
// text gives an invalid QDate.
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

bool semRegistro(const plat::Erro& e) { return e.numero == plat::ErroSemRegistroCorrente; }

// Holds a flag set for a scope and gives it back its value after.
class Segura {
public:
    // The old value is saved, so nested uses give back the outer state rather than false.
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
    // Only line edits, combo boxes and labels give text. Any other control, a check box included,
    // gives empty.
    if (auto* c = qobject_cast<const QLineEdit*>(controle))
        return c->text();
    if (auto* c = qobject_cast<const QComboBox*>(controle))
        return c->currentText();
    if (auto* c = qobject_cast<const QLabel*>(controle))
        return c->text();
    return {};
}

void FrameCadastro::defineTexto(QWidget* controle, const QString& texto) {
    if (auto* c = qobject_cast<QLineEdit*>(controle)) {
        if (c->text() != texto)
            c->setText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(controle)) {
        // A non-editable combo selects the matching item. findText gives -1 when nothing matches,
        // which leaves the combo with no selection.
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto* c = qobject_cast<QLabel*>(controle)) {
        c->setText(texto);
    }
}

// With marcadoSeDiferente, anything but the unchecked value ticks the box: with desmarcado "N",
// "X" ticks it. Otherwise only the exact checked value does.
bool FrameCadastro::marcaLida(const CampoDados& c, const QString& valor) const {
    return c.marcadoSeDiferente ? valor != c.desmarcado : valor == c.marcado;
}

// A declared check box yields its marcado or desmarcado string. Every other control falls through
// to textoDe.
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
    // Today is taken from the server's clock and passed to FormataDataSQL as DDMMYYYY digits.
    return FormataDataSQL(ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyy")));
}

namespace {

QString dataGravada(const QString& armazenada, const QString& formato) {
    // The usual stored forms without the date classes (a grid writes one per
    // row); the same date as leDataGravada reads.
    const QStringView t = QStringView(armazenada).trimmed();
    // The direct formatter tries the first ten characters, then the first eight, before falling
    // back to QDate parsing. An unreadable value gives empty.
    if (QString r; t.size() >= 10 && formataDataDireta(t.first(10), formato, r))
        return r;
    if (QString r; t.size() >= 8 && formataDataDireta(t.first(8), formato, r))
        return r;
    const QDate d = leDataGravada(armazenada);
    return d.isValid() ? d.toString(formato) : QString();
}

// The same from the read's bytes, appended as UTF-8; `vazia` when there is
// no date.
void dataGravadaUtf8(std::string_view armazenada, const QString& formato, const QString& vazia, std::string& destino) {
    // Blanks and the control whitespace from \t to \r are trimmed on the bytes, so most rows are
    // formatted without building a QString.
    std::string_view t = armazenada;
    const auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!t.empty() && branco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && branco(t.back()))
        t.remove_suffix(1);
    if (t.size() >= 10 && formataDataDireta(t.substr(0, 10), formato, destino))
        return;
    if (t.size() >= 8 && formataDataDireta(t.substr(0, 8), formato, destino))
        return;
    // The fallback converts the untrimmed bytes, which dataGravada trims again. An empty result
    // appends vazia instead.
    const QString r = dataGravada(QString::fromUtf8(armazenada.data(), qsizetype(armazenada.size())), formato);
    destino += (r.isEmpty() ? vazia : r).toStdString();
}

} // namespace

QString FrameCadastro::dataTela(const QString& armazenada) { return dataGravada(armazenada, QStringLiteral("dd/MM/yyyy")); }

// The key form yyyyMMdd sorts as a date when compared as text.
QString FrameCadastro::dataChave(const QString& armazenada) { return dataGravada(armazenada, QStringLiteral("yyyyMMdd")); }

// The returned cell source reads the column at fill time and trims it on the right.
std::function<QString(const plat::Recordset&)> FrameCadastro::aparado(const QString& campo) {
    return [campo](const plat::Recordset& rs) { return aparaDireita(rs.text(campo)); };
}

// Builds a cell source for a date column shown as DD/MM/YYYY; vazia replaces an empty or
// unreadable date.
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

// These variants append straight to the row's byte buffer from the field's raw bytes, in screen
// form here and key form below.
std::function<void(const plat::Recordset&, std::string&)> FrameCadastro::dataUtf8(const QString& campo, const QString& vazia) {
    return [campo, vazia](const plat::Recordset& rs, std::string& destino) {
        dataGravadaUtf8(rs.field(campo).bytes(), QStringLiteral("dd/MM/yyyy"), vazia, destino);
    };
}

std::function<void(const plat::Recordset&, std::string&)> FrameCadastro::chaveDeDataUtf8(const QString& campo, const QString& vazia) {
    return [campo, vazia](const plat::Recordset& rs, std::string& destino) {
        dataGravadaUtf8(rs.field(campo).bytes(), QStringLiteral("yyyyMMdd"), vazia, destino);
    };
}

// --- Wiring -------------------------------------------------------------------------

void FrameCadastro::colocaBotoes(int y, int altura, const std::vector<BotaoLinha>& botoes) {
    // Padrao describes a standard button's object name, caption and default hint.
    struct Padrao {
        const char* nome;
        const char* legenda;
        const char* dica;
    };
    // Indexed by Botao.
    static const Padrao padroes[] = {
        {"cmdAnterior", "A&nterior", "Exibir o registro anterior"},
        {"cmdPróximo", "&Próximo", "Exibir o próximo registro"},
        {"cmdIncluir", "&Incluir", ""},
        {"cmdExcluir", "&Excluir", ""},
        {"cmdAlterar", "&Alterar", ""},
        {"cmdLimpar", "&Limpar", "Cancelar a operação em andamento"},
        {"cmdFim", "&Fim", "Terminar a execução do programa"},
    };
    for (const BotaoLinha& b : botoes) {
        // A button of the screen's own needs both the member that receives it and its object name,
        // and it gets no standard wiring.
        if (b.tipo == Botao::Proprio) {
            if (!b.proprio || !b.nome)
                throw ErroDeclaracao("a button of its own in the row needs its member and its name");
            *b.proprio = botao(b.nome, b.legenda, b.x, y, b.largura, altura, b.dica);
            continue;
        }
        // p is picked by int(b.tipo), so padroes must list the buttons in the order of the Botao
        // values.
        const Padrao& p = padroes[int(b.tipo)];
        QPushButton* botaoPadrao = botao(p.nome, QString::fromUtf8(p.legenda), b.x, y, b.largura, altura,
                                         b.dica.isEmpty() ? QString::fromUtf8(p.dica) : b.dica);
        switch (b.tipo) {
        case Botao::Anterior:
            cmdAnterior = botaoPadrao;
            // NavegaRegistro(true) steps back to the previous record.
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { NavegaRegistro(true); });
            break;
        case Botao::Proximo:
            cmdProximo = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { NavegaRegistro(false); });
            break;
        case Botao::Incluir:
            cmdIncluir = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { GravaRegistro(Incluir); });
            break;
        case Botao::Excluir:
            cmdExcluir = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { GravaRegistro(Excluir); });
            break;
        case Botao::Alterar:
            cmdAlterar = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { GravaRegistro(Alterar); });
            break;
        case Botao::Limpar:
            cmdLimpar = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, [this] { LimpaTela(); });
            break;
        case Botao::Fim:
            cmdFim = botaoPadrao;
            connect(botaoPadrao, &QPushButton::clicked, this, &QWidget::close);
            break;
        case Botao::Proprio:
            break;
        }
    }
}

// Heading clicks sort and double-clicks load a row. CarregaGrade fills the grid later.
void FrameCadastro::colocaGrade(int x, int y, int l, int a) {
    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", x, y, l, a, kDicaGradeCadastro);
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &FrameCadastro::OrdenaGrade);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { DuploCliqueGrade(linha); });
}

void FrameCadastro::montaCadastro(Declaracao d) {
    declaracao_ = std::move(d);
    // Every key check and every derived statement relies on at least one key part.
    if (declaracao_.chave.empty())
        throw ErroDeclaracao("a record screen needs at least one key box");
    if (declaracao_.semCaixaControle)
        setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // tamanhoMaximo wins over largura as a key box's typing limit; with neither set, the box keeps
    // its own limit.
    for (const ParteChave& p : declaracao_.chave)
        if (auto* caixa = qobject_cast<QLineEdit*>(p.controle); caixa && (p.tamanhoMaximo > 0 || p.largura > 0))
            caixa->setMaxLength(p.tamanhoMaximo > 0 ? p.tamanhoMaximo : p.largura);
    for (const CampoDados& c : declaracao_.campos)
        if (auto* caixa = qobject_cast<QLineEdit*>(c.controle); caixa && c.largura > 0)
            caixa->setMaxLength(c.largura);

    // Each write a button offers is composed once now: a screen that
    // neither gives it nor declares what it is derived from fails here,
    // not by writing nothing when the user presses the button.
    if (!declaracao_.gravacao) {
        // conferindo_ stays set while the writes are composed, so colunasRegistro puts NULL in
        // place of the server date.
        Segura conferindo(conferindo_);
        const std::pair<QPushButton*, Acao> ofertas[] = {{cmdIncluir, Incluir}, {cmdAlterar, Alterar}, {cmdExcluir, Excluir}};
        // Only the buttons that were placed are checked, so an omitted button needs no statement.
        for (const auto& [b, acao] : ofertas)
            if (b && sqlGravacao(acao).isEmpty())
                throw ErroDeclaracao("a record screen offers a write it has no statement for");
    }

    // Each key part gets this frame's event filter and an Enter handler that runs its check with
    // the part's index.
    for (size_t i = 0; i < declaracao_.chave.size(); ++i) {
        QWidget* c = declaracao_.chave[i].controle;
        c->installEventFilter(this);
        aoEnter(c, [this, i](const QString& modo) { return ValidaChave(int(i), modo); });
    }
    for (size_t i = 0; i < declaracao_.campos.size(); ++i) {
        QWidget* c = declaracao_.campos[i].controle;
        c->installEventFilter(this);
        // Enter on a data field moves the focus on, except in check mode, and is always accepted.
        aoEnter(c, [this, i](const QString& modo) {
            if (modo != kModoVerifica)
                avancaCampo(i);
            return true;
        });
    }
    // The write buttons start disabled until a key has been read.
    DesabilitaAcoes();
}

// The first activation focuses key part 0, which refreshes the screen through aoFocarChave.
void FrameCadastro::primeiraAtivacao() { FocaChave(0); }

bool FrameCadastro::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // A window coming back to the front (a message box closed) gives its
        // focus back without the user moving it: no refresh then.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // semRefresco_ also holds the refresh off while a write or a grid fill runs.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !semRefresco_)
            for (size_t i = 0; i < declaracao_.chave.size(); ++i)
                if (o == declaracao_.chave[i].controle)
                    aoFocarChave(int(i));
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving a free-text field that holds an apostrophe swaps the apostrophes before the
        // value can reach a literal.
        for (const CampoDados& c : declaracao_.campos)
            if (o == c.controle && c.textoLivre)
                if (auto* caixa = qobject_cast<QLineEdit*>(c.controle); caixa && caixa->text().contains(QLatin1Char('\''))) {
                    QString t = caixa->text();
                    caixa->setText(TrocaApostrofos(t));
                }
    }
    return TelaBase::eventFilter(o, e);
}

// Focusing a key means a new key may be typed, so the writes stay disabled until ValidaChave reads
// the record again.
void FrameCadastro::aoFocarChave(int parte) {
    DesabilitaAcoes();
    const ParteChave& p = declaracao_.chave[size_t(parte)];
    if (p.recarregaGrade)
        CarregaGrade();
    if (p.rotuloNormalAoFocar)
        marcaRotulo(p.rotulo, false);
}

void FrameCadastro::FocaChave(int parte) {
    QWidget* c = declaracao_.chave.at(size_t(parte)).controle;
    // A box that already has the focus gets no FocusIn event, so the refresh runs here.
    if (c->hasFocus()) {
        aoFocarChave(parte);
        return;
    }
    c->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus event comes: refresh all the same.
    if (!c->hasFocus())
        aoFocarChave(parte);
}

// Red marks an accepted key part; false restores the application's ButtonText colour. A null label
// is ignored.
void FrameCadastro::marcaRotulo(QLabel* rotulo, bool vermelho) {
    if (!rotulo)
        return;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, vermelho ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    rotulo->setPalette(p);
}

// The flag is "S" when the screen has navigation buttons and "N" otherwise, and it goes to the
// standard buttons' disabling and enabling.
QString FrameCadastro::bandeiraPadrao() const {
    return cmdAnterior ? QStringLiteral("S") : QStringLiteral("N");
}

void FrameCadastro::focaPrimeiraAcao() {
    // The candidates are tried as Incluir, then Alterar, then Fim; the first enabled one takes the
    // focus.
    for (QPushButton* b : {cmdIncluir.data(), cmdAlterar.data(), cmdFim.data()})
        if (b && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void FrameCadastro::avancaCampo(size_t i) {
    // Only later fields that are in the chain, enabled and visible are candidates.
    for (size_t j = i + 1; j < declaracao_.campos.size(); ++j) {
        const CampoDados& c = declaracao_.campos[j];
        if (c.naCadeia && c.controle->isEnabled() && c.controle->isVisibleTo(this)) {
            c.controle->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Past the last field, enterAteFim lets Fim take the focus too. Otherwise only Incluir or
    // Alterar can, and if neither is enabled the focus stays put.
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

// A found record enables Alterar and Excluir; a missing one enables only Incluir.
void FrameCadastro::ArmaAcoes(bool encontrado) {
    if (cmdIncluir)
        cmdIncluir->setEnabled(!encontrado);
    if (cmdAlterar)
        cmdAlterar->setEnabled(encontrado);
    if (cmdExcluir)
        cmdExcluir->setEnabled(encontrado);
}

// The first chained, enabled and visible field takes the focus, and without one the first enabled
// action does.
void FrameCadastro::FocaAposChave() {
    for (const CampoDados& c : declaracao_.campos)
        if (c.naCadeia && c.controle->isEnabled() && c.controle->isVisibleTo(this)) {
            c.controle->setFocus(Qt::OtherFocusReason);
            return;
        }
    focaPrimeiraAcao();
}

// --- Key check ---------------------------------------------------------------------

// A screen's key check and its writes may fill its grid with yields to the
// event loop: a close asked meanwhile waits until they have returned.
bool FrameCadastro::ValidaChave(int parte, const QString& modo) {
    const AcaoEmCurso acao(this);
    const ParteChave& p = declaracao_.chave.at(size_t(parte));
    const bool verifica = modo == kModoVerifica;
    const bool ultima = size_t(parte) + 1 == declaracao_.chave.size();
    // The description label is cleared at the start, so a refused key leaves it blank.
    if (p.descricao)
        p.descricao->clear();
    IniciaChave(parte);

    // A refusal reactivates the window, puts the focus back on the key part and returns false.
    auto recusa = [&] {
        activateWindow();
        p.controle->setFocus(Qt::OtherFocusReason);
        return false;
    };

    QString t = textoDe(p.controle);
    // A blank key is refused unless aceitaBranco is set; each key part has its own message and
    // icon.
    if (t.trimmed().isEmpty() && !p.aceitaBranco) {
        plat::MsgBox(p.mensagemBranco, p.iconeBranco);
        return recusa();
    }
    // The box shows the filled key (apostrophes swapped, width, case) before confere or the read
    // uses it.
    defineTexto(p.controle, preencheChave(p, t));
    if (p.confere) {
        bool aceita = false;
        // A no-current-record error from confere leaves aceita false and so refuses the key. Any
        // other error is fatal.
        try {
            aceita = p.confere(modo);
        } catch (const plat::Erro& e) {
            if (!semRegistro(e)) {
                erroFatal(e);
                return false;
            }
        }
        if (!aceita)
            return recusa();
    }

    // Only the last key part reads the record, because only then is the whole key known.
    if (ultima) {
        bool lida = false;
        try {
            plat::Recordset rs = gBancoDados().openRecordset(sqlChave());
            // lida marks that the open succeeded. A no-record error from the open itself arms
            // Incluir; one raised after it leaves the buttons as they stand.
            lida = true;
            ChaveLida(rs, modo);
        } catch (const plat::Erro& e) {
            if (!semRegistro(e)) {
                erroFatal(e);
                return false;
            }
            if (!lida)
                ArmaAcoes(false);
        }
    }
    // The label turns red only once the part has been accepted.
    marcaRotulo(p.rotulo, true);
    // Check mode, which ValidaRegistro and the recheck after a write use, leaves the focus where
    // it is. Otherwise the focus moves to the next key part or, after the last, to the first data
    // field.
    if (!verifica) {
        if (ultima)
            FocaAposChave();
        else
            declaracao_.chave[size_t(parte) + 1].controle->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// In check mode a found record is not loaded, so the user's edits survive the check; the buttons
// are armed either way.
void FrameCadastro::ChaveLida(plat::Recordset& rs, const QString& modo) {
    const bool achou = !rs.eof();
    try {
        if (achou && modo != kModoVerifica)
            CarregaRegistro(rs);
    } catch (const plat::Erro& e) {
        if (!semRegistro(e))
            throw;
    }
    ArmaAcoes(achou);
}

void FrameCadastro::limpaCampos() {
    // Every line-edit field gets its apostrophes swapped and, when it has a width, blank filling.
    // Other controls are left alone.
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

bool FrameCadastro::ValidaRegistro() {
    // limpaAntesDaChave decides whether the fields are cleaned before or after the key checks.
    if (declaracao_.limpaAntesDaChave)
        limpaCampos();
    // Each key part is checked again in check mode, which reads the record without loading it.
    for (size_t i = 0; i < declaracao_.chave.size(); ++i)
        if (!ValidaChave(int(i), kModoVerifica))
            return false;
    if (!declaracao_.limpaAntesDaChave)
        limpaCampos();
    for (const CampoDados& c : declaracao_.campos) {
        // A field with an obrigatorio message must not be blank. The focus then goes to
        // focoSeVazio when declared, or to the field itself.
        if (c.obrigatorio.isEmpty() || !textoDe(c.controle).trimmed().isEmpty())
            continue;
        plat::MsgBox(c.obrigatorio, plat::vbExclamation);
        (c.focoSeVazio ? c.focoSeVazio : c.controle)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void FrameCadastro::CarregaRegistro(plat::Recordset& rs) {
    // Key parts load only when marked carrega and given a column.
    for (const ParteChave& p : declaracao_.chave)
        if (p.carrega && !p.coluna.isEmpty())
            defineTexto(p.controle, rs.text(p.coluna));
    // Fields without a column are skipped. Check boxes are set through marcaLida, and text is
    // trimmed on the right.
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

FrameCadastro::ColunaFixa FrameCadastro::empresaLogada(const QString& coluna) {
    // The company code is read from gCodigoEmpresa each time a statement is built, at width 2.
    return {coluna, 2, [] { return gCodigoEmpresa; }};
}

// A screen's own preenche replaces the blank filling. Upper case comes last, so it applies to a
// custom filling as well.
QString FrameCadastro::preencheChave(const ParteChave& p, QString texto) const {
    TrocaApostrofos(texto);
    if (p.preenche)
        texto = p.preenche(texto);
    else if (p.largura > 0)
        texto = completaBrancos(texto, p.largura);
    if (p.maiusculas)
        texto = texto.toUpper();
    return texto;
}

// A declared valor overrides the box's text in statements.
QString FrameCadastro::valorChave(const ParteChave& p) const { return p.valor ? p.valor() : textoDe(p.controle); }

// A declared literal is used as it stands; otherwise the field's value is quoted at its width, or
// at -1 when it has none.
QString FrameCadastro::literalCampo(const CampoDados& c) const {
    return c.literal ? c.literal() : literalTexto(valorCampo(c.controle), c.largura > 0 ? c.largura : -1);
}

QString FrameCadastro::literalFixa(const ColunaFixa& f) { return literalTexto(f.valor(), f.largura > 0 ? f.largura : -1); }

QString FrameCadastro::literalChave(int parte) const {
    const ParteChave& p = declaracao_.chave.at(size_t(parte));
    if (p.coluna.isEmpty())
        throw ErroDeclaracao("a key box without its column");
    return literalTexto(valorChave(p), p.largura > 0 ? p.largura : -1);
}

QString FrameCadastro::condicaoFixa() const {
    QStringList partes;
    for (const ColunaFixa& f : declaracao_.chaveFixa)
        partes << f.coluna + QStringLiteral(" = ") + literalFixa(f);
    return partes.join(QStringLiteral(" AND "));
}

// The fixed columns come first, then every key part, so the condition always covers the whole key.
QString FrameCadastro::condicaoChave() const {
    QStringList partes;
    if (!declaracao_.chaveFixa.empty())
        partes << condicaoFixa();
    for (size_t i = 0; i < declaracao_.chave.size(); ++i)
        partes << declaracao_.chave[i].coluna + QStringLiteral(" = ") + literalChave(int(i));
    return partes.join(QStringLiteral(" AND "));
}

const QString& FrameCadastro::tabela() const {
    if (declaracao_.tabela.isEmpty())
        throw ErroDeclaracao("a record screen without its table derives no SQL");
    return declaracao_.tabela;
}

QString FrameCadastro::sqlChave() const {
    return QStringLiteral("SELECT * FROM ") + tabela() + QStringLiteral(" WHERE ") + condicaoChave();
}

// Shared by INSERT and UPDATE: the declared field columns, then the write-date and user columns
// when those are declared.
void FrameCadastro::colunasRegistro(QStringList& colunas, QStringList& valores) const {
    const Declaracao& d = declaracao_;
    for (const CampoDados& c : d.campos)
        if (!c.coluna.isEmpty()) {
            colunas << c.coluna;
            valores << literalCampo(c);
        }
    if (!d.colunaData.isEmpty()) {
        colunas << d.colunaData;
        // Composing to check asks the server nothing.
        valores << (conferindo_ ? QStringLiteral("NULL") : hojeSQL());
    }
    if (!d.colunaMatricula.isEmpty()) {
        colunas << d.colunaMatricula;
        valores << literalUsuario();
    }
}

// Columns go in this order: fixed key columns, key parts, the extra fixed columns, then the record
// columns. Values are appended in the same steps, so both lists line up.
QString FrameCadastro::sqlInclusao(const std::vector<ColunaFixa>& outras) const {
    QStringList colunas, valores;
    for (const ColunaFixa& f : declaracao_.chaveFixa) {
        colunas << f.coluna;
        valores << literalFixa(f);
    }
    for (size_t i = 0; i < declaracao_.chave.size(); ++i) {
        colunas << declaracao_.chave[i].coluna;
        valores << literalChave(int(i));
    }
    for (const ColunaFixa& f : outras) {
        colunas << f.coluna;
        valores << literalFixa(f);
    }
    colunasRegistro(colunas, valores);
    return QStringLiteral("INSERT INTO ") + tabela() + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString FrameCadastro::sqlDerivado(Acao acao) const {
    switch (acao) {
    case Incluir:
        return sqlInclusao();
    case Alterar: {
        QStringList colunas, valores;
        colunasRegistro(colunas, valores);
        if (colunas.isEmpty())
            throw ErroDeclaracao("a record screen whose change has no column to set");
        QStringList atribuicoes;
        // Columns and values come from the same call and have the same length, so each index pairs
        // "coluna = valor".
        for (qsizetype i = 0; i < colunas.size(); ++i)
            atribuicoes << colunas[i] + QStringLiteral(" = ") + valores[i];
        return QStringLiteral("UPDATE ") + tabela() + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE ") + condicaoChave();
    }
    case Excluir:
        break;
    }
    // Excluir falls to the DELETE by the whole key.
    return QStringLiteral("DELETE FROM ") + tabela() + QStringLiteral(" WHERE ") + condicaoChave();
}

void FrameCadastro::ExecutaGravacao(Acao acao) {
    // The screen's own gravacao, or otherwise execute's affected-row count, tells whether a row
    // was hit. No row hit on Alterar or Excluir sets excluido_.
    const bool achou = declaracao_.gravacao ? declaracao_.gravacao(acao) : gBancoDados().execute(sqlGravacao(acao)) > 0;
    if (!achou && acao != Incluir)
        excluido_ = true;
}

void FrameCadastro::erroFatal(const std::exception& e) { MostraErroFatal(e); }

// Returns true when the error was handled with a message or passed over, and false after a fatal
// report.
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
    // A duplicate key on Incluir is handled only when a message is declared, and it sets
    // duplicada_ for the recheck after the write.
    if (acao == Incluir && e.numero == plat::ErroChaveDuplicada && !declaracao_.mensagemDuplicada.isEmpty()) {
        plat::MsgBox(declaracao_.mensagemDuplicada, plat::vbExclamation);
        duplicada_ = true;
        return true;
    }
    // A no-current-record error, and on Excluir an invalid-object error when so declared, are
    // passed over silently.
    if (semRegistro(e) || (acao == Excluir && declaracao_.ignoraObjetoInvalidoNaExclusao && e.numero == plat::ErroObjetoInvalido))
        return true;
    erroFatal(e);
    return false;
}

void FrameCadastro::GravaRegistro(Acao acao) {
    const AcaoEmCurso emCurso(this);
    // The flag is computed once, so the same set of buttons is disabled and then enabled again.
    const QString bandeira = bandeiraPadrao();
    DesabilitaBotoesPadrao(this, bandeira);
    // Excluir skips ValidaRegistro. On a refusal the standard buttons come back.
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
            // A delete runs only when PodeExcluir returns true.
            if (acao != Excluir || PodeExcluir())
                ExecutaGravacao(acao);
        } catch (const plat::Erro& e) {
            // Only an error that trataErroGravacao does not handle returns here, before
            // AposGravar.
            if (!trataErroGravacao(e, acao))
                return;
        } catch (const std::exception& e) {
            erroFatal(e);
            return;
        }
    }
    if (excluido_)
        MostraRegistroExcluido();
    AposGravar(acao);
    if (duplicada_ || excluido_) {
        // The key check finds the other station's record now and arms
        // Alterar, or finds none and arms Incluir; the boxes keep what the
        // user typed.
        duplicada_ = false;
        excluido_ = false;
        // Each key part is checked again in order, stopping at the first refusal.
        for (size_t i = 0; i < declaracao_.chave.size(); ++i)
            if (!ValidaChave(int(i), kModoVerifica))
                break;
    }
    HabilitaBotoesPadrao(this, bandeira);
}

// By default the focus goes back to key part 0, which refreshes the screen and disables the
// writes.
void FrameCadastro::AposGravar(Acao) { FocaChave(0); }

// --- Navigation ------------------------------------------------------------------------

QString FrameCadastro::sqlNavegacao(bool anterior, const QStringList& chave) const {
    const Declaracao& d = declaracao_;
    // The key boxes' columns joined, compared with their values joined, so
    // that a step runs over the whole key and not one part of it.
    QString expressao;
    QStringList ordem;
    int largura = 0;
    for (const ParteChave& p : d.chave) {
        // Only key parts marked navega take part in stepping.
        if (!p.navega)
            continue;
        expressao = expressao.isEmpty() ? p.coluna : sqlConcatena(expressao, p.coluna);
        // Previous sorts descending, so the first row read is the nearest smaller key.
        ordem << p.coluna + (anterior ? QStringLiteral(" DESC") : QString());
        // Widths add up so the joined value is filled to the whole key's width: parts 2 and 6 wide
        // compare as one 8-character value.
        largura += p.largura;
    }
    QStringList condicao;
    if (!d.chaveFixa.empty())
        condicao << condicaoFixa();
    // An empty key adds no bound, so the statement starts from the first record, or from the last
    // one when descending.
    if (!chave.isEmpty())
        condicao << expressao + (anterior ? QStringLiteral(" < ") : QStringLiteral(" > ")) +
                        literalTexto(chave.join(QString()), largura > 0 ? largura : -1);
    return QStringLiteral("SELECT * FROM ") + tabela() +
           (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao.join(QStringLiteral(" AND "))) +
           QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
}

// Each navigating part is filled and written back to its box, so the screen shows the value that
// was compared.
QStringList FrameCadastro::chaveNavegacao() {
    QStringList chave;
    for (const ParteChave& p : declaracao_.chave) {
        if (!p.navega)
            continue;
        const QString t = preencheChave(p, textoDe(p.controle));
        defineTexto(p.controle, t);
        chave << t;
    }
    return chave;
}

// Values go to the navigating parts in order, and parts beyond the list keep their text.
void FrameCadastro::defineChaveNavegacao(const QStringList& chave) {
    qsizetype i = 0;
    for (const ParteChave& p : declaracao_.chave)
        if (p.navega && i < chave.size())
            defineTexto(p.controle, chave[i++]);
}

void FrameCadastro::NavegaRegistro(bool anterior) {
    try {
        QStringList k = chaveNavegacao();
        plat::Recordset rs = gBancoDados().openRecordset(sqlNavegacao(anterior, k));
        if (rs.eof()) {
            // Past either end the step starts again from the other one.
            k.clear();
            for (const ParteChave& p : declaracao_.chave) {
                if (!p.navega)
                    continue;
                // The wrap value is the declared alta or baixa; without one it is the part's width
                // in Z's going back, or in blanks going forward.
                const QString volta = anterior ? p.alta : p.baixa;
                k << (!volta.isEmpty() ? volta : QString(p.largura, anterior ? QLatin1Char('Z') : QLatin1Char(' ')));
            }
            defineChaveNavegacao(k);
            // Unbounded: a key at or past the wrap value (a lower-case or
            // accented one sorts after "ZZ") is reached all the same.
            rs = gBancoDados().openRecordset(sqlNavegacao(anterior, {}));
        }
        // An empty table loads nothing, and AposNavegar still refreshes the screen.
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

void FrameCadastro::AposNavegar() {
    DesabilitaAcoes();
    FocaChave(0);
}

// --- Grid ----------------------------------------------------------------------------

void FrameCadastro::CarregaGrade() {
    // A screen without a grid has nothing to load.
    if (!grdconsulta)
        return;
    int registros = 0;
    {
        // Disabling the grid hands its focus on to the next box.
        Segura segura(semRefresco_);
        plat::Ampulheta ampulheta;
        PreencheGrade p(*grdconsulta, font(), declaracao_.colunas);
        // The grid redraws once, after the fill, so it stays in view meanwhile.
        p.inicia({.linhasCabecalho = declaracao_.linhasCabecalho, .esconde = false, .medeTituloVazio = false});
        try {
            plat::Leitura leitura = gBancoDados().abreLeitura(sqlGrade());
            registros = p.registros(leitura);
        } catch (const plat::Erro& e) {
            // At the capacity the rows read so far are laid out and shown.
            if (!PreencheGrade::trataCapacidade(e, declaracao_.mensagemCapacidade) && !semRegistro(e)) {
                erroFatal(e);
                return;
            }
            // After a tolerated error, the count is the grid's rows less its heading rows.
            registros = grdconsulta->Rows() - declaracao_.linhasCabecalho;
        }
        p.conclui({.colunasFixas = declaracao_.colunasFixas, .estica = declaracao_.colunaEstica, .mostra = false});
    }
    // AposCarregarGrade gets the row count whether the fill ended normally or at a tolerated
    // error.
    AposCarregarGrade(registros);
}

void FrameCadastro::OrdenaGrade(int coluna) {
    if (!grdconsulta)
        return;
    // The current column follows the sort when ordenaPelaColuna reports one; a negative result
    // leaves it as it is.
    const int chave = ordenaPelaColuna(*grdconsulta, declaracao_.colunas, coluna);
    if (chave >= 0)
        grdconsulta->setCol(chave);
}

// Only key parts and fields with a cell index of 0 or more are copied. Check boxes read their cell
// through marcaLida.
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
    // Fixed rows and rows past the end are ignored.
    if (!grdconsulta || linha < grdconsulta->FixedRows() || linha >= grdconsulta->Rows())
        return;
    // The empty row of an empty list loads nothing.
    if (grdconsulta->TextMatrix(linha, 0).isEmpty())
        return;
    CarregaLinha(linha);
    const int ultima = int(declaracao_.chave.size()) - 1;
    // When the last key box is enabled, its check runs on the loaded row, reading the record and
    // arming the buttons.
    if (declaracao_.chave.back().controle->isEnabled())
        ValidaChave(ultima);
}

void FrameCadastro::consultaCodigo(const QString& titulo, const QString& sql) { AbreConsultaCodigo(titulo, sql, this); }

// --- Clear ----------------------------------------------------------------------------

void FrameCadastro::LimpaTela() {
    {
        // Labels go back to normal, inputs are emptied without restoring any defaults and check
        // boxes are cleared. The FocaChave(0) that follows refreshes the screen.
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
    FocaChave(0);
}

} // namespace core
