/*
 * A QTableView grid that keeps every cell's text as UTF-8 in one shared byte buffer. A row-major
 * array of Celula entries (offset and length) points into it, beside an optional per-cell
 * alignment array and a hash of per-cell attributes keyed by row and column. Setters change these
 * stores and call marca, which queues one sincroniza; that pushes the changes into ModeloGrade's
 * snapshot of the counts, the merge spans, the column widths and the selection. Mouse, key and
 * show events run sincroniza first, and selecaoDaVista copies the user's selection back. Bulk
 * fills from a Leitura go through acrescentaLinhas, and a per-font Medidor measures their widest
 * texts for the column widths.
 */
#include "platform/Grade.h"

#include "platform/Database.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

#include <sys/mman.h>

namespace plat {

// Advises the kernel to back a large block with 2 MiB pages. Only blocks of at least 8 MiB
// qualify, and only the whole aligned 2 MiB pages inside the block are advised. Example: a 10 MiB
// block at 0x1F0000 ends at 0xBF0000; the start rounds up to 0x200000 and the end down to
// 0xA00000, so 8 MiB are advised and the partial pages at both ends are left out.
void aconselhaPaginasGrandes(void* bloco, size_t bytes) {
    constexpr uintptr_t kGrande = uintptr_t(2) << 20;
    if (bytes < 4 * kGrande)
        return;
    // Adding kGrande - 1 and then masking rounds the start up to the next 2 MiB boundary; the end
    // is only masked, so it rounds down.
    const uintptr_t inicio = (reinterpret_cast<uintptr_t>(bloco) + kGrande - 1) & ~(kGrande - 1);
    const uintptr_t fim = (reinterpret_cast<uintptr_t>(bloco) + bytes) & ~(kGrande - 1);
    // A block that holds no whole aligned page gets no advice.
    if (fim > inicio)
        madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_HUGEPAGE);
}

namespace {

// Value in alinhaCelula_ for a cell without an alignment of its own, so that its column's
// alignment applies.
constexpr std::uint8_t kSemAlinhamento = Grade::kSemAlinhamentoProprio;
// Width given to columns the grid creates and to setColWidth when it is passed a negative width.
constexpr int kLarguraPadrao = 960; // twips: 64 pixels

const QString kOrigem = QStringLiteral("expedicao");

// Every error the grid throws is one of these three, with the number and source the error box
// shows for any other run-time error.
Erro erroIndice() { return Erro(ErroIndiceForaDoIntervalo, QStringLiteral("Índice fora do intervalo"), kOrigem); }
Erro erroValor() { return Erro(ErroValorPropriedade, QStringLiteral("Valor de propriedade inválido"), kOrigem); }
Erro erroMemoria() { return Erro(ErroFaltaMemoria, QStringLiteral("Memória insuficiente"), kOrigem); }

// Attribute keys hold the row in the high 32 bits and the column in the low 32, the layout
// remapeiaLinhas uses when it rebuilds keys; row 3, column 2 is 0x0000000300000002.
int linhaDe(quint64 chave) { return int(quint32(chave >> 32)); }
int colunaDe(quint64 chave) { return int(quint32(chave)); }

// Rebuilds a table keyed by (row, column) after rows moved: `novaLinha` gives a
// row's new index, or -1 when the row is gone.
template <class Tabela, class F>
void remapeiaLinhas(Tabela& tabela, F novaLinha) {
    // An empty table has nothing to move.
    if (tabela.isEmpty())
        return;
    // Built fresh and swapped in, not edited in place: a moved key could otherwise land on a key
    // that has not been visited yet.
    Tabela nova;
    nova.reserve(tabela.size());
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it) {
        const int l = novaLinha(linhaDe(it.key()));
        if (l >= 0)
            nova.insert((quint64(quint32(l)) << 32) | quint32(colunaDe(it.key())), it.value());
    }
    tabela.swap(nova);
}

// Drops every entry whose column is at or past `colunas`, after the grid lost columns; the rows
// are left untouched.
template <class Tabela>
void descartaColunas(Tabela& tabela, int colunas) {
    for (auto it = tabela.begin(); it != tabela.end();)
        it = colunaDe(it.key()) >= colunas ? tabela.erase(it) : std::next(it);
}

// A number in the program's notation: blanks, a sign, digits with "." as
// thousands marks (ignored) and "," as the decimal mark. Kept as its digits so
// that keys of any length compare exactly.
struct Numero {
    int sinal = 0;              // -1, 0 or 1
    int digitosInteiros = 0;    // without leading zeros
    QString digitos;            // integer digits then fraction digits, no trailing zeros
    bool completo = false;      // the whole text is the number
};

// Parses the same notation as pareceNumero but keeps the digits. Leading integer zeros and
// trailing fraction zeros are dropped, so equal values give equal digit strings. Example: "
// -001.234,50 " gives sinal -1, digitosInteiros 4, digitos "12345" and completo true.
Numero leNumero(QStringView t) {
    Numero n;
    qsizetype i = 0;
    const qsizetype fim = t.size();
    while (i < fim && t[i].isSpace())
        ++i;
    bool negativo = false;
    if (i < fim && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    bool algum = false;
    bool fracao = false;
    QString inteiros;
    QString decimais;
    for (; i < fim; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            algum = true;
            if (fracao)
                decimais += QChar(c);
            else if (!inteiros.isEmpty() || c != u'0')
                inteiros += QChar(c);
        } else if (c == u'.' && !fracao) {
            // A dot is skipped as a thousands mark only in the integer part; after the comma it
            // ends the number.
            continue;
        } else if (c == u',' && !fracao) {
            fracao = true;
        } else {
            // Any other character ends the number; completo then tells whether only blanks came
            // after it.
            break;
        }
    }
    while (i < fim && t[i].isSpace())
        ++i;
    // At least one digit is needed, so "-" or "," alone is not a number.
    n.completo = algum && i == fim;
    while (!decimais.isEmpty() && decimais.back() == u'0')
        decimais.chop(1);
    n.digitosInteiros = int(inteiros.size());
    n.digitos = inteiros + decimais;
    // Zero, with or without a sign or fraction, has no digits left and gets sign 0, so "-0,0" and
    // "0" compare equal.
    n.sinal = n.digitos.isEmpty() ? 0 : (negativo ? -1 : 1);
    return n;
}

// Compares by sign first, then by the count of integer digits (with leading zeros gone, more
// digits is larger), then digit by digit. With equal integer lengths the fraction digits line up,
// and a string that is a prefix of the other is smaller, as a shorter fraction is. For negatives
// the result is turned round. Example: 12,5 against 9,75: two integer digits against one, so 12,5
// is larger.
int comparaNumeros(const Numero& a, const Numero& b) {
    if (a.sinal != b.sinal)
        return a.sinal < b.sinal ? -1 : 1;
    int r = 0;
    if (a.digitosInteiros != b.digitosInteiros)
        r = a.digitosInteiros < b.digitosInteiros ? -1 : 1;
    else
        r = QString::compare(a.digitos, b.digitos, Qt::CaseSensitive);
    return a.sinal < 0 ? -r : r;
}

