// The freight statistics on freight from the generator: 2,000 CT-e over
// 5,000 invoices with 20,000 invoice lines, 200 customers, 40 routes, 30
// carrier groups and 15 expense types, without a date filter. From Consultar
// to the five filled grids; then its statements alone (the five main ones and
// the eight that give the grouped grids' per-row figures), and the whole
// query again over twice the invoice lines, for the split and the growth.
// Target: the five grids under 10 s, an absolute time: the screen is thirteen
// statements and five grids, and no one outside run does that work.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/FreteVisoes.h"
#include "db/Esquema.h"
#include "freight/EstatisticasFrete.h"
#include "freight/frmConVQFEst.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "Alvo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void gera(const QString& arquivo, int linhasPorNota) {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        b.close();
    b.open(db::stringConexaoSqlite(arquivo) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    db::criaEsquema(b);
    b.beginTrans();
    db::EscalaFreteVisoes e;
    e.linhasPorNota = linhasPorNota;
    db::geraFreteVisoes(b, e, "BENCH");
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

double consulta() {
    frete::frmConVQFEst t;
    t.show();
    const auto inicio = std::chrono::steady_clock::now();
    t.cmdConsultar->click();
    QApplication::processEvents();
    return segundosDesde(inicio);
}

double principais() {
    frete::FiltroEstatFrete f{QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("        "), QStringLiteral("ZZZZZZZZ"), {}, {}};
    const auto inicio = std::chrono::steady_clock::now();
    long long linhas = 0;
    for (const QString& sql : {frete::sqlTotaisFrete(f), frete::sqlGruposTransp(f), frete::sqlClientesFrete(f), frete::sqlTiposDespesa(f),
                               frete::sqlRotasFrete(f), frete::sqlClientesPorGrupo(f), frete::sqlDespesasPorGrupo(f),
                               frete::sqlClientesPorTipo(f), frete::sqlTranspFretePorTipo(f), frete::sqlCubagemPorCliente(f),
                               frete::sqlDespesasPorCliente(f), frete::sqlCubagemPorRota(f), frete::sqlDespesasPorRota(f)})
        for (plat::Recordset rs = core::gBancoDados().openRecordset(sql); !rs.eof(); rs.moveNext())
            ++linhas;
    std::printf("freight_stats statements: %lld rows\n", linhas);
    return segundosDesde(inicio);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = QStringLiteral("BENCH").leftJustified(15);
    gera(pasta.filePath(QStringLiteral("estat.db")), 4);
    const double total = consulta();
    const double main = principais();
    std::printf("freight_stats 20,000 lines: %.3f s (statements %.3f s, the rest %.3f s)\n", total, main, total - main);
    gera(pasta.filePath(QStringLiteral("estat2.db")), 8);
    const double dobro = consulta();
    std::printf("freight_stats 40,000 lines: %.3f s (x%.2f)\n", dobro, dobro / std::max(1e-9, total));
    alvo("freight_stats_s", total, 10);
    core::gBancoDados().close();
    return 0;
}
