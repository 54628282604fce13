#pragma once
// The query screen: Initial/Final filter pairs and date pairs declared as
// data, the standard buttons (Consultar, Limpar, Imprimir, Gera Arq., Fim) with
// their states, the fill of grdconsulta through the cell routine (heading,
// group, detail, bold TOTAL and blank rows, hidden columns), the sort on a
// heading click, the printout in the report frame and the export of the grid.
//
// A query screen declares its pairs, its columns and its report, and writes
// what is its own: the SQL and the fill (MontaConsulta), the printed lines of a
// grid row, the header of its report. Everything else is here once.

#include "core/frames/Filtros.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/TelaBase.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/FiltroEndereco.h"
#include "core/servicos/Texto.h"
#include "platform/Grade.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat { class Ampulheta; class Recordset; }

namespace core {

class FrameConsulta;

// Where Enter in the last box of the chain goes.
enum class FimCadeia {
    ConsultarOuFim,      // Consultar when enabled, else Fim
    ConsultarOuPrimeiro, // Consultar when enabled, else the first box
    Consulta,            // runs the query itself when Consultar is enabled, else the first box
};

struct DefinicaoConsulta {
    TelaBase::Definicao tela;
    QString itemMenu;            // the menu item's control name: report identification, export
    std::vector<ParFiltro> filtros;
    std::vector<ColunaGrade> colunas;
    int linhasCabecalho = 1;     // heading rows of the grid
    bool geraArquivo = true;     // the screen has cmdGeraArq
    int minimoLinhasExportacao = 2; // fewer grid rows: "Dados insuficientes para gerar arquivo"
    bool ordenaCabecalho = false;   // a heading click sorts, alternating the direction
    int colunaElastica = -1;        // shares the grid's width out when the fill ends (PreencheGrade::estica)
    bool elasticaSoAlarga = false;  // ... only widening it
    int colunasFixas = 0;           // columns that stay in place when the grid scrolls sideways
    bool medeTituloVazio = true;    // an empty heading widens its column like any text
    FimCadeia fimCadeia = FimCadeia::ConsultarOuFim;
    QString focoAposConsultaCadeia; // FimCadeia::Consulta: the box focused after the query
    QString retornoCadeia;          // ConsultarOuPrimeiro with Consultar off: this box instead of the first
    QString focoAposLimpar;         // Limpar focuses this box instead of the first
    bool focoNaGrade = true;        // a shown grid takes the focus after the query, else Consultar
    QString mensagemCapacidade = kMsgCapacidadeDelimite; // error 7 while filling
    int flagsCapacidade = 0;        // icon of that box
    QString legendaConsultar = QStringLiteral("&Consultar");
    QString dicaConsultar = QStringLiteral("Inicia a consulta com os parâmetros solicitados");
    QString dicaImprimir;
    QString dicaGrade = QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    int topoGrade = 0;              // twips; 0: right below the filter pairs

