/*
 * A PreencheGrade wraps a grid, a font and a span of column descriptions that it does not own, so
 * the span must outlive it. A fill calls inicia to reset the grid and write the headings, then
 * registro or registros for the rows, then conclui for fixed widths, stretching, fixed rows and
 * columns, and re-enabling. While writing, a column only grows: each measured cell widens it to
 * its text plus a blank on each side, in twips. The Leitura overload hands the block to the grid's
 * bulk loader unless some column needs cell-by-cell writing. ordenaPelaColuna sorts the filled
 * grid by a column's sort settings.
 */
#include "core/grade/PreencheGrade.h"

#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

namespace core {

namespace {

// Room for the grid's vertical scroll bar.
constexpr int kFolgaGrade = 400;

// A column with either value callback is computed and never looks up a field.
bool calculada(const ColunaGrade& col) { return col.valor || col.valorUtf8; }

QStringView semBrancosDireita(QStringView t) {
    qsizetype n = t.size();
    // Only spaces are dropped, not tabs; an all-space text gives an empty view.
    while (n > 0 && t[n - 1] == QLatin1Char(' '))
        --n;
    return t.first(n);
}

// What writing `t` (its "&" already taken out) in the column measures.
QStringView medidoDe(const ColunaGrade& col, const QString& t) {
    // A non-empty sample replaces the text, so every cell of the column measures the same. The
    // view points into t or the column, and is valid only while they live.
    if (!col.amostra.isEmpty())
        return col.amostra;
    if (col.medida == Medida::AparadoDireita)
        return semBrancosDireita(t);
    if (col.medida == Medida::Aparado)
        return QStringView(t).trimmed();
    return t;
}

} // namespace

ColunaGrade ColunaGrade::ordenaPor(int chave, plat::TipoOrdem tipo, SentidoOrdem sentido) const {
    // The builders return a changed copy and leave this one as it is, so column declarations can
    // be chained.
    ColunaGrade c = *this;
    c.chaveOrdem = chave;
    c.tipoOrdem = tipo;
    c.sentido = sentido;
    return c;
}

ColunaGrade ColunaGrade::imprime(int coluna, int largura, int linha) const {
    ColunaGrade c = *this;
    c.impressa.coluna = coluna;
    c.impressa.largura = largura;
    c.impressa.linha = linha;
    return c;
}

ColunaGrade ColunaGrade::depoisDe(int anterior, const QString& ligacao) const {
    ColunaGrade c = *this;
    c.impressa.apos = anterior;
    c.impressa.ligacao = ligacao;
    return c;
}

PreencheGrade::PreencheGrade(plat::Grade& grade, const QFont& fonte, std::span<const ColunaGrade> colunas)
    : g_(grade), fonte_(fonte), colunas_(colunas) {}

// --- Cells ---------------------------------------------------------------------------

void PreencheGrade::alarga(int coluna, int twips) {
    // A column already at least this wide keeps its width.
    if (twips > g_.ColWidth(coluna))
        g_.setColWidth(coluna, twips);
}

void PreencheGrade::ajusta(int linha, int coluna, int alinhamento, QStringView texto) {
    // The pixel width of " " + texto + " " is converted to twips. Setting Col and Row makes this
    // the current cell, which setCellAlignment here and the cell-font calls in escreve act on.
    alarga(coluna, plat::larguraTexto(fonte_, {u" ", texto, u" "}) * plat::kTwipsPorPixel);
    g_.setCol(coluna);
    g_.setRow(linha);
    g_.setCellAlignment(alinhamento);
}

void PreencheGrade::zeraLarguras(int n) {
    for (int c = 0; c < n; ++c)
        g_.setColWidth(c, 0);
}

int PreencheGrade::novaLinha() {
    // Returns the old row count, which is the new row's index: with Rows 3, the grid gets 4 rows
    // and 3 is returned.
    const int l = g_.Rows();
    g_.setRows(l + 1);
    return l;
}

bool PreencheGrade::escritaMede(int coluna, const QString& texto, QStringView medida) const {
    const ColunaGrade& col = colunas_[size_t(coluna)];
    // This is false when escreve would not measure at all (hidden column) or would measure the
    // text with its "&" removed.
    if (col.oculta || (col.eComercial && texto.contains(QLatin1Char('&'))))
        return false;
    return medidoDe(col, texto) == medida;
}

void PreencheGrade::escreve(int linha, int coluna, const QString& texto, const EstiloCelula& estilo) {
    const ColunaGrade& col = colunas_[size_t(coluna)];
    // Hidden columns get their text but no width, alignment or style.
    if (col.oculta) {
        g_.setTextMatrix(linha, coluna, texto);
        return;
    }
    // "&" is removed only in eComercial columns, and the cell is then underlined: "A&B" is written
    // as an underlined "AB".
    const bool eComercial = col.eComercial && texto.contains(QLatin1Char('&'));
    QString semEComercial;
    if (eComercial)
        semEComercial = QString(texto).remove(QLatin1Char('&'));
    const QString& t = eComercial ? semEComercial : texto;

    // A per-cell alignment overrides the column's.
    ajusta(linha, coluna, estilo.alinhamento ? *estilo.alinhamento : col.alinhamento, medidoDe(col, t));
    g_.setTextMatrix(linha, coluna, t);
    if (estilo.negrito)
        g_.setCellFontBold(true);
    if (estilo.sublinhado || eComercial)
        g_.setCellFontUnderline(true);
    if (estilo.cor.isValid())
        g_.setCellForeColor(estilo.cor);
}

QString PreencheGrade::valorDe(size_t coluna, const plat::Recordset& rs, int indice) const {
    const ColunaGrade& col = colunas_[coluna];
    // The order of precedence is valor, then valorUtf8, then the field at indice; with none of
    // them, the result is an empty string.
    if (col.valor)
        return col.valor(rs);
    if (col.valorUtf8) {
        std::string t;
        col.valorUtf8(rs, t);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    if (indice >= 0)
        return rs.field(indice).toString();
    return {};
}

int PreencheGrade::registro(const plat::Recordset& rs) {
    const int l = novaLinha();
    for (size_t c = 0; c < colunas_.size(); ++c) {
        const ColunaGrade& col = colunas_[c];
        // The field is looked up on every call; registros looks it up once per fill.
        const int indice = !calculada(col) && !col.campo.isEmpty() ? rs.fieldIndex(col.campo) : -1;
        escreve(l, int(c), valorDe(c, rs, indice));
    }
    return l;
}

int PreencheGrade::registros(plat::Recordset& rs) {
    // Field names are looked up once, not per row.
    std::vector<int> indices(colunas_.size(), -1);
    for (size_t c = 0; c < colunas_.size(); ++c)
        if (!calculada(colunas_[c]) && !colunas_[c].campo.isEmpty())
            indices[c] = rs.fieldIndex(colunas_[c].campo);
    int n = 0;
    // Reading starts at rs's current record and leaves rs at eof; n counts the rows written.
    for (; !rs.eof(); rs.moveNext(), ++n) {
        const int l = novaLinha();
        for (size_t c = 0; c < colunas_.size(); ++c)
            escreve(l, int(c), valorDe(c, rs, indices[c]));
    }
    return n;
}

int PreencheGrade::registros(plat::Leitura& leitura) {
    // linha is a view over the block that each callback moves to row l before calling the column's
    // function. The lambdas capture linha and col by reference, so they are valid only inside this
    // call.
    std::vector<plat::ColunaCarga> carga(colunas_.size());
    // Computed values read the row of the block at hand.
    plat::Recordset linha = plat::Recordset::doBloco(leitura);
    for (size_t c = 0; c < colunas_.size(); ++c) {
        const ColunaGrade& col = colunas_[c];
        // A "&" to take out (an underlined cell) or a text trimmed on the
        // left need the row written cell by cell.
        if (col.eComercial || (col.medida == Medida::Aparado && col.amostra.isEmpty() && !col.oculta)) {
            plat::Recordset rs = plat::Recordset::de(leitura);
            return registros(rs);
        }
        plat::ColunaCarga& k = carga[c];
        if (col.valorUtf8) {
            k.calculaUtf8 = [&linha, &col](int l, std::string& destino) {
                linha.linhaDoBloco(l);
                col.valorUtf8(linha, destino);
            };
        } else if (col.valor) {
            k.calcula = [&linha, &col](int l) {
                linha.linhaDoBloco(l);
                return col.valor(linha);
            };
        } else if (!col.campo.isEmpty()) {
            // The first field whose name matches case-insensitively is used; a missing field
            // throws "item not found".
            for (int i = 0; i < leitura.colunas() && k.campo < 0; ++i)
                if (leitura.nome(i).compare(col.campo, Qt::CaseInsensitive) == 0)
                    k.campo = i;
            if (k.campo < 0)
                throw plat::DbError(plat::ErroItemNaoEncontrado, QStringLiteral("Item não encontrado nesta coleção: ") + col.campo, QStringLiteral("DAO.Fields"));
        }
        if (col.oculta) {
            k.mede = false;
            continue;
        }
        k.alinhamento = col.alinhamento;
        // Sample columns are not measured per row; amostras widens them once, after the load.
        k.mede = col.amostra.isEmpty();
        // Right trimming is the only measure rule the loader takes; a left-trimmed column has
        // already switched to the Recordset path.
        k.aparaMedida = col.medida == Medida::AparadoDireita;
    }
    const int antes = g_.Rows();
    // Sample widths are applied only when at least one row was added. This also runs when the
    // loader throws, so a partial load still gets them, and the error is then rethrown.
    const auto amostras = [&] {
        if (g_.Rows() == antes)
            return;
        for (size_t c = 0; c < colunas_.size(); ++c)
            if (!colunas_[c].oculta && !colunas_[c].amostra.isEmpty())
                alarga(int(c), plat::larguraTexto(fonte_, {u" ", colunas_[c].amostra, u" "}) * plat::kTwipsPorPixel);
    };
    try {
        g_.acrescentaLinhas(leitura, carga, fonte_);
    } catch (...) {
        amostras();
        throw;
    }
    amostras();
    return g_.Rows() - antes;
}

// --- Start and end -------------------------------------------------------------------

void PreencheGrade::inicia(const Inicio& inicio) {
    // The grid stays hidden or disabled until conclui. With largurasPadrao the widths are set to
    // −1; otherwise they start at 0 so that writing can grow them.
    cabecalho_ = inicio.linhasCabecalho;
    const int n = int(colunas_.size());
    if (inicio.esconde)
        g_.hide();
    else
        g_.setEnabled(false);
    g_.setFixedCols(0);
    g_.setRows(cabecalho_);
    g_.setCols(n);
    g_.Clear();
    for (int c = 0; c < n; ++c) {
        g_.setColAlignment(c, colunas_[size_t(c)].alinhamento);
        g_.setColWidth(c, inicio.largurasPadrao ? -1 : 0);
    }
    for (int l = 0; l < cabecalho_; ++l)
        for (int c = 0; c < n; ++c) {
            const ColunaGrade& col = colunas_[size_t(c)];
            const QString titulo = col.titulos.value(l);
            // A heading is written without measuring for a hidden column, with default widths, or
            // when it is empty and medeTituloVazio is off. value(l) gives an empty title for a
            // missing heading row.
            if (col.oculta || inicio.largurasPadrao || (titulo.isEmpty() && !inicio.medeTituloVazio)) {
                g_.setTextMatrix(l, c, titulo);
            } else if (!col.amostra.isEmpty()) {
                // A heading widens its column by its own text: the sample
                // stands for the values of the rows only.
                ajusta(l, c, col.alinhamento, titulo);
                g_.setTextMatrix(l, c, titulo);
            } else {
                // A heading goes through the same "&" and measure rules as a cell.
                escreve(l, c, titulo);
            }
        }
}

void PreencheGrade::aplicaLargurasFixas() {
    // A fixed width (≥ 0) overrides the measured width after the fill; a negative one keeps the
    // measured width.
    const int n = std::min(g_.Cols(), int(colunas_.size()));
    for (int c = 0; c < n; ++c)
        if (colunas_[size_t(c)].larguraFixa >= 0)
            g_.setColWidth(c, colunas_[size_t(c)].larguraFixa);
}

void PreencheGrade::estica(int coluna, std::span<const int> cedem) {
    // An out-of-range column, such as −1, turns off both growing and shrinking.
    if (coluna < 0 || coluna >= g_.Cols())
        return;
    int soma = 0;
    for (int c = 0; c < g_.Cols(); ++c)
        soma += g_.ColWidth(c);
    // Example: with util 9000 and soma 8000, the column grows by 1000. With soma 10000 and cedem
    // {1, 2}, parte is 500, and each of them wider than 500 loses 500; narrower ones stay, so the
    // total can remain above util. The remainder of the division is dropped.
    const int util = g_.width() * plat::kTwipsPorPixel - kFolgaGrade;
    if (soma < util) {
        g_.setColWidth(coluna, g_.ColWidth(coluna) + util - soma);
    } else if (soma > util && !cedem.empty()) {
        const int parte = (soma - util) / int(cedem.size());
        for (int c : cedem)
            if (g_.ColWidth(c) > parte)
                g_.setColWidth(c, g_.ColWidth(c) - parte);
    }
}

void PreencheGrade::conclui(const Conclusao& c) {
    // Fixed widths are applied first so that estica sees the final widths.
    aplicaLargurasFixas();
    // linhaVazia adds one blank data row when there is none, so rows below the fixed ones exist.
    if (c.linhaVazia && g_.Rows() <= cabecalho_)
        g_.setRows(cabecalho_ + 1);
    estica(c.estica, c.cedem);
    g_.setFixedRows(cabecalho_);
    // The number of fixed columns is clamped to the column count.
    g_.setFixedCols(std::min(c.colunasFixas, g_.Cols()));
    // The current cell moves to the first data row only when one exists.
    if (g_.Rows() > cabecalho_)
        g_.setRow(cabecalho_);
    g_.setCol(0);
    g_.setEnabled(true);
    if (c.mostra)
        g_.show();
    if (c.foco)
        g_.setFocus(Qt::OtherFocusReason);
}

bool PreencheGrade::trataCapacidade(const plat::Erro& e, const QString& mensagem, int icone) {
    // Only out-of-memory errors are handled; for any other error this returns false and leaves it
    // to the caller.
    if (e.numero != plat::ErroFaltaMemoria)
        return false;
    // The box shows the normal pointer; the rest of the fill the hourglass.
    plat::restauraPonteiro();
    plat::MsgBox(mensagem, plat::vbOKOnly | icone);
    plat::mostraAmpulheta();
    return true;
}

// --- Sorting -----------------------------------------------------------------------

int ordenaPelaColuna(plat::Grade& grade, std::span<const ColunaGrade> colunas, int coluna) {
    // Returns −1 when the column is out of range, there are no data rows, or the column does not
    // sort; otherwise it returns the key it sorted by.
    if (coluna < 0 || coluna >= int(colunas.size()) || grade.Rows() <= grade.FixedRows())
        return -1;
    const ColunaGrade& c = colunas[size_t(coluna)];
    if (c.sentido == SentidoOrdem::Nenhum)
        return -1;
    // A negative chaveOrdem means the column sorts by itself.
    const int chave = c.chaveOrdem >= 0 ? c.chaveOrdem : coluna;
    // The grid keeps a toggle. Ascendente ignores it, Inverso uses its opposite, and any other
    // sort direction follows it. For example, with the flag false, Inverso sorts descending and
    // the next sort sees true. The toggle flips after every sort, Ascendente included.
    const bool flag = grade.proximaOrdemDescendente();
    const bool descendente = c.sentido == SentidoOrdem::Ascendente ? false
                             : c.sentido == SentidoOrdem::Inverso  ? !flag
                                                                   : flag;
    grade.ordena(chave, descendente, c.tipoOrdem);
    grade.setProximaOrdemDescendente(!flag);
    return chave;
}

} // namespace core
