/*
 * Shared screen helpers: a control taking the focus gets the focus colour, shows its hint on the
 * nearest comment line and, if it is a text box, has its text selected; losing the focus puts the
 * colour back to black. The standard, query and register buttons are switched by their object
 * names, and a name that no descendant of the screen has raises a plat::Erro. Also here are the
 * remainder of a quantity over its package and the doubling and collapsing of backslashes.
 */
#include "core/frames/ModCMDFoc.h"

#include "platform/Database.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace core {

namespace {

void cor(QWidget* w, const QColor& c) {
    // Only the enabled look takes the colour: a control disabled later must
    // still draw greyed.
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive})
        for (auto papel : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(grupo, papel, c);
    w->setPalette(p);
}

// findChild searches every descendant, not only direct children, so a button inside a nested panel
// is still found.
QWidget* achaBotao(QWidget* tela, const char* nome) {
    auto* b = tela->findChild<QWidget*>(QString::fromUtf8(nome));
    if (!b)
        throw plat::Erro(plat::ErroControleNaoEncontrado, QStringLiteral("O controle '%1' não foi encontrado").arg(QString::fromUtf8(nome)),
                         QStringLiteral("expedicao"));
    return b;
}

// A missing name throws at that point, so the buttons before it in the list have already been
// switched.
void define(QWidget* tela, std::initializer_list<const char*> nomes, bool habilitado) {
    for (const char* n : nomes)
        achaBotao(tela, n)->setEnabled(habilitado);
}

// Parented to the control, so it is destroyed with it; returning false lets the control still
// handle its own focus events.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QWidget* dono, QString dica) : QObject(dono), dica_(std::move(dica)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            MarcaFoco(static_cast<QWidget*>(o), dica_);
        else if (e->type() == QEvent::FocusOut)
            DesmarcaFoco(static_cast<QWidget*>(o));
        return false;
    }

private:
    QString dica_;
};

} // namespace

// The control itself or its nearest ancestor that has a direct child named lblComentário; null
// when no ancestor has one.
QLabel* linhaComentario(QWidget* controle) {
    for (QWidget* w = controle; w; w = w->parentWidget())
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblComentário"), Qt::FindDirectChildrenOnly))
            return l;
    return nullptr;
}

void MarcaFoco(QWidget* controle, const QString& dica) {
    if (!controle->property("semCorFoco").toBool())
        cor(controle, kCorFoco);
    if (QLabel* l = linhaComentario(controle))
        l->setText(dica);
    if (auto* caixa = qobject_cast<QLineEdit*>(controle)) {
        const bool mascarada = caixa->property("mascarada").toBool();
        // Only unmasked boxes with a positive tabIndex property lose their trailing spaces: "123
        // " becomes "123".
        if (!mascarada && caixa->property("tabIndex").toInt() > 0) {
            QString t = caixa->text();
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            if (t != caixa->text())
                caixa->setText(t);
        }
        // Selecting now would be undone by the mouse click that gave the focus.
        QPointer<QLineEdit> p(caixa);
        caixa->selectAll();
        QTimer::singleShot(0, caixa, [p] {
            if (p && p->hasFocus())
                p->selectAll();
        });
    }
}

void DesmarcaFoco(QWidget* controle) {
    cor(controle, Qt::black);
    // A text box leaving the focus keeps its hint on the line until the next control's MarcaFoco
    // replaces it.
    if (qobject_cast<QAbstractButton*>(controle) || qobject_cast<QAbstractItemView*>(controle))
        if (QLabel* l = linhaComentario(controle))
            l->clear();
}

void instalaFocoDica(QWidget* controle, const QString& dica) {
    controle->installEventFilter(new FiltroFoco(controle, dica));
}

// Flag "S" also switches cmdAnterior and cmdPróximo; any other flag switches only Limpar and Fim.
void HabilitaBotoesPadrao(QWidget* tela, const QString& flag) {
    define(tela, {"cmdLimpar", "cmdFim"}, true);
    if (flag == QLatin1String("S"))
        define(tela, {"cmdAnterior", "cmdPróximo"}, true);
}

void DesabilitaBotoesPadrao(QWidget* tela, const QString& flag) {
    define(tela, {"cmdLimpar", "cmdFim"}, false);
    if (flag == QLatin1String("S"))
        define(tela, {"cmdAnterior", "cmdPróximo"}, false);
}

// The flag is unused; the same three buttons are always switched.
void HabilitaBotoesConsulta(QWidget* tela, const QString&) {
    define(tela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, true);
}

void DesabilitaBotoesConsulta(QWidget* tela, const QString&) {
    define(tela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, false);
}

void DesabilitaBotoesCadastro(QWidget* tela) { define(tela, {"cmdIncluir", "cmdAlterar", "cmdExcluir"}, false); }

double CalculaRestoEmbalagem(double quantidade, double embalagem) {
    if (embalagem == 0)
        throw plat::Erro(plat::ErroDivisaoPorZero, QStringLiteral("Divisão por zero"), QStringLiteral("expedicao"));
    // Quantities carry at most a few decimals: work in millionths so that
    // 2.5 over 1 leaves exactly 0.5.
    const long long q = std::llround(quantidade * 1000000.0);
    const long long e = std::llround(embalagem * 1000000.0);
    // Integer division truncates toward zero, so the remainder takes the quantity's sign: 2.5 over
    // 1 gives 0.5 and -2.5 over 1 gives -0.5.
    const long long inteiro = q / e;
    return static_cast<double>(q - inteiro * e) / 1000000.0;
}

// Changes the argument in place and returns a copy of it.
QString DuplicaBarras(QString& texto) {
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return texto;
}

// Pairs collapse left to right: three backslashes become two, because the third has no partner
// after the first pair is consumed.
QString SimplificaBarras(QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        r += texto[i];
        if (texto[i] == QLatin1Char('\\') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\\'))
            ++i;
    }
    texto = r;
    return texto;
}

} // namespace core