    // The printout.
    int linhasCabecalhoRelatorio = 9; // the header's line count
    int reservaLinhas = 1;            // a new page before a row when counter + reserve reaches the page
    // The lines a grid row prints from its columns' `impressa`: at least
    // this many, the ones after the declared ones blank.
    int linhasRegistro = 0;
    bool mostraImprimindo = false;    // "Imprimindo..." in the status line
    // Closing the screen stops the printout with the interruption line; without
    // it the printout runs to its end and the screen closes then.
    bool linhaInterrupcao = false;
    bool quebraColunaPassada = false; // DefinicaoRelatorio::quebraColunaPassada
    QString focoAposImprimir = QStringLiteral("cmdFim");
};

// The listings of the expedition queries: Enter on the last box goes to
// Consultar (or back to the first box), the focus stays on Consultar after
// the query, and the printout (its header 12 lines) shows "Imprimindo..."
// and stops with its closing line when the screen closes.
DefinicaoConsulta definicaoListagem(TelaBase::Definicao tela, const QString& itemMenu);

// A date or date-time column as the driver hands it ("2024-01-31 14:05:00",
// "2024-01-31" or the suite's "20240131") in a QDateTime format; empty when
// it holds no date.
QString formataDataBanco(const QString& valor, const QString& formato);
// The same without the date classes, for the forms and formats read and
// written directly ("YYYYMMDD" or "YYYY-MM-DD[ HH:MM[:SS]]", years 1000 to
// 9999, dd MM yyyy HH mm ss fields); false for anything else.
bool formataDataDireta(QStringView valor, QStringView formato, QString& texto);
// The same from the driver's bytes, appended to `texto` as UTF-8 (left as it
// was when false).
bool formataDataDireta(std::string_view valor, QStringView formato, std::string& texto);

// The code lookups of the company and unit pairs (CODIGO and NOME), the units
// of the typed company range; the typed values go through the quoting helper
// as they stand, unpadded.
QString sqlConsultaEmpresas();
QString sqlConsultaUnidades(const QString& empresaInicial, const QString& empresaFinal);

// What a query screen keeps beside its grid in step with each query (totals
// under the grid, for instance): restarted when a query starts, shown when
// its fill ends (also when the fill stopped at the grid's capacity), emptied
// by Limpar, and its block printed after the report's last row. The screen
// registers it once (FrameConsulta::acompanha).
class ParteConsulta {
public:
    virtual ~ParteConsulta() = default;
    virtual void reinicia() {}
    virtual void mostra() {}
    virtual void limpa() {}
    virtual LinhasImpressao rodape() const { return {}; }
};

// Sums shown in labels: the labels emptied and the sums zeroed when a query
// starts, each sum written with its decimals ("##,###,##0.000") when the fill
// ends, the labels emptied by Limpar.
class SomasConsulta : public ParteConsulta {
public:
    // A sum shown in `rotulo`; returns its index for soma().
    int adiciona(QLabel* rotulo, int decimais);
    void soma(int indice, double valor) { somas_[size_t(indice)].valor += valor; }
    void reinicia() override;
    void mostra() override;
    void limpa() override;

private:
    struct Soma {
        QLabel* rotulo;
        int decimais;
        double valor;
    };
    std::vector<Soma> somas_;
};

class FrameConsulta : public TelaBase {
    Q_OBJECT
public:
    explicit FrameConsulta(DefinicaoConsulta definicao, QWidget* parent = nullptr);
    ~FrameConsulta() override;

    const DefinicaoConsulta& consulta() const { return dc_; }

    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdGeraArq = nullptr; // nullptr on screens without export
    QPushButton* cmdFim = nullptr;
    plat::Grade* grdconsulta = nullptr;

    // A filter box by name (nullptr when there is none).
    QLineEdit* filtro(const QString& nome) const;
    QString valor(const QString& nome) const;
    QLineEdit* primeiroFiltro() const;

    // The handlers of the buttons.
    void ExecutaConsulta();
    void LimpaTela();
    void ImprimeRelatorio();
    void ExportaGrade();

    // Enter in a date box: checks and completes the date, and on the final box
    // of a pair the order of the two; moves on unless `modo` is the check-only
    // mode. False when it refused the date (its message shown, the box focused).
    bool ValidaData(QLineEdit* caixa, const QString& modo = QString());

    bool imprimindo() const { return imprimindo_; }
    // Whether a cell was written bold or underlined; the current cell stays.
    bool celulaNegrito(int linha, int coluna);
    bool celulaSublinhada(int linha, int coluna);
    QColor corCelula(int linha, int coluna);

    // --- Values for the SQL and the report -------------------------------------
    // A pair's values as its statements take them (Filtros.h).
    Faixa faixa(int par) const;
    // "coluna >= 'ini' AND coluna <= 'fin'" with the pair's values quoted and
    // filled to its width.
    QString faixaSql(const QString& coluna, int par) const;
    // The bounds of a date pair on a suite date column ('YYYYMMDD'): " AND
    // coluna >= '...'" for each bound given; empty when none is.
    QString faixaDataSql(const QString& coluna, int par) const;
    // A date box's value: its eight digits DDMMYYYY, or empty.
    QString digitosData(const QString& nome) const;
    // The printed summary of a pair: "EMPRESA DE: 00 ATÉ 99", or for a date pair
    // "EMISSÃO DE: ...", "EMISSÃO A PARTIR DE: ...", "EMISSÃO ATÉ: ...", "EMISSÃO: TODAS ".
    // With `mascaraDigitos` the dates are the number DDMMYYYY laid out as
    // "##/##/####", which drops a day's leading zero ("5/01/2024").
    QString resumoFiltro(int par, bool mascaraDigitos = false) const;
    // A box's value through the quoting helper, as typed (the lookups quote
    // the boxes before any check has filled them).
    QString literal(const QString& nome) const;
    // "coluna >= 'ini' AND coluna <= 'fin'" of two boxes as typed, and the
    // ranges of parEmpresa and parUnidade on the columns `prefixo`EMPRESA and
    // `prefixo`UNIDADE joined by AND.
    QString faixaDigitadaSql(const QString& coluna, const QString& inicial, const QString& final) const;
    QString faixaEmpresaUnidadeSql(const QString& prefixo) const;
    // A date pair's bounds on a date-time column: " AND coluna >= <first day
    // 00:00:00> AND coluna <= <last day 23:59:59> ", each when given.
    QString faixaDataHoraSql(const QString& coluna, int par) const;
    // A partner range over its type and code pairs, the two columns joined in
    // the dialect's way: " AND tipo||codigo >= 'C00000' AND ... <= 'C99999' ".
    QString faixaParceiroSql(const QString& tipo, const QString& codigo, int parTipo, int parCodigo) const;
    // Its printed form: `inicio` then "C-00000 ATÉ C-99999".
    QString resumoParceiro(const QString& inicio, int parTipo, int parCodigo) const;

