/*
 * Keeps the typed value as the line edit's own text and paints what the user sees, the value
 * filled into the mask, by itself. The free functions convert between positions in the value and
 * positions in the shown text, so that the painted selection and caret and the mapping of mouse
 * clicks all agree. `forma` decides how a value relates to the mask: only a digits-only value has
 * its positions remapped, and any other value keeps them one to one. The validator limits what
 * typing can leave in the value. Key handling turns a laid-out value into its digits and makes a
 * typed digit overwrite, and the mouse handlers build the selection from the anchor kept in
 * `ancora_`.
 */
#include "platform/CaixaMascarada.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace plat {

namespace {

constexpr QChar kLugar = QLatin1Char('#');
constexpr QChar kBranco = QLatin1Char(' ');

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int lugares(const QString& mascara) { return int(mascara.count(kLugar)); }

// Where in the mask the k-th digit place stands; the mask's length after
// the last one.
int lugar(const QString& mascara, int k) {
    // Example with mask "##/##": k=2 returns 3, skipping the "/", and k=4 returns 5, the mask's
    // length.
    for (int i = 0; i < mascara.size(); ++i)
        if (mascara.at(i) == kLugar && k-- == 0)
            return i;
    return int(mascara.size());
}

enum class Forma {
    Digitos,  // digits only, no more than the places
    Disposta, // laid out like the mask, as far as it goes
    Livre,    // anything else
};

// Example with mask "##/##": "0111" and the empty value are Digitos, "01/1" is Disposta, and
// "01-11" is Livre because "-" stands where the mask has "/".
Forma forma(const QString& mascara, const QString& valor) {
    bool soDigitos = true;
    for (QChar c : valor)
        soDigitos = soDigitos && digito(c);
    if (soDigitos && valor.size() <= lugares(mascara))
        return Forma::Digitos;
    if (valor.size() > mascara.size())
        return Forma::Livre;
    for (int i = 0; i < valor.size(); ++i) {
        const QChar m = mascara.at(i), c = valor.at(i);
        // A blank is accepted in a digit place, so text that was already shown with blanks, such
        // as "01/ 1", still counts as laid out.
        if (m == kLugar ? !(digito(c) || c == kBranco) : c != m)
            return Forma::Livre;
    }
    return Forma::Disposta;
}

QString digitosDe(const QString& valor) {
    QString d;
    for (QChar c : valor)
        if (digito(c))
            d += c;
    return d;
}

// Typing keeps to digits, blanks and the mask's own characters, and to no
// more digits than the mask has places.
class ValidaMascara : public QValidator {
public:
    ValidaMascara(QString mascara, QObject* dono) : QValidator(dono), mascara_(std::move(mascara)) {}
    // Digits, blanks and the mask's literals may appear anywhere and in any order; only their
    // total length and the count of digits are checked. "#" is refused even though the mask holds
    // it. The cursor is ignored, and the result is only ever Acceptable or Invalid.
    State validate(QString& texto, int&) const override {
        if (texto.size() > mascara_.size())
            return Invalid;
        int n = 0;
        for (QChar c : texto) {
            if (digito(c))
                ++n;
            else if (c != kBranco && (c == kLugar || !mascara_.contains(c)))
                return Invalid;
        }
        return n <= lugares(mascara_) ? Acceptable : Invalid;
    }

private:
    QString mascara_;
};

} // namespace

QString exibeNaMascara(const QString& mascara, const QString& valor) {
    switch (forma(mascara, valor)) {
    // Example with mask "##/##": "0111" shows as "01/11", and "01" shows as "01/  ".
    case Forma::Digitos: {
        QString r = mascara;
        int k = 0;
        for (int i = 0; i < r.size(); ++i)
            if (r.at(i) == kLugar)
                r[i] = k < valor.size() ? valor.at(k++) : kBranco;
        return r;
    }
    case Forma::Disposta:
        // Example: "01/1" gets the rest of the mask, "#" turned into a blank, and shows as "01/1
        // ".
        return valor + mascara.mid(valor.size()).replace(kLugar, kBranco);
    case Forma::Livre:
        break;
    }
    return valor;
}

