// Filling a query grid cell by cell, as the screens do, against the bare read of
// the same rows: 100,000 rows of 12 text columns of about 10 characters read
// from a real SQLite database through ODBC.
//
// Targets: the fill may take at most 1.5 times the bare read, and the filled
// grid may hold at most 200 bytes per cell.

#include "core/Globais.h"
#include "core/ModAjuG.h"
#include "core/Sql.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include "Alvo.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>

namespace {

constexpr int kLinhas = 100'000;
constexpr int kColunas = 12;
constexpr long long kCelulas = static_cast<long long>(kLinhas) * kColunas;

std::unique_ptr<QTemporaryDir> gPasta;
std::unique_ptr<plat::Database> gBanco;
double gMelhorLeitura = std::numeric_limits<double>::max();
double gMelhorPreenchimento = std::numeric_limits<double>::max();

// Cell texts of the kinds a query shows: codes, names, dates, quantities, values,
// states, of about 10 characters on average.
QString textoCelula(std::mt19937& sorteio, int coluna) {
    static const QStringList silabas = {QStringLiteral("ca"), QStringLiteral("ma"), QStringLiteral("ri"),
                                        QStringLiteral("ção"), QStringLiteral("lo"), QStringLiteral("ter"),
                                        QStringLiteral("ne"), QStringLiteral("são"), QStringLiteral("vi"),
                                        QStringLiteral("pa"), QStringLiteral("dor"), QStringLiteral("fe")};
    const auto faixa = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); };
    switch (coluna % 6) {
    case 0:
        return QStringLiteral("%1").arg(faixa(0, 999'999'999), 10, 10, QLatin1Char('0'));
    case 1: {
        QString nome;
        const int n = faixa(3, 6);
        for (int i = 0; i < n; ++i)
            nome += silabas[faixa(0, int(silabas.size()) - 1)];
        nome[0] = nome[0].toUpper();
        return nome;
    }
    case 2:
        return QStringLiteral("%1/%2/%3")
            .arg(faixa(1, 28), 2, 10, QLatin1Char('0'))
            .arg(faixa(1, 12), 2, 10, QLatin1Char('0'))
            .arg(faixa(2015, 2025));
    case 3:
        return core::formataNumero(faixa(0, 99'999'999) / 1000.0, 3);
    case 4:
        return core::formataNumero(faixa(0, 9'999'999) / 100.0, 2);
    default:
        return QStringLiteral("UF %1 R%2").arg(QChar(u'A' + faixa(0, 25))).arg(faixa(100, 999));
    }
}

void criaDados() {
    gPasta = std::make_unique<QTemporaryDir>();
    gBanco = std::make_unique<plat::Database>();
    gBanco->open(db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("grade.db"))));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    QStringList colunas;
    for (int c = 1; c <= kColunas; ++c)
        colunas << QStringLiteral("C%1 VARCHAR(20)").arg(c, 2, 10, QLatin1Char('0'));
    gBanco->execute(QStringLiteral("CREATE TABLE GRADE (ID INTEGER PRIMARY KEY, %1)").arg(colunas.join(QStringLiteral(", "))));

    std::mt19937 sorteio(20240131);
    constexpr int kPorComando = 200;
    gBanco->beginTrans();
    for (int inicio = 0; inicio < kLinhas; inicio += kPorComando) {
        QStringList linhas;
        for (int l = inicio; l < std::min(kLinhas, inicio + kPorComando); ++l) {
            QStringList valores{QString::number(l)};
            for (int c = 0; c < kColunas; ++c)
                valores << core::literalTexto(textoCelula(sorteio, c));
            linhas << QLatin1Char('(') + valores.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        gBanco->execute(QStringLiteral("INSERT INTO GRADE VALUES ") + linhas.join(QLatin1Char(',')));
    }
    gBanco->commitTrans();
}

