#pragma once
// The candidates-and-selection screen: the upper grid lists the candidates
// that match the filters and are not selected yet, the lower grid the
// selection. A double-click on a candidate or "Seleciona &Todos" adds to the
// selection, each statement in its own transaction, and both grids are
// rebuilt; "C&ancela Seleção" undoes the selection, asking first only where
// the screen gives a question. A row locked by another station is told and
// the action goes on with its next statement.
//
// A screen places its controls, gives its validation, its two fills and the
// statements of each action; the order of the steps, the button states and
// the handling of errors are here once. Each grid remembers the column it was
// last sorted by and is sorted again by it after every refill.

#include "core/frames/Filtros.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/TelaBase.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/Escritas.h"
#include "platform/Grade.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class QLineEdit;
class QPushButton;

namespace core {

// The selection grid's hint where a double-click opens the row's detail.
inline const QString kDicaDetalheSelecao = QStringLiteral(
    "Selecione a coluna para ordenação, duplo click para consultar detalhes, alterar ou excluir da seleção. F2-Copia seleção");

// What a selection screen's actions say and do beyond their statements.
struct OpcoesSelecao {
    // Told when "Seleciona &Todos" finds nothing to select.
    QString nadaASelecionar;
    // Asked before "C&ancela Seleção" undoes anything, with the line break
    // the screen uses; empty: it asks nothing. "Deseja prosseguir?" follows
    // the text.
    QString perguntaCancela;
    // Once "Seleciona &Todos" has found nothing to select, the query stays
    // off until "&Limpar".
    bool consultaParaSemNada = false;
};

class FrameSelecao : public TelaBase {
    Q_OBJECT
public:
    using Opcoes = OpcoesSelecao;
    explicit FrameSelecao(const Definicao& d, Opcoes opcoes = {}, QWidget* parent = nullptr);

    // The filter boxes most screens share, taken by name from the declared
    // filters; null where the screen has none.
    QLineEdit* txtEmpresaInicial = nullptr;
    QLineEdit* txtEmpresaFinal = nullptr;
    QLineEdit* txtUnidadeInicial = nullptr;
    QLineEdit* txtUnidadeFinal = nullptr;
    QLineEdit* txtInicial = nullptr; // issue dates
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtTipoEmpresaInicial = nullptr; // the carrier's type and code
    QLineEdit* txtTipoEmpresaFinal = nullptr;
    QLineEdit* txtCodigoEmpresaInicial = nullptr; // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal = nullptr;   // txtCódigoEmpresaFinal
    QLineEdit* txtNFInicial = nullptr;
    QLineEdit* txtNFFinal = nullptr;

    plat::Grade* grdconsulta = nullptr;  // candidates
    plat::Grade* grdconsultaT = nullptr; // selection
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdTodos = nullptr;
    QPushButton* cmdCancela = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    // The handlers of the standard actions.
    void cmdConsultar_Click();
    void grdconsulta_DblClick();
    void cmdTodos_Click();
    void cmdCancela_Click();

    // Both grids filled again, as every action ends.
    void MontaGrades();
    // Disables the query, the selecting and cancelling buttons and the
    // screen's buttons that act on the selection.
    virtual void DesabilitaAcoes();

    // Each statement in a transaction of its own. A row locked by another
    // station is told and the next statement follows; any other error shows
    // the error box and closes the program. False when the action must stop.
    static bool executaCadaUm(const QStringList& comandos) { return executaLinhas(comandos); }

    // The remembered sort of a grid: 99 until a heading click.
    struct OrdemGrade {
        int coluna = 99;
        plat::TipoOrdem tipo = plat::TipoOrdem::Texto;
    };
    const OrdemGrade& ordem(const plat::Grade* g) const { return g == grdconsultaT ? ordemT_ : ordem_; }
    // A declared pair as SQL over a column ("coluna >= 'ini' AND coluna <=
    // 'fin'", filled to its width), a date pair's bounds (" AND coluna >= ...").
    QString faixaSql(const QString& coluna, int par) const { return filtros_.faixaSql(coluna, size_t(par)); }
    QString faixaDataSql(const QString& coluna, int par) const { return filtros_.faixaDataSql(coluna, size_t(par)); }
    const FiltrosDeclarados& filtros() const { return filtros_; }

    // Both grids forget their sort column (their direction stays).
    void esqueceOrdem();

    // "&Limpar": the actions off, both grids hidden, the screen's boxes back
    // at their defaults (LimpaCampos), the sorts forgotten, the query armed
    // and the focus on the first filter (focoAoLimpar).
    void cmdLimpar_Click();

