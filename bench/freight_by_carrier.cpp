// The freight-by-carrier report over the freight views, on freight from the
// generator: 20 carriers, the first with 2,000 CT-e over 5,000 invoices (two
// establishments), each other with 50 CT-e of its own. For that first
// carrier, grouped by invoice (one CT-e count per invoice), from Consultar to
// the filled grid; the other groupings beside it.
// Target: grouping by invoice under 3 s.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/FreteVisoes.h"
#include "db/Esquema.h"
#include "freight/frmConVQNdft.h"
#include "platform/Database.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> gPasta;
std::map<int, std::vector<double>> gTempos;
QString gRaiz;

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("frete.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    db::criaEsquema(b);
    b.beginTrans();
    db::EscalaFreteVisoes e;
    e.notas = 5000;
    e.ctes = 2000;
    e.grupos = 20;
    e.umaTransportadora = true;
    e.ctesOutras = 50;
    db::geraFreteVisoes(b, e, "BENCH");
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    gRaiz = b.openRecordset(QStringLiteral("SELECT SUBSTR(CNPJTRANSP, 2, 8) FROM InfoDadosNFCTE GROUP BY 1 ORDER BY COUNT(*) DESC"))
                .field(0)
                .toString();
}

void BM_FreightByCarrier(benchmark::State& state) {
    const int modo = int(state.range(0));
    abre();
    for (auto _ : state) {
        frete::frmConVQNdft t;
        t.show();
        t.txtCodigoEmpresa->setText(gRaiz);
        t.VerificaTransportadora(core::kModoVerifica);
        t.optResumo[size_t(modo)]->setChecked(true);
        t.ModoResumo = modo;
        const auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        gTempos[modo].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        state.counters["linhas"] = t.grdconsulta->Rows();
    }
}
BENCHMARK(BM_FreightByCarrier)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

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
    core::gMatricula = QStringLiteral("BENCH").leftJustified(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    static const char* const nomes[] = {"NF-e", "UF", "UF/Municipio", "Rota"};
    for (const auto& [modo, v] : gTempos)
        std::printf("freight_by_carrier %s: %.3f s\n", nomes[modo], mediana(v));
    alvo("freight_carrier_by_invoice_s", mediana(gTempos[0]), 3);
    core::gBancoDados().close();
    return 0;
}
