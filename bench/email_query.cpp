// The e-mail query over 50,000 outbox rows stored at full width, 5,000 of
// them the user's (sent and received, delivered and waiting), with both kinds
// ticked and no pattern. fill = Consultar until the grid is shown; bare = the
// same statement fetched through the ODBC layer, every field read. Medians of
// three.
//
// Targets: the fill within 1.5 times the bare fetch, the whole query under 2 s.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "email/Correio.h"
#include "email/frmConEMLGer.h"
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
std::vector<double> gPreenchimentos, gNuas;
const QString kEmail = QStringLiteral("ana@dist.com.br");

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("email.db"))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES ('ADMIN          ', 'Ana', "
                             "printf('%-50s', '%1'))")
                  .arg(kEmail));
    // Every tenth row concerns the user: alternately sent by her and addressed
    // to her (in To, Cc or Bcc); a third of the rows still wait.
    b.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO GRLAEVML SELECT "
        "printf('%-50s', CASE WHEN i % 20 = 0 THEN '%1' ELSE 'outro' || (i % 300) || '@dist.com.br' END), "
        "printf('%-40s', 'Remetente ' || (i % 300)), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 0 THEN '%1' ELSE 'dest' || (i % 500) || '@cliente.com.br;outro@x.com' END), "
        "printf('%-40s', ''), "
        "strftime('%Y-%m-%d %H:%M:00', '2026-01-01', '+' || (i * 7) || ' minutes'), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 1 THEN 'x@y.com;%1' ELSE '' END), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 2 THEN '%1' ELSE 'copia' || (i % 50) || '@dist.com.br' END), "
        "printf('%-80s', 'Assunto da mensagem ' || i), "
        "printf('%-2000s', 'Corpo da mensagem ' || i), "
        "printf('%-150s', CASE WHEN i % 4 = 0 THEN '/srv/anexos/arquivo' || i || '.pdf' ELSE '' END), "
        "printf('%-150s', ''), printf('%-10s', ''), printf('%-10s', ''), "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE strftime('%Y-%m-%d %H:%M:%S', '2026-01-01', '+' || (i * 7 + 3) || ' minutes') END "
        "FROM n")
                  .arg(kEmail));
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

void BM_EmailQuery(benchmark::State& state) {
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    for (auto _ : state) {
        correio::frmConEMLGer t;
        t.show();
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(leTudo(correio::SqlConsultaEmails(t.filtros(), kEmail.leftJustified(50))));
        const double nua = segundosDesde(inicio);
        gPreenchimentos.push_back(preenchimento);
        gNuas.push_back(nua);
        state.counters["linhas"] = t.grdconsulta->Rows();
    }
}
BENCHMARK(BM_EmailQuery)->Iterations(3)->Unit(benchmark::kMillisecond);

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    core::gServidorSQL = QStringLiteral("SQLITE");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double p = mediana(gPreenchimentos), n = mediana(gNuas);
    std::printf("email_query: fill %.3f s, bare %.3f s\n", p, n);
    alvo("eml_fill_vs_fetch", p / std::max(1e-9, n), 1.5);
    alvo("eml_query_s", p, 2);
    core::gBancoDados().close();
    return 0;
}