    // The query of a screen with one grid: the standard buttons off, the
    // check, then the actions off and the fill under the hourglass; the
    // focus ends on the query button.
    static void consulta(TelaBase& tela, QPushButton* consultar, const std::function<bool()>& valida,
                         const std::function<void()>& desabilitaAcoes, const std::function<void()>& monta);
    // Any screen's side of a printout: its standard buttons off and back, its
    // actions off and armed again through `desabilitaAcoes` and
    // `habilitaAcoes`, its printing flag through `defineImprimindo`; each
    // only while the screen is open.
    static TelaImpressao telaImpressao(TelaBase& tela, std::function<void()> desabilitaAcoes, std::function<void()> habilitaAcoes,
                                       std::function<void(bool)> defineImprimindo);
    // A screen's window: its name, caption, help function and size (twips),
    // by default the size most selection screens have.
    static constexpr int kLarguraTela = 15120;
    static constexpr int kAlturaTela = 10350;
    static Definicao definicaoTela(const char* nome, const QString& titulo, const char* funcao, int largura = kLarguraTela,
                                   int altura = kAlturaTela);

protected:
    // Lets the window repaint between the steps of a long action.
    static void cede();
    // The outline of an action that rebuilds a screen, every step only while
    // the screen is open: the standard buttons off, then `valida`; refused,
    // the standard buttons back and `recusada`. Else `antes`, then under the
    // hourglass a yield, `passo` (false: the action stops where it stands)
    // and `consultar` enabled; after a yield the standard buttons back and
    // `foco` focused.
    struct PassosAcao {
        std::function<bool()> valida;
        std::function<void()> recusada;
        std::function<void()> antes;
        std::function<bool()> passo;
        QWidget* foco = nullptr;
    };
    static void executaAcao(TelaBase& tela, QPushButton* consultar, const PassosAcao& passos);
    // A grid placed like any control; hidden and disabled until filled.
    plat::Grade* criaGrade(const char* nome, int x, int y, int l, int a, const QString& dica);
    // Both grids as wide as the screen less its margins, the candidates' at
    // `topo` and the selection's 80 twips under it, sharing the height down
    // to `folga` twips above the comment line; the comment line, as wide, at
    // `comentario` (by default topoComentario()).
    void colocaGrades(int topo, const QString& dicaCandidatos, const QString& dicaSelecao, int comentario = -1, int folga = 0);
    // The selection's totals: each a caption right-aligned in `larguraRotulo`
    // and its value `deslocamento` further right, `largura` wide, the next
    // total (`passoX`, `passoY`) from the last; texts as UTF-8.
    struct Total {
        const char* rotulo;
        const char* nome;
        QLabel** valor;
    };
    struct DisposicaoTotais {
        int x, y, larguraRotulo, deslocamento, largura, altura, passoX, passoY;
        bool afundado; // the values in sunken panels
    };
    void colocaTotais(std::initializer_list<Total> totais, const DisposicaoTotais& d);
    // The top of the button row, the screen's bottom margin under it, and of
    // the comment line over it (twips).
    int topoBotoes() const { return definicao().alturaTwips - kMargem - 450; }
    int topoComentario() const { return topoBotoes() - 360; }
    static constexpr int kMargem = 120;
    // Connects the standard buttons and the grids once the screen has placed
    // them; `acoesSelecao` are the screen's buttons that act on the selection.
    void ligaAcoes(std::vector<QPushButton*> acoesSelecao);
    const std::vector<QPushButton*>& acoesSelecao() const { return acoesSelecao_; }
    // A button of the screen's bottom row; texts as UTF-8.
    struct BotaoLinha {
        QPushButton** botao;
        const char* nome;
        const char* legenda;
        int largura;
        const char* dica;
    };
    // The widths of the frame's own buttons in that row.
    struct LargurasPadrao {
        int consultar, todos, cancela, limpar, fim;
    };
    static constexpr LargurasPadrao kBotoesEstreitos{1150, 1450, 1500, 1100, 1100};
    static constexpr LargurasPadrao kBotoesLargos{1250, 1550, 1600, 1250, 1250};
    // The row in its tab order: the screen's buttons `antes`, "&Consultar",
    // "Seleciona &Todos" (with the screen's hint `dicaTodos`) and "C&ancela
    // Seleção", the screen's buttons `depois`, "&Limpar" and "&Fim"; 60 twips
    // apart, its right edge at the screen's margin, its top at topoBotoes().
    struct LinhaBotoes {
        std::vector<BotaoLinha> antes;
        const char* dicaTodos;
        std::vector<BotaoLinha> depois;
        LargurasPadrao larguras;
    };
    void colocaBotoes(const LinhaBotoes& linha);

