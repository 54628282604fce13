// The loads screen on 50,000 authorised invoices of 8 lines over 40 carriers:
// one carrier with 2,000 candidates and a load of 500 invoices, another with
// 200 candidates, the rest mostly left already.
//
// Measured: "&Consultar" (both grids, from the click to the shown screen) on
// the big carrier, and the candidate fill alone at 200 and at 2,000
// candidates, the two alternately so that both meet the same load of the
// machine. The candidate fill's time is split between the main statement (run
// bare, every field read), the per-row address and volume lookups (run alone
// over the same rows) and the rest (the grid).
//
// Targets: the query under 2 s; the fill no worse than linear (2,000 ÷ 200 at
// most 12).

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Volumes.h"
#include "db/demo/Separacao.h"
#include "db/Esquema.h"
#include "dispatch/frmMovVQSepNf.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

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

std::unique_ptr<QTemporaryDir> gPasta;

const QString kGrande = QStringLiteral("90001"); // 2,000 candidates and a load of 500
const QString kPequena = QStringLiteral("90002"); // 200 candidates
const QString kCarga = QStringLiteral("0000000001");

void abre() {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        return;
    b.open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("cargas.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    // The working set in memory, as a server's buffer pool holds it.
    b.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    // The items and the customers' routes.
    db::geraSeparacao(b, {});
    // With no invoice yet, this gives the items their sales data only.
    db::geraDemoDespacho(b);
    b.execute(QStringLiteral(
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CEP, AEMPR_CIDADE, "
        "AEMPR_ESTADO, AEMPR_BAIRRO_DIST) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "SELECT 'T', printf('%05d', 90000 + i), 'TRANSP ' || i, 'Transportes ' || i || ' Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', "
        "'SE' FROM n"));
    b.execute(QStringLiteral("CREATE TEMP TABLE cli AS SELECT AEMDF_TIPO AS TIPO, AEMDF_CODIGO AS CODIGO FROM VNDAEMDF, SUPAEMPR "
                             "WHERE AEMPR_TIPO = AEMDF_TIPO AND AEMPR_CODIGO = AEMDF_CODIGO ORDER BY 1, 2"));
    b.execute(QStringLiteral("CREATE TEMP TABLE itens AS SELECT AITCD_COD_ITEM AS ITEM FROM ENGAITCD ORDER BY 1"));
    // Invoices 1-2,000 and 2,001-2,500 (the load) go to the big carrier, 2,501-2,700
    // to the small one, the rest round the other 38, four in five of them left.
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, ANFCD_DATA_AUTO, "
        "ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "SELECT '01', 'MATRIZ  ', 'S', printf('%010d', 5000000 + i), strftime('%Y%m%d', 'now', '-' || (i % 30) || ' days'), "
        "strftime('%Y%m%d', 'now', '-' || (i % 30) || ' days'), "
        "CASE WHEN i > 2700 AND i % 5 <> 0 THEN strftime('%Y%m%d', 'now') ELSE '00000000' END, 'K', cli.TIPO, cli.CODIGO, '00', 'T', "
        "CASE WHEN i <= 2500 THEN '90001' WHEN i <= 2700 THEN '90002' ELSE printf('%05d', 90003 + i % 38) END "
        "FROM n, cli WHERE cli.rowid = 1 + i % (SELECT COUNT(*) FROM cli)"));
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
        "ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) WITH RECURSIVE l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < 8) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, printf('%03d', k), itens.ITEM, 1 + (CAST(ANFCD_NUM_NOTA AS INTEGER) + k) % 40, "
        "(1 + (CAST(ANFCD_NUM_NOTA AS INTEGER) + k) % 40) * 12.5 FROM VNDANFCD, l, itens "
        "WHERE ANFCD_NUM_NOTA > '0005000000' AND itens.rowid = 1 + (CAST(ANFCD_NUM_NOTA AS INTEGER) * 8 + k) % (SELECT COUNT(*) FROM itens)"));
    // Every fourth invoice declares its packages.
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFVO (ANFVO_EMPRESA, ANFVO_UNIDADE, ANFVO_TIPO_NOTA, ANFVO_NUM_NOTA, ANFVO_QTD_VOLUME, ANFVO_PESO_BRU) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, 1 + CAST(ANFCD_NUM_NOTA AS INTEGER) % 9, 35.5 FROM VNDANFCD "
        "WHERE ANFCD_NUM_NOTA > '0005000000' AND CAST(ANFCD_NUM_NOTA AS INTEGER) % 4 = 0"));
    const QString dia = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    b.execute(QStringLiteral(
                  "INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA, MATR_CONFIRMACAO, "
                  "DATA_CONFIRMACAO, OBSERVACAO) SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, 'T', '90001', '%1', 'ADMIN', '%2', '' "
                  "FROM VNDANFCD WHERE ANFCD_NUM_NOTA > '0005002000' AND ANFCD_NUM_NOTA <= '0005002500'")
                  .arg(kCarga, dia));
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    std::printf("%d invoices, %d lines, %d in loads\n",
                b.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VNDANFCD")).field(0).toInt(),
                b.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VNDANFLN")).field(0).toInt(),
                b.openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoSeparaNF")).field(0).toInt());
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The screen with its candidate fill callable on its own.
class Tela : public despacho::frmMovVQSepNf {
public:
    using frmMovVQSepNf::MontaCandidatos;
    void transportadora(const QString& codigo) {
        txtTipoEmpresa->setText(QStringLiteral("T"));
        txtCodigoEmpresa->setText(codigo);
        txtNroCarga->setText(codigo == kGrande ? kCarga : QString());
    }
};

struct Divisao {
    double principal = 0, buscas = 0, total = 0;
    int linhas = 0;
};

// The candidate fill, then its main statement bare and its per-row lookups alone.
Divisao divide(Tela& t, const QString& transp) {
    Divisao d;
    t.transportadora(transp);
    t.ValidaParametros();
    auto inicio = std::chrono::steady_clock::now();
    t.MontaCandidatos();
    d.total = segundosDesde(inicio);
    d.linhas = t.grdconsulta->Rows() - t.grdconsulta->FixedRows();

    struct Linha {
        QString empresa, unidade, nota, tipo, cliente, endereco;
    };
    std::vector<Linha> linhas;
    inicio = std::chrono::steady_clock::now();
    {
        plat::Recordset rs = core::gBancoDados().openRecordset(t.sqlCandidatos());
        for (; !rs.eof(); rs.moveNext()) {
            for (int c = 0; c < rs.fieldCount(); ++c)
                benchmark::DoNotOptimize(rs.field(c).toString());
            linhas.push_back({rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")), rs.text(QStringLiteral("NUM_NOTA")),
                              rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")), rs.text(QStringLiteral("END_ENTR"))});
        }
    }
    d.principal = segundosDesde(inicio);
    inicio = std::chrono::steady_clock::now();
    for (const Linha& l : linhas) {
        core::BuscaEndereco(l.tipo, l.cliente, l.endereco);
        benchmark::DoNotOptimize(core::CalculaVolumes(l.empresa, l.unidade, l.nota));
    }
    d.buscas = segundosDesde(inicio);
    return d;
}

std::vector<double> gConsultas;
std::vector<double> gRazoes;
Divisao gDivisao200, gDivisao2000;
int gCandidatos = 0, gNaCarga = 0;

void BM_Consultar(benchmark::State& state) {
    abre();
    Tela t;
    t.show();
    QApplication::processEvents();
    for (auto _ : state) {
        t.transportadora(kGrande);
        const auto inicio = std::chrono::steady_clock::now();
        t.cmdConsultar_Click();
        QApplication::processEvents();
        gConsultas.push_back(segundosDesde(inicio));
    }
    gCandidatos = t.grdconsulta->Rows() - t.grdconsulta->FixedRows();
    gNaCarga = t.grdconsultaT->Rows() - t.grdconsultaT->FixedRows();
    state.counters["candidatos"] = gCandidatos;
    state.counters["na_carga"] = gNaCarga;
}

void BM_PreenchimentoIntercalado(benchmark::State& state) {
    abre();
    Tela t;
    t.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const Divisao pequena = divide(t, kPequena);
        const Divisao grande = divide(t, kGrande);
        gRazoes.push_back(grande.total / pequena.total);
        if (gDivisao2000.total == 0 || grande.total < gDivisao2000.total)
            gDivisao2000 = grande;
        if (gDivisao200.total == 0 || pequena.total < gDivisao200.total)
            gDivisao200 = pequena;
    }
}

BENCHMARK(BM_Consultar)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreenchimentoIntercalado)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void mostra(const char* nome, const Divisao& d) {
    std::printf("%s: %d candidates in %.3f s = main statement %.3f s + per-row lookups %.3f s + grid %.3f s\n", nome, d.linhas, d.total,
                d.principal, d.buscas, d.total - d.principal - d.buscas);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(",");
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    // A box raised by a refused filter answers itself instead of waiting.
    plat::DialogosRoteirizados respostas;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    core::gBancoDados().close();

    if (!respostas.mensagens.empty())
        std::printf("unexpected messages: %s\n", qPrintable(respostas.textos().join(QStringLiteral(" | "))));
    std::printf("Consultar: %d candidates and %d invoices in the load\n", gCandidatos, gNaCarga);
    mostra("200", gDivisao200);
    mostra("2,000", gDivisao2000);
    std::printf("candidate fill 2,000 / 200 per iteration:");
    for (double r : gRazoes)
        std::printf(" %.2f", r);
    std::printf("\n");
    alvo("sepnf_query_s", mediana(gConsultas), 2);
    alvo("sepnf_growth", mediana(gRazoes), 12);
    return 0;
}
