/*
 * Turns the page model (texts at line and column positions, rules, and the document's list of
 * fonts) into printer output. RenderizadorPagina measures the page grid once from the printer. Its
 * first desenha opens a QPainter, each later call starts a new printer page, and encerra or the
 * destructor closes the painter. Each font's texts go out as raw glyph runs at fixed columns, with
 * Qt's text layout taking any text the font file cannot map. Bar-code fonts are drawn with the
 * station's font or as Code 39 bars.
 */
#include "platform/Pagina.h"

#include "platform/Database.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>

namespace plat {

// Courier New gets a second family and a typewriter style hint, so Qt can substitute a monospaced
// face when the station lacks it.
QFont fonteQt(const Fonte& fonte) {
    QFont f;
    QStringList familias{fonte.nome};
    if (fonte.nome.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
        familias << QStringLiteral("Liberation Mono");
        f.setStyleHint(QFont::TypeWriter);
    }
    f.setFamilies(familias);
    f.setPointSizeF(fonte.pontos);
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    return f;
}

// Returns widths in modules, alternating bar and space and starting with a bar: narrow 1, wide 3,
// with one narrow gap between characters. For example, "A" gives 3,1,1,1,1,3,1,1,3. The '*'
// delimiters are never added here and appear only when the text holds them.
std::vector<int> barrasCode39(const QString& texto) {
    // Nine elements per character, bar first; 1 marks a wide one.
    static const struct {
        char c;
        const char* padrao;
    } tabela[] = {
        {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
        {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
        {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
        {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
        {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
        {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
        {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
        {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
        {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
    };
    std::vector<int> larguras;
    for (const QChar q : texto.toUpper()) {
        // Non-ASCII characters become '\0', which no entry has, so they are skipped without
        // leaving a gap.
        const char c = q.unicode() < 128 ? static_cast<char>(q.unicode()) : '\0';
        const auto* achado = std::find_if(std::begin(tabela), std::end(tabela), [c](const auto& e) { return e.c == c; });
        if (c == '\0' || achado == std::end(tabela))
            continue;
        if (!larguras.empty())
            larguras.push_back(1);
        for (const char* e = achado->padrao; *e; ++e)
            larguras.push_back(*e == '1' ? 3 : 1);
    }
    return larguras;
}

// Rebuilds each line as plain text, top to bottom. Later texts overwrite earlier ones column by
// column, and positions with no text yield no entry, so blank lines leave no trace. For example,
// column 5 with "AB" on an empty line gives four spaces and then "AB".
QStringList Pagina::linhas() const {
    // Positions are sums of whole lines and tenths: compare them in hundredths.
    std::map<long, QString> porLinha;
    for (const TextoPagina& t : textos) {
        QString& l = porLinha[std::lround(t.linha * 100)];
        // A column of 0 or less is placed at the start of the line.
        const int inicio = std::max(t.coluna, 1) - 1;
        if (l.size() < inicio + t.texto.size())
            l.append(QString(inicio + t.texto.size() - l.size(), QLatin1Char(' ')));
        l.replace(inicio, t.texto.size(), t.texto);
    }
    QStringList r;
    for (auto& [pos, texto] : porLinha)
        r << texto;
    return r;
}

// Fonts are only appended, so an index once returned stays valid; TextoPagina::fonte holds this
// index.
int DocumentoImpressao::indiceFonte(const Fonte& fonte) {
    for (size_t i = 0; i < fontes.size(); ++i)
        if (fontes[i] == fonte)
            return static_cast<int>(i);
    fontes.push_back(fonte);
    return static_cast<int>(fontes.size()) - 1;
}

GeometriaPagina GeometriaPagina::mede(QPaintDevice& dispositivo, const Fonte& fonte) {
    const QFontMetricsF m(fonteQt(fonte), &dispositivo);
    GeometriaPagina g;
    // In whole device dots, as a printer places text: every position of the
    // page is then a whole number of dots, which also keeps the PDF small.
    g.larguraColuna = std::max(1.0, std::round(m.horizontalAdvance(QLatin1Char('W'))));
    g.alturaLinha = std::max(1.0, std::round(m.height()));
    g.larguraImpressao = dispositivo.width();
    g.alturaImpressao = dispositivo.height();
    // Centres the kColunasPagina columns. For example, with 50-dot columns, 7750 dots used of a
    // 9000-dot width leaves a margin of 625.
    g.margemEsquerda = std::round((g.larguraImpressao - kColunasPagina * g.larguraColuna) / 2);
    g.linhasPorPagina = g.alturaLinha > 0 ? static_cast<int>(std::floor(g.alturaImpressao / g.alturaLinha)) : 0;
    return g;
}

RenderizadorPagina::RenderizadorPagina(QPrinter& impressora)
    : impressora_(impressora), geometria_(GeometriaPagina::mede(impressora)) {}

// A renderer dropped before encerra still ends its painter, so the printer's document is closed.
RenderizadorPagina::~RenderizadorPagina() { encerra(); }

// Height of a font relative to the base line. For example, a font 36 dots tall over a 24-dot line
// is 1.5 lines. The default font counts as exactly one line.
double RenderizadorPagina::alturaEmLinhas(const Fonte& fonte) const {
    if (fonte == Fonte{} || geometria_.alturaLinha <= 0)
        return 1;
    return QFontMetricsF(fonteQt(fonte), &impressora_).height() / geometria_.alturaLinha;
}

// Built once per font index, on first use. An index out of range falls back to font 0. The pixel
// size converts points at the printer's resolution: 10 pt at 1200 dpi is about 166.7 px.
const RenderizadorPagina::FonteDesenho& RenderizadorPagina::fonteDesenho(const std::vector<Fonte>& fontes, int indice) {
    const size_t i = indice >= 0 && static_cast<size_t>(indice) < fontes.size() ? static_cast<size_t>(indice) : 0;
    if (fontes_.size() <= i)
        fontes_.resize(i + 1);
    FonteDesenho& d = fontes_[i];
    if (d.pronta)
        return d;
    d.pronta = true;
    d.fonte = fonteQt(fontes[i]);
    d.ascendenteFonte = QFontMetricsF(d.fonte, &impressora_).ascent();
    d.bruta = QRawFont::fromFont(d.fonte);
    // Without a usable raw font only the QFont data is kept, and desenha sends every text of this
    // font through drawText.
    if (!d.bruta.isValid())
        return d;
    d.bruta.setPixelSize(fontes[i].pontos * impressora_.resolution() / 72.0);
    d.ascendente = d.bruta.ascent();
    QString latina(256, QChar());
    for (int c = 0; c < 256; ++c)
        latina[c] = QChar(c);
    const QList<quint32> indices = d.bruta.glyphIndexesForString(latina);
    // The table for codes 32 to 255 is filled only when the lookup answered every one of the 256
    // codes.
    if (indices.size() == 256)
        for (int c = 32; c < 256; ++c)
            d.glifos[static_cast<size_t>(c)] = indices[c];
    return d;
}

namespace {

// Glyphs of a text at their columns; false when the font file lacks one of
// them (or the text holds marks or characters beyond the basic plane, which
// do not take one column each), and the text must go through Qt's layout.
bool glifosDoTexto(const QRawFont& bruta, const std::array<quint32, 256>& latina, const QString& texto,
                   double x, double larguraColuna, double y, QList<quint32>& glifos, QList<QPointF>& posicoes) {
    // Remembers where this text began, so a failure removes only its own glyphs and keeps the
    // earlier texts of the run.
    const qsizetype inicio = glifos.size();
    for (qsizetype k = 0; k < texto.size(); ++k) {
        const QChar c = texto[k];
        // A blank takes its column through k but adds no glyph.
        if (c == QLatin1Char(' '))
            continue;
        quint32 g = 0;
        if (c.unicode() < 256)
            g = latina[c.unicode()];
        else if (!c.isSurrogate() && !c.isMark() && bruta.supportsCharacter(c))
            g = bruta.glyphIndexesForString(QString(c)).value(0);
        // Glyph index 0 is taken as a missing glyph.
        if (g == 0) {
            glifos.resize(inicio);
            posicoes.resize(inicio);
            return false;
        }
        glifos.append(g);
        posicoes.append(QPointF(x + static_cast<double>(k) * larguraColuna, y));
    }
    return true;
}

} // namespace

// Printer pages follow calls one for one: the first call begins the painter and each later call
// starts a page. When begin fails, the painter is dropped before throwing, so a later call tries
// again.
void RenderizadorPagina::desenha(const Pagina& pagina, const std::vector<Fonte>& fontes) {
    if (!pintor_) {
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(&impressora_)) {
            pintor_.reset();
            throw Erro(ErroImpressora, QStringLiteral("Erro de impressora"), QStringLiteral("expedicao"));
        }
        // A pen of a quarter point: about 4.2 dots at 1200 dpi.
        pintor_->setPen(QPen(Qt::black, std::max(1.0, impressora_.resolution() / 288.0)));
    } else {
        impressora_.newPage();
    }
    QPainter& p = *pintor_;
    const GeometriaPagina& g = geometria_;
    const double larguraRegua = kColunasPagina * g.larguraColuna;
    for (const ReguaPagina& r : pagina.reguas) {
        const double y = r.linha * g.alturaLinha;
        p.drawLine(QPointF(g.margemEsquerda, y), QPointF(g.margemEsquerda + larguraRegua, y));
    }
    // Every glyph goes straight to its column from the font file, blanks
    // cost nothing, and a line in one font is one glyph run: Qt's text layout
    // and its one-object-per-text would cost several times the whole page.
    const auto& textos = pagina.textos;
    QList<quint32> glifos;
    QList<QPointF> posicoes;
    for (size_t i = 0; i < textos.size();) {
        const TextoPagina& t = textos[i];
        if (t.fonte >= 0 && static_cast<size_t>(t.fonte) < fontes.size() && fontes[static_cast<size_t>(t.fonte)].codigoBarras) {
            desenhaCodigoBarras(t, fontes[static_cast<size_t>(t.fonte)]);
            ++i;
            continue;
        }
        const FonteDesenho& d = fonteDesenho(fontes, t.fonte);
        glifos.clear();
        posicoes.clear();
        size_t fim = i;
        // Only consecutive entries on the same line in the same font join one run. The same font
        // after another font's text starts a new run.
        for (; fim < textos.size() && textos[fim].linha == t.linha && textos[fim].fonte == t.fonte; ++fim) {
            const TextoPagina& u = textos[fim];
            const double x = g.margemEsquerda + (u.coluna - 1) * g.larguraColuna;
            if (d.bruta.isValid()
                && glifosDoTexto(d.bruta, d.glifos, u.texto, x, g.larguraColuna, u.linha * g.alturaLinha + d.ascendente,
                                 glifos, posicoes))
                continue;
            // Blank texts the glyph path refused need no drawing at all.
            if (u.texto.trimmed().isEmpty())
                continue;
            p.setFont(d.fonte);
            p.drawText(QPointF(x, u.linha * g.alturaLinha + d.ascendenteFonte), u.texto);
        }
        if (!glifos.isEmpty()) {
            QGlyphRun corrida;
            corrida.setRawFont(d.bruta);
            corrida.setGlyphIndexes(glifos);
            corrida.setPositions(posicoes);
            // Positions are already absolute page coordinates, hence the zero origin.
            p.drawGlyphRun(QPointF(0, 0), corrida);
        }
        i = fim;
    }
}

void RenderizadorPagina::desenhaCodigoBarras(const TextoPagina& t, const Fonte& fonte) {
    QPainter& p = *pintor_;
    const GeometriaPagina& g = geometria_;
    const double x = g.margemEsquerda + (t.coluna - 1) * g.larguraColuna;
    const double y = t.linha * g.alturaLinha;
    // The family list is read on every bar-code text.
    if (QFontDatabase::families().contains(fonte.nome, Qt::CaseInsensitive)) {
        // The station has the font: its glyphs are the symbol.
        const QFont f = fonteQt(fonte);
        p.setFont(f);
        p.drawText(QPointF(x, y + QFontMetricsF(f, &impressora_).ascent()), t.texto);
        return;
    }
    // A narrow module of a sixteenth of the size keeps a character about as
    // wide as a bar-code font's at the same size, in whole device dots so
    // that every bar keeps its width.
    const double pontosPorDot = impressora_.resolution() / 72.0;
    // Example: 32 pt at 600 dpi is 266.7 dots, so the module is 16.7 rounded to 17 dots and the
    // bars are 266.7 dots tall.
    const double modulo = std::max(1.0, std::round(fonte.pontos * pontosPorDot / 16.0));
    const double altura = fonte.pontos * pontosPorDot;
    double posicao = x;
    // Each character has nine elements plus one gap, an even count, so every character starts on a
    // bar and simple alternation stays in step.
    bool barra = true;
    for (const int largura : barrasCode39(t.texto)) {
        if (barra)
            p.fillRect(QRectF(posicao, y, largura * modulo, altura), Qt::black);
        posicao += largura * modulo;
        barra = !barra;
    }
}

// Safe to call twice. end() finishes the printer's document.
void RenderizadorPagina::encerra() {
    if (!pintor_)
        return;
    pintor_->end();
    pintor_.reset();
}

// Draws a stored page model again on another printer, one printer page per model page. An empty
// document never opens a painter.
void renderiza(const DocumentoImpressao& documento, QPrinter& impressora) {
    RenderizadorPagina r(impressora);
    for (const Pagina& p : documento.paginas)
        r.desenha(p, documento.fontes);
    r.encerra();
}

} // namespace plat
