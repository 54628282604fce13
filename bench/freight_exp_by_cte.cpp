// The freight expenses by CT-e report on 5,000 CT-e over 12,000 invoices with
// three expense components each, without a filter (36,000 records). Measured:
// the fill from Consultar to the shown grid beside its statement run bare
// through the ODBC layer, every field of every row read (alternately,
// medians of five).
//
// Target: the fill at most twice the bare statement.

#include "core/Globais.h"
#include "db/Esquema.h"
#include "db/demo/FreteNotas.h"
#include "freight/reports/DespesasCTe.h"
#include "freight/reports/frmConVQNdfC.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> gPasta;
std::vector<double> gRazoes;

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("despesas.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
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

void BM_FreightExpensesByCTe(benchmark::State& state) {
    abre();
    int linhas = 0;
    for (auto _ : state) {
        frete::frmConVQNdfC t;
        t.show();
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        linhas = t.grdconsulta->Rows();

        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(leTudo(frete::sqlDespesasCTe(t.filtros())));
        const double nua = segundosDesde(inicio);
        gRazoes.push_back(preenchimento / nua);
        state.counters["fill_ms"] = preenchimento * 1000;
        state.counters["sql_ms"] = nua * 1000;
    }
    state.counters["linhas_grade"] = linhas;
}
BENCHMARK(BM_FreightExpensesByCTe)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    alvo("freight_exp_cte_vs_fetch", mediana(gRazoes), 2);
    core::gBancoDados().close();
    return 0;
}
