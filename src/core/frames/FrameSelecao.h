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
#include "core/frames/TelaBase.h"
#include "platform/Grade.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QPushButton;

namespace core {

class FrameSelecao : public TelaBase {
    Q_OBJECT
public:
    explicit FrameSelecao(const Definicao& d, QWidget* parent = nullptr);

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
    static bool executaCadaUm(const QStringList& comandos);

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

protected:
    // A grid placed like any control; hidden and disabled until filled.
    plat::Grade* criaGrade(const char* nome, int x, int y, int l, int a, const QString& dica);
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
    // Places the row in its tab order, 60 twips apart, its right edge at
    // `direita`.
    void colocaBotoesLinha(std::initializer_list<BotaoLinha> botoes, int direita, int topo);

    // A filter pair: its caption over an initial and a final box; texts as
    // UTF-8.
    struct ParCaixas {
        const char* rotulo;
        QLineEdit** inicial;
        const char* nomeInicial;
        QLineEdit** final;
        const char* nomeFinal;
        int largura;
        int tamanho; // 0: a date box
        const char* dicaInicial;
        const char* dicaFinal;
    };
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
    // The pairs most screens share, at the given box width.
    static ParCaixas caixasEmpresa(QLineEdit** inicial, QLineEdit** final);
    static ParCaixas caixasUnidade(QLineEdit** inicial, QLineEdit** final, int largura);
    static ParCaixas caixasEmissao(QLineEdit** inicial, QLineEdit** final, int largura);
    static ParCaixas caixasTransportadora(QLineEdit** inicial, QLineEdit** final, int largura);
    // Places the pairs left to right from `x`, in their tab order; returns
    // the x after the last pair's space.
    int colocaPares(std::initializer_list<ParCaixas> pares, int x, const DisposicaoPares& d);

    // The screen's filters, declared as a query screen declares its pairs, placed
    // left to right from `x` in their tab order (a hidden pair takes no room;
    // a caption is `folgaRotulo` wider than its boxes, `larguraCaixa` wide);
    // returns the x after the last pair's space.
    int colocaFiltros(std::vector<ParFiltro> pares, int x, const DisposicaoPares& d);
    QLineEdit* filtro(const QString& nome) const { return filtros_.caixa(nome); }
    // The screen's own pointers to the filter boxes, in the order of the
    // pairs, initial box before final.
    void caixasDosFiltros(std::initializer_list<QLineEdit**> membros);
    // The Enter chain: `antes`, the shown filter boxes in order, then
    // `depois`; a date box checks its date before it moves on.
    void cadeiaFiltros(std::vector<QWidget*> depois = {}, const std::vector<QWidget*>& antes = {});
    // The pairs' boxes filled to their widths (the validation does it first).
    void preencheFiltros() { filtros_.preenche(); }
    // One declared pair's check, for a screen that checks in its own order.
    bool validaFiltro(int par) { return filtros_.validaPar(*this, size_t(par)); }
    // Enter past the last filter: the query when Consultar is enabled, the
    // focus then on `focoApos`; else the focus goes back to the first filter.
    void consultaDoFim(QWidget* focoApos);
    // Every filter box back at its default.
    void limpaFiltros() { filtros_.limpa(); }
    bool eventFilter(QObject* o, QEvent* e) override;

    // --- What each screen gives --------------------------------------------------
    // By default the declared pairs filled to their widths and checked in order.
    virtual bool ValidaParametros() { return filtros_.valida(*this); }
    virtual void MontaCandidatos() = 0;
    virtual void MontaSelecionados() = 0;
    // The statements that select the candidate of a grid row (empty: none).
    virtual QStringList SqlSelecionaLinha(int linha) = 0;
    // The statements that select every listed candidate; empty when the last
    // fill listed none.
    virtual QStringList SqlSelecionaTodos() = 0;
    virtual QString MensagemNadaASelecionar() const = 0;
    virtual QStringList SqlCancelaSelecao() = 0;
    // What "Seleciona &Todos" and "C&ancela Seleção" write from their
    // statements: each in a transaction of its own unless the screen's writes
    // of one row belong together. False when the action must stop.
    virtual bool gravaTodos(const QStringList& comandos) { return executaCadaUm(comandos); }
    virtual bool gravaCancela(const QStringList& comandos) { return executaCadaUm(comandos); }
    // What "C&ancela Seleção" asks before it undoes anything, with the line
    // break the screen uses; empty: it asks nothing. "Deseja prosseguir?"
    // follows the text.
    virtual QString PerguntaCancela() const { return {}; }
    // A double-click on this candidate row selects something (not the
    // heading, not the empty row of an empty grid).
    virtual bool linhaCandidata(int linha) const;
    // "Seleciona &Todos" adds nothing and says nothing when this is false (a
    // selection that no longer takes additions): both grids are rebuilt.
    virtual bool podeSelecionarTodos() { return true; }
    // Focused after "Seleciona &Todos" found nothing to select.
    virtual QWidget* primeiroFiltro() const = 0;

    // A heading click: the screen maps the clicked column to the sort key and
    // its kind; a column below 0 sorts nothing. The grid's direction flag
    // alternates with every sort.
    struct ChaveOrdem {
        int coluna = -1;
        plat::TipoOrdem tipo = plat::TipoOrdem::Texto;
    };
    virtual ChaveOrdem chaveOrdem(const plat::Grade* g, int colunaClicada) const { return {colunaClicada, plat::TipoOrdem::Texto}; }
    // After a fill: the grid sorted again by its remembered column, in the
    // direction of its last heading click.
    void reordena(plat::Grade* g);

    void aoVoltar(const QString& chave) override;

    // After `feita` was filled, the widths of columns 0 to `ultimaColuna`
    // shared with the other grid: when both list something every column
    // takes the wider width, when one does the other takes its widths. The
    // other grid counts once it has `colunas` columns (and, for the selection
    // just filled, a data row); a grid lists something when the company cell
    // of its first data row is not blank.
    void compartilhaLarguras(plat::Grade* feita, int ultimaColuna, int colunas);

private:
    void ordenaCabecalho(plat::Grade* g, int coluna);

    FiltrosDeclarados filtros_;
    std::vector<QPushButton*> acoesSelecao_;
    OrdemGrade ordem_;
    OrdemGrade ordemT_;
};

} // namespace core