// The same notation, only recognised, for the general alignment (called for
// every painted cell, so it allocates nothing).
bool pareceNumero(QStringView t) {
    qsizetype i = 0;
    const qsizetype fim = t.size();
    while (i < fim && t[i].isSpace())
        ++i;
    if (i < fim && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool algum = false;
    bool fracao = false;
    for (; i < fim; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            algum = true;
        else if (c == u'.' && !fracao)
            continue;
        else if (c == u',' && !fracao)
            fracao = true;
        else
            break;
    }
    while (i < fim && t[i].isSpace())
        ++i;
    // Accepts exactly the texts leNumero marks completo, so the general alignment right-aligns the
    // same texts that the mixed sort treats as numbers.
    return algum && i == fim;
}

// A code is horizontal * 3 + vertical: code / 3 picks left, centre or right and code % 3 picks
// top, centre or bottom. Example: code 5 is centred horizontally (5 / 3 = 1) and at the bottom (5
// % 3 = 2). AlinhaGeral instead depends on the text: right for a number, left for the rest,
// centred vertically.
Qt::Alignment alinhamentoQt(int codigo, QStringView texto) {
    if (codigo == AlinhaGeral)
        return (pareceNumero(texto) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[codigo / 3] | vertical[codigo % 3];
}

// --- Text widths ----------------------------------------------------------
// A text's width is the advance of its first character plus, for each further
// character, its step from the one before: its own advance and the kerning of
// the pair. That is what the text layout gives for Latin text short of
// ligatures. Steps are measured once per font and pair, in 1/64 pixel (the
// layout's own fixed-point unit, so the sums are exact). A word with an
// f-ligature is laid out whole (once per font and word) and kerned to its
// neighbours; texts with other characters are laid out in full.

// The table is indexed by the Latin-1 code points themselves, so that a
// byte of UTF-8 text is its own index; control characters are marked slow.
constexpr unsigned kPrimeiroRapido = 0x20;
// The pair table covers 256 by 256 code points: 65536 int16 steps per font.
constexpr unsigned kFaixa = 0x100; // up to the end of Latin-1
// Markers stored in place of a width: not measured yet, must go to the layout, and a pair that may
// form an f-ligature. kNenhum means no previous character.
constexpr std::int16_t kDesconhecido = -1;
constexpr std::int16_t kLento = -2;
constexpr std::int16_t kLigadura = -3;
constexpr unsigned kNenhum = ~0u;

// Index of the step from `a` to `b` in passos_: a * 256 + b.
constexpr size_t par(unsigned a, unsigned b) { return size_t(a) * kFaixa + b; }

// Text widths for one font, cached in 1/64 pixel: avancos_ for single characters, passos_ for
// ordered pairs and palavras_ for words with a ligature. Texts the tables cannot measure go to the
// font metrics whole.
class Medidor {
public:
    // Every pair and single character that involves a control character is preset to kLento, so
    // the fast loops need no separate check for them.
    explicit Medidor(const QFont& f)
        : fonte(f), metricas_(f), metricasInteiras_(f), passos_(size_t(kFaixa) * kFaixa, kDesconhecido) {
        avancos_.fill(kDesconhecido);
        digitosIguais_.fill(-1);
        for (unsigned a = 0; a < kFaixa; ++a)
            for (unsigned b = 0; b < kFaixa; ++b)
                if (a < kPrimeiroRapido || b < kPrimeiroRapido)
                    passos_[par(a, b)] = kLento;
        for (unsigned a = 0; a < kPrimeiroRapido; ++a)
            avancos_[a] = kLento;
    }

    // Treats the parts as one text: the first character's advance plus the step of each later
    // pair. A character outside the table sends the whole text to lenta, and a ligature pair sends
    // it to porPalavras. Example: an advance of 448 units and a step of 512 for "ab" sum to 960,
    // and (960 + 32) >> 6 gives 15 pixels.
    int largura(std::initializer_list<QStringView> partes) {
        qint64 soma = 0;
        unsigned anterior = kNenhum;
        for (const QStringView t : partes) {
            const char16_t* p = t.utf16();
            for (qsizetype i = 0; i < t.size(); ++i) {
                const unsigned c = p[i];
                if (c >= kFaixa || c < kPrimeiroRapido)
                    return lenta(partes);
                std::int16_t passo;
                if (anterior == kNenhum)
                    passo = avanco(c);
                else if ((passo = passos_[par(anterior, c)]) == kDesconhecido)
                    passo = mede(anterior, c);
                if (passo < 0)
                    return passo == kLigadura ? porPalavras(partes) : lenta(partes);
                soma += passo;
                anterior = c;
            }
        }
        return int((soma + 32) >> 6); // rounded as the layout rounds its width
    }

    // " " + text + " " for a text in UTF-8: Latin-1 letters are read straight
    // from their two bytes, anything else goes to the layout. `daTabela`, when
    // given, tells whether the text was measured from the table alone.
    int larguraCelula(std::string_view t, bool* daTabela = nullptr) {
        // Every early return leaves *daTabela false, so only a text measured wholly from the table
        // reports true.
        if (daTabela)
            *daTabela = false;
        const unsigned branco = u' ';
        // Starts with the blank's advance and steps on from the blank, so the first character's
        // kerning against the leading blank is counted.
        qint64 soma = avanco(branco);
        unsigned anterior = branco;
        const auto* p = reinterpret_cast<const unsigned char*>(t.data());
        const auto* fim = p + t.size();
        const std::int16_t* passos = passos_.data();
        while (p < fim) {
            unsigned ponto = *p++;
            if (ponto >= 0x80) [[unlikely]] {
                // Only two-byte sequences led by 0xC2 or 0xC3 decode to U+0080..U+00FF, which the
                // table covers; any other byte from 0x80 up sends the cell to lentaUtf8. Example:
                // 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
                if ((ponto == 0xC2 || ponto == 0xC3) && p < fim && (*p & 0xC0) == 0x80)
                    ponto = ((ponto & 0x1F) << 6) | (*p++ & 0x3F);
                else
                    return lentaUtf8(t);
            }
            std::int16_t passo = passos[par(anterior, ponto)];
            // An unknown pair is measured on first use; a slow or ligature pair sends the whole
            // cell to lentaUtf8.
            if (passo < 0) [[unlikely]] {
                if (passo == kLento || (passo = mede(anterior, ponto)) < 0)
                    return lentaUtf8(t);
            }
            soma += passo;
            anterior = ponto;
        }
        // The step from the last character to the trailing blank completes the " text " shape.
        std::int16_t passo = passos[par(anterior, branco)];
        if (passo < 0 && (passo == kLento || (passo = mede(anterior, branco)) < 0))
            return lentaUtf8(t);
        soma += passo;
        if (daTabela)
            *daTabela = true;
        return int((soma + 32) >> 6);
    }

    // Whether every text of the shape of `t` (measured from the table alone)
    // measures as `t` does: the same length, ASCII digits where `t` has
    // digits, its other characters where it has them. So it is when the font
    // steps alike from each of its characters (and the blank around it) to
    // every digit and from every digit to it, and alike between any two
    // digits, as fonts with figures of one width do.
    bool formaFixa(std::string_view t) {
        // Whether the font's digits step alike is worked out once, from the blank and the ten
        // digits, and kept in digitosDaFonte_.
        if (digitosDaFonte_ < 0) {
            bool iguais = digitosIguais(u' ');
            for (unsigned d = u'0'; d <= u'9' && iguais; ++d)
                iguais = digitosIguais(d);
            digitosDaFonte_ = iguais ? 1 : 0;
        }
        if (digitosDaFonte_ == 0)
            return false;
        // Each character of the text must itself step alike to and from every digit; any byte from
        // 0x80 up gives up.
        for (const char c : t) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x80)
                return false;
            const std::int8_t v = digitosIguais_[u];
            if (v == 0 || (v < 0 && !digitosIguais(u)))
                return false;
        }
        return true;
    }

    // medidorDe compares this to find the measurer that already serves a font.
    const QFont fonte;

private:
    // The UTF-8 cell text converted and wrapped in blanks, then measured word by word.
    int lentaUtf8(std::string_view t) {
        const QString texto = QString::fromUtf8(t.data(), qsizetype(t.size()));
        return porPalavras({u" ", texto, u" "});
    }

    // The pairs "ff", "fi" and "fl" are the ones treated as possible ligatures, whose width the
    // pair table cannot give.
    static bool ligadura(char16_t a, char16_t b) { return a == u'f' && (b == u'f' || b == u'i' || b == u'l'); }
    static bool rapida(unsigned c) { return c >= kPrimeiroRapido && c < kFaixa; }

    // The cached step, measured on first use.
    std::int16_t passo(unsigned a, unsigned b) {
        const std::int16_t v = passos_[par(a, b)];
        return v == kDesconhecido ? mede(a, b) : v;
    }

    // Pair by pair, except that a word (between blanks) holding an
    // f-ligature is laid out whole, its own width plus the kerning with the
    // character before it; a text with other characters is laid out in full.
    int porPalavras(std::initializer_list<QStringView> partes) {
        QString junto;
        for (const QStringView p : partes)
            junto += p;
        const QStringView t = junto;
        qint64 soma = 0;
        unsigned anterior = kNenhum;
        for (qsizetype i = 0; i < t.size();) {
            const unsigned c = t[i].unicode();
            if (!rapida(c))
                return lenta({t});
            // At the start of each word (the first character, or one after a blank) the word is
            // scanned to its end; a character outside the table anywhere in it sends the whole
            // text to lenta.
            if (c != u' ' && (i == 0 || t[i - 1] == u' ')) {
                qsizetype j = i + 1;
                bool liga = false;
                for (; j < t.size() && t[j] != u' '; ++j) {
                    if (!rapida(t[j].unicode()))
                        return lenta({t});
                    liga = liga || ligadura(t[j - 1].unicode(), t[j].unicode());
                }
                if (liga) {
                    // The word's own width already includes its first character's advance, so only
                    // the kerning from the previous character is added: the pair step minus that
                    // advance.
                    if (anterior != kNenhum) {
                        const std::int16_t p = passo(anterior, c);
                        const std::int16_t a = avanco(c);
                        if (p < 0 || a < 0)
                            return lenta({t});
                        soma += p - a;
                    }
                    soma += palavra(t.sliced(i, j - i));
                    // The next step is taken from the word's last character.
                    anterior = t[j - 1].unicode();
                    i = j;
                    continue;
                }
            }
            const std::int16_t p = anterior == kNenhum ? avanco(c) : passo(anterior, c);
            if (p < 0)
                return lenta({t});
            soma += p;
            anterior = c;
            ++i;
        }
        return int((soma + 32) >> 6);
    }

    // Width of a whole ligature word, cached by its text; the cache is emptied once it holds 4096
    // words, which keeps it bounded.
    std::int32_t palavra(QStringView w) {
        const QString chave = w.toString();
        if (const auto i = palavras_.constFind(chave); i != palavras_.cend())
            return *i;
        if (palavras_.size() >= 4096)
            palavras_.clear();
        const std::int32_t v = unidades(metricas_.horizontalAdvance(chave));
        palavras_.insert(chave, v);
        return v;
    }

    // Pixels to 1/64 pixel, rounded to the nearest unit.
    static std::int32_t unidades(qreal pixels) { return std::int32_t(qRound(pixels * 64)); }
    static QChar letra(unsigned i) { return QChar(char16_t(i)); }

    // The steps from `c` to each digit are one, and those from each digit to
    // `c`; worked out once per font and character.
    bool digitosIguais(unsigned c) {
        // Kept per character in digitosIguais_: -1 not worked out, 0 no, 1 yes. Characters below
        // the blank answer no.
        std::int8_t& v = digitosIguais_[c];
        if (v < 0) {
            // The steps to and from '0' are the reference that every other digit must match.
            const std::int16_t ida = passo(c, u'0'), volta = passo(u'0', c);
            bool iguais = c >= kPrimeiroRapido && ida >= 0 && volta >= 0;
            for (unsigned d = u'1'; d <= u'9' && iguais; ++d)
                iguais = passo(c, d) == ida && passo(d, c) == volta;
            v = iguais ? 1 : 0;
        }
        return v == 1;
    }

    // A single character's advance, measured once; control characters were preset to kLento by the
    // constructor.
    std::int16_t avanco(unsigned a) {
        std::int16_t& v = avancos_[a];
        if (v == kDesconhecido)
            v = guarda(unidades(metricas_.horizontalAdvance(letra(a))));
        return v;
    }

    // A pair's step is the width of the two characters together minus the first one's advance,
    // that is the second one's advance plus the pair's kerning. Example: "AV" measuring 17,5
    // pixels with "A" at 9 gives 8,5 pixels, stored as 544 units. Ligature pairs are stored as
    // kLigadura, pairs after a slow character as kLento.
    std::int16_t mede(unsigned a, unsigned b) {
        std::int16_t& v = passos_[par(a, b)];
        if (ligadura(char16_t(a), char16_t(b))) {
            v = kLigadura;
        } else if (avanco(a) < 0) {
            v = kLento;
        } else {
            const QChar dois[2] = {letra(a), letra(b)};
            v = guarda(unidades(metricas_.horizontalAdvance(QString(dois, 2))) - avanco(a));
        }
        return v;
    }

    // A step that does not fit the table (a huge font) sends its texts to the layout.
    static std::int16_t guarda(std::int32_t v) { return v >= 0 && v <= INT16_MAX ? std::int16_t(v) : kLento; }

    // The integer metrics' width of the whole text, used whenever the cached steps do not apply.
    int lenta(std::initializer_list<QStringView> partes) const {
        QString t;
        for (const QStringView p : partes)
            t += p;
        return metricasInteiras_.horizontalAdvance(t);
    }

    // metricas_ gives fractional widths, converted to 1/64 pixel for the caches; metricasInteiras_
    // gives the whole-pixel widths of the slow path.
    QFontMetricsF metricas_;
    QFontMetrics metricasInteiras_;
    std::array<std::int16_t, kFaixa> avancos_;
    std::vector<std::int16_t> passos_; // [previous][next]
    std::array<std::int8_t, kFaixa> digitosIguais_; // -1 not worked out yet
    std::int8_t digitosDaFonte_ = -1; // the blank and every digit: digitosIguais
    // Widths of the words with an f-ligature, in 1/64 pixel.
    QHash<QString, std::int32_t> palavras_;
};

// The few fonts of the screens, newest last. Never destroyed: fonts must not
// outlive the application object, and static destructors run after it.
Medidor& medidorDe(const QFont& fonte) {
    // Up to eight measurers are kept; when a ninth font arrives the one created first is
    // destroyed. `ultimo` short-cuts the common case of the same font asked for twice in a row.
    static auto* medidores = new std::vector<std::unique_ptr<Medidor>>;
    static Medidor* ultimo = nullptr;
    if (ultimo && ultimo->fonte == fonte)
        return *ultimo;
    for (const auto& m : *medidores)
        if (m->fonte == fonte)
            return *(ultimo = m.get());
    if (medidores->size() >= 8)
        medidores->erase(medidores->begin());
    medidores->push_back(std::make_unique<Medidor>(fonte));
    return *(ultimo = medidores->back().get());
}

} // namespace

