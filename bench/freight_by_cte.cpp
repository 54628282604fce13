// The freight by CT-e report on 5,000 CT-e over 12,000 invoices with three
// expense components each (36,000 records in the detailed layout). Measured:
// the detailed fill from Consultar to the shown grid beside its statement run
// bare through the ODBC layer, every field of every row read (alternately,
// medians of five); and the summary by invoice, which asks for the count and
// freight of each of its 12,000 groups.
//
// Targets: the detailed fill at most twice the bare statement; the summary by
// invoice under 3 s.

#include "core/Globais.h"
#include "db/Esquema.h"
#include "db/demo/FreteNotas.h"
#include "freight/reports/FreteCTe.h"
#include "freight/reports/frmConVQNdf.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> gPasta;
std::vector<double> gRazoes, gResumo;

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("frete.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    db::geraFreteNotas(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

double leTudo(const QString& sql) {
    double soma = 0;
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    for (; !rs.eof(); rs.moveNext())
        for (int c = 0; c < rs.fieldCount(); ++c)
            soma += rs.field(c).toString().size();
    return soma;
}

void BM_FreightByCTeDetailed(benchmark::State& state) {
    abre();
    int linhas = 0;
    for (auto _ : state) {
        frete::frmConVQNdf t;
        t.show();
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        linhas = t.grdconsulta->Rows();

        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(leTudo(frete::sqlFreteCTe(t.filtros(), frete::Detalhado)));
        const double nua = segundosDesde(inicio);
        gRazoes.push_back(preenchimento / nua);
        state.counters["fill_ms"] = preenchimento * 1000;
        state.counters["sql_ms"] = nua * 1000;
    }
    state.counters["linhas_grade"] = linhas;
}
BENCHMARK(BM_FreightByCTeDetailed)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FreightByCTeByInvoice(benchmark::State& state) {
    abre();
    int linhas = 0;
    for (auto _ : state) {
        frete::frmConVQNdf t;
        t.show();
        t.optResumo[frete::ResumoNota]->click();
        const auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double s = segundosDesde(inicio);
        linhas = t.grdconsulta->Rows();
        gResumo.push_back(s);
        state.counters["fill_ms"] = s * 1000;
    }
    state.counters["linhas_grade"] = linhas;
}
BENCHMARK(BM_FreightByCTeByInvoice)->Iterations(3)->Unit(benchmark::kMillisecond);

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    alvo("freight_cte_detail_vs_fetch", mediana(gRazoes), 2);
    alvo("freight_cte_by_invoice_s", mediana(gResumo), 3);
    core::gBancoDados().close();
    return 0;
}
