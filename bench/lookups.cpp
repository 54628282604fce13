// The two searches users run most against the big master tables, on a real
// SQLite database built by the demo generator, each timed from the search to
// the filled grid through the dialog's own "&Processar":
//  - the partner search over 100,000 partners (customers by a part of the
//    short name), target under 0.3 s;
//  - the postal-code search over 500,000 postal codes by the start of a street
//    name, against the same rows read by an index range through a plain ODBC
//    loop, alternately, the median of the pairs' ratios; target within 3 times.

#include "core/dialogos/frmBuscaCEP.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/Cadastros.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include "Alvo.h"
#include "OdbcPiso.h"
#include "Pares.h"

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
QString gConexao;
int gLinhasParceiros = 0;
int gLinhasCeps = 0;

void criaDados() {
    gPasta = std::make_unique<QTemporaryDir>();
    plat::Database& b = core::gBancoDados();
    gConexao = db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("cadastros.db")));
    b.open(gConexao);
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

// The dialog's search, from the click to the grid on the screen.
void buscaCep(core::frmBuscaCEP& d) {
    d.cmdConsultar_Click();
    QApplication::processEvents();
    gLinhasCeps = d.grdconsulta->Rows() - 1;
}

// The same rows and columns as "Tiradentes%" finds, read as a range of the
// index that ignores case.
const QString kFaixaCep = QStringLiteral(
    "SELECT CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF FROM CEP INDEXED BY CEP_ENDERECO_SEM_CAIXA "
    "WHERE Endereco >= 'TIRADENTES' COLLATE NOCASE AND Endereco < 'TIRADENTET' COLLATE NOCASE ORDER BY CEP");

BENCHMARK(BM_BuscaParceiro)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::guardaMemoriaLiberada();
    QApplication app(argc, argv);
    criaDados();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Pares cep;
    {
        OdbcPiso piso(gConexao);
        core::frmBuscaCEP d(nullptr);
        d.show();
        d.txtEndereco->setText(QStringLiteral("Tiradentes%"));
        QApplication::processEvents();
        buscaCep(d);
        long long lidas = 0;
        cep = mede(7, [&] { lidas = piso.le(kFaixaCep); }, [&] { buscaCep(d); });
        if (lidas == 0)
            std::fprintf(stderr, "the range read no row\n");
    }
    std::printf("postal-code search %.1f ms, index range %.1f ms\n", Pares::mediana(cep.nosso) * 1e3, Pares::mediana(cep.piso) * 1e3);
    core::gBancoDados().close();
    std::printf("partner search: %d rows found of %d; postal-code search: %d rows found of %d\n", gLinhasParceiros,
                kParceiros.clientes + kParceiros.transportadoras + kParceiros.fornecedores + kParceiros.representantes, gLinhasCeps,
                kCeps);
    std::fflush(stdout);
    alvo("partner_search_s", gMelhorParceiros, 0.3);
    alvo("cep_prefix_vs_range", cep.razao(), 3);
    return 0;
}
