// A 20,000-line report laid out in the print frame and rendered to PDF: the
// whole printout, header of every page included, per page printed.
//
// The target is measured on the pick list (two lines per product and one per
// further stock location); the selection list, whose two lines fill nearly
// every column, is measured alongside as the densest page the system prints.

#include "core/ExportaGrade.h"
#include "core/Globais.h"
#include "platform/Grade.h"
#include "platform/Texto1252.h"
#include "core/ModImpressao.h"
#include "core/Sql.h"
#include "platform/Impressora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr int kLinhas = 20000;
constexpr double kLimiteMsPorPagina = 1.0;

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

core::DefinicaoRelatorio cabecalhoSelecao() {
    core::DefinicaoRelatorio d;
    d.legendaMenu = QStringLiteral("2.1-. Separação de Pedidos de Vendas");
    d.cabecalho.titulo = QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO EM R$");
    d.cabecalho.filtros = {
        {{1, core::FiltroFaixa(QStringLiteral("EMPRESA"), QStringLiteral("00"), QStringLiteral("99"))},
         {24, core::FiltroFaixa(QStringLiteral("UNIDADE"), QString(), QStringLiteral("ZZZZZZZZ"))},
         {109, core::FiltroData(QStringLiteral("EMISSÃO"), QStringLiteral("01/01/2024"), QString())}},
        {{24, core::FiltroFaixa(QStringLiteral("TRANSPORTADORA"), QStringLiteral("00000"), QStringLiteral("99999"))},
         {109, core::FiltroData(QStringLiteral("ENTREGA"), QString(), QString())}},
    };
    d.cabecalho.titulosColunas = {
        {{1, QStringLiteral("EM")}, {4, QStringLiteral("UNIDADE")}, {13, QStringLiteral("NRO.PEDIDO")},
         {24, QStringLiteral("EMISSÃO")}, {35, QStringLiteral("TRANSPORTADORA")}, {66, QStringLiteral("ROTA ENTR.")},
         {83, QStringLiteral("NRO. ITENS")}, {99, QStringLiteral("QUANTIDADE")}, {112, QStringLiteral("PESO ESTIMADO")},
         {126, QStringLiteral("VOLUME ESTIMADO")}, {142, QStringLiteral("VALOR ESTIMADO")}},
        {{35, QStringLiteral("CLIENTE")}, {66, QStringLiteral("BAIRRO")}, {97, QStringLiteral("MUNICÍPIO")},
         {128, QStringLiteral("UF")}},
    };
    d.cabecalho.linhas = 12;
    return d;
}

// The selection list: two full lines per order.
void corpoSelecao(core::RelatorioFrame& f) {
    for (int i = 0; i < kLinhas / 2; ++i) {
        f.ImprimeBloco(
            {{{1, zeros(1 + i % 3, 2)},
              {4, QStringLiteral("UN") + zeros(i % 7, 6)},
              {13, zeros(100000 + i, 10)},
              {24, QStringLiteral("%1/%2/2024").arg(zeros(1 + i % 28, 2), zeros(1 + i % 12, 2))},
              {35, QStringLiteral("T-%1 - TRANSPORTES AÇÃO %2").arg(zeros(i % 40, 5)).arg(i % 40).left(30)},
              {66, QStringLiteral("R") + zeros(i % 25, 4)},
              {82, numero(1 + i % 17, 0, 11)},
              {94, numero(12.5 * (1 + i % 40), 3, 15)},
              {110, numero(3.275 * (1 + i % 90), 3, 15)},
              {126, numero(0.125 * (1 + i % 30), 3, 15)},
              {142, numero(1234.56 * (1 + i % 11), 2, 14)}},
             {{35, QStringLiteral("C-%1 - COMÉRCIO DE PEÇAS Nº %2").arg(zeros(i, 5)).arg(i % 900).left(30)},
              {66, QStringLiteral("JARDIM PAULISTA")},
              {97, QString::fromUtf8(kMunicipios[i % 8])},
              {128, QStringLiteral("SP")}}});
    }
}

