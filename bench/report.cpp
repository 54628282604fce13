// Printing and export against floors outside our code, measured alternately in
// one run, the median of the pairs' ratios:
//  - the renderer drawing a 20,000-line pick list (two lines per product and
//    one per further stock location) to PDF, against drawing the same pages'
//    text lines directly with QPainter into a QPdfWriter;
//  - the grid export of 100,000 rows of 12 columns (one a hidden sort key,
//    number columns filled), delimited, against one buffered write of the same
//    bytes; fixed width against that floor scaled by its bytes.
// Targets: the renderer within 2 times its floor, the export within 1.5.

#include "core/frames/ModImpressao.h"
#include "core/grade/ExportaGrade.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Grade.h"
#include "platform/Impressora.h"
#include "platform/Pagina.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include "Alvo.h"
#include "Pares.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr int kLinhas = 20000;

const char* const kDescricoes[] = {"PARAFUSO SEXTAVADO AÇO INOX M8 X 40 MM", "ARRUELA LISA ZINCADA 3/8\"",
                                   "CABO FLEXÍVEL 2,5 MM² AZUL ROLO 100 M", "LUVA DE PROTEÇÃO NITRÍLICA TAM. G",
                                   "TINTA ACRÍLICA FOSCA BRANCO GELO 18 L", "DISJUNTOR BIPOLAR 32 A CURVA C"};
const char* const kMunicipios[] = {"SÃO PAULO", "CAMPINAS", "SÃO JOSÉ DOS CAMPOS", "RIBEIRÃO PRETO",
                                   "JUNDIAÍ", "SOROCABA", "GUARULHOS", "OSASCO"};

QString zeros(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

QString numero(double valor, int decimais, int largura) {
    return core::AlinhaDireita(core::formataNumero(valor, decimais), largura);
}

core::DefinicaoRelatorio cabecalhoSeparacao() {
    core::DefinicaoRelatorio d;
    d.legendaMenu = QStringLiteral("2.1-. Separação de Pedidos de Vendas");
    d.cabecalho.titulo = QStringLiteral("SEPARAÇÃO DE MATERIAIS EM PEDIDOS DE VENDAS  ");
    d.cabecalho.filtros = {{{1, core::FiltroFaixa(QStringLiteral("EMPRESA"), QStringLiteral("00"), QStringLiteral("99"))
                                    + QStringLiteral("   ")
                                    + core::FiltroFaixa(QStringLiteral("UNIDADE :"), QString(), QStringLiteral("ZZZZZZZZ"))}}};
    d.cabecalho.titulosColunas = {{{1, QStringLiteral("EM")},
                                   {4, QStringLiteral("UNIDADE")},
                                   {13, QStringLiteral("PRODUTO")},
                                   {74, QStringLiteral("U/M")},
                                   {78, QStringLiteral("QTDE. A TRANSFERIR")},
                                   {101, QStringLiteral("VOLUMES")},
                                   {110, QStringLiteral("LOCALIZAÇÃO")},
                                   {122, QStringLiteral("LOTE")},
                                   {139, QStringLiteral("QTDE. LOCALIZAÇÃO")}}};
    d.cabecalho.linhas = 9;
    return d;
}

// The pick list: before each row a page test for three lines, a blank line
// before each new product, the row's two lines.
void corpoSeparacao(core::RelatorioFrame& f) {
    int linhas = 0;
    for (int produto = 0; linhas < kLinhas; ++produto) {
        const int locais = 1 + produto % 3;
        const double quantidade = 12.5 * (1 + produto % 40);
        for (int local = 0; local < locais && linhas < kLinhas; ++local) {
            f.QuebraPagina(3);
            const QString localizacao = QStringLiteral("A-%1-%2-%3").arg(zeros(produto % 20, 2), zeros(local, 2), zeros(produto % 7, 2));
            const QString lote = QStringLiteral("L2024-%1").arg(zeros((produto * 7 + local) % 1000, 4));
            const QString qtdLocal = numero(quantidade / locais, 3, 15);
            if (local == 0) {
                f.ImprimeLinha();
                f.ImprimeLinha({{1, zeros(1 + produto % 3, 2)},
                                {4, QStringLiteral("MATRIZ")},
                                {13, QStringLiteral("PA-%1-AZ").arg(zeros(produto, 6))},
                                {74, QStringLiteral("UN")},
                                {80, numero(quantidade, 3, 15)},
                                {97, numero(1 + produto % 50, 0, 11)},
                                {110, localizacao},
                                {122, lote},
                                {141, qtdLocal}});
                f.ImprimeLinha({{13, QString::fromUtf8(kDescricoes[produto % 6])}});
                linhas += 3;
            } else {
                f.ImprimeLinha({{110, localizacao}, {122, lote}, {141, qtdLocal}});
                f.ImprimeLinha();
                linhas += 2;
            }
        }
    }
}

// The pick list laid out once; its pages are then drawn again and again.
std::shared_ptr<const plat::DocumentoImpressao> documentoSeparacao() {
    core::gNomeEmpresa = QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA");
    QTemporaryDir pasta;
    plat::ImpressaoRoteirizada impressao(pasta.filePath(QStringLiteral("relatorio.pdf")));
    core::RelatorioFrame relatorio(cabecalhoSeparacao());
    relatorio.Executa(corpoSeparacao);
    return relatorio.documento();
}

void pdfNosso(const plat::DocumentoImpressao& d, const QString& arquivo) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Landscape);
    impressora.setOutputFileName(arquivo);
    plat::renderiza(d, impressora);
}