// Widths in pixels through the font's cached measurer; larguraCelulaUtf8 also counts a blank on
// each side of the text.
int larguraTexto(const QFont& fonte, QStringView texto) { return medidorDe(fonte).largura({texto}); }

int larguraTexto(const QFont& fonte, std::initializer_list<QStringView> partes) {
    return medidorDe(fonte).largura(partes);
}

int larguraCelulaUtf8(const QFont& fonte, std::string_view utf8) { return medidorDe(fonte).larguraCelula(utf8); }

// --- The view's model ------------------------------------------------------
// Rows below the fixed ones, all columns. Its counts are a snapshot that
// changes only inside a reset, so that the view never sees the cell model
// change shape between two of its calls.

class ModeloGrade : public QAbstractTableModel {
public:
    // The grid is the model's parent, so the grid owns it.
    explicit ModeloGrade(Grade* g) : QAbstractTableModel(g), g_(g) {}

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : linhas; }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : colunas; }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    // Model row r is grid row r + fixasL, because the fixed rows are shown in the heading instead.
    // An index past the grid's current size, which can happen between a shape change and the next
    // reset, gives no data.
    QVariant data(const QModelIndex& i, int papel) const override {
        const int l = i.row() + fixasL;
        const int c = i.column();
        if (!i.isValid() || l >= g_->linhas_ || c >= g_->colunas_)
            return {};
        switch (papel) {
        case Qt::DisplayRole:
            return g_->texto(g_->indice(l, c));
        case Qt::TextAlignmentRole: {
            const int a = g_->alinhamentoEfetivo(l, c);
            // Only the general alignment needs the text, to decide whether it looks like a number.
            return alinhamentoQt(a, a == AlinhaGeral ? g_->texto(g_->indice(l, c)) : QString()).toInt();
        }
        case Qt::FontRole:
            // A font of its own only when the cell is bold or underlined; otherwise the view's
            // font applies.
            if (const auto* a = g_->atributos(l, c); a && (a->negrito || a->sublinhado)) {
                QFont f = g_->font();
                f.setBold(a->negrito);
                f.setUnderline(a->sublinhado);
                return f;
            }
            return {};
        case Qt::ForegroundRole:
            if (const auto* a = g_->atributos(l, c); a && a->frente.isValid())
                return a->frente;
            // Fixed columns without a colour of their own take the button colours, so they look
            // like headings.
            return c < g_->fixasC_ ? QVariant(g_->palette().color(QPalette::ButtonText)) : QVariant();
        case Qt::BackgroundRole:
            if (const auto* a = g_->atributos(l, c); a && a->fundo.isValid())
                return a->fundo;
            return c < g_->fixasC_ ? QVariant(g_->palette().button()) : QVariant();
        default:
            return {};
        }
    }

    // The heading of a column: its fixed rows, one line each.
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        // Only the horizontal heading, and only when the grid has fixed rows; each section joins
        // its column's fixed-row texts with line breaks.
        if (o != Qt::Horizontal || secao < 0 || secao >= g_->colunas_ || g_->fixasL_ == 0)
            return {};
        switch (papel) {
        case Qt::DisplayRole: {
            QString t = g_->texto(g_->indice(0, secao));
            for (int l = 1; l < g_->fixasL_; ++l)
                t += QLatin1Char('\n') + g_->texto(g_->indice(l, secao));
            return t;
        }
        case Qt::TextAlignmentRole: {
            const size_t i = g_->indice(0, secao);
            // The heading takes the first fixed row's own cell alignment; the column alignment is
            // not consulted, so without one the heading is left-aligned and centred vertically.
            if (g_->alinhaCelula_.empty() || g_->alinhaCelula_[i] == kSemAlinhamento)
                return (Qt::AlignLeft | Qt::AlignVCenter).toInt();
            return alinhamentoQt(g_->alinhaCelula_[i], g_->texto(i)).toInt();
        }
        case Qt::FontRole:
            // Bold and colour come from the first fixed row's attributes only.
            if (const auto* a = g_->atributos(0, secao); a && a->negrito) {
                QFont f = g_->font();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ForegroundRole:
            if (const auto* a = g_->atributos(0, secao); a && a->frente.isValid())
                return a->frente;
            return {};
        default:
            return {};
        }
    }

    // Takes a new snapshot of the grid's counts inside a reset, the only place the view sees the
    // shape change.
    void reinicia() {
        beginResetModel();
        fixasL = g_->fixasL_;
        linhas = g_->linhas_ - g_->fixasL_;
        colunas = g_->colunas_;
        endResetModel();
    }

    // Same shape, new texts: every cell and every heading section is reported changed, so the view
    // repaints them all.
    void textosMudaram() {
        if (linhas > 0 && colunas > 0)
            Q_EMIT dataChanged(index(0, 0), index(linhas - 1, colunas - 1));
        if (colunas > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, colunas - 1);
    }

    int fixasL = 0;
    int linhas = 0;
    int colunas = 0;

private:
    Grade* g_;
};

// The heading: one line per fixed row; with merging on, each line of a row
// that merges is drawn as one section across the columns it covers.
class CabecalhoGrade : public QHeaderView {
public:
    explicit CabecalhoGrade(Grade* g) : QHeaderView(Qt::Horizontal, g), g_(g) {}

protected:
    // Without merging, with no merging rows, with no fixed rows, or past the grid's columns, the
    // style paints the section as usual.
    void paintSection(QPainter* p, const QRect& rect, int secao) const override {
        if (!g_->mescla_ || g_->mesclaLinhas_.empty() || g_->fixasL_ == 0 || secao >= g_->colunas_) {
            QHeaderView::paintSection(p, rect, secao);
            return;
        }
        // The section is split into one band per fixed row, and each band is drawn as the merged
        // area its row has at this column, from the area's first column to its last.
        const int n = g_->fixasL_;
        for (int l = 0; l < n; ++l) {
            const int y0 = rect.top() + rect.height() * l / n;
            const int y1 = rect.top() + rect.height() * (l + 1) / n;
            const Grade::Area a = g_->areaMesclada(l, secao);
            const int ultima = a.coluna + a.colunas - 1;
            // A column out of view has position -1: that side of the area is taken from this
            // section's own edge.
            int x0 = sectionViewportPosition(a.coluna);
            int x1 = sectionViewportPosition(ultima);
            x0 = x0 < 0 ? rect.left() : x0;
            x1 = x1 < 0 ? rect.right() + 1 : x1 + sectionSize(ultima);
            QStyleOptionHeader opcao;
            initStyleOption(&opcao);
            opcao.rect = QRect(x0, y0, x1 - x0, y1 - y0);
            opcao.section = secao;
            opcao.text = g_->texto(g_->indice(l, a.coluna));
            opcao.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            opcao.position = QStyleOptionHeader::Middle;
            p->save();
            // Each column draws its share of the merged cell.
            p->setClipRect(QRect(rect.left(), y0, rect.width(), y1 - y0));
            style()->drawControl(QStyle::CE_Header, &opcao, p, this);
            p->restore();
        }
    }

private:
    Grade* g_;
};

// Cells drawn as the style draws them, but a one-line text is laid out once
// and placed by the grid instead of being laid out three times by the style
// (to size the item, to elide it, to draw it), which was most of a
// screenful's painting time. Any other cell (icons, wrapping, right-to-left
// or control characters, the focused cell) goes to the style whole.
class DelegadoGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell that is not simple goes to the style whole. A simple one is drawn by the style with
    // its text removed, so only background, selection and focus are painted, and then its text is
    // laid out once here.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* w = opt.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        if (!simples(opt)) {
            estilo->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            return;
        }
        const QString texto = opt.text;
        opt.text.clear();
        // Background, selection and focus frame, as the style has them.
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        if (texto.isEmpty())
            return;
        // The pen's colour group follows the state: disabled, inactive window or normal.
        QPalette::ColorGroup grupo = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (grupo == QPalette::Normal && !(opt.state & QStyle::State_Active))
            grupo = QPalette::Inactive;
        // Laid out and placed as the style places one line: the line box
        // aligned vertically in whole pixels, the text horizontally by the
        // layout itself.
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        // The text is inset on each side by the focus-frame margin plus one pixel.
        const QRect r = opt.rect.adjusted(margem, 0, -margem, 0);
        QTextOption formato;
        formato.setWrapMode(QTextOption::ManualWrap);
        formato.setTextDirection(opt.direction);
        formato.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout diagrama(texto, opt.font);
        diagrama.setTextOption(formato);
        diagrama.beginLayout();
        QTextLine linha = diagrama.createLine();
        // One unwrapped line the width of the inset rectangle; the text option aligns the text
        // within it.
        linha.setLineWidth(r.width());
        linha.setPosition(QPointF(0, 0));
        diagrama.endLayout();
        // The line height is rounded up to whole pixels before centring, so the line starts on a
        // whole pixel. Example: a 23-pixel cell and a 15,2-pixel line give height 16 and an offset
        // of (23 - 16) / 2 = 3.
        const int altura = qCeil(linha.height());
        int y = r.top();
        if (opt.displayAlignment & Qt::AlignVCenter)
            y += (r.height() - altura) / 2;
        else if (opt.displayAlignment & Qt::AlignBottom)
            y += r.height() - altura;
        p->save();
        // Clipped to the cell, since with ElideNone a long text runs past it.
        p->setClipRect(opt.rect);
        p->setPen(opt.palette.color(grupo, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        diagrama.draw(p, QPointF(r.left(), y));
        p->restore();
    }

private:
    // Simple means no wrapping, icon or check box, left to right, neither focused nor editing, not
    // justified, and every character from the blank up to U+058F; U+0590 is where the Hebrew block
    // starts.
    static bool simples(const QStyleOptionViewItem& opt) {
        if (opt.features & (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration |
                            QStyleOptionViewItem::HasCheckIndicator))
            return false;
        // The focus frame is drawn over the text: the current cell goes whole.
        if (opt.direction != Qt::LeftToRight || (opt.state & (QStyle::State_Editing | QStyle::State_HasFocus)) ||
            (opt.displayAlignment & Qt::AlignJustify))
            return false;
        for (const QChar c : opt.text)
            if (c.unicode() < 0x20 || c.unicode() >= 0x590)
                return false;
        return true;
    }
};

// --- The grid ----------------------------------------------------------------

