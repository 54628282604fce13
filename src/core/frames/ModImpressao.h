#pragma once
// The frame every printed report runs in: the print dialog, the orientation
// check, the 155-column Courier page with its fixed header, the line counter
// and its page breaks, and the common end of job. A report gives only its own
// pieces (title, filter summary, column titles, header line count, orientation)
// and its rows.

#include "platform/Impressora.h"

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
namespace plat { class Ampulheta; }

namespace core {

// The report identification of page headers, from the caption of the report's
// menu item: "VQ -2.2.1- " for "2.2.1-. Altera Transportadora em OE".
QString MontaPrefixoRelatorio(const QString& legenda);
// Checks the orientation chosen in the print dialog against the one the report
// needs (plat::kRetrato or plat::kPaisagem), asking whether to go on when they
// differ. True to print.
bool PreparaImpressao(int orientacao);
// Ends the print job in progress and puts the dialog's copies back to 1.
void EncerraImpressao();

// A right-aligned field of `largura` columns: the text after `largura` blanks,
// of which the last `largura` characters are printed.
QString AlinhaDireita(const QString& texto, int largura);
// Filter summary texts: "EMPRESA DE: 00 ATÉ 99"; a date range prints
// "EMISSÃO A PARTIR DE: " or "EMISSÃO ATÉ: " when one end is blank and
// "EMISSÃO: TODAS " when both are.
QString FiltroFaixa(const QString& rotulo, const QString& inicial, const QString& final);
QString FiltroData(const QString& rotulo, const QString& inicial, const QString& final);
// A date DDMMYYYY read as a number and laid out as "##/##/####": the day's
// leading zero goes ("05012024" prints "5/01/2024").
QString DataMascaraDigitos(const QString& ddmmyyyy);

// A text at a column of a printed line; without a font of its own it prints
// in the current one (Courier New 8 unless the report changed it).
struct CampoImpressao {
    CampoImpressao() = default;
    CampoImpressao(int c, QString t, std::optional<plat::Fonte> f = std::nullopt)
        : coluna(c), texto(std::move(t)), fonte(std::move(f)) {}
    int coluna = 1;
    QString texto;
    std::optional<plat::Fonte> fonte;
};
using LinhaImpressao = std::vector<CampoImpressao>;
using LinhasImpressao = std::vector<LinhaImpressao>;

// A line's fields split where a field starts at a column the line has already
// passed: each further piece is printed on the next line, at its columns.
LinhasImpressao linhasFisicas(const LinhaImpressao& campos);

// What a report puts into the fixed page header.
struct CabecalhoRelatorio {
    QString titulo;                 // line 2, printed in capitals
    bool tituloComoEscrito = false; // the title's own case ("NF-e") kept
    LinhasImpressao filtros;        // the filter summary, between two blank lines
    LinhasImpressao titulosColunas; // above the closing rule
    int linhas = 0;                 // the header's line count, a constant of the report
};

struct DefinicaoRelatorio {
    QString legendaMenu; // caption of the report's menu item, for the identification
    CabecalhoRelatorio cabecalho;
    int orientacao = plat::kPaisagem;
    bool mostraImprimindo = true;   // "Imprimindo..." in the status line while printing
    bool linhaInterrupcao = true;   // closing the screen stops the printout with a closing line
    // A field at a column its line has already passed goes on the next line,
    // at that column, as a line printer's tab does; the line counter still
    // counts the line once.
    bool quebraColunaPassada = false;
};

// What the frame does to the screen that prints. Every entry may be left empty.
struct TelaImpressao {
    // The screen that prints: its close waits for the printout's end, which
    // the close stops at once where the report has its closing line.
    QWidget* tela = nullptr;
    std::function<void()> desabilitaBotoesPadrao; // Limpar and Fim (Anterior, Próximo)
    std::function<void()> habilitaBotoesPadrao;
    std::function<void()> desabilitaAcoes;        // Consultar, Imprimir, Gera Arq.
    std::function<void()> habilitaAcoes;
    std::function<bool()> validaParametros;
    std::function<void(const QString&)> defineDica; // the status line
    std::function<void(bool)> defineImprimindo;     // the screen's printing flag
    // After an unexpected error; empty closes the main window.
    std::function<void()> fechaPrincipal;
};

class RelatorioFrame {
public:
    explicit RelatorioFrame(DefinicaoRelatorio definicao, TelaImpressao tela = {});
    ~RelatorioFrame();
    RelatorioFrame(const RelatorioFrame&) = delete;
    RelatorioFrame& operator=(const RelatorioFrame&) = delete;