// Example with mask "##/##" and value "0111": position 2 maps to 3, just after the "/". With `fim`
// it maps to lugar(1)+1 = 2, so a selection ending after the second digit stops before the slash.
int posicaoExibida(const QString& mascara, const QString& valor, int posicao, bool fim) {
    posicao = std::clamp(posicao, 0, int(valor.size()));
    if (forma(mascara, valor) != Forma::Digitos)
        return posicao;
    if (fim && posicao > 0)
        return lugar(mascara, posicao - 1) + 1;
    return lugar(mascara, posicao);
}

int posicaoDoValor(const QString& mascara, const QString& valor, int exibida) {
    exibida = std::max(exibida, 0);
    if (forma(mascara, valor) != Forma::Digitos)
        return std::min(exibida, int(valor.size()));
    // Counts the digit places to the left of the shown position. Example: shown position 4 in
    // "##/##" covers "##/#", which has 3 places, so it maps to 3, capped at the value's length.
    return std::min(lugares(mascara.left(exibida)), int(valor.size()));
}

QString textoExibido(const QLineEdit* caixa) {
    if (const auto* m = qobject_cast<const CaixaMascarada*>(caixa))
        return m->textoExibido();
    return caixa->displayText();
}

CaixaMascarada::CaixaMascarada(const QString& mascara, QWidget* parent) : QLineEdit(parent), mascara_(mascara) {
    // Matches the validator's length check, so no value can be longer than the mask.
    setMaxLength(int(mascara.size()));
    setValidator(new ValidaMascara(mascara, this));
    // The line edit repaints only the part of its own layout that changed;
    // the shown text is laid out otherwise.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

QString CaixaMascarada::textoExibido() const { return exibeNaMascara(mascara_, text()); }

// Repeats the line edit's own layout: vertical alignment inside the contents rectangle, the
// 2-pixel side margins, and horizontal alignment using the width of the shown text. `inicio` must
// point to an int.
QRect CaixaMascarada::linhaTexto(int* inicio) const {
    QStyleOptionFrame op;
    initStyleOption(&op);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &op, this).marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    const int altura = fm.height();
    int y = r.y() + (r.height() - altura + 1) / 2;
    if (alignment() & Qt::AlignTop)
        y = r.y() + 1;
    else if (alignment() & Qt::AlignBottom)
        y = r.y() + r.height() - altura - 1;
    // The margins a line edit keeps around its text.
    const QRect linha(r.x() + 2, y, r.width() - 4, altura);
    const int largura = fm.horizontalAdvance(textoExibido());
    int x = linha.x();
    if (alignment() & Qt::AlignRight)
        x = linha.x() + linha.width() - largura;
    else if (alignment() & Qt::AlignHCenter)
        x = linha.x() + (linha.width() - largura) / 2;
    *inicio = x;
    return linha;
}

