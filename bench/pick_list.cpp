// The picking's two heavy actions on generated data: selecting every
// candidate ("Seleciona Todos": the candidates query, then one insert per
// order and address, each in its own transaction) and computing the pick
// list of that selection. Two scales, ten times apart: 2,000 open delivery
// lines over 200 items and 10,000 stock lots, and 20,000 lines over 2,000
// items and 100,000 lots.
//
// The database keeps a write-ahead log with normal syncing, as a server's
// transaction log does, and a page cache that holds the data, as a server's
// buffer pool does: with SQLite's default rollback journal every one of the
// pick list's single-statement transactions waits for the disk, which
// measures the disk, not the program (set PICK_JOURNAL=DELETE to see it).
//
// Targets: the pick list at 20,000 lines under 5 s, and at most 12 times the
// time at 2,000 lines (the two measured alternately, medians of nine: a
// single pair of a 50 ms and a 600 ms run moves widely on a loaded machine).

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/Separacao.h"
#include "db/Esquema.h"
#include "picking/CalculoSeparacao.h"
#include "picking/FiltrosSeparacao.h"
#include "picking/SelecaoSeparacao.h"
#include "platform/Database.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Medidas {
    double selecao = std::numeric_limits<double>::max();
    int pedidos = 0;
    int linhas = 0;
    double separacao = std::numeric_limits<double>::max();
    separacao::ResumoSeparacao resumo;
};

std::unique_ptr<QTemporaryDir> gPasta;
std::map<int, Medidas> gMedidas;
int gEscalaAberta = 0;

db::EscalaSeparacao escalaDe(int linhas) { return {linhas / 10, linhas, linhas * 5}; }

QString conexao(int linhas) {
    const QString journal = qEnvironmentVariableIsEmpty("PICK_JOURNAL") ? QStringLiteral("WAL") : qEnvironmentVariable("PICK_JOURNAL");
    return db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("separacao-%1.db").arg(linhas))) +
           QStringLiteral(";JournalMode=%1;SyncPragma=NORMAL").arg(journal);
}

// Opens the database of a scale, building it the first time.
void abre(int linhas) {
    if (gEscalaAberta == linhas)
        return;
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        b.close();
    const bool nova = !QFileInfo::exists(gPasta->filePath(QStringLiteral("separacao-%1.db").arg(linhas)));
    b.open(conexao(linhas));
    // The working set in memory, as a server's buffer pool holds it.
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    gEscalaAberta = linhas;
    if (!nova)
        return;
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    db::geraSeparacao(b, escalaDe(linhas));
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

separacao::Caixas filtros() {
    separacao::Caixas c = separacao::filtrosPadrao(QStringLiteral("R$"));
    separacao::ValidaParametros(c, [](const QString&) { return true; });
    return c;
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// "Seleciona Todos": the candidates, then each order and address selected in
// its own transaction.
void selecionaTodos(Medidas& m) {
    plat::Database& b = core::gBancoDados();
    const separacao::Caixas c = filtros();
    plat::Recordset rs = b.openRecordset(separacao::sqlCandidatos(c));
    const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
    m.pedidos = 0;
    for (; !rs.eof(); rs.moveNext()) {
        b.execute(separacao::sqlSelecionaPedido(c,
                                                {rs.text(QStringLiteral("CODIGOEMPRESA")), rs.text(QStringLiteral("CODIGOUNIDADE")),
                                                 rs.text(QStringLiteral("PEDIDO")), rs.text(QStringLiteral("END_ENTR_PEDIDO"))},
                                                hoje, false));
        ++m.pedidos;
    }
}

void BM_SelecionaTodos(benchmark::State& state) {
    const int linhas = int(state.range(0));
    abre(linhas);
    Medidas& m = gMedidas[linhas];
    for (auto _ : state) {
        state.PauseTiming();
        core::gBancoDados().execute(QStringLiteral("DELETE FROM AUXORVVQPED"));
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        selecionaTodos(m);
        m.selecao = std::min(m.selecao, segundosDesde(inicio));
    }
    m.linhas = core::gBancoDados().openRecordset(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")).field(0).toInt();
}

// The two scales alternately, one pick list of each per iteration, so that
// both meet the same load of the machine: the growth is the median of the
// iterations' ratios, the time the median at 20,000 lines. The scale that
// runs first alternates from one iteration to the next. Each switch of scale
// reopens the connection with an empty page cache, which a server's buffer
// pool never is: an untimed pick list after each reopen fills it, so that
// every measure meets the data in memory, whatever ran before it.
std::vector<double> gRazoes;
std::vector<double> gTemposGrandes;

double separacao(int linhas) {
    if (gEscalaAberta != linhas) {
        abre(linhas);
        separacao::CalculaSeparacao(separacao::faixaDe(filtros()));
    }
    // Each measure starts with the log emptied and pays for moving its own
    // pages into the database: the large scale's commit passes the log's
    // automatic checkpoint and the small one's never does, so without the
    // closing checkpoint the small scale would leave its share to the
    // untimed reopen.
    plat::Database& b = core::gBancoDados();
    b.openRecordset(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    separacao::ResumoSeparacao r = separacao::CalculaSeparacao(separacao::faixaDe(filtros()));
    const auto inicio = std::chrono::steady_clock::now();
    b.openRecordset(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const double ponto = segundosDesde(inicio);
    r.segundosTotal += ponto;
    r.segundosEscrita += ponto;
    Medidas& m = gMedidas[linhas];
    if (r.segundosTotal < m.separacao) {
        m.separacao = r.segundosTotal;
        m.resumo = r;
    }
    return r.segundosTotal;
}

void BM_SeparacaoIntercalada(benchmark::State& state) {
    for (auto _ : state) {
        const bool pequenaPrimeiro = gRazoes.size() % 2 == 0;
        const double primeira = separacao(pequenaPrimeiro ? 2000 : 20000);
        const double segunda = separacao(pequenaPrimeiro ? 20000 : 2000);
        const double pequena = pequenaPrimeiro ? primeira : segunda;
        const double grande = pequenaPrimeiro ? segunda : primeira;
        gRazoes.push_back(grande / pequena);
        gTemposGrandes.push_back(grande);
    }
}

double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

BENCHMARK(BM_SelecionaTodos)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SeparacaoIntercalada)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = QStringLiteral("SUPERVISOR").leftJustified(15);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    core::gBancoDados().close();

    for (const auto& [linhas, m] : gMedidas) {
        const auto& r = m.resumo;
        std::printf("%d lines: select all %.3f s (%d orders and addresses, %d lines selected); best pick list %.3f s "
                    "(%d items, %d allocations, %d short) = queries %.3f s + writes %.3f s + program %.3f s\n",
                    linhas, m.selecao, m.pedidos, m.linhas, m.separacao, r.itens, r.alocacoes, r.faltas, r.segundosLeitura,
                    r.segundosEscrita, r.segundosTotal - r.segundosLeitura - r.segundosEscrita);
    }
    std::fflush(stdout);
    std::printf("pick list 20,000 / 2,000 lines per iteration:");
    for (double r : gRazoes)
        std::printf(" %.2f", r);
    std::printf("\n");
    alvo("pick_list_s", mediana(gTemposGrandes), 5);
    alvo("pick_list_growth", mediana(gRazoes), 12);
    return 0;
}
