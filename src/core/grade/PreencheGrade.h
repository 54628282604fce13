#pragma once
// What every grid a screen fills shares: the description of a column and the
// filler. The filler measures each written text in the screen's font and
// widens its column to it plus a blank on either side (never narrowing it),
// makes the cell current with its alignment, writes it with its style, and at
// the end applies the fixed widths, shares the grid's width out among the
// columns and fixes the heading rows. The query and record frames, the
// lookups and the cell routines of ModAjuG all fill through it.

#include "platform/Grade.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {
class Erro;
class Leitura;
class Recordset;
} // namespace plat

namespace core {

// The boxes of the grid's capacity error (7) while filling.
inline const QString kMsgCapacidadeDelimite =
    QStringLiteral("Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
inline const QString kMsgCapacidadeParcial =
    QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");

// The text a written cell widens its column to.
enum class Medida {
    Texto,          // as written
    AparadoDireita, // without its trailing blanks (values as stored, padded)
    Aparado,        // without blanks on either side
};

// How a heading click sorts a column. The grid keeps one direction flag for
// all its columns, flipped by every sort.
enum class SentidoOrdem {
    Alternado, // in the flag's direction (descending on a new grid)
    Inverso,   // against it: a date column ascending while a text column would descend
    Nenhum,    // a click does nothing
    Ascendente, // always ascending, whatever the flag
};

// How a column shows the value a screen gives it, and the hidden sort key
// written with it (FrameConsulta::EscreveValor).
enum class Formato {
    Texto,    // as given; the key is the same text
    Data,     // the suite's "YYYYMMDD" as "DD/MM/YYYY"; the key as given
    DataHora, // a moment as the driver hands it, as "DD/MM/YYYY HH:MM"; the key "YYYYMMDD HHMM"
    Numero,   // `decimais` fixed decimals with the thousands grouped; the key without the grouping
};

// Where a column's text goes on the printed lines of its grid row.
struct ImpressaoColuna {
    int coluna = 0;  // the printed column; 0: not printed on its own
    int largura = 0; // right-aligned in this many characters; 0: as the cell holds it
    int linha = 0;   // the line of the row's block
    int apos = -1;   // a grid column whose printed text goes first, then `ligacao`
    QString ligacao;
};

struct ColunaGrade {
    QStringList titulos;    // one per heading row
    plat::Alinhamento alinhamento = plat::AlinhaEsquerdaCentro;
    // Written only as text, never measured, so its width stays 0: values the
    // screen reads back, hidden sort keys.
    bool oculta = false;
    int larguraFixa = -1;   // twips, set when the fill ends; -1: grown by the texts
    int chaveOrdem = -1;    // a heading click sorts by this column; -1: by itself
    plat::TipoOrdem tipoOrdem = plat::TipoOrdem::Texto;
    SentidoOrdem sentido = SentidoOrdem::Alternado;
    Medida medida = Medida::Texto;
    QString amostra;        // measured instead of the text ("99/99/9999")
    bool eComercial = false; // a "&" in the text is left out and the cell underlined
    // The value of a row read from a recordset: `valor` (or `valorUtf8`) when
    // given, else the field `campo` as read (a null as empty), else nothing.
    QString campo;
    std::function<QString(const plat::Recordset&)> valor;
    // A value put together from the read's bytes, appended to `destino` as
    // UTF-8: a fill from a read takes it with no text object per cell. Given
    // instead of `valor`.
    std::function<void(const plat::Recordset&, std::string& destino)> valorUtf8;
    Formato formato = Formato::Texto;
    int decimais = 0; // Formato::Numero
    ImpressaoColuna impressa;

    // The column sorted by a heading click through column `chave`.
    ColunaGrade ordenaPor(int chave, plat::TipoOrdem tipo = plat::TipoOrdem::Texto,
                          SentidoOrdem sentido = SentidoOrdem::Alternado) const;
    // The column printed at `coluna` of line `linha` of its row's block,
    // right-aligned in `largura` characters when given.
    ColunaGrade imprime(int coluna, int largura = 0, int linha = 0) const;
    // The column printed after the printed text of grid column `anterior` and `ligacao`.
    ColunaGrade depoisDe(int anterior, const QString& ligacao = QStringLiteral("-")) const;
};

struct EstiloCelula {
    bool negrito = false;
    bool sublinhado = false;
    QColor cor; // of the text; invalid: the grid's
    std::optional<plat::Alinhamento> alinhamento; // unset: the column's
};

class PreencheGrade {
public:
    // A filler for columns described by `colunas` (which must outlive it); the
    // cell routine alone (`ajusta`, `zeraLarguras`) needs none.
    PreencheGrade(plat::Grade& grade, const QFont& fonte, std::span<const ColunaGrade> colunas = {});

    plat::Grade& grade() const { return g_; }
    int linhasCabecalho() const { return cabecalho_; }

    struct Inicio {
        int linhasCabecalho = 1;
        bool esconde = true; // hidden while it fills (else it stays in view, disabled)
        // Widths start at 0 and grow from the headings; with largurasPadrao they
        // start at the grid's default and only the rows widen them.
        bool largurasPadrao = false;
        bool medeTituloVazio = true; // an empty heading is measured like any text
    };
    // The grid reset to its heading rows and one column per description:
    // texts and formatting dropped, no fixed column, the columns' alignments,
    // the headings written.
    void inicia(const Inicio& inicio);
    void inicia() { inicia(Inicio{}); }

    // A new empty row at the end; returns its index.
    int novaLinha();
    // A cell of a described column: a hidden column's only as text, any other
    // measured (by the column's rule), made current, aligned, written and styled.
    void escreve(int linha, int coluna, const QString& texto, const EstiloCelula& estilo = {});
    // Whether writing `texto` in `coluna` measures `medida` itself (so a cell
    // routine on `medida` before it, with the same alignment, adds nothing).
    bool escritaMede(int coluna, const QString& texto, QStringView medida) const;
    // A new row from the current record, one value per described column.
    int registro(const plat::Recordset& rs);
    // A row per record from the current one to the last; returns how many.
    int registros(plat::Recordset& rs);
    // A row per row of a read, straight from the driver's buffers into the
    // grid a block at a time, without a copy of the rows: a computed value is
    // computed from its row of the block. Only a column that takes out a "&"
    // or is measured trimmed on the left sends the rows through a record set.
    // At the grid's capacity the rows that fit stay and error 7 is raised, as
    // for the other fills.
    int registros(plat::Leitura& leitura);

    // The cell routine: widens `coluna` to `texto` (never narrowing it), makes
    // the cell current and gives it `alinhamento`; the caller writes the text.
    void ajusta(int linha, int coluna, int alinhamento, QStringView texto);
    void zeraLarguras(int n);

    // The grid's width less 400 twips (room for its vertical scroll bar) shared
    // out: columns narrower together widen `coluna` by the difference; wider
    // ones take an equal share of the excess from each of `cedem` that is wider
    // than its share.
    void estica(int coluna, std::span<const int> cedem = {});
    void estica(int coluna, std::initializer_list<int> cedem) { estica(coluna, std::span<const int>(cedem.begin(), cedem.size())); }
    void aplicaLargurasFixas();

    struct Conclusao {
        bool linhaVazia = true;   // a grid without rows gets one empty row
        int colunasFixas = 0;
        int estica = -1;          // see estica(); -1: none
        std::vector<int> cedem;
        bool mostra = true;       // shown (else only enabled)
        bool foco = false;
    };
    // Fixed widths, the empty row, the shared width, the heading rows fixed,
    // the first cell of the first row current, the grid enabled and shown.
    void conclui(const Conclusao& c);

    // The grid's capacity error (7) met while filling: the rows loaded so far
    // stay and `mensagem` is shown (OK only with `icone`). False for any other
    // error, which the caller handles.
    static bool trataCapacidade(const plat::Erro& e, const QString& mensagem, int icone = 0);

private:
    int medida(const ColunaGrade& col, QStringView texto) const;
    void alarga(int coluna, int twips);
    QString valorDe(size_t coluna, const plat::Recordset& rs, int indice) const;

    plat::Grade& g_;
    QFont fonte_;
    std::span<const ColunaGrade> colunas_;
    int cabecalho_ = 1;
};

// A heading click on `coluna` sorts the data rows by the column's key, in
// the direction its `sentido` gives, and flips the grid's direction flag.
// Returns the key column, or -1 when nothing was sorted (a column outside the
// list or one that does not sort, or a grid without data rows).
int ordenaPelaColuna(plat::Grade& grade, std::span<const ColunaGrade> colunas, int coluna);

} // namespace core
