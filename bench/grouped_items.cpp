// The items in packing orders, carrier summary split by company and unit, on
// 20,000 packing-order lines over 2,000 products, 500 customers (about a fifth
// with a numbered delivery address), 50 carriers and 40,000 reservation rows.
// Measured: the fill from Consultar to the shown grid, and the same main and
// detail statements run bare through the ODBC layer, every field of every row
// read. The two are measured alternately; medians of five.
//
// Targets: the fill under 5 s, and at most twice the bare statements.

#include "core/Globais.h"
#include "db/Esquema.h"
#include "db/demo/Ordens.h"
#include "db/demo/Separacao.h"
#include "platform/Database.h"
#include "queries/orders/frmConVQSepOE.h"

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
std::vector<double> gPreenchimentos;
std::vector<double> gRazoes;

// The screen, keeping the detail statements its fill ran.
class Medida : public ordens::frmConVQSepOE {
public:
    QStringList detalhes;
    QString SqlDetalhe(const Item& item) override {
        const QString s = frmConVQSepOE::SqlDetalhe(item);
        detalhes << s;
        return s;
    }
};

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("ordens.db"))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    // 500 customers and 50 carriers: copies of the generated ones under new codes.
    b.execute(QStringLiteral(
        "INSERT INTO SUPAEMPR SELECT AEMPR_TIPO, printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + 320), AEMPR_NOME_ABREV, "
        "AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, "
        "AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, "
        "AEMPR_CIDADE, AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = 'C' AND CAST(AEMPR_CODIGO AS INTEGER) <= 180"));
    b.execute(QStringLiteral(
        "INSERT INTO SUPAENDR SELECT AENDR_TIPO_EMPR, printf('%05d', CAST(AENDR_CODIGO AS INTEGER) + 320), AENDR_NUM_ENDER, "
        "AENDR_CGC, AENDR_CPF, AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, "
        "AENDR_ESTADO FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C' AND CAST(AENDR_CODIGO AS INTEGER) <= 180"));
    for (int k = 1; k <= 2; ++k)
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                      "SELECT 'T', printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + %1), AEMPR_NOME_ABREV, AEMPR_CIDADE, "
                      "AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND CAST(AEMPR_CODIGO AS INTEGER) <= 15")
                      .arg(20 + (k - 1) * 15));
    db::geraDemoAcesso(b);
    db::geraSeparacao(b, {2000, 8000, 8000});
    db::geraOrdens(b, {20000, 40000, 50});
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

void BM_CarrierSummarySplit(benchmark::State& state) {
    abre();
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    int linhas = 0;
    for (auto _ : state) {
        Medida t;
        t.show();
        auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar->click();
        QApplication::processEvents();
        const double preenchimento = segundosDesde(inicio);
        linhas = t.grdconsulta->Rows();

        inicio = std::chrono::steady_clock::now();
        double lido = leTudo(t.SqlPrincipal());
        for (const QString& s : t.detalhes)
            lido += leTudo(s);
        benchmark::DoNotOptimize(lido);
        const double nuas = segundosDesde(inicio);
        gPreenchimentos.push_back(preenchimento);
        gRazoes.push_back(preenchimento / nuas);
        state.counters["detalhes"] = double(t.detalhes.size());
    }
    state.counters["linhas_grade"] = linhas;
}
BENCHMARK(BM_CarrierSummarySplit)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    alvo("sepoe_fill_vs_sql", mediana(gRazoes), 2);
    alvo("sepoe_fill_s", mediana(gPreenchimentos), 5);
    core::gBancoDados().close();
    return 0;
}