const QString& consulta() {
    static const QString sql = [] {
        QStringList colunas;
        for (int c = 1; c <= kColunas; ++c)
            colunas << QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
        return QStringLiteral("SELECT %1 FROM GRADE ORDER BY ID").arg(colunas.join(QStringLiteral(", ")));
    }();
    return sql;
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A query screen with its main grid.
struct Tela {
    Tela() {
        grade = new plat::Grade(&janela);
        grade->setObjectName(QStringLiteral("grdconsulta"));
        grade->setGeometry(0, 0, 1000, 560);
        janela.resize(1000, 600);
        janela.show();
        QApplication::processEvents();
    }
    QWidget janela;
    plat::Grade* grade;
};

// The fill of a query screen: rows and columns set, widths zeroed, then every
// cell through the cell routine and written, heading first.
void preenche(Tela& tela, plat::Recordset& rs) {
    plat::Grade& g = *tela.grade;
    g.setRows(rs.recordCount() + 1);
    g.setCols(kColunas);
    core::ZeraLargurasGradeForm(core::GradeConsulta, &tela.janela, kColunas);
    for (int c = 0; c < kColunas; ++c) {
        const QString titulo = QStringLiteral("Coluna %1").arg(c + 1);
        core::AjustaCelulaGradeForm(core::GradeConsulta, &tela.janela, 0, c, plat::AlinhaEsquerdaCentro, titulo);
        g.setTextMatrix(0, c, titulo);
    }
    for (int l = 1; !rs.eof(); rs.moveNext(), ++l) {
        for (int c = 0; c < kColunas; ++c) {
            const QString texto = rs.field(c).toString();
            const int alinhamento = (c % 6 == 3 || c % 6 == 4) ? plat::AlinhaDireitaCentro : plat::AlinhaEsquerdaCentro;
            core::AjustaCelulaGradeForm(core::GradeConsulta, &tela.janela, l, c, alinhamento, texto);
            g.setTextMatrix(l, c, texto);
        }
    }
    g.setRow(1);
    g.setCol(0);
    QApplication::processEvents(); // the view catches up once
}

void BM_Leitura(benchmark::State& state) {
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        plat::Recordset rs = gBanco->openRecordset(consulta());
        for (; !rs.eof(); rs.moveNext()) {
            for (int c = 0; c < kColunas; ++c) {
                QString texto = rs.field(c).toString();
                benchmark::DoNotOptimize(texto);
            }
        }
        gMelhorLeitura = std::min(gMelhorLeitura, segundosDesde(inicio));
    }
    state.counters["ns_por_celula"] = benchmark::Counter(double(kCelulas) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Preenchimento(benchmark::State& state) {
    Tela tela;
    for (auto _ : state) {
        // The previous fill's cells are released outside the measure, as the
        // bare read releases its record set.
        state.PauseTiming();
        tela.grade->setRows(1);
        QApplication::processEvents();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        plat::Recordset rs = gBanco->openRecordset(consulta());
        preenche(tela, rs);
        gMelhorPreenchimento = std::min(gMelhorPreenchimento, segundosDesde(inicio));
    }
    state.counters["ns_por_celula"] = benchmark::Counter(double(kCelulas) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Leitura)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();
BENCHMARK(BM_Preenchimento)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

size_t bytesEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Bytes the filled grid holds per cell: the heap in use after the fill, with
// the record set gone, less the heap in use before it.
double bytesPorCelula() {
    Tela tela;
    const size_t antes = bytesEmUso();
    {
        plat::Recordset rs = gBanco->openRecordset(consulta());
        preenche(tela, rs);
    }
    const size_t depois = bytesEmUso();
    return double(depois - antes) / double(tela.grade->Rows() * tela.grade->Cols());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    criaDados();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bytes = bytesPorCelula();
    gBanco->close();
    std::printf("fetch %.1f ns/cell, fill %.1f ns/cell, grid %.1f bytes/cell\n", gMelhorLeitura * 1e9 / kCelulas,
                gMelhorPreenchimento * 1e9 / kCelulas, bytes);
    std::fflush(stdout);
    alvo("grid_fill_vs_fetch", gMelhorPreenchimento / gMelhorLeitura, 1.5);
    alvo("grid_bytes_per_cell", bytes, 200);
    return 0;
}
