// Package labels of one carrier: 500 invoices of four lines each still to
// leave, every line 9.5 packages of its item, so that 2,000 invoice lines cut
// into 20,000 labels. Measured: the fill from Consultar to the shown grid,
// and the label file from "&Imprimir" (a 30-line template, the batch a script
// that does nothing) to the closing message.
//
// Targets: fill under 3 s, label file under 1 s.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/CTe.h"
#include "db/Esquema.h"
#include "dispatch/frmMovVQEtq.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Holds the database and the print folder; main creates it before any benchmark runs, because abre
// builds every path from it.
std::unique_ptr<QTemporaryDir> gPasta;
// Set only as the last step of abre, so the data and the print folder are built once and later
// calls return at once.
bool gAberta = false;
// Seconds per iteration, one entry each; main reads their medians against the targets.
std::vector<double> gPreenchimentos, gArquivos;
// The label count of the last iteration only.
int gEtiquetas = 0;

void abre() {
    if (gAberta)
        return;
    plat::Database& b = core::gBancoDados();
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("etiquetas.db"))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    db::geraDemoSeparacao(b);
    db::geraNotasSaida(b, db::EscalaNotas{500, 30});
    // The generated lines are dropped so that every invoice gets exactly the four lines inserted
    // below.
    b.execute(QStringLiteral("DELETE FROM VNDANFLN"));
    // Every invoice becomes still to leave and belongs to carrier 00001, the code the benchmark
    // types in.
    b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '00000000', ANFCD_FLAG_NOTA = 'K', "
                             "ANFCD_TIPO_TRANSP = 'T', ANFCD_TRANSP = '00001'"));
    b.execute(QStringLiteral("INSERT OR IGNORE INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, "
                             "CODIGOMATRICULA) SELECT DISTINCT ANFCD_EMPRESA, ANFCD_UNIDADE, 'NFS', 'ROMNF', 'K', 'ADMIN' "
                             "FROM VNDANFCD"));
    // Every item has its sales data and a package in every unit.
    b.execute(QStringLiteral("INSERT OR IGNORE INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_COD_EXTERNO) "
                             "SELECT AITCD_COD_ITEM, AITCD_PESO * 1.05, '789' || rowid FROM ENGAITCD"));
    // Package size 6 wherever it is missing or not positive, so the quantity computed from it
    // below is never null or zero.
    b.execute(QStringLiteral("UPDATE VNDAVITM SET AVITM_EMBALAGEM = 6 WHERE AVITM_EMBALAGEM IS NULL OR AVITM_EMBALAGEM <= 0"));
    b.execute(QStringLiteral("INSERT OR IGNORE INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM) "
                             "SELECT DISTINCT ANFCD_EMPRESA, ANFCD_UNIDADE, AITCD_COD_ITEM, 6 FROM VNDANFCD, ENGAITCD"));
    // Items numbered from 0 so that a remainder of the item count can pick one.
    b.execute(QStringLiteral("CREATE TEMP TABLE itens AS SELECT (ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM)) - 1 AS n, "
                             "AITCD_COD_ITEM AS item FROM ENGAITCD"));
    // Line l of invoice N takes item (N × 7 + l × 13) mod the item count and a quantity of 9.5 of
    // its unit's packages, e.g. 6 × 9.5 = 57; this relies on the package rows set just above.
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
        "ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) WITH k(l) AS (VALUES (1), (2), (3), (4)) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, printf('%03d', l), i.item, "
        "(SELECT AVITM_EMBALAGEM FROM VNDAVITM WHERE AVITM_EMPRESA = ANFCD_EMPRESA AND AVITM_UNIDADE = ANFCD_UNIDADE "
        "AND AVITM_COD_ITEM = i.item) * 9.5, 10 "
        "FROM VNDANFCD, k, itens i WHERE i.n = (CAST(ANFCD_NUM_NOTA AS INTEGER) * 7 + l * 13) % (SELECT COUNT(*) FROM itens)"));
    b.commitTrans();
    // Run after the commit so the planner's statistics cover all the rows just written.
    b.execute(QStringLiteral("ANALYZE"));

    // The print folder: a 30-line template and a batch that does nothing.
    const QString impressao = gPasta->filePath(QStringLiteral("impressao"));
    QDir().mkpath(impressao);
    // The template comes to 30 lines: 2 opening, 2 for each of the 9 placeholders, 9 box lines and
    // 1 closing.
    QByteArray modelo = "^XA\r\n^CI27\r\n";
    for (const char* m : {"%EMPUNINUMERO_NFF%", "%NUMERO_NFF%", "%DATA_EMISSAO%", "%DESCCLIENTE%", "%DESCPRODUTO%",
                          "%EAN18PRODUTO%", "%DESCTRANSP%", "%TOTALVOLUMES_RO%", "%COD_PRODUTO%"})
        modelo += QByteArray("^FO30,60^A0N,26,26^FD") + m + "^FS\r\n^FO30,90^GB700,2,2^FS\r\n";
    for (int i = 0; i < 9; ++i)
        modelo += "^FO20,20^GB760,560,3^FS\r\n";
    modelo += "^XZ\r\n";
    QFile f(impressao + QStringLiteral("/MODETIQE.TXT"));
    f.open(QIODevice::WriteOnly);
    f.write(modelo);
    f.close();
    QFile lote(impressao + QStringLiteral("/ORVVQCOPY.BAT"));
    lote.open(QIODevice::WriteOnly);
    // The batch only exits with 0, so the measured time holds no real printing.
    lote.write("#!/bin/sh\nexit 0\n");
    lote.close();
    // Owner execute permission is needed for the script to run at all.
    lote.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The table is emptied first so its one row names this folder.
    b.execute(QStringLiteral("DELETE FROM PARAMVQIMP"));
    b.execute(QStringLiteral("INSERT INTO PARAMVQIMP VALUES (%1)").arg(core::literalCaminho(impressao, 80)));
    gAberta = true;
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A new screen each iteration, so every fill starts from an empty grid; the scripted dialogs
// collect every message the screen raises instead of waiting.
void BM_Labels(benchmark::State& state) {
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    plat::DialogosRoteirizados respostas;
    for (auto _ : state) {
        despacho::frmMovVQEtq t;
        t.show();
        t.txtCodigoEmpresa->setText(QStringLiteral("00001"));
        t.ValidaTransportadora(core::kModoVerifica);
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        // Events are processed inside the timing so that it ends with the grid shown.
        QApplication::processEvents();
        gPreenchimentos.push_back(segundosDesde(inicio));
        gEtiquetas = int(t.totalEtiquetas());

        // Cleared so that only the messages raised by printing are compared below.
        respostas.limpa();
        inicio = std::chrono::steady_clock::now();
        t.cmdImprimir->click();
        gArquivos.push_back(segundosDesde(inicio));
        // A label file that was not written is no measure: the target fails.
        if (respostas.textos() != QStringList{QStringLiteral("Etiquetas geradas para os volumes selecionados.")}) {
            // Far above the 1 s target, so this iteration counts as failed in the median.
            gArquivos.back() = 1e9;
            state.SkipWithError(qPrintable(QStringLiteral("label file: ") + respostas.textos().join(QLatin1Char('|'))));
        }
    }
    state.counters["etiquetas"] = gEtiquetas;
}
// No real-time flag, so the framework reports CPU time; the targets use the steady_clock times
// kept above.
BENCHMARK(BM_Labels)->Iterations(3)->Unit(benchmark::kMillisecond);

// With an even count this takes the upper middle; with three values, e.g. {0.5, 1e9, 0.4}, it
// returns 0.5, so one failed iteration alone does not move it.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    // Set before the benchmarks because abre and the screens read these session values.
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gSeparadorDecimal = QStringLiteral(".");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("labels %d: fill %.3f s, file %.3f s\n", gEtiquetas, mediana(gPreenchimentos), mediana(gArquivos));
    alvo("labels_fill_s", mediana(gPreenchimentos), 3);
    alvo("labels_file_s", mediana(gArquivos), 1);
    // Closed only after the medians are printed; the temporary folder is removed when gPasta is
    // destroyed at exit.
    core::gBancoDados().close();
    return 0;
}