// The base class's paintEvent is not called, so the raw value is never painted. The panel, the
// shown text, the selection and the caret are all drawn here.
void CaixaMascarada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionFrame op;
    initStyleOption(&op);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &op, &p, this);
    const QRect conteudo = style()->subElementRect(QStyle::SE_LineEditContents, &op, this);
    p.setClipRect(conteudo);

    int x = 0;
    const QRect linha = linhaTexto(&x);
    const QString exibido = textoExibido();
    const QString valor = text();
    const QFontMetrics fm = fontMetrics();
    const QPalette::ColorGroup grupo =
        !isEnabled() ? QPalette::Disabled : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    const QPalette& pal = palette();
    const QPoint base(x, linha.y() + fm.ascent());
    p.setFont(font());
    p.setPen(pal.color(grupo, QPalette::Text));
    p.drawText(base, exibido);

    // The x coordinate of shown position i.
    const auto coluna = [&](int i) { return x + fm.horizontalAdvance(exibido.left(i)); };
    if (hasSelectedText()) {
        const int a = posicaoExibida(mascara_, valor, selectionStart());
        const int b = posicaoExibida(mascara_, valor, selectionEnd(), true);
        if (b > a) {
            const QRect selecao(coluna(a), linha.y(), coluna(b) - coluna(a), linha.height());
            p.fillRect(selecao, pal.brush(grupo, QPalette::Highlight));
            // The highlighted part is the same text drawn again in the highlight color, clipped to
            // the selection rectangle.
            p.save();
            p.setClipRect(selecao & conteudo);
            p.setPen(pal.color(grupo, QPalette::HighlightedText));
            p.drawText(base, exibido);
            p.restore();
        }
    } else if (hasFocus() && !isReadOnly()) {
        // The caret is one pixel wide and is drawn only with focus, when editable, and with no
        // selection.
        const int c = coluna(posicaoExibida(mascara_, valor, cursorPosition()));
        p.fillRect(QRect(c, linha.y(), 1, linha.height()), pal.brush(grupo, QPalette::Text));
    }
}

void CaixaMascarada::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool edita = !isReadOnly() && ((t.size() == 1 && t.at(0).isPrint()) || e->key() == Qt::Key_Backspace ||
                                         e->key() == Qt::Key_Delete);
    // Example: in "01/1" with the cursor at 3, the text becomes "011" and the cursor goes to 2,
    // the count of digits before it. A selection of the whole text is kept, and any other
    // selection is dropped.
    if (edita && forma(mascara_, text()) == Forma::Disposta) {
        // A value written with the mask's characters is edited as its digits.
        const int cursor = int(digitosDe(text().left(cursorPosition())).size());
        const bool tudo = hasSelectedText() && selectedText() == text();
        setText(digitosDe(text()));
        if (tudo)
            selectAll();
        else
            setCursorPosition(cursor);
    }
    // A typed blank is swallowed, even though the validator accepts blanks in the value.
    if (t == QString(kBranco)) {
        e->accept();
        return;
    }
    // A digit typed inside the value takes the place of the one there.
    if (!isReadOnly() && t.size() == 1 && digito(t.at(0)) && !hasSelectedText() && cursorPosition() < text().size() &&
        forma(mascara_, text()) == Forma::Digitos)
        setSelection(cursorPosition(), 1);
    // With the one-character selection set above, the base class's insertion replaces that digit,
    // and the validator still checks the result.
    QLineEdit::keyPressEvent(e);
}

int CaixaMascarada::posicaoNoPonto(const QPoint& ponto) const {
    int x = 0;
    linhaTexto(&x);
    const QString exibido = textoExibido();
    const QFontMetrics fm = fontMetrics();
    // Tries every boundary of the shown text. Only a strictly closer one replaces the best so far,
    // so on a tie the leftmost wins.
    int melhor = 0, distancia = INT_MAX;
    for (int i = 0; i <= exibido.size(); ++i) {
        const int d = std::abs(ponto.x() - (x + fm.horizontalAdvance(exibido.left(i))));
        if (d < distancia) {
            distancia = d;
            melhor = i;
        }
    }
    return posicaoDoValor(mascara_, text(), melhor);
}

void CaixaMascarada::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    const int p = posicaoNoPonto(e->position().toPoint());
    if (e->modifiers() & Qt::ShiftModifier) {
        // `ancora_` changes only on a plain click, so a shift-click extends from it. A negative
        // length selects backwards.
        setSelection(ancora_, p - ancora_);
    } else {
        setCursorPosition(p);
        ancora_ = p;
    }
    e->accept();
}

void CaixaMascarada::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(e);
        return;
    }
    // Dragging selects from the anchor to the boundary nearest the pointer.
    setSelection(ancora_, posicaoNoPonto(e->position().toPoint()) - ancora_);
    e->accept();
}

void CaixaMascarada::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    // A double click selects the whole value rather than a word.
    selectAll();
    e->accept();
}

} // namespace plat
