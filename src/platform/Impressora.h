#pragma once
// The printer of the program and its print dialog, as one service: the program
// shows Qt's print dialog over a QPrinter that follows the system's default
// printer; tests install a scripted service that answers the dialog and prints
// to a PDF file. A print job writes the page model and hands each finished page
// to the renderer.

#include "platform/Pagina.h"

#include <QString>
#include <deque>
#include <memory>
#include <vector>

class QPrintDialog;
class QPrinter;
class QTemporaryDir;
class QWidget;

namespace plat {

// Orientation codes of the printer.
inline constexpr int kRetrato = 1;
inline constexpr int kPaisagem = 2;

int orientacaoImpressora(const QPrinter& impressora);
void defineOrientacao(QPrinter& impressora, int orientacao);

class ServicoImpressao {
public:
    virtual ~ServicoImpressao() = default;
    // One printer for the whole session, so that the next dialog opens with
    // the printer and orientation chosen last.
    virtual QPrinter& impressora() = 0;
    // The print dialog (printer, copies, orientation) over impressora();
    // false when the user cancelled.
    virtual bool dialogo() = 0;
    // As the printout starts, after the program's own questions: the file of
    // a printer that writes one; false when the user cancelled.
    virtual bool escolheArquivo() { return true; }
    // A job on impressora() has ended; `documento` is what it printed.
    virtual void trabalhoEncerrado(const std::shared_ptr<const DocumentoImpressao>& documento) { (void)documento; }
};

// The print dialog over `impressora` as the program shows it: printer,
// copies and orientation, and no file name; a station without printers prints
// to a PDF file, which its printer box names, and escolheArquivoPdf asks for
// as the printout starts.
std::unique_ptr<QPrintDialog> dialogoImpressao(QPrinter& impressora, QWidget* pai);

// When `impressora` writes a PDF file: asks for this printout's file,
// proposing a new name in the folder of the program's last printout to a file
// (the home folder at first), which is never proposed again. The name gets
// its ".pdf" before the question on replacing a file, so the file asked about
// is the file written; the open database's files are refused. A name refused
// or not to be replaced is asked for again. False when the user cancelled.
bool escolheArquivoPdf(QPrinter& impressora);

ServicoImpressao& impressao();

struct RespostaImpressao {
    bool cancela = false;
    int orientacao = kPaisagem;
    int copias = 1;
};

// The service for tests: a PDF printer on A4, in landscape until an answer says
// otherwise. Each dialog takes the next planned answer; with none left it is
// confirmed as it stands. Every ended job's page model is kept.
class ImpressaoRoteirizada : public ServicoImpressao {
public:
    // An empty `arquivoPdf` prints into a temporary folder of the service.
    explicit ImpressaoRoteirizada(const QString& arquivoPdf = QString());
    ~ImpressaoRoteirizada() override;

    QPrinter& impressora() override;
    bool dialogo() override;
    // Prints to arquivoPdf(), counting the questions.
    bool escolheArquivo() override;
    void trabalhoEncerrado(const std::shared_ptr<const DocumentoImpressao>& documento) override;

    void responde(const RespostaImpressao& r) { respostas.push_back(r); }
    QString arquivoPdf() const;

    int dialogosMostrados = 0;
    int arquivosPedidos = 0;
    std::deque<RespostaImpressao> respostas;
    std::vector<std::shared_ptr<const DocumentoImpressao>> documentos;

private:
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<QPrinter> impressora_;
    ServicoImpressao* anterior_ = nullptr;
};

// One print job: the position on the page, the current font and the pages
// written so far. Pages are drawn as soon as the next one begins; the last one
// when the job ends.
class TrabalhoImpressao {
public:
    explicit TrabalhoImpressao(ServicoImpressao& servico = impressao());
    ~TrabalhoImpressao(); // ends the job when still open
    TrabalhoImpressao(const TrabalhoImpressao&) = delete;
    TrabalhoImpressao& operator=(const TrabalhoImpressao&) = delete;

    const GeometriaPagina& geometria() const { return renderizador_.geometria(); }
    int linhasPorPagina() const { return geometria().linhasPorPagina; }

    // The font of the texts printed from now on.
    void defineFonte(const Fonte& fonte);
    const Fonte& fonte() const { return documento_->fontes[static_cast<size_t>(fonte_)]; }

    // Text at a column of the current line; the position stays on the line.
    void imprime(int coluna, const QString& texto);
    // Down to the next line: by the tallest font printed on this line, at
    // least one line.
    void proximaLinha();
    // Moves to a line position of the page (in lines from the top).
    void posiciona(double linha);
    double linha() const { return linha_; }
    // A rule across the 155 columns at the current position, which then moves
    // a tenth of a line down.
    void regua();
    // Draws the page and starts the next one at its top (an empty first page
    // when nothing was printed yet).
    void novaPagina();
    // Number of the current page; 0 before anything was printed.
    int pagina() const { return static_cast<int>(documento_->paginas.size()); }

    // Draws the last page, releases the job and tells the service.
    void encerra();

    std::shared_ptr<const DocumentoImpressao> documento() const { return documento_; }

private:
    Pagina& paginaAtual();

    ServicoImpressao& servico_;
    RenderizadorPagina renderizador_;
    std::shared_ptr<DocumentoImpressao> documento_;
    std::vector<double> alturas_; // line height of each font of the document, in page lines
    int fonte_ = 0;
    double linha_ = 0;
    double alturaDaLinha_ = 1;
    int desenhadas_ = 0;
    bool encerrado_ = false;
};

} // namespace plat
