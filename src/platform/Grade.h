#pragma once
// The grid control of the screens: a compact cell model (texts, alignments,
// bold and colours, column widths in twips, fixed rows and columns, current
// cell, selected range, sort) shown by a QTableView.
//
// Screens fill hundreds of thousands of cells one by one, moving the current
// cell before each write. So every property change only updates the cell model
// and marks the view stale; the view catches up once, from the event loop
// (or right before it handles input), never per cell.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plat {

class ModeloGrade;
class Leitura;

// Asks the kernel to back a large block with huge pages, so that filling it
// takes one page fault for 2 MiB instead of one for every 4 KiB.
void aconselhaPaginasGrandes(void* bloco, size_t bytes);

// A growable array of plain values kept in one block from the C heap: it grows
// by doubling through realloc, which moves a large block by remapping its pages
// instead of copying it, so a grid growing to millions of cells never holds its
// old and new store at once.
template <class T>
class Bloco {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Bloco() = default;
    Bloco(const Bloco&) = delete;
    Bloco& operator=(const Bloco&) = delete;
    ~Bloco() { std::free(p_); }
    void swap(Bloco& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        std::swap(cap_, o.cap_);
    }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    size_t capacity() const { return cap_; }
    T* data() { return p_; }
    const T* data() const { return p_; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }
    // Throws std::bad_alloc and keeps its contents when the heap says no.
    void reserve(size_t n) {
        if (n <= cap_)
            return;
        void* q = std::realloc(p_, n * sizeof(T));
        if (!q)
            throw std::bad_alloc();
        p_ = static_cast<T*>(q);
        cap_ = n;
        aconselhaPaginasGrandes(p_, n * sizeof(T));
    }
    void cabe(size_t mais) {
        if (n_ + mais > cap_)
            reserve(std::max(n_ + mais, cap_ * 2));
    }
    void resize(size_t n, const T& valor = T()) {
        if (n > n_) {
            cabe(n - n_);
            std::fill(p_ + n_, p_ + n, valor);
        }
        n_ = n;
    }
    // Room for `n` more values past the end, left as they are: the caller
    // writes them and then counts them with `acrescido`.
    T* fim() { return p_ + n_; }
    void acrescido(size_t n) { n_ += n; }
    void assign(size_t n, const T& valor) {
        n_ = 0;
        resize(n, valor);
    }
    void append(const T* de, size_t n) {
        cabe(n);
        std::memcpy(static_cast<void*>(p_ + n_), de, n * sizeof(T));
        n_ += n;
    }
    void insert(size_t pos, size_t n, const T& valor) {
        cabe(n);
        std::memmove(static_cast<void*>(p_ + pos + n), p_ + pos, (n_ - pos) * sizeof(T));
        std::fill(p_ + pos, p_ + pos + n, valor);
        n_ += n;
    }
    void erase(size_t pos, size_t n) {
        std::memmove(static_cast<void*>(p_ + pos), p_ + pos + n, (n_ - pos - n) * sizeof(T));
        n_ -= n;
    }
    void clear() { n_ = 0; }
    // Gives the block back to the heap.
    void libera() {
        std::free(p_);
        p_ = nullptr;
        n_ = cap_ = 0;
    }
    void shrink_to_fit() {
        if (cap_ > n_ && n_ > 0) {
            if (void* q = std::realloc(p_, n_ * sizeof(T))) {
                p_ = static_cast<T*>(q);
                cap_ = n_;
            }
        } else if (n_ == 0) {
            libera();
        }
    }

private:
    T* p_ = nullptr;
    size_t n_ = 0;
    size_t cap_ = 0;
};

