// The monthly invoice summary over 120 months on 50,000 generated outgoing
// invoices (a tenth cancelled, a third to numbered delivery addresses; 2,000
// customers in 27 states and 1,000 cities, 100 routes, 20 carriers, 50
// representatives). Per grouping: bare = its two statements fetched through
// the ODBC layer, every field read; fill = Consultar until both grids are
// shown. Medians of three.
//
// Targets: every grouping's fill within 1.5 times its bare statements (the
// worst is reported), the slowest fill under 2 s.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/expedition/frmConVQRon.h"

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
std::map<int, std::vector<double>> gPreenchimentos, gNuas;

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("resumo.db"))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    const QString numeros = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', 'ADMIN          ')"));
    b.execute(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                             "VALUES ('01', 'MATRIZ  ', 'NFS', 'CONNF', 'K')"));
    b.execute(numeros.arg(27) + QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, ABREVIADA_UF) "
                                              "SELECT 'U' || char(64 + i), printf('ESTADO %d', i) FROM n"));
    b.execute(numeros.arg(100) + QStringLiteral("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_ABREVIADA) "
                                               "SELECT printf('ROTA %03d  ', i), printf('R%03d', i) FROM n"));
    b.execute(numeros.arg(2000) + QStringLiteral(
                                      "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                                      "SELECT 'C', printf('%05d', i), printf('CLIENTE %d', i), printf('CIDADE %04d', i % 1000), "
                                      "'U' || char(65 + i % 27) FROM n"));
    b.execute(numeros.arg(2000) + QStringLiteral(
                                      "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) "
                                      "SELECT 'C', printf('%05d', i), '01', printf('CIDADE %04d', (i * 7) % 1000), "
                                      "'U' || char(65 + (i * 7) % 27) FROM n"));
    b.execute(numeros.arg(2000) + QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) "
                                                "SELECT 'C', printf('%05d', i), printf('ROTA %03d  ', 1 + i % 100) FROM n"));
    b.execute(numeros.arg(20) + QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) "
                                              "SELECT 'T', printf('%05d', i), printf('TRANSP %d', i) FROM n"));
    b.execute(numeros.arg(50) + QStringLiteral("INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA) "
                                              "SELECT 'R', printf('%05d', i), printf('ZONA %d', i % 8) FROM n"));
    b.execute(numeros.arg(50000) + QStringLiteral(
                                       "INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                       "ANFCD_DATA_EMISSAO, ANFCD_DATA_CAD, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, "
                                       "ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_TIPO_REPRE, ANFCD_REPRE) "
                                       "SELECT '01', 'MATRIZ  ', 'S', printf('%010d', i), "
                                       "strftime('%Y%m%d', '2015-01-01', '+' || (i * 37 % 3652) || ' days'), "
                                       "strftime('%Y%m%d', '2015-01-01', '+' || (i * 37 % 3652) || ' days'), '00000000', "
                                       "CASE WHEN i % 10 = 0 THEN 'C' ELSE 'K' END, 'C', printf('%05d', 1 + i % 2000), "
                                       "CASE WHEN i % 3 = 0 THEN '01' ELSE '00' END, 'T', printf('%05d', 1 + i % 20), 'R', "
                                       "printf('%05d', 1 + i % 50) FROM n"));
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

void BM_MonthlySummary(benchmark::State& state) {
    const int resumo = int(state.range(0));
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    for (auto _ : state) {
        consultaexp::frmConVQRon t;
        t.show();
        t.filtro(QStringLiteral("txtInicial"))->setText(QStringLiteral("01012015"));
        t.filtro(QStringLiteral("txtFinal"))->setText(QStringLiteral("31122024"));
        t.optResumo[size_t(resumo)]->setChecked(true);
        t.TipoResumo = resumo;
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(leTudo(t.SqlSecao(false)) + leTudo(t.SqlSecao(true)));
        const double nua = segundosDesde(inicio);
        gPreenchimentos[resumo].push_back(preenchimento);
        gNuas[resumo].push_back(nua);
        state.counters["linhas"] = t.grdconsulta->Rows();
    }
}
BENCHMARK(BM_MonthlySummary)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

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
    static const char* const nomes[] = {"UF", "UF/Zona", "UF/Municipio", "Transportadora", "Rota"};
    double pior = 0, maisLento = 0;
    for (const auto& [resumo, v] : gPreenchimentos) {
        const double p = mediana(v), n = mediana(gNuas[resumo]);
        std::printf("monthly_summary %s: fill %.3f s, bare %.3f s\n", nomes[resumo], p, n);
        pior = std::max(pior, p / std::max(1e-9, n));
        maisLento = std::max(maisLento, p);
    }
    alvo("monthly_summary_vs_bare", pior, 1.5);
    alvo("monthly_summary_s", maisLento, 2);
    core::gBancoDados().close();
    return 0;
}
