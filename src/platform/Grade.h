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
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace plat {

class ModeloGrade;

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

    // Largest Rows × Cols before error 7 (5,000,000 cells on a new grid).
    long long limiteCelulas() const { return limite_; }
    void setLimiteCelulas(long long celulas) { limite_ = celulas; }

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
    int alinhamentoEfetivo(int linha, int coluna) const;
    const Atributos* atributos(int linha, int coluna) const;
    Atributos& atributosCorrentes();
    bool celulaFixa(int linha, int coluna) const { return linha < fixasL_ || coluna < fixasC_; }
    void ajustaPosicoes();

    void marca(unsigned pendente);
    void sincroniza();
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
    long long limite_ = 5'000'000;
    bool proximaDescendente_ = true;

    // Texts row by row; an empty cell is a null QString (no heap).
    std::vector<QString> textos_;
    // The cells' own alignments, row by row; empty until a cell gets one that
    // differs from its column's. kSemAlinhamento: the column's.
    std::vector<std::uint8_t> alinhaCelula_;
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

} // namespace plat
