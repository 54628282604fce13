// The two searches users run most against the big master tables: the partner
// search over 100,000 partners (customers by a part of the short name) and the
// postal-code search over 500,000 postal codes by the start of a street name.
// Each is timed from the search to the filled grid, through the dialogs'
// own "&Processar", on a real SQLite database built by the demo generator.
//
// Targets: under 0.3 s each.

#include "core/Globais.h"
#include "core/Sql.h"
#include "core/frmBuscaCEP.h"
#include "core/frmBuscaCFT.h"
#include "db/Esquema.h"
#include "db/demo/Cadastros.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr int kCeps = 500'000;
const db::EscalaParceiros kParceiros{90'000, 2'000, 6'000, 2'000}; // 100,000 partners

std::unique_ptr<QTemporaryDir> gPasta;
double gMelhorParceiros = std::numeric_limits<double>::max();
double gMelhorCeps = std::numeric_limits<double>::max();
int gLinhasParceiros = 0;
int gLinhasCeps = 0;

void criaDados() {
    gPasta = std::make_unique<QTemporaryDir>();
    plat::Database& b = core::gBancoDados();
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("cadastros.db"))));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gResAjustada = QStringLiteral("N");
    db::criaEsquema(b);
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S'), ('03', 'BLOQUEADA', 'N')"));
    db::geraParceiros(b, kParceiros);
    db::geraCeps(b, kCeps);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void BM_BuscaParceiro(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* d = new core::frmBuscaCFT(nullptr);
        d->show();
        d->CheckTipo[2]->setChecked(true);
        d->txtNome->setText(QStringLiteral("%SILVA%"));
        QApplication::processEvents();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        d->cmdConsultar_Click();
        QApplication::processEvents(); // the view catches up with the filled grid
        gMelhorParceiros = std::min(gMelhorParceiros, segundosDesde(inicio));
        state.PauseTiming();
        gLinhasParceiros = d->grdconsulta->Rows() - 1;
        delete d;
        state.ResumeTiming();
    }
}

void BM_BuscaCEP(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* d = new core::frmBuscaCEP(nullptr);
        d->show();
        d->txtEndereco->setText(QStringLiteral("Tiradentes%"));
        QApplication::processEvents();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        d->cmdConsultar_Click();
        QApplication::processEvents();
        gMelhorCeps = std::min(gMelhorCeps, segundosDesde(inicio));
        state.PauseTiming();
        gLinhasCeps = d->grdconsulta->Rows() - 1;
        delete d;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BuscaParceiro)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BuscaCEP)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    criaDados();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    core::gBancoDados().close();
    std::printf("partner search: %d rows found of %d; postal-code search: %d rows found of %d\n", gLinhasParceiros,
                kParceiros.clientes + kParceiros.transportadoras + kParceiros.fornecedores + kParceiros.representantes, gLinhasCeps,
                kCeps);
    std::fflush(stdout);
    alvo("partner_search_s", gMelhorParceiros, 0.3);
    alvo("cep_search_s", gMelhorCeps, 0.3);
    return 0;
}