std::vector<double> gMsPorPagina;

void mede(benchmark::State& state, core::DefinicaoRelatorio (*definicao)(), void (*corpo)(core::RelatorioFrame&),
          std::vector<double>* medidas) {
    core::gNomeEmpresa = QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA");
    QTemporaryDir pasta;
    for (auto _ : state) {
        plat::ImpressaoRoteirizada impressao(pasta.filePath(QStringLiteral("relatorio.pdf")));
        core::RelatorioFrame relatorio(definicao());
        QElapsedTimer relogio;
        relogio.start();
        relatorio.Executa(corpo);
        const double ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        const auto paginas = relatorio.documento() ? relatorio.documento()->paginas.size() : 0;
        if (paginas == 0 || QFileInfo(impressao.arquivoPdf()).size() == 0) {
            state.SkipWithError("nothing was printed");
            break;
        }
        const double porPagina = ms / static_cast<double>(paginas);
        if (medidas)
            medidas->push_back(porPagina);
        state.counters["paginas"] = static_cast<double>(paginas);
        state.counters["ms_por_pagina"] = porPagina;
    }
}

void BM_SeparacaoPdf(benchmark::State& state) { mede(state, cabecalhoSeparacao, corpoSeparacao, &gMsPorPagina); }
void BM_SelecaoDensaPdf(benchmark::State& state) { mede(state, cabecalhoSelecao, corpoSelecao, nullptr); }

// Grid export: 100,000 rows of 12 columns (one hidden sort key) written
// delimited and in fixed width, against writing the same cells' bytes with a
// plain buffered stream.
constexpr int kLinhasGrade = 100000;
constexpr int kColunasGrade = 12;
constexpr double kLimiteExportacao = 2.0;
std::vector<double> gExportacao, gSimples;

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
                grade->setTextMatrix(l, c, c % 3 == 2 ? numero(l * 1.25 + c, 2, 0).trimmed()
                                                      : QString::fromUtf8(kMunicipios[(l + c) % 8]).left(10));
            }
        }
        return grade;
    }();
    return *g;
}

void BM_ExportaGrade(benchmark::State& state) {
    plat::Grade& g = gradeExportacao();
    QTemporaryDir pasta;
    const bool delimitado = state.range(0) == 1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString erro;
        core::exportaGrade(g, {delimitado, QStringLiteral(";"), false}, pasta.filePath(QStringLiteral("saida.txt")), &erro);
        gExportacao.push_back(static_cast<double>(t.nsecsElapsed()));
    }
}

void BM_EscritaSimples(benchmark::State& state) {
    plat::Grade& g = gradeExportacao();
    QTemporaryDir pasta;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::ofstream f(pasta.filePath(QStringLiteral("simples.txt")).toStdString(), std::ios::binary);
        for (int l = 0; l < g.Rows(); ++l) {
            for (int c = 0; c < g.Cols(); ++c)
                if (g.ColWidth(c) > 0)
                    f << plat::para1252(g.TextMatrix(l, c)).constData() << ';';
            f << "\r\n";
        }
        f.close();
        gSimples.push_back(static_cast<double>(t.nsecsElapsed()));
    }
}

BENCHMARK(BM_ExportaGrade)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EscritaSimples)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_SeparacaoPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelecaoDensaPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gMsPorPagina.empty())
        return 1;
    std::sort(gMsPorPagina.begin(), gMsPorPagina.end());
    const double mediana = gMsPorPagina[gMsPorPagina.size() / 2];
    if (!gExportacao.empty() && !gSimples.empty()) {
        std::sort(gExportacao.begin(), gExportacao.end());
        std::sort(gSimples.begin(), gSimples.end());
        const double razao = gExportacao[gExportacao.size() / 2] / gSimples[gSimples.size() / 2];
        alvo("export_vs_plain_write", razao, kLimiteExportacao);
    }
    alvo("pdf_ms_per_page", mediana, kLimiteMsPorPagina);
    return 0;
}
