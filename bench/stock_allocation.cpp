// Open orders against free stock on 5,000 open orders with 20,000 items over
// 2,000 products, and 100,000 stock rows in 5,000 locations of which a tenth
// are blocked or not generic. Measured: the fill from Consultar to the shown
// grid (median of five), and the allocation alone, split between the time it
// waits for the database and the rest, for the whole and for the tenth of the
// orders (2,000 items) to show how it grows.
//
// Target: the fill within 5 seconds.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/orders/EstoquePedidos.h"
#include "queries/orders/frmConVQPEs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Owns the temporary folder that holds the SQLite file. main creates it before any benchmark runs
// so that abre can build a path inside it, and the folder goes away when this pointer is destroyed
// at exit.
std::unique_ptr<QTemporaryDir> gPasta;
// Collects the fill time in seconds of every iteration of BM_StockAllocationFill, so main can take
// their median after all benchmarks have run.
std::vector<double> gPreenchimentos;

// Both benchmarks call this, and only the first call builds the database; later calls return at
// the isOpen check. Every insert below runs inside one transaction that is committed at the end,
// and the statistics are refreshed afterwards.
void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("estoque.db"))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    // In SQLite a negative cache_size is a size in KiB rather than in pages, so -131072 gives a
    // page cache of 128 MiB.
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    const auto executa = [&b](const char* sql) { b.execute(QString::fromUtf8(sql)); };
    // Adds 500 customers with codes 20001 to 20500. This is the same range that the orders below
    // pick with 20001 + I % 500.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
            "SELECT 'C', printf('%05d', 20000 + I), 'CLIENTE ' || I, printf('%-30s', 'CIDADE ' || (I % 90)), 'SP' FROM N");
    // Gives the same 500 customer codes a delivery route, cycling over 40 values from R0 to R39.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
            "INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) "
            "SELECT 'C', printf('%05d', 20000 + I), printf('%-10s', 'R' || (I % 40)) FROM N");
    // Adds 2,000 products, PR0 to PR1999, each padded to 16 characters by %-14d. The stock and
    // order lines below rebuild codes with the same format, so the keys match.
    executa("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1999) "
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME) "
            "SELECT printf('PR%-14d', I), 'PRODUTO ' || I, 'UN', 1, 0.001 FROM N");
    // Package sizes 6, 12, 2.5 and 0; every tenth product has none.
    executa("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM) "
            "SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, CASE CAST(SUBSTR(AITCD_COD_ITEM, 3) AS INTEGER) % 4 "
            "WHEN 0 THEN 6 WHEN 1 THEN 12 WHEN 2 THEN 2.5 ELSE 0 END FROM ENGAITCD "
            "WHERE AITCD_COD_ITEM LIKE 'PR%' AND CAST(SUBSTR(AITCD_COD_ITEM, 3) AS INTEGER) % 10 <> 9");
    // Adds 5,000 locations. I % 20 = 0 blocks one location in twenty (250), and I % 20 = 10 makes
    // another 250 not generic, so 500 locations, a tenth, are unusable for allocation.
    executa("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 4999) "
            "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_BLOQUEADO, ALOCA_STATUS, "
            "ALOCA_GENERICO) SELECT '01', 'MATRIZ  ', printf('LC%-8d', I), CASE WHEN I % 20 = 0 THEN 'S' ELSE 'N' END, "
            "'A', CASE WHEN I % 20 = 10 THEN 'N' ELSE 'S' END FROM N");
    // Adds 100,000 stock rows. I % 2000 gives each product 50 rows. Because 7 and 5000 share no
    // factor, (I * 7) % 5000 spreads the rows evenly, 20 to each location. Quantities run from 1
    // to 13, and each row has its own lot.
    executa("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 99999) "
            "INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, AESTQ_LOTE, "
            "AESTQ_QTD_ESTOQUE, AESTQ_DATA_ENTRADA) "
            "SELECT '01', 'MATRIZ  ', printf('PR%-14d', I % 2000), printf('LC%-8d', (I * 7) % 5000), printf('LT%-10d', I), "
            "1 + I % 13, '20240101' FROM N");
    // Adds 5,000 orders numbered 0006000001 to 0006005000, zero-padded to ten characters. Their
    // customers cycle over the 500 above, and their carriers are codes 1 to 20.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
            "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO, APECD_TIPO_TRANS, "
            "APECD_TRANSP, APECD_TIPO_CLI, APECD_CLIENTE) "
            "SELECT '01', 'MATRIZ  ', printf('%010d', 6000000 + I), printf('2024%02d%02d', 1 + I % 12, 1 + I % 28), 'T', "
            "printf('%05d', 1 + I % 20), 'C', printf('%05d', 20001 + I % 500) FROM N");
    // Gives each order four lines, 20,000 items in all. The text comparison works on the
    // zero-padded order numbers, so it only picks the orders inserted above.
    executa("WITH RECURSIVE L(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM L WHERE J < 4) "
            "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM) "
            "SELECT APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, printf('%03d', J), "
            "printf('PR%-14d', (CAST(APECD_PEDIDO AS INTEGER) * 7 + J * 501) % 2000) FROM VNDAPECD, L "
            "WHERE APECD_PEDIDO >= '0006000001'");
    executa("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_QTD_PEDIDA, "
            "APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, APEPC_LOC_ENTREGA, APEPC_MOEDA, APEPC_VALOR_ENC, "
            "APEPC_VLR_DESCONTO) "
            "SELECT APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, '01', "
            "3 + (CAST(APEIT_PEDIDO AS INTEGER) + CAST(APEIT_LINHA AS INTEGER)) % 20, 1, "
            "CASE WHEN CAST(APEIT_PEDIDO AS INTEGER) % 2 = 0 THEN ' ' ELSE 'L' END, '20241231', '00', 'R$   ', 1, 0 "
            "FROM VNDAPEIT WHERE APEIT_PEDIDO >= '0006000001'");
    b.commitTrans();
    // Runs after the commit so that the query planner sees statistics for the rows just inserted.
    b.execute(QStringLiteral("ANALYZE"));
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Each iteration builds a new screen, so every fill starts from an empty grid. The login must be
// set before the screen is created, as ADMIN padded to 15 characters.
void BM_StockAllocationFill(benchmark::State& state) {
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    int linhas = 0;
    for (auto _ : state) {
        ordens::frmConVQPEs t;
        t.show();
        const auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        // Handles the events the click left pending, so their work is counted before the clock
        // stops.
        QApplication::processEvents();
        const double s = segundosDesde(inicio);
        gPreenchimentos.push_back(s);
        // Only the row count of the last iteration is kept; every fill covers the same data.
        linhas = t.grdconsulta->Rows();
        // This counter keeps only the last iteration. The target is judged on the median in
        // gPreenchimentos.
        state.counters["fill_ms"] = s * 1000;
    }
    state.counters["linhas_grade"] = linhas;
}
// Five fixed iterations give the five fill times whose median main checks.
BENCHMARK(BM_StockAllocationFill)->Iterations(5)->Unit(benchmark::kMillisecond);