    // The caption of the screen's menu item.
    QString legendaItemMenu() const;

    // `parte` (which must outlive the screen's queries) follows every query,
    // Limpar and printout from now on.
    void acompanha(ParteConsulta& parte) { partes_.push_back(&parte); }

protected:
    // --- What each screen gives -------------------------------------------------
    // Fills the boxes to their widths and checks the pairs in their order.
    virtual bool ValidaParametros();
    // ValidaParametros before an action, the standard buttons off while it
    // runs; refused, they come back on (and `foco`, when given, takes the
    // focus); accepted, they stay off for the action.
    bool confereParametros(QWidget* foco = nullptr);
    // The DISTINCT pre-check over the filtered rows; empty: none. No row gives
    // "Não existe informação para os parâmetros informados." and no fill.
    virtual QString SqlVerificacao() { return {}; }
    // Once the parameters passed, before the pre-check.
    virtual void IniciaConsulta() {}
    // The fill of the grid. Calls temDados(true) when printing and export may
    // follow.
    virtual void MontaConsulta() = 0;
    // After the fill, also when it stopped at the grid's capacity (error 7).
    virtual void AposConsulta() {}
    // Whether the filled grid is shown (by default: it has rows after its headings).
    virtual bool gradeMostravel() const;
    // The report's header: title, filter summary, column titles.
    virtual CabecalhoRelatorio CabecalhoImpressao() { return {}; }
    // The lines one grid row prints (by default its columns' declarations).
    virtual LinhasImpressao LinhasImpressas(int linha) { return LinhasDeclaradas(linha); }
    // What a row prints after its lines, with page breaks of its own.
    virtual void ComplementoImpresso(RelatorioFrame& r, int linha) {}
    // The block printed after the last row (empty: none); by default the
    // blocks of the registered parts.
    virtual LinhasImpressao RodapeRelatorio();
    // Every grid row after the headings through the page rule and
    // LinhasImpressas; a report of another shape replaces it.
    virtual void CorpoRelatorio(RelatorioFrame& r);
    // Limpar's part that only the screen knows.
    virtual void LimpaExtras() {}

    // --- Tools of the fill ---------------------------------------------------------
    // The grid hidden and reset: the heading rows only, the declared columns,
    // widths 0, the headings written through the cell routine.
    void IniciaGrade();
    // A new empty row at the end; returns its index.
    int NovaLinha();
    // Vermelho: the text in red (255), which the printout can read back.
    enum Estilo : int { Normal = 0, Negrito = 1, Sublinhado = 2, Vermelho = 4 };
    // A cell through the filler (a hidden column only as text); a negative
    // alignment takes the column's.
    void Escreve(int linha, int coluna, const QString& texto, int estilo = Normal, int alinhamento = -1);
    // The same, the column widened to `medida` instead of the text.
    void Escreve(int linha, int coluna, const QString& texto, int estilo, int alinhamento, const QString& medida);
    void LinhaEmBranco() { NovaLinha(); }
    // A value in its column's declared format; a column that sorts by a
    // hidden key gets the key written there too.
    void EscreveValor(int linha, int coluna, const QString& valor, int estilo = Normal);
    void EscreveValor(int linha, int coluna, double valor, int estilo = Normal);
    // Every declared column with a `campo` or a computed `valor` from the
    // current record, in its format, with its hidden key as EscreveValor
    // writes it unless the key column declares its own value.
    void EscreveCampos(int linha, const plat::Recordset& rs);
    // The delivery-address ranges of the parUF and parMunicipio boxes.
    FiltroEndereco filtroEndereco() const;
    // The printed lines of a grid row from its columns' `impressa` (fields
    // in the order of their printed columns) and `linhasRegistro`.
    LinhasImpressao LinhasDeclaradas(int linha) const;
    // Printing and export may follow the fill.
    void temDados(bool sim) { dados_ = sim; }
    // A screen whose grid changes shape with its options (columns, headings,
    // heading rows) gives the shape of the next fill before IniciaGrade; the
    // printout then starts after those heading rows.
    void redefineGrade(std::vector<ColunaGrade> colunas, int linhasCabecalho);
    // The page reserve of the printout (counter + reserve reaching the page
    // breaks it) and the lines a row's block prints, when the screen's
    // options change them.
    void defineReservaLinhas(int linhas) { dc_.reservaLinhas = linhas; }
    void defineLinhasRegistro(int linhas) { dc_.linhasRegistro = linhas; }
    // The grid rows the export needs, when the screen's options change its headings.
    void defineMinimoExportacao(int linhas) { dc_.minimoLinhasExportacao = linhas; }
    // The printed header's line count, when the screen's options change it.
    void defineLinhasCabecalhoRelatorio(int linhas) { dc_.linhasCabecalhoRelatorio = linhas; }