    // Runs the whole printout; `corpo` prints the report's rows with the tools
    // below. True when it ran to its end; false when it was given up
    // (parameters, dialog, orientation), stopped by the screen's closing or
    // ended by an error.
    bool Executa(const std::function<void(RelatorioFrame&)>& corpo);
    // The common report: each call of `proximo` fills the lines of the next
    // row (a block printed together) and answers false after the last. Each
    // row is one step (below): a call that fails with a skippable error has
    // used its row up, and the next call gives the row after it.
    bool ExecutaLinhas(const std::function<bool(LinhasImpressao&)>& proximo);

    // One step of a body, usually one row: no current record (3021) and a
    // printer gone away skip it and the printout goes on with the next step;
    // any other error ends the printout.
    void Passo(const std::function<void()>& passo);

    // The page-break rule before a block of `linhas` lines: when the counter
    // plus the block reaches the lines per page, the next page (none before
    // the first) and its header.
    void QuebraPagina(int linhas);
    // The paper always advances (past an empty first page when nothing was
    // printed yet), then the header.
    void NovaPagina();
    // One line at the current position, without a page test; the counter
    // grows by one. An empty line is a blank line.
    void ImprimeLinha(const LinhaImpressao& linha = {});
    // QuebraPagina for the block's lines, then the lines.
    void ImprimeBloco(const LinhasImpressao& linhas);
    // A block that counts more lines than it printed (room kept for a line
    // that may be left out) moves the counter on by the rest.
    void ContaLinhas(int linhas) { contador_ += linhas; }

    // The header of the pages still to come (a report may change it between
    // groups).
    CabecalhoRelatorio& cabecalho() { return definicao_.cabecalho; }
    int contador() const { return contador_; }
    // A report that wants its next block on a page of its own sets the
    // counter near its "no page yet" value.
    void defineContador(int linhas) { contador_ = linhas; }
    int linhasPorPagina() const { return linhasPorPagina_; }
    int pagina() const;
    // The job itself, for what the tools above do not cover.
    plat::TrabalhoImpressao& trabalho();

    // The screen is closing while it prints: with the interruption line in
    // use, that line is printed, the job ended and the body stopped at its
    // next print; otherwise the printout goes on to its end.
    void Interrompe();

    // What was printed (also after the job ended).
    std::shared_ptr<const plat::DocumentoImpressao> documento() const { return documento_; }

private:
    void Inicia();
    // The closing steps; an error of the printer while it ends the job comes back.
    std::exception_ptr Finaliza();
    void Falha(const std::exception_ptr& erro);
    void ImprimeCabecalho();
    void escreve(const LinhaImpressao& linha);
    void cede();

    DefinicaoRelatorio definicao_;
    TelaImpressao tela_;
    std::shared_ptr<const plat::DocumentoImpressao> documento_;
    std::unique_ptr<plat::Ampulheta> ampulheta_;
    QElapsedTimer desdeCessao_;
    std::exception_ptr erroPendente_;
    int contador_ = 9999;
    int linhasPorPagina_ = 0;
    bool iniciado_ = false;
    bool finalizado_ = false;
    bool interrompido_ = false;
};

// For the closing of a screen whose printing flag is set: interrupts the
// printout that is running, if any.
void InterrompeImpressao();

} // namespace core
