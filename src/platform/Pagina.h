#pragma once
// The page model of a printout and the renderer that puts it on paper.
//
// A report is written as pages of text placed at character columns of the
// 155-column Courier frame and at line positions, with rules and font changes.
// The model knows nothing of the device; the renderer draws it with QPainter on
// a QPrinter (the system printer or a PDF file), centring the 155 columns on the
// printable width.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace plat {

inline constexpr int kColunasPagina = 155;

struct Fonte {
    QString nome = QStringLiteral("Courier New");
    double pontos = 8;
    bool negrito = false;
    bool italico = false;
    // A bar-code font: its texts are symbols to be scanned, drawn as Code 39
    // bars when the station has no font of that name.
    bool codigoBarras = false;
    bool operator==(const Fonte&) const = default;
};

// The Code 39 symbol of a text as the widths of its bars and spaces, bar
// first, in narrow modules (1 or 3), with a narrow space between characters.
// Characters Code 39 has no symbol for are left out (lower case is raised).
std::vector<int> barrasCode39(const QString& texto);

// The Qt font of a model font. Stations without "Courier New" get its
// metric-compatible twin, so that the column grid stays the same.
QFont fonteQt(const Fonte& fonte);

// Positions: `linha` is the top of the text in line heights (the height of "H"
// in the page font) from the top of the printable area, and may hold fractions
// (the header's rules move a tenth of a line down); `coluna` counts widths of
// "W" from 1.
struct TextoPagina {
    double linha = 0;
    int coluna = 1;
    QString texto;
    int fonte = 0; // index into DocumentoImpressao::fontes
};

// A rule across the 155 columns at a line position.
struct ReguaPagina {
    double linha = 0;
};

struct Pagina {
    std::vector<TextoPagina> textos;
    std::vector<ReguaPagina> reguas;

    // The page read as text, top to bottom: the texts of one line position
    // joined, each at its column, with blanks in between (a later text over an
    // earlier one wins). Positions without text are left out.
    QStringList linhas() const;
};

struct DocumentoImpressao {
    std::vector<Fonte> fontes{Fonte{}}; // 0 is the page font
    std::vector<Pagina> paginas;

    // Index of `fonte` in `fontes`, added on first use.
    int indiceFonte(const Fonte& fonte);
};

// The frame on a device, in device pixels.
struct GeometriaPagina {
    double larguraColuna = 0; // width of "W" in the page font
    double alturaLinha = 0;   // height of a line of that font
    double larguraImpressao = 0;
    double alturaImpressao = 0;
    // From the printable area's left edge to column 1; negative when the 155
    // columns are wider than the paper (a wide report printed in portrait),
    // which cuts both sides evenly.
    double margemEsquerda = 0;
    int linhasPorPagina = 0;

    static GeometriaPagina mede(QPaintDevice& dispositivo, const Fonte& fonte = Fonte{});
};

// Draws pages on a printer one at a time, so that a long printout reaches the
// printer as it is written. The job starts with the first page drawn.
class RenderizadorPagina {
public:
    explicit RenderizadorPagina(QPrinter& impressora);
    ~RenderizadorPagina();
    RenderizadorPagina(const RenderizadorPagina&) = delete;
    RenderizadorPagina& operator=(const RenderizadorPagina&) = delete;

    const GeometriaPagina& geometria() const { return geometria_; }
    // Height of a font's line in page lines (1 for the page font).
    double alturaEmLinhas(const Fonte& fonte) const;

    // Throws Erro 482 when the printer (or the PDF file) cannot be opened.
    void desenha(const Pagina& pagina, const std::vector<Fonte>& fontes);
    // Releases the pages to the printer; a job without pages prints nothing.
    void encerra();

private:
    struct FonteDesenho {
        bool pronta = false;
        QFont fonte;        // for texts the font file cannot draw (Qt finds a fallback)
        QRawFont bruta;     // the font file at the printer's size
        double ascendente = 0;
        double ascendenteFonte = 0;
        std::array<quint32, 256> glifos{}; // Latin-1 to glyph, 0 when missing
    };
    const FonteDesenho& fonteDesenho(const std::vector<Fonte>& fontes, int indice);
    void desenhaCodigoBarras(const TextoPagina& texto, const Fonte& fonte);

    QPrinter& impressora_;
    GeometriaPagina geometria_;
    std::unique_ptr<QPainter> pintor_;
    std::vector<FonteDesenho> fontes_; // by the document's font index
};

// The whole document in one go.
void renderiza(const DocumentoImpressao& documento, QPrinter& impressora);

} // namespace plat