// How a bulk fill (`Grade::acrescentaLinhas`) writes one column from a read.
struct ColunaCarga {
    // Field of the read; -1 leaves the column's cells empty.
    int campo = -1;
    // Given to every cell written, as the cell routine does; -1 gives none.
    int alinhamento = -1;
    // The column widens to " text " in the fill's font (it never narrows).
    bool mede = true;
    // Trailing blanks cut from what is measured, and from what is stored.
    bool aparaMedida = false;
    bool aparaTexto = false;
    // Shapes a value the grid cannot show as it comes (a number to format);
    // it gets the value without trailing blanks. Nulls stay empty.
    std::function<QString(std::string_view)> formata;
    // A value computed from a whole row: gets the row's index in the read's
    // current block (`campo` is not read). Measured and stored like a field.
    std::function<QString(int linha)> calcula;
    // The same, appended to `destino` as UTF-8: a value put together from the
    // read's bytes, with no text object per cell. Taken before `calcula`.
    std::function<void(int linha, std::string& destino)> calculaUtf8;
};

inline constexpr int kTwipsPorPixel = 15;

// Alignment codes of cells and columns: 0 to 8 are left, centre and right,
// each at the top, vertically centred and at the bottom (0 left-top, 1
// left-centre, ..., 6 right-top, 7 right-centre, 8 right-bottom); 9 is the
// general alignment: numbers to the right, other texts to the left.
enum Alinhamento : int {
    AlinhaEsquerdaTopo = 0,
    AlinhaEsquerdaCentro = 1,
    AlinhaEsquerdaBase = 2,
    AlinhaCentroTopo = 3,
    AlinhaCentro = 4,
    AlinhaCentroBase = 5,
    AlinhaDireitaTopo = 6,
    AlinhaDireitaCentro = 7,
    AlinhaDireitaBase = 8,
    AlinhaGeral = 9,
};

// How `Grade::ordena` compares the texts of the sort column.
//  Texto: case-sensitive, character by character.
//  Numero: as numbers in the program's notation ("," decimal mark, "." thousands
//    ignored), exactly, whatever the number of digits; a text that does not start
//    with a number counts as 0, one that does counts as its leading number.
//  Generico: numbers before texts, numbers as numbers, texts without case.
enum class TipoOrdem { Texto, Numero, Generico };

// Errors the grid raises (plat::Erro): 7 "Memória insuficiente" when Rows × Cols
// would pass the cell limit, 381 for a row or column outside the grid, 380 for
// an invalid property value.
class Grade : public QTableView {
    Q_OBJECT
public:
    explicit Grade(QWidget* parent = nullptr);
    ~Grade() override;

    // Rows and columns, fixed ones included. A new grid has 2 × 2 cells, one
    // fixed row and no fixed column. Fixed rows are drawn as the heading (one
    // line of heading per fixed row); fixed columns in the heading's colours.
    int Rows() const { return linhas_; }
    void setRows(int linhas);
    int Cols() const { return colunas_; }
    void setCols(int colunas);
    int FixedRows() const { return fixasL_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixasC_; }
    void setFixedCols(int n);

    QString TextMatrix(int linha, int coluna) const;
    void setTextMatrix(int linha, int coluna, const QString& texto);

    // The current cell. Setting either one collapses the selection onto it.
    int Row() const { return linha_; }
    void setRow(int linha);
    int Col() const { return coluna_; }
    void setCol(int coluna);
    // The other end of the selected range.
    int RowSel() const { return linhaSel_; }
    void setRowSel(int linha);
    int ColSel() const { return colunaSel_; }
    void setColSel(int coluna);

    // Widths in twips; 0 hides the column, a negative width restores the default.
    int ColWidth(int coluna) const;
    void setColWidth(int coluna, int twips);
    int ColAlignment(int coluna) const;
    void setColAlignment(int coluna, int alinhamento);

