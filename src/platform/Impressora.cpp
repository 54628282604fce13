#include "platform/Impressora.h"

#include "platform/ArquivoProtegido.h"
#include "platform/Dialogos.h"
#include "platform/VistaArquivos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace plat {

int orientacaoImpressora(const QPrinter& impressora) {
    return impressora.pageLayout().orientation() == QPageLayout::Landscape ? kPaisagem : kRetrato;
}

void defineOrientacao(QPrinter& impressora, int orientacao) {
    impressora.setPageOrientation(orientacao == kPaisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
}

namespace {

class ImpressaoQt : public ServicoImpressao {
public:
    QPrinter& impressora() override {
        if (!impressora_)
            impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *impressora_;
    }

    bool dialogo() override {
        QPrinter& p = impressora();
        // Nobody can answer a dialog on the offscreen platform, and exec()
        // would wait for ever: the print is given up as if cancelled.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        return dialogoImpressao(p, QApplication::activeWindow())->exec() == QDialog::Accepted;
    }

    bool escolheArquivo() override { return escolheArquivoPdf(impressora()); }

private:
    std::unique_ptr<QPrinter> impressora_;
};

// A name no file of `pasta` has: the printout's date and time.
QString nomeProprio(const QString& pasta) {
    const QString base =
        QStringLiteral("Impressão ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString nome = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(QDir(pasta).filePath(nome)); ++n)
        nome = base + QStringLiteral(" (%1).pdf").arg(n);
    return nome;
}

// The folder of the last printout to a file: the print dialog clears the
// printer's file name as it closes.
QString gPastaUltimoPdf;

ImpressaoQt& servicoQt() {
    static ImpressaoQt s;
    return s;
}

ServicoImpressao* gAtual = nullptr;

} // namespace

std::unique_ptr<QPrintDialog> dialogoImpressao(QPrinter& impressora, QWidget* pai) {
    auto d = std::make_unique<QPrintDialog>(&impressora, pai);
    // Its file-name completion has listed the home folder as it was built.
    protegeVistas(d.get());
    // No printing of a selection; copies and orientation are the user's
    // choice. The file of a station without printers is asked for by the
    // program's own dialog.
    d->setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    // Without printers its printer box lists nothing; the printout goes to
    // a PDF file all the same, and the box says so.
    if (auto* impressoras = d->findChild<QComboBox*>(QStringLiteral("printers")); impressoras && impressoras->count() == 0)
        impressoras->setPlaceholderText(QStringLiteral("Arquivo PDF"));
    return d;
}

bool escolheArquivoPdf(QPrinter& impressora) {
    if (impressora.outputFormat() != QPrinter::PdfFormat)
        return true;
    PedidoArquivo pedido;
    pedido.tipo = PedidoArquivo::Salvar;
    pedido.titulo = QStringLiteral("Imprimir em arquivo PDF");
    pedido.pastaInicial = !gPastaUltimoPdf.isEmpty() && QFileInfo(gPastaUltimoPdf).isDir() ? gPastaUltimoPdf : QDir::homePath();
    pedido.arquivoProposto = nomeProprio(pedido.pastaInicial);
    pedido.filtro = QStringLiteral("Arquivos PDF (*.pdf)");
    pedido.extensaoPadrao = QStringLiteral("pdf");
    // The dialog would ask about the name as typed; the question is asked
    // here, of the name with its extension.
    pedido.substituiSemPerguntar = true;
    for (;;) {
        QString arquivo = dialogos().arquivo(pedido);
        if (arquivo.isEmpty())
            return false;
        if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            arquivo += QLatin1String(".pdf");
        const QFileInfo info(arquivo);
        // A name not taken comes back in the next question, to be corrected.
        pedido.pastaInicial = info.absolutePath();
        pedido.arquivoProposto = info.fileName();
        if (recusaArquivoDoBanco(arquivo))
            continue;
        if (info.exists() && MsgBox(QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(QDir::toNativeSeparators(arquivo)),
                                    vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
            continue;
        impressora.setOutputFileName(arquivo);
        gPastaUltimoPdf = info.absolutePath();
        return true;
    }
}

ServicoImpressao& impressao() { return gAtual ? *gAtual : servicoQt(); }

ImpressaoRoteirizada::ImpressaoRoteirizada(const QString& arquivoPdf)
    : impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution)), anterior_(gAtual) {
    QString arquivo = arquivoPdf;
    if (arquivo.isEmpty()) {
        pasta_ = std::make_unique<QTemporaryDir>();
        arquivo = pasta_->filePath(QStringLiteral("impressao.pdf"));
    }
    impressora_->setOutputFormat(QPrinter::PdfFormat);
    impressora_->setOutputFileName(arquivo);
    impressora_->setPageSize(QPageSize(QPageSize::A4));
    defineOrientacao(*impressora_, kPaisagem);
    gAtual = this;
}

ImpressaoRoteirizada::~ImpressaoRoteirizada() {
    if (gAtual == this)
        gAtual = anterior_;
}

QPrinter& ImpressaoRoteirizada::impressora() { return *impressora_; }

QString ImpressaoRoteirizada::arquivoPdf() const { return impressora_->outputFileName(); }

bool ImpressaoRoteirizada::dialogo() {
    ++dialogosMostrados;
    if (respostas.empty())
        return true;
    const RespostaImpressao r = respostas.front();
    respostas.pop_front();
    if (r.cancela)
        return false;
    defineOrientacao(*impressora_, r.orientacao);
    impressora_->setCopyCount(r.copias);
    return true;
}

bool ImpressaoRoteirizada::escolheArquivo() {
    ++arquivosPedidos;
    return true;
}

void ImpressaoRoteirizada::trabalhoEncerrado(const std::shared_ptr<const DocumentoImpressao>& documento) {
    documentos.push_back(documento);
}

TrabalhoImpressao::TrabalhoImpressao(ServicoImpressao& servico)
    : servico_(servico), renderizador_(servico.impressora()), documento_(std::make_shared<DocumentoImpressao>()) {
    alturas_.push_back(1);
}

TrabalhoImpressao::~TrabalhoImpressao() {
    if (encerrado_)
        return;
    try {
        encerra();
    } catch (...) {
        // A printer that failed has already been reported by whoever wrote on it.
    }
}

Pagina& TrabalhoImpressao::paginaAtual() {
    if (documento_->paginas.empty())
        documento_->paginas.emplace_back();
    return documento_->paginas.back();
}

void TrabalhoImpressao::defineFonte(const Fonte& fonte) {
    fonte_ = documento_->indiceFonte(fonte);
    while (alturas_.size() < documento_->fontes.size())
        alturas_.push_back(renderizador_.alturaEmLinhas(documento_->fontes[alturas_.size()]));
}

void TrabalhoImpressao::imprime(int coluna, const QString& texto) {
    if (encerrado_)
        return;
    paginaAtual().textos.push_back(TextoPagina{linha_, coluna, texto, fonte_});
    alturaDaLinha_ = std::max(alturaDaLinha_, alturas_[static_cast<size_t>(fonte_)]);
}

void TrabalhoImpressao::proximaLinha() {
    linha_ += std::max(alturaDaLinha_, alturas_[static_cast<size_t>(fonte_)]);
    alturaDaLinha_ = 0;
}

void TrabalhoImpressao::posiciona(double linha) {
    linha_ = linha;
    alturaDaLinha_ = 0;
}

void TrabalhoImpressao::regua() {
    if (encerrado_)
        return;
    paginaAtual().reguas.push_back(ReguaPagina{linha_});
    linha_ += 0.1;
}

void TrabalhoImpressao::novaPagina() {
    if (encerrado_)
        return;
    paginaAtual();
    renderizador_.desenha(documento_->paginas.back(), documento_->fontes);
    ++desenhadas_;
    documento_->paginas.emplace_back();
    linha_ = 0;
    alturaDaLinha_ = 0;
}

void TrabalhoImpressao::encerra() {
    if (encerrado_)
        return;
    encerrado_ = true;
    const auto& paginas = documento_->paginas;
    for (size_t i = static_cast<size_t>(desenhadas_); i < paginas.size(); ++i)
        renderizador_.desenha(paginas[i], documento_->fontes);
    desenhadas_ = static_cast<int>(paginas.size());
    renderizador_.encerra();
    servico_.trabalhoEncerrado(documento_);
}

} // namespace plat