Grade::Grade(QWidget* parent) : QTableView(parent) {
    // The stores start with the shape of the initial linhas_ and colunas_, every column at the
    // default width and with the general alignment.
    celulas_.resize(size_t(linhas_) * size_t(colunas_));
    larguras_.assign(size_t(colunas_), kLarguraPadrao);
    alinhaColuna_.assign(size_t(colunas_), AlinhaGeral);

    modelo_ = new ModeloGrade(this);
    // The snapshot is set directly here; later shape changes reach it through reinicia.
    modelo_->fixasL = fixasL_;
    modelo_->linhas = linhas_ - fixasL_;
    modelo_->colunas = colunas_;
    setModel(modelo_);
    setItemDelegate(new DelegadoGrade(this));
    setHorizontalHeader(new CabecalhoGrade(this));

    // Cells cannot be edited in the view.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // Row height follows the font, never under 16 pixels.
    verticalHeader()->setDefaultSectionSize(qMax(16, fontMetrics().height() + 3));
    QHeaderView* cab = horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::Fixed);
    cab->setMinimumSectionSize(1);
    cab->setHighlightSections(false);
    cab->setSectionsClickable(true);
    cab->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter records where in the heading a press lands, so that a click can tell which fixed
    // row it hit.
    cab->viewport()->installEventFilter(this);

    // A heading click reports the fixed row under the pointer with the column, then the heading
    // click itself.
    connect(cab, &QHeaderView::sectionClicked, this, [this](int secao) {
        Q_EMIT clique(linhaFixaEm(yCabecalho_), secao);
        Q_EMIT cliqueCabecalho(secao);
    });
    connect(cab, &QHeaderView::sectionDoubleClicked, this,
            [this](int secao) { Q_EMIT duploClique(linhaFixaEm(yCabecalho_), secao); });
    // View rows are shifted back by the fixed rows, so the signals carry grid rows.
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT clique(i.row() + modelo_->fixasL, i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT duploClique(i.row() + modelo_->fixasL, i.column()); });
    // Cursor and selection changes by the user are copied back into the grid's current and
    // selected cells.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { selecaoDaVista(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selecaoDaVista(); });

    // The first sincroniza, queued like every later one, applies the widths and the selection to
    // the view.
    marca(Estrutura);
}

Grade::~Grade() = default;

// --- Checks --------------------------------------------------------------------

void Grade::exigeLinha(int linha) const {
    if (linha < 0 || linha >= linhas_)
        throw erroIndice();
}

void Grade::exigeColuna(int coluna) const {
    if (coluna < 0 || coluna >= colunas_)
        throw erroIndice();
}

void Grade::exigeCelula(int linha, int coluna) const {
    exigeLinha(linha);
    exigeColuna(coluna);
}

// limite_ caps the total count of cells; the product is taken in long long so large counts cannot
// overflow.
void Grade::exigeCapacidade(long long linhas, long long colunas) const {
    if (linhas * colunas > limite_)
        throw erroMemoria();
}

// --- Texts -------------------------------------------------------------------------

