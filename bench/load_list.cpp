// The load list on generated outgoing invoices waiting to leave (about four
// lines each, 2,000 customers, about a fifth of them with a numbered delivery
// address, 20 carriers), every invoice listed by the default filters.
// Measured at 5,000 and 50,000 invoices: the fill from Consultar to the
// sorted grid, and bare: the list's statement plus each invoice's address and
// volume-figure statements, every field read through the ODBC layer, no grid.
//
// Targets (at 50,000): the fill within 1.3 times bare, and under 0.5 ms per invoice.

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Volumes.h"
#include "db/demo/CTe.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/expedition/frmConVQRom.h"

#include <QApplication>
#include <QPushButton>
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
int gAberta = 0;
struct Medidas {
    std::vector<double> preenchimentos, nuas;
};
std::map<int, Medidas> gMedidas;

void abre(int notas) {
    plat::Database& b = core::gBancoDados();
    if (gAberta == notas)
        return;
    if (b.isOpen())
        b.close();
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("romaneio%1.db").arg(notas))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    // 2,000 customers: copies of the 320 generated ones under new codes, with
    // their delivery addresses.
    for (int k = 1; k <= 6; ++k) {
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAEMPR SELECT AEMPR_TIPO, printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + %1), "
                      "AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, "
                      "AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, "
                      "AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO FROM SUPAEMPR "
                      "WHERE AEMPR_TIPO = 'C' AND CAST(AEMPR_CODIGO AS INTEGER) <= 320 "
                      "AND CAST(AEMPR_CODIGO AS INTEGER) + %1 <= 2000")
                      .arg(320 * k));
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAENDR SELECT AENDR_TIPO_EMPR, printf('%05d', CAST(AENDR_CODIGO AS INTEGER) + %1), "
                      "AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, "
                      "AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C' "
                      "AND CAST(AENDR_CODIGO AS INTEGER) <= 320 AND CAST(AENDR_CODIGO AS INTEGER) + %1 <= 2000")
                      .arg(320 * k));
    }
    db::geraDemoAcesso(b);
    db::geraDemoSeparacao(b);
    // Shipping data for every customer.
    b.execute(QStringLiteral("INSERT OR IGNORE INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA, AEMDF_OBS_ENTR) "
                             "SELECT AEMPR_TIPO, AEMPR_CODIGO, 'ROTA 1    ', '' FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    db::geraNotasSaida(b, db::EscalaNotas{notas, 90});
    // Every invoice waits to leave and may be loaded.
    b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '00000000', ANFCD_FLAG_NOTA = 'K'"));
    // Four lines an invoice over the items; four in five items have sales
    // data; a quarter of the invoices declare their packages.
    b.execute(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_FAM_VENDA) "
                             "SELECT AITCD_COD_ITEM, AITCD_PESO * 1.05, 'GERAL' FROM ENGAITCD WHERE rowid % 5 <> 0"));
    b.execute(QStringLiteral("CREATE TEMP TABLE itens AS SELECT (ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM)) - 1 AS n, "
                             "AITCD_COD_ITEM AS item FROM ENGAITCD"));
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
        "ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) WITH k(l) AS (VALUES (1), (2), (3), (4)) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, printf('%03d', l), i.item, l * 3, l * 10.5 "
        "FROM VNDANFCD, k, itens i WHERE i.n = (CAST(ANFCD_NUM_NOTA AS INTEGER) * 7 + l) % (SELECT COUNT(*) FROM itens)"));
    b.execute(QStringLiteral("INSERT INTO VNDANFVO SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, 2, 31.5 "
                             "FROM VNDANFCD WHERE CAST(ANFCD_NUM_NOTA AS INTEGER) % 4 = 0"));
    db::geraDemoExpedicao(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    gAberta = notas;
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The list's statement and, per invoice, its address and its figures.
double nuas(const QString& sql) {
    double soma = 0;
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            soma += rs.field(c).toString().size();
        core::BuscaEndereco(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                            rs.text(QStringLiteral("END_ENTR")));
        const core::VolumesNota v = core::CalculaVolumes(rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")),
                                                         rs.text(QStringLiteral("NUM_NOTA")));
        soma += v.qtde + core::gCidade.size();
    }
    return soma;
}

void BM_LoadList(benchmark::State& state) {
    const int notas = int(state.range(0));
    abre(notas);
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    int linhas = 0;
    for (auto _ : state) {
        consultaexp::frmConVQRom t;
        t.grdconsulta->setLimiteCelulas(100'000'000);
        t.show();
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        linhas = t.grdconsulta->Rows();

        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nuas(t.SqlConsulta()));
        const double nua = segundosDesde(inicio);
        gMedidas[notas].preenchimentos.push_back(preenchimento);
        gMedidas[notas].nuas.push_back(nua);
    }
    state.counters["linhas_grade"] = linhas;
}
BENCHMARK(BM_LoadList)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadList)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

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
    for (const auto& [notas, m] : gMedidas)
        std::printf("load_list %d invoices: fill %.3f s, bare %.3f s\n", notas, mediana(m.preenchimentos), mediana(m.nuas));
    const Medidas& g = gMedidas[50000];
    alvo("load_list_vs_bare", mediana(g.preenchimentos) / std::max(1e-9, mediana(g.nuas)), 1.3);
    alvo("load_list_ms_per_invoice", mediana(g.preenchimentos) * 1000.0 / 50000.0, 0.5);
    core::gBancoDados().close();
    return 0;
}