    // Of the current cell. A cell without an alignment of its own takes its
    // column's; without colours of its own it shows (and reads back) the grid's.
    int CellAlignment() const;
    // The alignment given to a cell, without moving the current cell: 0 for
    // a cell that was never given one, as the export reads it.
    int alinhamentoDe(int linha, int coluna) const;
    void setCellAlignment(int alinhamento);
    bool CellFontBold() const;
    void setCellFontBold(bool negrito);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool sublinhado);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& cor);
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& cor);

    // A new row with the tab-separated texts, at the end or before `linha`.
    void AddItem(const QString& textos, int linha = -1);
    // Removes a non-fixed row.
    void RemoveItem(int linha);
    // Empties every cell and drops the cells' formatting; rows, columns and
    // widths stay.
    void Clear();

    // Sorts the non-fixed rows by the texts of `coluna`; rows that compare equal
    // keep their order. Cell formatting moves with the rows; the current cell
    // and the selection keep their positions.
    void ordena(int coluna, bool descendente, TipoOrdem tipo = TipoOrdem::Texto);
    // The grid's one direction flag for heading-click sorts: the direction of
    // the next `ordenaAlternando` (descending on a new grid). Each alternating
    // sort uses it and flips it.
    bool proximaOrdemDescendente() const { return proximaDescendente_; }
    void setProximaOrdemDescendente(bool descendente) { proximaDescendente_ = descendente; }
    void ordenaAlternando(int coluna, TipoOrdem tipo = TipoOrdem::Texto);

    // Restricted merging of equal neighbouring cells (none on a new grid): a
    // row given by setMesclaLinha shows a run of equal texts across its
    // columns as one cell (a heading over two columns); a column given by
    // setMesclaColuna shows a run of equal texts down its non-fixed rows as
    // one cell, but only where the cells to its left are merged over the same
    // rows. Empty cells never merge. The merged areas follow every change of
    // the texts (fills, sorts).
    void setMesclaRestrita(bool liga);
    void setMesclaLinha(int linha, bool liga);
    void setMesclaColuna(int coluna, bool liga);
    // The merged area holding a cell: its first row and column and how many
    // of each it covers (1 by 1 for a cell merged with none).
    struct Area {
        int linha = 0;
        int coluna = 0;
        int linhas = 1;
        int colunas = 1;
    };
    Area areaMesclada(int linha, int coluna) const;

    // The grid's capacity: error 7 when Rows × Cols would pass the cell limit
    // (16,000,000 on a new grid) or the cells' texts would pass the byte limit
    // (512 MiB of UTF-8 on a new grid; the store also spends 8 bytes a cell).
    void setLimiteCelulas(long long celulas) { limite_ = celulas; }
    // At most 2 GiB: cells address their texts with 32 bits.
    void setLimiteBytes(long long bytes) { limiteBytes_ = std::min(bytes, 2LL << 30); }

    // A row as stored, for passes that write every cell out (the export):
    // cell k's text is `celulas[k].tamanho` bytes at `textos +
    // celulas[k].inicio`, and may be read past its end up to `fimTextos`;
    // `alinhamentos` is null while no cell has its own alignment, else holds
    // each cell's, kSemAlinhamentoProprio where it has none.
    struct CelulaUtf8 {
        std::uint32_t inicio = 0;
        std::uint32_t tamanho = 0;
    };
    struct LinhaUtf8 {
        const CelulaUtf8* celulas;
        const char* textos;
        const char* fimTextos;
        const std::uint8_t* alinhamentos;
    };
    static constexpr std::uint8_t kSemAlinhamentoProprio = 0xFF;
    LinhaUtf8 linhaComoGuardada(int linha) const;

    // Appends every row of `leitura` after the last row, one block of the read
    // at a time, each column as `colunas` says (columns beyond it stay empty),
    // measured in `fonte`. When the next block would pass the grid's capacity,
    // the rows that fit are kept and error 7 is raised; an error of the read
    // leaves the rows of the blocks before it. Returns the rows appended.
    int acrescentaLinhas(Leitura& leitura, const std::vector<ColunaCarga>& colunas, const QFont& fonte);

Q_SIGNALS:
    // A click on a cell or on the heading: `linha` is the grid row, a fixed row
    // for a click on the heading.
    void clique(int linha, int coluna);
    // The same click on the heading, for the screens that sort on it.
    void cliqueCabecalho(int coluna);
    void duploClique(int linha, int coluna);
    // Sent before the grid handles the key.
    void teclaPressionada(int tecla, Qt::KeyboardModifiers modificadores);