void Grade::grava(size_t i, std::string_view utf8) {
    // A text no longer than the cell's old one is written over it in place; a longer one is
    // appended to the buffer and the old bytes become waste, counted in sobra_.
    Celula& c = celulas_[i];
    const size_t n = utf8.size();
    if (n <= c.tamanho) {
        // Fits where the old text was: written over it.
        std::memcpy(bytes_.data() + c.inicio, utf8.data(), n);
        // The shortened tail counts as waste.
        sobra_ += c.tamanho - n;
        c.tamanho = std::uint32_t(n);
        // An empty cell points at offset 0 rather than at its old bytes.
        if (n == 0)
            c.inicio = 0;
        return;
    }
    // The live bytes after the change (all bytes, less waste and this cell's old text, plus the
    // new one) must stay within limiteBytes_, and offsets are 32-bit, so the buffer must stay
    // under 4 GiB.
    if (static_cast<long long>(bytes_.size() - sobra_ - c.tamanho + n) > limiteBytes_ || bytes_.size() + n > UINT32_MAX)
        throw erroMemoria();
    // Once waste passes 1 MiB and half the buffer, it is compacted first; the cell is emptied
    // beforehand so that its old text is not copied.
    if (sobra_ + c.tamanho > (1u << 20) && sobra_ + c.tamanho > bytes_.size() / 2) {
        sobra_ += c.tamanho;
        c = Celula();
        compacta();
    }
    try {
        bytes_.cabe(n);
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    // After a compaction the emptied cell adds nothing here; otherwise its old text becomes waste.
    sobra_ += c.tamanho;
    c.inicio = std::uint32_t(bytes_.size());
    c.tamanho = std::uint32_t(n);
    bytes_.append(utf8.data(), n);
}

namespace {

// UTF-16 to UTF-8 into `destino`, which has room for three bytes a unit (a
// lone surrogate becomes U+FFFD); returns the bytes written.
size_t paraUtf8(QStringView texto, char* destino) {
    char* q = destino;
    const char16_t* u = texto.utf16();
    const qsizetype n = texto.size();
    for (qsizetype k = 0; k < n; ++k) {
        const char32_t c = u[k];
        if (c < 0x80) {
            *q++ = char(c);
        } else if (c < 0x800) {
            *q++ = char(0xC0 | (c >> 6));
            *q++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && k + 1 < n && QChar::isLowSurrogate(u[k + 1])) {
            // A valid surrogate pair becomes one four-byte sequence and uses up both units.
            const char32_t x = QChar::surrogateToUcs4(char16_t(c), u[++k]);
            *q++ = char(0xF0 | (x >> 18));
            *q++ = char(0x80 | ((x >> 12) & 0x3F));
            *q++ = char(0x80 | ((x >> 6) & 0x3F));
            *q++ = char(0x80 | (x & 0x3F));
        } else {
            // A lone surrogate becomes U+FFFD, so the output is valid UTF-8.
            const char32_t x = QChar::isSurrogate(c) ? 0xFFFD : c;
            *q++ = char(0xE0 | (x >> 12));
            *q++ = char(0x80 | ((x >> 6) & 0x3F));
            *q++ = char(0x80 | (x & 0x3F));
        }
    }
    return size_t(q - destino);
}

} // namespace

void Grade::grava(size_t i, QStringView texto) {
    // Without a temporary: at most three bytes a unit.
    const qsizetype n = texto.size();
    if (n == 0) {
        grava(i, std::string_view());
        return;
    }
    // Texts of up to 85 units convert on the stack (85 * 3 = 255 bytes); longer ones use a heap
    // buffer of three bytes per unit.
    char curto[256];
    std::vector<char> longo;
    char* p = curto;
    if (size_t(n) * 3 > sizeof curto) {
        longo.resize(size_t(n) * 3);
        p = longo.data();
    }
    grava(i, std::string_view(p, paraUtf8(texto, p)));
}

// The texts in cell order into a fresh buffer, without the bytes no cell uses.
void Grade::compacta() {
    // Reserves exactly the live bytes, at least one.
    Bloco<char> novo;
    try {
        novo.reserve(std::max<size_t>(bytes_.size() - sobra_, 1));
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    // Cell order keeps each row's texts together, and each Celula is pointed at its new offset.
    for (size_t i = 0; i < celulas_.size(); ++i) {
        Celula& c = celulas_[i];
        if (c.tamanho == 0)
            continue;
        const auto inicio = std::uint32_t(novo.size());
        novo.append(bytes_.data() + c.inicio, c.tamanho);
        c.inicio = inicio;
    }
    bytes_.swap(novo);
    sobra_ = 0;
}

// --- Shape ---------------------------------------------------------------------

void Grade::setRows(int linhas) {
    // Grows or cuts the grid at the bottom. Room is made before anything changes, so a failed
    // allocation leaves the grid as it was.
    if (linhas < 0)
        throw erroValor();
    if (linhas == linhas_)
        return;
    exigeCapacidade(linhas, colunas_);
    const size_t n = size_t(linhas) * size_t(colunas_);
    try {
        if (n > celulas_.size()) {
            celulas_.cabe(n - celulas_.size());
            if (!alinhaCelula_.empty())
                alinhaCelula_.cabe(n - alinhaCelula_.size());
        }
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    // Texts of the rows cut off become waste.
    for (size_t i = n; i < celulas_.size(); ++i)
        sobra_ += celulas_[i].tamanho;
    celulas_.resize(n);
    if (!alinhaCelula_.empty())
        alinhaCelula_.resize(n, kSemAlinhamento);
    if (linhas < linhas_) {
        // Attributes of the rows cut off are dropped.
        remapeiaLinhas(atributos_, [linhas](int l) { return l < linhas ? l : -1; });
        // A refill usually starts by cutting the grid to its heading: give the
        // memory of the old rows back.
        if (sobra_ > (1u << 16) && sobra_ > bytes_.size() / 2)
            compacta();
        // After a cut, capacity is kept to about twice what is used.
        if (celulas_.capacity() > 2 * n + 1024) {
            celulas_.shrink_to_fit();
            alinhaCelula_.shrink_to_fit();
        }
        if (bytes_.capacity() > 2 * bytes_.size() + 4096)
            bytes_.shrink_to_fit();
    }
    linhas_ = linhas;
    // Fixed rows cannot outnumber the rows left, and the current and selected cells are pulled
    // back into range.
    fixasL_ = std::min(fixasL_, linhas_);
    ajustaPosicoes();
    marca(Estrutura);
}

// Cells are stored row by row, so a new width re-lays every row: a new store is built and swapped
// in only after every copy has succeeded.
void Grade::setCols(int colunas) {
    if (colunas < 0)
        throw erroValor();
    if (colunas == colunas_)
        return;
    exigeCapacidade(linhas_, colunas);
    const int comuns = std::min(colunas, colunas_);
    try {
        Bloco<Celula> celulas;
        celulas.assign(size_t(linhas_) * size_t(colunas), Celula());
        Bloco<std::uint8_t> alinha;
        if (!alinhaCelula_.empty())
            alinha.assign(celulas.size(), kSemAlinhamento);
        for (int l = 0; l < linhas_; ++l) {
            for (int c = 0; c < colunas_; ++c) {
                const size_t de = indice(l, c);
                // Texts of the dropped columns become waste; their bytes stay until the next
                // compaction.
                if (c >= comuns) {
                    sobra_ += celulas_[de].tamanho;
                    continue;
                }
                // Same row and column in the new width. Example: from 5 columns to 3, cell (2, 1)
                // moves from index 11 to 7.
                const size_t para = size_t(l) * size_t(colunas) + size_t(c);
                celulas[para] = celulas_[de];
                if (!alinha.empty())
                    alinha[para] = alinhaCelula_[de];
            }
        }
        celulas_.swap(celulas);
        alinhaCelula_.swap(alinha);
        larguras_.resize(size_t(colunas), kLarguraPadrao);
        alinhaColuna_.resize(size_t(colunas), AlinhaGeral);
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    if (colunas < colunas_)
        descartaColunas(atributos_, colunas);
    colunas_ = colunas;
    fixasC_ = std::min(fixasC_, colunas_);
    ajustaPosicoes();
    marca(Estrutura);
}

// Fixed rows move into the heading, so the model's shape changes.
void Grade::setFixedRows(int n) {
    if (n < 0 || n > linhas_)
        throw erroValor();
    if (n == fixasL_)
        return;
    fixasL_ = n;
    marca(Estrutura);
}

// Fixed columns only change colours, so the shape stays and the texts are refreshed.
void Grade::setFixedCols(int n) {
    if (n < 0 || n > colunas_)
        throw erroValor();
    if (n == fixasC_)
        return;
    fixasC_ = n;
    marca(Textos);
}

void Grade::ajustaPosicoes() {
    // With no rows or no columns, a position falls to 0.
    const auto limita = [](int v, int n) { return n <= 0 ? 0 : std::clamp(v, 0, n - 1); };
    linha_ = limita(linha_, linhas_);
    linhaSel_ = limita(linhaSel_, linhas_);
    coluna_ = limita(coluna_, colunas_);
    colunaSel_ = limita(colunaSel_, colunas_);
}

// Inserts a row at `linha`, or at the end when it is negative. Tab-separated texts fill its cells
// from the left and parts past the last column are ignored. Example: "a\tb" in a three-column grid
// writes a and b and leaves the third cell empty.
void Grade::AddItem(const QString& textos, int linha) {
    const int pos = linha < 0 ? linhas_ : linha;
    if (pos > linhas_)
        throw erroIndice();
    exigeCapacidade(linhas_ + 1LL, colunas_);
    const size_t inicio = size_t(pos) * size_t(colunas_);
    try {
        // The later rows' cells shift along; their texts stay where they are in the byte buffer.
        celulas_.insert(inicio, size_t(colunas_), Celula());
        if (!alinhaCelula_.empty())
            alinhaCelula_.insert(inicio, size_t(colunas_), kSemAlinhamento);
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    int c = 0;
    if (!textos.isEmpty())
        for (const QStringView parte : QStringView(textos).split(QLatin1Char('\t'))) {
            if (c >= colunas_)
                break;
            grava(inicio + size_t(c++), parte);
        }
    // Attributes of the new row's position and below move down one row.
    remapeiaLinhas(atributos_, [pos](int l) { return l < pos ? l : l + 1; });
    ++linhas_;
    marca(Estrutura);
}

// Fixed rows cannot be removed. The row's texts become waste, its attributes are dropped and the
// rows below move up one.
void Grade::RemoveItem(int linha) {
    if (linha < fixasL_ || linha >= linhas_)
        throw erroIndice();
    const size_t inicio = indice(linha, 0);
    for (int c = 0; c < colunas_; ++c)
        sobra_ += celulas_[inicio + size_t(c)].tamanho;
    celulas_.erase(inicio, size_t(colunas_));
    if (!alinhaCelula_.empty())
        alinhaCelula_.erase(inicio, size_t(colunas_));
    remapeiaLinhas(atributos_, [linha](int l) { return l < linha ? l : (l == linha ? -1 : l - 1); });
    --linhas_;
    ajustaPosicoes();
    marca(Estrutura);
}

// Empties every cell but keeps the shape, the widths and the column alignments; per-cell
// alignments and attributes are dropped.
void Grade::Clear() {
    celulas_.assign(celulas_.size(), Celula());
    bytes_.clear();
    sobra_ = 0;
    // The byte buffer's memory is freed only above 64 KiB; the per-cell alignment array is freed
    // in every case.
    if (bytes_.capacity() > (1u << 16))
        bytes_.libera();
    alinhaCelula_.libera();
    atributos_.clear();
    marca(Textos);
}

// --- Bulk fill ---------------------------------------------------------------------

namespace {

// Only trailing blanks; leading ones stay.
std::string_view semBrancosFinais(std::string_view t) {
    size_t n = t.size();
    while (n > 0 && t[n - 1] == ' ')
        --n;
    return t.substr(0, n);
}

// Equal texts of `n` bytes where each side may be read 16 bytes past its
// start: two overlapping 8-byte words, or one masked word when shorter.
inline bool iguaisCurtos(const char* a, const char* b, size_t n) {
    // From 8 to 16 bytes, the first eight and the last eight overlap and between them cover every
    // byte.
    std::uint64_t x, y;
    if (n >= 8) {
        std::uint64_t x2, y2;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        std::memcpy(&x2, a + n - 8, 8);
        std::memcpy(&y2, b + n - 8, 8);
        return ((x ^ y) | (x2 ^ y2)) == 0;
    }
    // n == 0 returns here, before the shift below would be by 64.
    if (n == 0)
        return true;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    // Keeps the low n bytes of each word. Example: n = 3 gives the mask 0xFFFFFF.
    const std::uint64_t mascara = ~std::uint64_t(0) >> (64 - 8 * n);
    return ((x ^ y) & mascara) == 0;
}

// Digits of a word of eight bytes: the high bit of each byte that holds one.
inline std::uint64_t digitosDe(std::uint64_t x) {
    // Per byte, the high bit of desde0 is set when the low seven bits are at least '0', and that
    // of ate9 when they are at most '9'; ~x drops bytes with their own high bit set, so only ASCII
    // digits remain. No borrow crosses a byte: each byte of x | altos is at least 0x80, and 0xB9
    // is at least any low seven bits.
    constexpr std::uint64_t uns = 0x0101010101010101ull, altos = uns * 0x80, baixos = uns * 0x7F;
    const std::uint64_t desde0 = (x | altos) - uns * 0x30;  // high bit: byte & 0x7F >= '0'
    const std::uint64_t ate9 = uns * 0xB9 - (x & baixos);   // high bit: byte & 0x7F <= '9'
    return desde0 & ate9 & ~x & altos;
}

// Texts of `n` bytes of the same shape (see Medidor::formaFixa): every byte
// equal or both digits. Each side may be read 16 bytes past its start.
inline bool mesmaForma(const char* a, const char* b, size_t n) {
    // d has a nonzero byte where the texts differ. Adding 0x7F to the low seven bits sets the high
    // bit of any byte that differs there, and OR-ing d catches a difference in the high bit
    // itself. A difference is allowed only where both bytes are digits.
    const auto palavra = [&](size_t de, std::uint64_t mascara) {
        std::uint64_t x, y;
        std::memcpy(&x, a + de, 8);
        std::memcpy(&y, b + de, 8);
        constexpr std::uint64_t altos = 0x8080808080808080ull, baixos = ~altos;
        const std::uint64_t d = x ^ y;
        const std::uint64_t diferentes = (((d & baixos) + baixos) | d) & altos;
        return (diferentes & ~(digitosDe(x) & digitosDe(y)) & mascara) == 0;
    };
    if (n >= 8)
        return palavra(0, ~std::uint64_t(0)) && palavra(n - 8, ~std::uint64_t(0));
    // Under 8 bytes, the mask limits the test to the first n.
    return n == 0 || palavra(0, ~std::uint64_t(0) >> (64 - 8 * n));
}

// One column of a bound block into the grid: every cell of it written (nulls
// and empty texts as empty cells), its texts trimmed, measured and appended
// to `bytes`, which has room for them plus 16 bytes. The column's choices are
// template arguments, so that the loop over its rows tests nothing but the
// texts.
template <bool Mede, bool AparaMedida, bool AparaTexto, class Cel>
void copiaColuna(const char* v, const long passo, const long* tam, Cel* cel, size_t nc, long long linhas,
                 Bloco<char>& bytes, Medidor& medidor, int& largura) {
    // Every value sits in a slot of `passo` bytes: short ones can be read 16
    // bytes at a time.
    const bool folga = passo >= 16;
    // Texts are written straight past the buffer's size into the room the caller reserved; the
    // size is moved forward by the bytes written at the end.
    char* const destino = bytes.data();
    size_t pos = bytes.size();
    // A text equal to the one above it (states, dates, statuses) is not
    // measured again.
    const char* acima = nullptr;
    size_t tamanhoAcima = 0;
    // Codes, dates and amounts mostly keep one shape down a column: a text of
    // the shape of the one above, in a font whose digits all step alike,
    // measures as it does. -1: not worked out for the text above.
    int formaAcima = 0;
    bool daTabela = false;
    int maior = largura;
    for (long long l = 0; l < linhas; ++l, cel += nc, v += passo) {
        // A negative length (a null) counts as an empty text.
        const size_t n = size_t(std::max<long>(tam[l], 0));
        size_t aparado = n;
        if constexpr (AparaMedida || AparaTexto)
            while (aparado > 0 && v[aparado - 1] == ' ')
                --aparado;
        if constexpr (Mede) {
            const size_t medida = AparaMedida ? aparado : n;
            // A text equal to the one above is not measured again.
            bool igual = acima && medida == tamanhoAcima &&
                         (folga && medida <= 16 ? iguaisCurtos(v, acima, medida) : std::memcmp(v, acima, medida) == 0);
            // A text that differs from the one above only in which digits it holds is not measured
            // either, when the one above was measured from the table and the font's digits all
            // step alike; formaFixa is asked once per run of such texts. Example: "12/05" under
            // "03/11" keeps the width of "03/11".
            if (!igual && acima && medida == tamanhoAcima && folga && medida <= 16 && formaAcima != 0 &&
                mesmaForma(v, acima, medida)) {
                if (formaAcima < 0)
                    formaAcima = medidor.formaFixa(std::string_view(acima, medida)) ? 1 : 0;
                igual = formaAcima == 1;
            }
            if (!igual) {
                maior = std::max(maior, medidor.larguraCelula(std::string_view(v, medida), &daTabela));
                // Only a text measured from the table alone can lend its width to texts of its
                // shape.
                formaAcima = daTabela ? -1 : 0;
            }
            acima = v;
            tamanhoAcima = medida;
        }
        const size_t guardado = AparaTexto ? aparado : n;
        if (guardado == 0) {
            *cel = Cel();
            continue;
        }
        // A short text is copied as 16 whole bytes: its slot is at least 16 bytes wide and the
        // buffer has 16 spare bytes, and the extra bytes are either overwritten by the next text
        // or lie past the end.
        if (folga && guardado <= 16)
            std::memcpy(destino + pos, v, 16);
        else
            std::memcpy(destino + pos, v, guardado);
        cel->inicio = std::uint32_t(pos);
        cel->tamanho = std::uint32_t(guardado);
        pos += guardado;
    }
    largura = maior;
    bytes.acrescido(pos - bytes.size());
}

template <class Cel>
void copiaColuna(const Leitura& leitura, const ColunaCarga& col, Cel* cel, size_t nc, long long linhas,
                 Bloco<char>& bytes, Medidor& medidor, int& largura) {
    const char* v = leitura.base(col.campo);
    const long passo = leitura.passo(col.campo);
    const long* tam = leitura.tamanhos(col.campo);
    // The three column options make a number from 0 to 7 that picks one of the eight
    // instantiations. Example: mede with aparaTexto gives 4 | 1 = 5.
    const int escolha = (col.mede ? 4 : 0) | (col.aparaMedida ? 2 : 0) | (col.aparaTexto ? 1 : 0);
    switch (escolha) {
    case 0: return copiaColuna<false, false, false>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 1: return copiaColuna<false, false, true>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 2: return copiaColuna<false, true, false>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 3: return copiaColuna<false, true, true>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 4: return copiaColuna<true, false, false>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 5: return copiaColuna<true, false, true>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    case 6: return copiaColuna<true, true, false>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    default: return copiaColuna<true, true, true>(v, passo, tam, cel, nc, linhas, bytes, medidor, largura);
    }
}

} // namespace

// Appends a database read's rows block by block, writing cells straight into the stores and
// widening measured columns to their widest text. On failure the block in progress is removed
// while rows from earlier blocks stay, the widths are still applied, and the error is thrown on,
// an allocation failure as the grid's memory error. Returns the count of rows added.
int Grade::acrescentaLinhas(Leitura& leitura, const std::vector<ColunaCarga>& colunas, const QFont& fonte) {
    const size_t nc = size_t(colunas_);
    const size_t usadas = std::min(colunas.size(), nc);
    // Column descriptions past the grid's width are ignored. Each used one must name a field the
    // read has and an alignment no higher than AlinhaGeral.
    for (size_t c = 0; c < usadas; ++c)
        if (colunas[c].campo >= leitura.colunas() ||
            colunas[c].alinhamento > AlinhaGeral)
            throw erroValor();
    bool alinha = false;
    // A negative alignment means the column sets none; the per-cell array is created only when
    // some column sets one.
    for (size_t c = 0; c < usadas; ++c)
        alinha = alinha || colunas[c].alinhamento >= 0;
    Medidor& medidor = medidorDe(fonte);
    // The widest " text " of each column, in pixels; an empty cell measures
    // its two blanks too.
    std::vector<int> maior(usadas, 0);
    // An empty cell's width: only its two blanks.
    const int vazio = medidor.larguraCelula({});
    const int primeira = linhas_;
    // The computed columns' texts of the block at hand, as UTF-8: text `l` of
    // column `c` is bytes[fins[l] .. fins[l + 1]).
    struct Calculada {
        std::string bytes;
        std::vector<size_t> fins;
        std::string_view texto(long long l) const {
            return std::string_view(bytes).substr(fins[size_t(l)], fins[size_t(l) + 1] - fins[size_t(l)]);
        }
    };
    std::vector<Calculada> calculadas;
    std::vector<int> calculada(usadas, -1);
    for (size_t c = 0; c < usadas; ++c)
        if (colunas[c].calcula || colunas[c].calculaUtf8) {
            calculada[c] = int(calculadas.size());
            calculadas.emplace_back();
        }

    // Widths only grow: a column takes its widest text in twips when that is wider. Example: a
    // widest text of 82 pixels at 15 twips a pixel gives 1230 twips. The view is told only when
    // rows were added.
    const auto conclui = [&] {
        for (size_t c = 0; c < usadas; ++c) {
            const int twips = maior[c] * kTwipsPorPixel;
            if (colunas[c].mede && twips > larguras_[c])
                larguras_[c] = twips;
        }
        if (linhas_ != primeira)
            marca(Estrutura | Larguras);
    };

    try {
        // Nothing moves the texts while rows are added, so that a failed row
        // can be cut off the end.
        if (sobra_ > 0)
            compacta();
        // The per-cell alignment array, when needed, must cover the rows already in the grid
        // before new ones are added.
        if (alinha && alinhaCelula_.empty())
            alinhaCelula_.assign(celulas_.size(), kSemAlinhamento);
        // Cells are reserved for the rows the read expects, capped by what limite_ still allows.
        const long long previstas = std::min<long long>(leitura.linhasPrevistas(), nc ? limite_ / (long long)nc - linhas_ : 0);
        if (previstas > 0) {
            celulas_.reserve(celulas_.size() + size_t(previstas) * nc);
            if (alinha)
                alinhaCelula_.reserve(alinhaCelula_.size() + size_t(previstas) * nc);
        }
        bool primeiroBloco = true;
        while (leitura.proximoBloco()) {
            const int n = leitura.linhas();
            // The rows of this block that the cell limit allows.
            long long cabem = nc == 0 ? n : std::min<long long>(n, limite_ / static_cast<long long>(nc) - linhas_);
            // Rows whose texts fit the byte limit, counted as they come (a
            // formatted column by a generous guess).
            const long long livres = limiteBytes_ - static_cast<long long>(bytes_.size());
            // Computed texts first, for the rows the cells allow, so that
            // they count as exactly as the fields.
            for (size_t c = 0; c < usadas; ++c) {
                if (calculada[c] < 0)
                    continue;
                Calculada& k = calculadas[size_t(calculada[c])];
                k.bytes.clear();
                k.fins.assign(1, 0);
                // Computed texts come from calculaUtf8, which appends UTF-8 directly, or from
                // calcula, converted in place into three bytes per unit and then cut to the bytes
                // written.
                for (int l = 0; l < cabem; ++l) {
                    if (colunas[c].calculaUtf8) {
                        colunas[c].calculaUtf8(l, k.bytes);
                        k.fins.push_back(k.bytes.size());
                        continue;
                    }
                    const QString t = colunas[c].calcula(l);
                    const size_t antes = k.bytes.size();
                    k.bytes.resize(antes + size_t(t.size()) * 3);
                    k.bytes.resize(antes + paraUtf8(t, k.bytes.data() + antes));
                    k.fins.push_back(k.bytes.size());
                }
            }
            // A column writes cells only when it reads a field or is computed; one with neither
            // keeps its cells empty.
            const auto escrita = [&](size_t c) { return colunas[c].campo >= 0 || calculada[c] >= 0; };
            // A cell costs its text (a formatted one up to twice its read
            // bytes) and its place in the store.
            constexpr long long kCelula = sizeof(Celula);
            const auto bytesDe = [&](size_t c, long long l) {
                if (calculada[c] >= 0)
                    return static_cast<long long>(calculadas[size_t(calculada[c])].texto(l).size()) + kCelula;
                // A formatted text is reckoned at twice its raw bytes, since its formatted form is
                // not known until it is built.
                return static_cast<long long>(leitura.celula(int(l), colunas[c].campo).size()) * (colunas[c].formata ? 2 : 1) + kCelula;
            };
            // The whole block first, column by column as the driver lays it
            // out; row by row only when it does not fit.
            long long bytes = 0;
            for (size_t c = 0; c < usadas; ++c) {
                if (!escrita(c))
                    continue;
                // For a bound read, the column's byte count is summed from the driver's length
                // array without touching the values.
                if (calculada[c] < 0 && leitura.ligada()) {
                    // Straight from the driver's lengths (negative: null).
                    const long* tam = leitura.tamanhos(colunas[c].campo);
                    long long soma = 0;
                    for (long long l = 0; l < cabem; ++l)
                        soma += std::max<long>(tam[l], 0);
                    bytes += soma * (colunas[c].formata ? 2 : 1) + kCelula * cabem;
                    continue;
                }
                for (long long l = 0; l < cabem; ++l)
                    bytes += bytesDe(c, l);
            }
            // When the block is over the free bytes, rows are counted one at a time and cabem
            // stops at the first row that would not fit.
            if (bytes > livres) {
                bytes = 0;
                for (long long l = 0; l < cabem; ++l) {
                    long long linha = 0;
                    for (size_t c = 0; c < usadas; ++c)
                        if (escrita(c))
                            linha += bytesDe(c, l);
                    if (bytes + linha > livres) {
                        cabem = l;
                        break;
                    }
                    bytes += linha;
                }
            }
            // After the first block the byte buffer is reserved for all expected rows at that
            // block's bytes per row plus a tenth, capped at the free bytes. Example: 1000 rows
            // taking 40000 bytes, with 50000 rows expected, reserve 2 200 000 bytes.
            if (primeiroBloco && previstas > cabem && cabem > 0) {
                // What the first block took, for every row the read will give.
                const double porLinha = double(bytes) / double(cabem);
                bytes_.reserve(size_t(std::min(double(livres), porLinha * double(previstas) * 1.1)));
            }
            primeiroBloco = false;
            if (cabem > 0) {
                const size_t inicio = size_t(linhas_) * nc;
                const size_t bytesAntes = bytes_.size();
                // Columns read straight from the driver's block write every
                // cell of theirs; any other needs its cells cleared first.
                bool todasDiretas = usadas == nc && leitura.ligada();
                for (size_t c = 0; c < usadas && todasDiretas; ++c)
                    todasDiretas = colunas[c].campo >= 0 && !colunas[c].formata;
                try {
                    // 16 bytes of room past the end: short texts are copied
                    // 16 bytes at a time.
                    bytes_.cabe(size_t(bytes) + 16);
                    // When every grid column is a direct, unformatted field of a bound read,
                    // copiaColuna writes each cell, so the new cells are only appended; otherwise
                    // resize clears them first.
                    if (todasDiretas) {
                        celulas_.cabe(size_t(cabem) * nc);
                        celulas_.acrescido(size_t(cabem) * nc);
                    } else {
                        celulas_.resize(inicio + size_t(cabem) * nc);
                    }
                    if (alinha)
                        alinhaCelula_.resize(inicio + size_t(cabem) * nc, kSemAlinhamento);
                    for (size_t c = 0; c < usadas; ++c) {
                        const ColunaCarga& col = colunas[c];
                        Celula* cel = celulas_.data() + inicio + c;
                        // The column's alignment goes into every new row's per-cell entry.
                        if (alinha && col.alinhamento >= 0) {
                            std::uint8_t* a = alinhaCelula_.data() + inicio + c;
                            for (long long l = 0; l < cabem; ++l, a += nc)
                                *a = std::uint8_t(col.alinhamento);
                        }
                        // Texts one by one: a text equal to the one above it
                        // (states, dates, statuses) is not measured again.
                        const auto copiaTextos = [&](const auto& valorDe) {
                            // valorDe gives row l's UTF-8 text; an empty stored text leaves the
                            // cell as it was cleared.
                            int& largura = maior[c];
                            std::string_view acima;
                            bool medidoAcima = false;
                            for (int l = 0; l < cabem; ++l, cel += nc) {
                                const std::string_view valor = valorDe(l);
                                const std::string_view aparado =
                                    col.aparaMedida || col.aparaTexto ? semBrancosFinais(valor) : valor;
                                if (col.mede) {
                                    const std::string_view medida = col.aparaMedida ? aparado : valor;
                                    if (!medidoAcima || medida != acima)
                                        largura = std::max(largura, medidor.larguraCelula(medida));
                                    acima = medida;
                                    medidoAcima = true;
                                }
                                const std::string_view guardado = col.aparaTexto ? aparado : valor;
                                if (!guardado.empty()) {
                                    cel->inicio = std::uint32_t(bytes_.size());
                                    cel->tamanho = std::uint32_t(guardado.size());
                                    bytes_.append(guardado.data(), guardado.size());
                                }
                            }
                        };
                        if (calculada[c] >= 0) {
                            const Calculada& k = calculadas[size_t(calculada[c])];
                            copiaTextos([&k](int l) { return k.texto(l); });
                            continue;
                        }
                        // A column with no field and no computation leaves its cells empty but
                        // still counts an empty cell's width.
                        if (col.campo < 0) {
                            if (col.mede)
                                maior[c] = std::max(maior[c], vazio);
                            continue;
                        }
                        // Formatted fields are trimmed, passed through formata and written with
                        // grava; a null becomes an empty cell, and the formatted text is measured
                        // with a blank on each side.
                        if (col.formata) {
                            for (int l = 0; l < cabem; ++l) {
                                const QString t = leitura.nulo(l, col.campo) ? QString()
                                                                             : col.formata(semBrancosFinais(leitura.celula(l, col.campo)));
                                if (col.mede)
                                    maior[c] = std::max(maior[c], medidor.largura({u" ", t, u" "}));
                                grava(inicio + size_t(l) * nc + c, QStringView(t));
                            }
                            continue;
                        }
                        // Bound reads take the fast copy of a whole column; other reads go cell by
                        // cell.
                        if (leitura.ligada()) {
                            copiaColuna(leitura, col, cel, nc, cabem, bytes_, medidor, maior[c]);
                            continue;
                        }
                        copiaTextos([&](int l) { return leitura.celula(l, col.campo); });
                    }
                } catch (...) {
                    // No part of the block stays.
                    celulas_.resize(inicio);
                    if (alinha)
                        alinhaCelula_.resize(inicio);
                    // Cutting the byte buffer back is enough: sobra_ was zero when rows began, so
                    // the block's texts all lie past bytesAntes.
                    bytes_.resize(bytesAntes);
                    throw;
                }
                // Rows count only once the whole block is in.
                linhas_ += int(cabem);
            }
            // Fewer rows fitted than the block held: the rows that fitted stay and the read stops
            // with the memory error.
            if (cabem < n)
                throw erroMemoria();
        }
    } catch (const std::bad_alloc&) {
        // Widths are applied and the view refreshed even when the fill stops part way.
        conclui();
        throw erroMemoria();
    } catch (...) {
        conclui();
        throw;
    }
    conclui();
    return linhas_ - primeira;
}

// --- Cells -----------------------------------------------------------------------

QString Grade::TextMatrix(int linha, int coluna) const {
    exigeCelula(linha, coluna);
    return texto(indice(linha, coluna));
}

// A row's cells as stored: its Celula entries, the byte buffer's bounds, and its per-cell
// alignments or null when there are none. The pointers lead into the grid's stores, which later
// changes can move.
Grade::LinhaUtf8 Grade::linhaComoGuardada(int linha) const {
    exigeLinha(linha);
    const size_t primeiro = indice(linha, 0);
    return {celulas_.data() + primeiro, bytes_.data(), bytes_.data() + bytes_.size(),
            alinhaCelula_.empty() ? nullptr : alinhaCelula_.data() + primeiro};
}

void Grade::setTextMatrix(int linha, int coluna, const QString& texto) {
    exigeCelula(linha, coluna);
    grava(indice(linha, coluna), texto);
    marca(Textos);
}

// Setting the row collapses the selection onto the current cell; setRowSel moves only the
// selection's far end.
void Grade::setRow(int linha) {
    exigeLinha(linha);
    linha_ = linhaSel_ = linha;
    colunaSel_ = coluna_;
    marca(Selecao);
}

void Grade::setCol(int coluna) {
    exigeColuna(coluna);
    coluna_ = colunaSel_ = coluna;
    linhaSel_ = linha_;
    marca(Selecao);
}

void Grade::setRowSel(int linha) {
    exigeLinha(linha);
    linhaSel_ = linha;
    marca(Selecao);
}

void Grade::setColSel(int coluna) {
    exigeColuna(coluna);
    colunaSel_ = coluna;
    marca(Selecao);
}

int Grade::ColWidth(int coluna) const {
    exigeColuna(coluna);
    return larguras_[size_t(coluna)];
}

// A negative width restores the default; a width under half a pixel hides the column at the next
// sincroniza.
void Grade::setColWidth(int coluna, int twips) {
    exigeColuna(coluna);
    if (twips < 0)
        twips = kLarguraPadrao;
    if (larguras_[size_t(coluna)] != twips) {
        larguras_[size_t(coluna)] = twips;
        marca(Larguras);
    }
}

int Grade::ColAlignment(int coluna) const {
    exigeColuna(coluna);
    return alinhaColuna_[size_t(coluna)];
}

void Grade::setColAlignment(int coluna, int alinhamento) {
    exigeColuna(coluna);
    if (alinhamento < 0 || alinhamento > AlinhaGeral)
        throw erroValor();
    alinhaColuna_[size_t(coluna)] = std::uint8_t(alinhamento);
    marca(Textos);
}

// A cell's own alignment wins over its column's.
int Grade::alinhamentoEfetivo(int linha, int coluna) const {
    if (!alinhaCelula_.empty()) {
        const std::uint8_t a = alinhaCelula_[indice(linha, coluna)];
        if (a != kSemAlinhamento)
            return a;
    }
    return alinhaColuna_[size_t(coluna)];
}

// Only the cell's own alignment, 0 when it has none.
int Grade::alinhamentoDe(int linha, int coluna) const {
    exigeCelula(linha, coluna);
    if (alinhaCelula_.empty() || alinhaCelula_[indice(linha, coluna)] == kSemAlinhamento)
        return 0;
    return alinhaCelula_[indice(linha, coluna)];
}

int Grade::CellAlignment() const {
    exigeCelula(linha_, coluna_);
    return alinhamentoEfetivo(linha_, coluna_);
}

void Grade::setCellAlignment(int alinhamento) {
    if (alinhamento < 0 || alinhamento > AlinhaGeral)
        throw erroValor();
    exigeCelula(linha_, coluna_);
    // The per-cell array is created on first use, one entry per cell.
    if (alinhaCelula_.empty()) {
        try {
            alinhaCelula_.assign(celulas_.size(), kSemAlinhamento);
        } catch (const std::bad_alloc&) {
            throw erroMemoria();
        }
    }
    alinhaCelula_[indice(linha_, coluna_)] = std::uint8_t(alinhamento);
    marca(Textos);
}

// Null when the cell has no attribute entry.
const Grade::Atributos* Grade::atributos(int linha, int coluna) const {
    if (atributos_.isEmpty())
        return nullptr;
    const auto it = atributos_.constFind(chave(linha, coluna));
    return it == atributos_.cend() ? nullptr : &it.value();
}

// Creates the current cell's entry when it is missing and queues a refresh.
Grade::Atributos& Grade::atributosCorrentes() {
    exigeCelula(linha_, coluna_);
    marca(Textos);
    return atributos_[chave(linha_, coluna_)];
}

bool Grade::CellFontBold() const {
    exigeCelula(linha_, coluna_);
    const Atributos* a = atributos(linha_, coluna_);
    return a && a->negrito;
}

void Grade::setCellFontBold(bool negrito) {
    exigeCelula(linha_, coluna_);
    // Turning bold off on a cell without an entry creates none, so plain cells stay out of the
    // hash; the other setters below do the same.
    if (negrito || atributos(linha_, coluna_))
        atributosCorrentes().negrito = negrito;
}

bool Grade::CellFontUnderline() const {
    exigeCelula(linha_, coluna_);
    const Atributos* a = atributos(linha_, coluna_);
    return a && a->sublinhado;
}

void Grade::setCellFontUnderline(bool sublinhado) {
    exigeCelula(linha_, coluna_);
    if (sublinhado || atributos(linha_, coluna_))
        atributosCorrentes().sublinhado = sublinhado;
}

QColor Grade::CellForeColor() const {
    exigeCelula(linha_, coluna_);
    if (const Atributos* a = atributos(linha_, coluna_); a && a->frente.isValid())
        return a->frente;
    // Without a colour of its own, a cell celulaFixa reports takes the button text colour and any
    // other the text colour.
    return palette().color(celulaFixa(linha_, coluna_) ? QPalette::ButtonText : QPalette::Text);
}

void Grade::setCellForeColor(const QColor& cor) {
    exigeCelula(linha_, coluna_);
    if (cor.isValid() || atributos(linha_, coluna_))
        atributosCorrentes().frente = cor;
}

QColor Grade::CellBackColor() const {
    exigeCelula(linha_, coluna_);
    if (const Atributos* a = atributos(linha_, coluna_); a && a->fundo.isValid())
        return a->fundo;
    return palette().color(celulaFixa(linha_, coluna_) ? QPalette::Button : QPalette::Base);
}

void Grade::setCellBackColor(const QColor& cor) {
    exigeCelula(linha_, coluna_);
    if (cor.isValid() || atributos(linha_, coluna_))
        atributosCorrentes().fundo = cor;
}

// --- Sorting -----------------------------------------------------------------------

void Grade::ordena(int coluna, bool descendente, TipoOrdem tipo) {
    // Sorts the rows below the fixed ones by one column; the fixed rows keep their places.
    exigeColuna(coluna);
    const int n = linhas_ - fixasL_;
    if (n < 2)
        return;
    std::vector<int> ordem(static_cast<size_t>(n));
    // ordem holds grid row numbers, starting at the first row below the fixed ones.
    std::iota(ordem.begin(), ordem.end(), fixasL_);

    // A three-way comparison by row; the sort is stable, so descending compares
    // the other way round rather than reversing the result.
    const auto classifica = [&](auto compara) {
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            return descendente ? compara(b, a) < 0 : compara(a, b) < 0;
        });
    };
    if (tipo == TipoOrdem::Texto) {
        // UTF-8 bytes compare in the order of their characters.
        classifica([&](int a, int b) { return utf8(indice(a, coluna)).compare(utf8(indice(b, coluna))); });
    } else {
        // Texts and parsed numbers are worked out once per row, not once per comparison.
        std::vector<QString> textos(static_cast<size_t>(n));
        std::vector<Numero> numeros(static_cast<size_t>(n));
        for (int l = fixasL_; l < linhas_; ++l) {
            textos[size_t(l - fixasL_)] = texto(indice(l, coluna));
            numeros[size_t(l - fixasL_)] = leNumero(textos[size_t(l - fixasL_)]);
        }
        const auto texto = [&](int l) -> const QString& { return textos[size_t(l - fixasL_)]; };
        const auto numero = [&](int l) -> const Numero& { return numeros[size_t(l - fixasL_)]; };
        if (tipo == TipoOrdem::Numero) {
            classifica([&](int a, int b) { return comparaNumeros(numero(a), numero(b)); });
        } else {
            // Mixed order: whole numbers first, in numeric order, then every other text compared
            // without case. Example: "10", "9", "abc" and "" sort ascending as 9, 10, "", abc.
            classifica([&](int a, int b) {
                const Numero& x = numero(a);
                const Numero& y = numero(b);
                if (x.completo != y.completo)
                    return x.completo ? -1 : 1;
                if (x.completo)
                    return comparaNumeros(x, y);
                return QString::compare(texto(a), texto(b), Qt::CaseInsensitive);
            });
        }
    }

    // novaLinha maps each old row to its new place, fixed rows to themselves. Example: below one
    // fixed row, rows ordered 3, 1, 2 give novaLinha[3] = 1, [1] = 2 and [2] = 3.
    std::vector<int> novaLinha(static_cast<size_t>(linhas_));
    std::iota(novaLinha.begin(), novaLinha.end(), 0);
    for (int k = 0; k < n; ++k)
        novaLinha[size_t(ordem[size_t(k)])] = fixasL_ + k;
    // Cells move row by row into fresh stores, so the texts stay put in the byte buffer; the
    // attributes then follow their rows.
    try {
        Bloco<Celula> celulas;
        celulas.resize(celulas_.size());
        Bloco<std::uint8_t> alinha;
        alinha.resize(alinhaCelula_.size());
        for (int l = 0; l < linhas_; ++l) {
            const size_t de = indice(l, 0);
            const size_t para = indice(novaLinha[size_t(l)], 0);
            std::copy_n(celulas_.data() + de, colunas_, celulas.data() + para);
            if (!alinha.empty())
                std::copy_n(alinhaCelula_.data() + de, colunas_, alinha.data() + para);
        }
        celulas_.swap(celulas);
        alinhaCelula_.swap(alinha);
    } catch (const std::bad_alloc&) {
        throw erroMemoria();
    }
    remapeiaLinhas(atributos_, [&](int l) { return novaLinha[size_t(l)]; });
    marca(Textos);
}

// --- Merging -----------------------------------------------------------------------

void Grade::setMesclaRestrita(bool liga) {
    mescla_ = liga;
    marca(Textos);
}

// The row is removed first, so it is listed at most once, and added back when merging is turned
// on.
void Grade::setMesclaLinha(int linha, bool liga) {
    mesclaLinhas_.erase(std::remove(mesclaLinhas_.begin(), mesclaLinhas_.end(), linha), mesclaLinhas_.end());
    if (liga)
        mesclaLinhas_.push_back(linha);
    marca(Textos);
}

void Grade::setMesclaColuna(int coluna, bool liga) {
    mesclaColunas_.erase(std::remove(mesclaColunas_.begin(), mesclaColunas_.end(), coluna), mesclaColunas_.end());
    if (liga)
        mesclaColunas_.push_back(coluna);
    marca(Textos);
}

// Rebuilds areas_ from the texts. In each merging row, a run of equal non-empty neighbouring cells
// makes one area across columns; in each merging column, a run of equal non-empty cells down the
// column makes one area, split wherever the column to its left split.
void Grade::calculaMesclas() const {
    mesclasSujas_ = false;
    areas_.clear();
    if (!mescla_)
        return;
    for (int l : mesclaLinhas_) {
        // Listed rows outside the grid are skipped.
        if (l < 0 || l >= linhas_)
            continue;
        for (int c = 0; c < colunas_;) {
            const std::string_view t = utf8(indice(l, c));
            int fim = c;
            // An empty text merges with nothing.
            while (!t.empty() && fim + 1 < colunas_ && utf8(indice(l, fim + 1)) == t)
                ++fim;
            if (fim > c)
                areas_.push_back({l, c, 1, fim - c + 1});
            c = fim + 1;
        }
    }
    const auto mesclada = [&](int c) {
        return std::find(mesclaColunas_.begin(), mesclaColunas_.end(), c) != mesclaColunas_.end();
    };
    // The run each row belongs to in the column to the left; a column whose
    // left neighbour does not merge merges nothing.
    std::vector<int> grupos(size_t(std::max(linhas_, 0)), 0);
    // Every row starts in run 0, so a merging column 0 is split by nothing. A column that does not
    // merge, or whose left neighbour does not, resets each row to a run of its own.
    for (int c = 0; c < colunas_; ++c) {
        if (!mesclada(c) || (c > 0 && !mesclada(c - 1))) {
            std::iota(grupos.begin(), grupos.end(), 0);
            continue;
        }
        std::vector<int> novos(grupos.size(), 0);
        int grupo = 0;
        // Only rows below the fixed ones merge down a column.
        for (int l = fixasL_; l < linhas_;) {
            const std::string_view t = utf8(indice(l, c));
            int fim = l;
            novos[size_t(l)] = grupo;
            // Example: with no fixed rows, column 0 in runs {A, A, B} and column 1 holding x, x,
            // x, column 1 gives one area over rows 0 and 1 and leaves row 2 alone.
            while (!t.empty() && fim + 1 < linhas_ && utf8(indice(fim + 1, c)) == t && grupos[size_t(fim + 1)] == grupos[size_t(l)])
                novos[size_t(++fim)] = grupo;
            if (fim > l)
                areas_.push_back({l, c, fim - l + 1, 1});
            ++grupo;
            l = fim + 1;
        }
        grupos.swap(novos);
    }
}

// The areas are recomputed first when texts or shape changed; a cell in no area is its own 1 by 1
// area.
Grade::Area Grade::areaMesclada(int linha, int coluna) const {
    if (mesclasSujas_)
        calculaMesclas();
    for (const Area& a : areas_)
        if (linha >= a.linha && linha < a.linha + a.linhas && coluna >= a.coluna && coluna < a.coluna + a.colunas)
            return a;
    return {linha, coluna, 1, 1};
}

// Areas in the fixed rows are drawn by the heading; only those below become spans in the view,
// shifted to view rows.
void Grade::aplicaMesclas() {
    clearSpans();
    // Records whether spans exist, so that a later sincroniza clears them after merging is turned
    // off.
    vaosNaVista_ = false;
    if (!mescla_)
        return;
    if (mesclasSujas_)
        calculaMesclas();
    for (const Area& a : areas_)
        if (a.linha >= fixasL_) {
            setSpan(a.linha - fixasL_, a.coluna, a.linhas, a.colunas);
            vaosNaVista_ = true;
        }
    horizontalHeader()->viewport()->update();
}

// Each call sorts the other way from the previous call, whichever column it names.
void Grade::ordenaAlternando(int coluna, TipoOrdem tipo) {
    ordena(coluna, proximaDescendente_, tipo);
    proximaDescendente_ = !proximaDescendente_;
}

// --- The view --------------------------------------------------------------------

void Grade::marca(unsigned pendente) {
    // Collects what changed and queues a single sincroniza for the event loop, however many
    // changes come before it runs.
    pendente_ |= pendente;
    if (pendente & (Estrutura | Textos))
        mesclasSujas_ = true;
    if (!agendada_) {
        agendada_ = true;
        QMetaObject::invokeMethod(this, &Grade::sincroniza, Qt::QueuedConnection);
    }
}

// Pushes pending changes to the view in order: shape or texts, merge spans, column widths, then
// the selection. sincronizando_ keeps the selection signals this raises from being copied back
// into the grid.
void Grade::sincroniza() {
    agendada_ = false;
    const unsigned p = pendente_;
    if (p == 0)
        return;
    pendente_ = 0;
    const QScopedValueRollback<bool> guarda(sincronizando_, true);

    if (p & Estrutura) {
        modelo_->reinicia();
        // The heading is shown only when there are fixed rows to put in it.
        horizontalHeader()->setVisible(fixasL_ > 0);
    } else if (p & Textos) {
        modelo_->textosMudaram();
    }
    if ((p & (Estrutura | Textos)) && (mescla_ || vaosNaVista_))
        aplicaMesclas();
    if (p & (Estrutura | Larguras)) {
        for (int c = 0; c < modelo_->colunas; ++c) {
            // Twips to pixels, rounded. Example: 960 twips at 15 a pixel is 64 pixels; a width
            // under half a pixel hides the column.
            const int px = (larguras_[size_t(c)] + kTwipsPorPixel / 2) / kTwipsPorPixel;
            if (px <= 0) {
                setColumnHidden(c, true);
            } else {
                if (isColumnHidden(c))
                    setColumnHidden(c, false);
                if (columnWidth(c) != px)
                    setColumnWidth(c, px);
            }
        }
    }
    if (p & (Estrutura | Selecao)) {
        QItemSelectionModel* s = selectionModel();
        const int n = modelo_->linhas;
        if (n <= 0 || modelo_->colunas <= 0) {
            s->clear();
        } else {
            // A current or selected row in the fixed rows is clamped to the first view row.
            const auto vista = [&](int l) { return std::clamp(l - modelo_->fixasL, 0, n - 1); };
            // The cursor goes to the selected corner (RowSel, ColSel) and the range spans from the
            // current cell (Row, Col) to it.
            const int l0 = vista(linha_), l1 = vista(linhaSel_);
            const QModelIndex corrente = modelo_->index(l1, colunaSel_);
            s->setCurrentIndex(corrente, QItemSelectionModel::NoUpdate);
            s->select(QItemSelection(modelo_->index(std::min(l0, l1), std::min(coluna_, colunaSel_)),
                                     modelo_->index(std::max(l0, l1), std::max(coluna_, colunaSel_))),
                      QItemSelectionModel::ClearAndSelect);
        }
    }
    viewport()->update();
}

// The user moved the cursor or the selection: the current cell is the corner
// of the selected range opposite to the cursor (where the selection started),
// the other end is the cursor.
void Grade::selecaoDaVista() {
    // Changes raised by sincroniza itself are ignored.
    if (sincronizando_)
        return;
    const QModelIndex cursor = currentIndex();
    if (!cursor.isValid())
        return;
    int topo = cursor.row(), base = cursor.row(), esquerda = cursor.column(), direita = cursor.column();
    // The union of the cursor and every selected range gives the corners.
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        topo = std::min(topo, r.top());
        base = std::max(base, r.bottom());
        esquerda = std::min(esquerda, r.left());
        direita = std::max(direita, r.right());
    }
    const int fl = modelo_->fixasL;
    if (cursor.row() + fl >= linhas_ || cursor.column() >= colunas_)
        return;
    linhaSel_ = cursor.row() + fl;
    colunaSel_ = cursor.column();
    // Example: with no fixed rows, a range from (2, 1) with the cursor at (5, 3) gives Row 2, Col
    // 1, RowSel 5 and ColSel 3.
    linha_ = (cursor.row() == topo ? base : topo) + fl;
    coluna_ = cursor.column() == esquerda ? direita : esquerda;
}

// Which fixed row a heading y falls in, the heading's height split equally among them. Example:
// three fixed rows in a 60-pixel heading, y = 45 gives 45 * 3 / 60 = 2.
int Grade::linhaFixaEm(int y) const {
    const int altura = horizontalHeader()->height();
    if (fixasL_ <= 1 || altura <= 0)
        return 0;
    return std::clamp(y * fixasL_ / altura, 0, fixasL_ - 1);
}

// Pending changes are applied before mouse or wheel input, so that the view the user acts on
// matches the grid.
bool Grade::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        sincroniza();
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(e);
}

// Pending changes are applied before the key is reported and handled, for the same reason.
void Grade::keyPressEvent(QKeyEvent* e) {
    sincroniza();
    Q_EMIT teclaPressionada(e->key(), e->modifiers());
    QTableView::keyPressEvent(e);
}

void Grade::showEvent(QShowEvent* e) {
    sincroniza();
    QTableView::showEvent(e);
}

bool Grade::eventFilter(QObject* objeto, QEvent* e) {
    // Remembers the press's y for the sectionClicked handler, which reads it when the click is
    // reported.
    if (objeto == horizontalHeader()->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        sincroniza();
        yCabecalho_ = static_cast<QMouseEvent*>(e)->position().toPoint().y();
    }
    return QTableView::eventFilter(objeto, e);
}

} // namespace plat