    // Where a screen's pairs stand: the tops of the caption and of the two
    // boxes, how much wider the caption is than its boxes, and the space
    // between pairs (twips).
    struct DisposicaoPares {
        int topoRotulo;
        int topoInicial;
        int topoFinal;
        int folgaRotulo;
        int espaco;
    };
    // The screen's filters, declared as a query screen declares its pairs, placed
    // left to right from `x` in their tab order (a hidden pair takes no room;
    // a caption is `folgaRotulo` wider than its boxes, `larguraCaixa` wide);
    // returns the x after the last pair's space.
    int colocaFiltros(std::vector<ParFiltro> pares, int x, const DisposicaoPares& d);
    QLineEdit* filtro(const QString& nome) const { return filtros_.caixa(nome); }
    // The screen's members pointed at the declared boxes of these names.
    void associaFiltros(std::initializer_list<std::pair<QLineEdit**, const char*>> membros);
    // The end of an invoice screen's constructor: the Enter chain through the
    // filters, the last number box running the query (the focus then on the
    // first date); F3 on the number boxes the lookup `sqlF3` (when given)
    // titled `tituloF3`; no control taking the focus while the query button
    // is off; every action off but the query.
    void preparaNotas(const QString& tituloF3 = {}, std::function<QString()> sqlF3 = {});
    // Enter on the last filter `ultimo` runs the query (consultaDoFim).
    void consultaNoUltimo(QLineEdit* ultimo, QWidget* focoApos);
    // A double-click on a data row of the selection grid runs `acao`; with
    // `copiaF2` F2 on that grid copies its selection.
    void aoDuploCliqueSelecao(std::function<void()> acao, bool copiaF2 = true);
    // The Enter chain: `antes`, the shown filter boxes in order, then
    // `depois`; a date box checks its date before it moves on.
    void cadeiaFiltros(std::vector<QWidget*> depois = {}, const std::vector<QWidget*>& antes = {});
    // The pairs' boxes filled to their widths (the validation does it first).
    void preencheFiltros() { filtros_.preenche(); }
    // One declared pair's check, for a screen that checks in its own order.
    bool validaFiltro(int par) { return filtros_.validaPar(*this, size_t(par)); }
    // Enter past the last filter: the query when Consultar is enabled, the
    // focus then on `focoApos`; else the focus goes back to `senao` (by
    // default the first filter).
    void consultaDoFim(QWidget* focoApos, QWidget* senao = nullptr);
    // Every filter box back at its default.
    void limpaFiltros() { filtros_.limpa(); }
    bool eventFilter(QObject* o, QEvent* e) override;

    // The candidates' fill and the selection's.
    void MontaCandidatos() { MontaGrade(false); }
    void MontaSelecionados() { MontaGrade(true); }
    // One row's statements (asked for under the hourglass) written with the
    // grid `g` and the actions off, then both grids rebuilt.
    void gravaLinha(plat::Grade* g, const std::function<QStringList()>& comandos);

    // --- What each screen gives --------------------------------------------------
    // By default the declared pairs filled to their widths and checked in order.
    virtual bool ValidaParametros() { return filtros_.valida(*this); }
    // Fills the candidates, or the selection.
    virtual void MontaGrade(bool selecao) = 0;
    // The statements that select the candidate of a grid row (empty: none).
    virtual QStringList SqlSelecionaLinha(int linha) = 0;
    // The statements that select every listed candidate; empty when the last
    // fill listed none. By default those of each candidate row, in the
    // grid's order.
    virtual QStringList SqlSelecionaTodos();
    virtual QString MensagemNadaASelecionar() const { return opcoes_.nadaASelecionar; }
    virtual QStringList SqlCancelaSelecao() = 0;
    // What "Seleciona &Todos" and "C&ancela Seleção" write from their
    // statements: each in a transaction of its own unless the screen's writes
    // of one row belong together. False when the action must stop.
    virtual bool gravaTodos(const QStringList& comandos) { return executaCadaUm(comandos); }
    virtual bool gravaCancela(const QStringList& comandos) { return executaCadaUm(comandos); }
    virtual QString PerguntaCancela() const { return opcoes_.perguntaCancela; }
    // A double-click on this candidate row selects something (not the
    // heading, not the empty row of an empty grid).
    virtual bool linhaCandidata(int linha) const;
    // "Seleciona &Todos" adds nothing and says nothing when this is false (a
    // selection that no longer takes additions): both grids are rebuilt.
    virtual bool podeSelecionarTodos() { return true; }
    // Focused after "Seleciona &Todos" found nothing to select: by default
    // the first shown filter box.
    virtual QWidget* primeiroFiltro() const;

    // A heading click: the screen maps the clicked column to the sort key and
    // its kind; a column below 0 sorts nothing. The grid's direction flag
    // alternates with every sort.
    struct ChaveOrdem {
        int coluna = -1;
        plat::TipoOrdem tipo = plat::TipoOrdem::Texto;
    };
    virtual ChaveOrdem chaveOrdem(const plat::Grade* g, int colunaClicada) const { return chaveDeclarada(g, colunaClicada); }
    // After a fill: the grid sorted again by its remembered column, in the
    // direction of its last heading click.
    void reordena(plat::Grade* g);