protected:
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    friend class ModeloGrade;
    friend class CabecalhoGrade;
    struct Atributos {
        bool negrito = false;
        bool sublinhado = false;
        QColor frente;
        QColor fundo;
    };
    enum Pendente : unsigned { Estrutura = 1, Textos = 2, Larguras = 4, Selecao = 8 };

    static quint64 chave(int linha, int coluna) { return (quint64(quint32(linha)) << 32) | quint32(coluna); }
    size_t indice(int linha, int coluna) const { return size_t(linha) * size_t(colunas_) + size_t(coluna); }
    void exigeCelula(int linha, int coluna) const;
    void exigeLinha(int linha) const;
    void exigeColuna(int coluna) const;
    void exigeCapacidade(long long linhas, long long colunas) const;
    QString texto(size_t i) const {
        const Celula& c = celulas_[i];
        return c.tamanho ? QString::fromUtf8(bytes_.data() + c.inicio, c.tamanho) : QString();
    }
    std::string_view utf8(size_t i) const {
        const Celula& c = celulas_[i];
        return std::string_view(bytes_.data() + c.inicio, c.tamanho);
    }
    void grava(size_t i, QStringView texto);
    void grava(size_t i, std::string_view utf8);
    void compacta();
    int alinhamentoEfetivo(int linha, int coluna) const;
    const Atributos* atributos(int linha, int coluna) const;
    Atributos& atributosCorrentes();
    bool celulaFixa(int linha, int coluna) const { return linha < fixasL_ || coluna < fixasC_; }
    void ajustaPosicoes();

    void marca(unsigned pendente);
    void sincroniza();
    void calculaMesclas() const;
    void aplicaMesclas();
    void selecaoDaVista();
    int linhaFixaEm(int y) const;

    int linhas_ = 2;
    int colunas_ = 2;
    int fixasL_ = 1;
    int fixasC_ = 0;
    int linha_ = 1;
    int coluna_ = 0;
    int linhaSel_ = 1;
    int colunaSel_ = 0;
    long long limite_ = 16'000'000;
    long long limiteBytes_ = 512LL << 20;
    bool proximaDescendente_ = true;
    bool mescla_ = false;
    bool vaosNaVista_ = false;
    std::vector<int> mesclaLinhas_, mesclaColunas_;
    // Areas of more than one cell, worked out again after the texts change.
    mutable std::vector<Area> areas_;
    mutable bool mesclasSujas_ = true;

    // Texts row by row, as UTF-8 in one buffer: a cell is where its bytes start
    // and how many there are (an empty cell has none). A rewritten cell that
    // grew leaves its old bytes behind (`sobra_`), gathered up by `compacta`.
    using Celula = CelulaUtf8;
    Bloco<Celula> celulas_;
    Bloco<char> bytes_;
    size_t sobra_ = 0;
    // The cells' own alignments, row by row; empty until a cell gets one that
    // differs from its column's. kSemAlinhamento: the column's.
    Bloco<std::uint8_t> alinhaCelula_;
    std::vector<int> larguras_;
    std::vector<std::uint8_t> alinhaColuna_;
    // Bold and colours are rare (TOTAL rows, highlights): kept only for the
    // cells that have them.
    QHash<quint64, Atributos> atributos_;

    ModeloGrade* modelo_ = nullptr;
    unsigned pendente_ = 0;
    bool agendada_ = false;
    bool sincronizando_ = false;
    int yCabecalho_ = 0;
};

// Width in pixels of a text drawn in a font, as QFontMetrics measures it. Fast
// enough to run on every cell written: the advances and kerning pairs of
// Latin-1 characters are kept per font, and only other texts are laid out.
int larguraTexto(const QFont& fonte, QStringView texto);
// The same for a text given in pieces (a cell's text between two blanks), which
// spares the copy into one string.
int larguraTexto(const QFont& fonte, std::initializer_list<QStringView> partes);
// The width of " " + `utf8` + " ", the measure of the cell routine, for a text
// given as UTF-8 bytes.
int larguraCelulaUtf8(const QFont& fonte, std::string_view utf8);

} // namespace plat