// The allocation alone over the first `pedidos` orders.
void BM_AllocationGrowth(benchmark::State& state) {
    // The setup stays outside the timed loop. The screen is used only to build the padded filters,
    // and each iteration then calls the allocation directly, with no grid.
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    ordens::frmConVQPEs t;
    // The argument sets the last order number. For example, 500 gives 0006000500, so orders
    // 6000001 to 6000500 are included, which is 2,000 items; 5000 includes all 20,000.
    t.filtro(QStringLiteral("txtPedidoFinal"))->setText(QStringLiteral("%1").arg(6000000 + state.range(0), 10, 10, QLatin1Char('0')));
    t.cmdConsultar->click(); // pads the boxes as the screen does
    const ordens::FiltrosEstoque f = t.filtros();
    double sql = 0, total = 0;
    size_t itens = 0;
    for (auto _ : state) {
        const ordens::ResultadoEstoque r = ordens::alocaEstoque(core::gBancoDados(), f);
        sql = r.segundosSql;
        total = r.segundosTotal;
        // The count restarts at zero each iteration, so the value shown is one run's item total
        // rather than a sum over the iterations.
        itens = 0;
        for (const auto& p : r.pedidos)
            itens += size_t(p.numeroItens);
    }
    state.counters["sql_ms"] = sql * 1000;
    // The time not spent waiting for SQL, taken from the last iteration.
    state.counters["program_ms"] = (total - sql) * 1000;
    state.counters["items"] = double(itens);
    std::printf("allocation %zu items: %.0f ms, %.0f ms waiting for SQL, %.0f ms in the program\n", itens, total * 1000,
                sql * 1000, (total - sql) * 1000);
}
// Three iterations each at a tenth of the orders and at all of them. Comparing the two shows how
// the allocation time grows with the item count.
BENCHMARK(BM_AllocationGrowth)->Arg(500)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Takes its argument by value, so sorting does not reorder gPreenchimentos. Of five values it
// returns index 2. For an even count it returns the upper middle value, and for no values it
// returns 0.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The folder and the SQL server name are set before any benchmark runs, because abre relies on
    // both when it opens the database.
    gPasta = std::make_unique<QTemporaryDir>();
    core::gServidorSQL = QStringLiteral("SQLITE");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Compares the median fill time, in seconds, against the 5 of the target.
    alvo("pes_fill_s", mediana(gPreenchimentos), 5);
    core::gBancoDados().close();
    return 0;
}