    void aoVoltar(const QString& chave) override;

    // How a grid's fill ends, beyond the rows.
    struct FimGrade {
        // The widths of columns 0 to `ultimaColuna` shared with the other grid
        // once it has `colunas` columns (compartilhaLarguras).
        int ultimaColuna;
        int colunas;
        // The grid's capacity met arms the actions as if rows had been read.
        bool armaNaCapacidade = true;
        // Records that all left no row give no empty row: the grid stays
        // hidden (an empty result still shows one empty row).
        bool escondeSemLinhas = false;
        // `linha` reads the records of its row itself and leaves the record
        // set on the next row's first one (rows summed over records).
        bool linhaAvanca = false;
        // Called once the statement is open, before its first row.
        std::function<void(plat::Recordset&)> aberto;
    };
    // Fills the candidates or the selection from `sql` under the hourglass,
    // with the grid's declared `colunas` (which must outlive the screen's use
    // of the grid: a heading click sorts by their keys); `linha` writes the
    // row of the current record. Any record read arms "Seleciona &Todos" for
    // the candidates, the screen's selection actions for the selection. Then
    // the widths are shared, the remembered sort applied and the grid shown.
    // False after an unexpected error (the error box shown).
    struct Preenchida {
        bool ok = false;
        bool algum = false; // a record was read
    };
    Preenchida preencheGrade(plat::Grade* g, std::span<const ColunaGrade> colunas, const QString& sql,
                             const std::function<void(plat::Recordset&, PreencheGrade&)>& linha, const FimGrade& fim);

    // The sort of a heading click by default: the declared column's key and
    // kind, nothing for a hidden column or one outside the declaration.
    ChaveOrdem chaveDeclarada(const plat::Grade* g, int colunaClicada) const;

    // The grid's current data row for a double-click: -1 on the heading, and
    // -1 after `mensagem` (the first filter then focused) on a row whose
    // cells `colunas` are not all filled.
    int linhaComDados(plat::Grade* g, const QString& mensagem, std::initializer_list<int> colunas = {0});
    // A child screen opened over this one, the windows cascaded; `soTitulo`:
    // a fixed frame with its title only, "&Voltar" being the way back.
    void abreEmCascata(TelaBase* filha, bool soTitulo = false);

    // What "&Limpar" puts back: by default the declared filters; and the box
    // it then focuses: by default the first filter.
    virtual void LimpaCampos() { limpaFiltros(); }
    virtual QWidget* focoAoLimpar() const { return primeiroFiltro(); }

    // While "&Consultar" is disabled (an action runs, a changed key waits for
    // its check) none of the screen's controls takes the focus.
    void recusaFocoOcupada() { recusaFocoOcupada_ = true; }

    // The screen's side of a printout: the standard buttons and actions off
    // while it runs, `armadas` enabled after it whatever the grids hold, the
    // comment line showing its progress, the validation first; with
    // `focaFim` "&Fim" takes the focus as the standard buttons come back.
    core::TelaImpressao telaImpressao(std::vector<QPushButton*> armadas, bool focaFim = false);
    // A printout of the rows of `g` under the caption of the menu item
    // `itemMenu`, landscape, a field past its column on the next line:
    // `cabecalho` gives the header once the parameters are checked, the
    // screen then takes the focus and `linha` prints each row, one step a
    // row; the printing flag down at the end while the screen is open.
    void imprimeGrade(TelaImpressao tela, const QString& itemMenu, plat::Grade* g, const std::function<CabecalhoRelatorio()>& cabecalho,
                      const std::function<void(RelatorioFrame&, int)>& linha);
    bool imprimindo() const { return imprimindo_; }
    void defineImprimindo(bool sim) { imprimindo_ = sim; }
    // After a printout of the selection: the flag down, the pointer back and
    // the focus on "&Fim".
    void concluiImpressao();
    // A closing screen interrupts its printout first.
    bool podeFechar() override;

    // After `feita` was filled, the widths of columns 0 to `ultimaColuna`
    // shared with the other grid: when both list something every column
    // takes the wider width, when one does the other takes its widths. The
    // other grid counts once it has `colunas` columns (and, for the selection
    // just filled, a data row); a grid lists something when the company cell
    // of its first data row is not blank.
    void compartilhaLarguras(plat::Grade* feita, int ultimaColuna, int colunas);

private:
    void ordenaCabecalho(plat::Grade* g, int coluna);

    Opcoes opcoes_;
    FiltrosDeclarados filtros_;
    std::vector<QPushButton*> acoesSelecao_;
    std::span<const ColunaGrade> colunas_;
    std::span<const ColunaGrade> colunasT_;
    bool recusaFocoOcupada_ = false;
    bool imprimindo_ = false;
    OrdemGrade ordem_;
    OrdemGrade ordemT_;
};

} // namespace core