// The floor: each page's text lines drawn as they read, in the page font, one
// line height apart, straight into a PDF writer of the same page and resolution.
void pdfPiso(const std::vector<QStringList>& paginas, const QString& arquivo) {
    QPdfWriter escritor(arquivo);
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setPageOrientation(QPageLayout::Landscape);
    escritor.setResolution(1200);
    QPainter p(&escritor);
    p.setFont(plat::fonteQt(plat::Fonte{}));
    const QFontMetricsF m(p.font(), &escritor);
    for (size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            escritor.newPage();
        double y = m.ascent();
        for (const QString& linha : paginas[i]) {
            p.drawText(QPointF(0, y), linha);
            y += m.height();
        }
    }
    p.end();
}

// Grid export: 100,000 rows of 12 columns (one hidden sort key) written
// delimited and in fixed width, against writing the same cells' bytes with a
// plain buffered stream.
constexpr int kLinhasGrade = 100000;
constexpr int kColunasGrade = 12;

plat::Grade& gradeExportacao() {
    static plat::Grade* g = [] {
        auto* grade = new plat::Grade;
        grade->setRows(kLinhasGrade + 1);
        grade->setCols(kColunasGrade);
        for (int c = 0; c < kColunasGrade; ++c)
            grade->setColWidth(c, c == kColunasGrade - 1 ? 0 : 900 + 100 * c);
        for (int l = 0; l <= kLinhasGrade; ++l) {
            grade->setRow(l);
            for (int c = 0; c < kColunasGrade; ++c) {
                grade->setCol(c);
                grade->setCellAlignment(c % 3 == 2 ? 7 : 1);
                grade->setTextMatrix(l, c, c % 3 == 2 ? core::formataNumero(l * 1.25 + c, 2)
                                                      : QString::fromUtf8(kMunicipios[(l + c) % 8]).left(10));
            }
        }
        return grade;
    }();
    return *g;
}

// One buffered write of the given bytes.
void escritaPiso(const QByteArray& bytes, const QString& arquivo) {
    std::FILE* f = std::fopen(arquivo.toLocal8Bit().constData(), "wb");
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
    std::fclose(f);
}

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::guardaMemoriaLiberada();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida.txt")), piso = pasta.filePath(QStringLiteral("piso.txt"));

    // Export.
    plat::Grade& g = gradeExportacao();
    const core::OpcoesExportacao delimitado{true, QStringLiteral(";"), false}, fixo{false, QStringLiteral(";"), false};
    core::exportaGrade(g, delimitado, saida, nullptr);
    const QByteArray bytesDelimitado = conteudo(saida);
    core::exportaGrade(g, fixo, saida, nullptr);
    const QByteArray bytesFixo = conteudo(saida);
    const Pares exportacao = mede(9, [&] { escritaPiso(bytesDelimitado, piso); }, [&] { core::exportaGrade(g, delimitado, saida, nullptr); });
    const Pares exportacaoFixa = mede(9, [&] { escritaPiso(bytesDelimitado, piso); }, [&] { core::exportaGrade(g, fixo, saida, nullptr); });
    const double escala = double(bytesFixo.size()) / double(bytesDelimitado.size());
    std::vector<double> pisoFixo = exportacaoFixa.piso;
    for (double& t : pisoFixo)
        t *= escala;
    const Pares fixaEscalada{pisoFixo, exportacaoFixa.nosso};
    std::printf("export: %lld bytes delimited (%.1f ms, floor %.1f ms), %lld bytes fixed width (%.1f ms)\n",
                static_cast<long long>(bytesDelimitado.size()), Pares::mediana(exportacao.nosso) * 1e3,
                Pares::mediana(exportacao.piso) * 1e3, static_cast<long long>(bytesFixo.size()),
                Pares::mediana(exportacaoFixa.nosso) * 1e3);

    // Printing.
    const auto documento = documentoSeparacao();
    std::vector<QStringList> linhas;
    for (const plat::Pagina& p : documento->paginas)
        linhas.push_back(p.linhas());
    const QString pdf = pasta.filePath(QStringLiteral("nosso.pdf")), pdfBase = pasta.filePath(QStringLiteral("piso.pdf"));
    const Pares impressao = mede(5, [&] { pdfPiso(linhas, pdfBase); }, [&] { pdfNosso(*documento, pdf); });
    std::printf("pdf: %zu pages, %.2f ms/page (floor %.2f ms/page)\n", documento->paginas.size(),
                Pares::mediana(impressao.nosso) * 1e3 / double(documento->paginas.size()),
                Pares::mediana(impressao.piso) * 1e3 / double(documento->paginas.size()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    alvo("export_vs_floor", exportacao.razao(), 1.5);
    alvo("export_fixed_width_vs_floor", fixaEscalada.razao(), 1.5);
    alvo("pdf_vs_floor", impressao.razao(), 2);
    return 0;
}