    // The boxes that Enter moves through, in order (by default the shown boxes
    // of the pairs); a screen with inputs of its own gives its chain here.
    void defineCadeia(const std::vector<QWidget*>& controles);
    // Moves on from a box of the chain as Enter does.
    void avancaDe(QWidget* controle);
    // F2 on `campo` opens the code lookup with this caption and statement.
    void consultaF2(QLineEdit* campo, const QString& titulo, std::function<QString()> sql);
    // While a query or printout runs (Consultar disabled) `controle` refuses
    // the focus, which stays with the screen.
    void recusaFocoOcupado(QWidget* controle);
    // Leaving the box turns its apostrophes into blanks.
    void trocaApostrofosAoSair(QLineEdit* caixa);
    // While Consultar is disabled `controle` takes the focus without its hint
    // and highlight.
    void dicaSoComConsulta(QWidget* controle);

    // The first row of `sql` given to `leitura`; false when there is none. A
    // database error (but no current record) is shown and the main window
    // closed, and `falhou` tells the caller to stop.
    bool leRegistro(const QString& sql, const std::function<void(const plat::Recordset&)>& leitura, bool& falhou);
    // One carrier given by its type and code boxes. The type must be "T",
    // else its message and the focus on `focoTipo`; the code is digits,
    // zero-filled to five, of a partner on file, whose name goes to `nome` (an
    // inactive one is told), else its message and the focus on the code box.
    // A carrier found enables Consultar; outside the check-only mode Enter
    // moves on from the box.
    bool ValidaTipoTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLineEdit* focoTipo, const QString& modo);
    bool ValidaCodigoTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome, const QString& modo);

    // Disables and enables Consultar, Imprimir and Gera Arq. together.
    void desabilitaAcoes();
    void habilitaAcoes();
    // An option of the screen changed: a result on screen (Imprimir enabled)
    // is queried again at once; otherwise Consultar takes the focus when
    // enabled.
    void consultaOuFocaConsultar();

    void aoVoltar(const QString& chave) override;
    bool podeFechar() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Lays the pairs out side by side, in more bands when they do not fit;
    // returns where the grid may start.
    int montaFiltros();
    void montaBotoes();
    void ConcluiGrade();
    void escreveChave(int linha, int coluna, const QString& chave);
    QString textoImpresso(int linha, int coluna) const;
    PreencheGrade& preenche();
    void ordenaPeloCabecalho(int coluna);

    DefinicaoConsulta dc_;
    std::unique_ptr<PreencheGrade> preenche_;
    FiltrosDeclarados filtros_;
    std::vector<QWidget*> cadeia_;
    std::vector<ParteConsulta*> partes_;
    QSet<QObject*> recusamFoco_;
    QSet<QObject*> trocamApostrofos_;
    QSet<QObject*> dicaSoComConsulta_;
    bool dados_ = false;
    bool consultando_ = false;
    // The last run stopped at a parameter check, whose message put the focus
    // on the box to mend; the Enter chain must leave it there.
    bool parametrosRecusados_ = false;
    // The checks move the focus themselves, past the boxes a busy screen refuses.
    bool validando_ = false;
    bool imprimindo_ = false;
    bool fechaAposImprimir_ = false;
};

} // namespace core
