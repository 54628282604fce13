// A query grid filled from SQLite through ODBC, as the screens fill it, against
// two floors outside our code run on the same statement in the same run:
//  - the `sqlite3` shell running it with its output sent to /dev/null;
//  - a plain ODBC loop (bound columns, block fetch, no conversion).
// 12 text columns of about 10 characters (codes, names, dates, quantities,
// values, states), at 10,000, 100,000 and 1,000,000 rows.
//
// Targets: the fill within 2.5 times the shell at 100,000 rows (and within 3 at
// the other sizes), within 1.3 times the ODBC loop; at most 120 bytes of peak
// resident growth per cell while 1,000,000 cells are filled; the filled grid
// itself at most 200 bytes a cell.

#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include "Alvo.h"
#include "OdbcPiso.h"
#include "Pares.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

extern char** environ;

namespace {

constexpr int kColunas = 12;
constexpr int kMaiorTabela = 1'000'000;

std::unique_ptr<QTemporaryDir> gPasta;
QString gArquivo;
std::unique_ptr<plat::Database> gBanco;

// Texts of the kinds a query shows, about 10 characters on average, some with
// accents; computed by the engine so that a million rows are made in seconds.
void criaDados() {
    gPasta = std::make_unique<QTemporaryDir>();
    gArquivo = gPasta->filePath(QStringLiteral("grade.db"));
    gBanco = std::make_unique<plat::Database>();
    gBanco->open(db::stringConexaoSqlite(gArquivo));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    QStringList colunas, valores;
    for (int c = 1; c <= kColunas; ++c) {
        colunas << QStringLiteral("C%1 VARCHAR(20)").arg(c, 2, 10, QLatin1Char('0'));
        const int k = 7 + c * 13;
        switch ((c - 1) % 6) {
        case 0:
            valores << QStringLiteral("printf('%010d', (i * %1) % 1000000007)").arg(2654435761LL % 1000003 + c);
            break;
        case 1:
            valores << QStringLiteral("upper(substr('cmrlptnsvdf', 1 + (i * %1) % 11, 1)) || "
                                      "substr('amarição lotenesão vipador fecaçãoma', 1 + (i * %2) % 24, 4 + (i * %3) % 8)")
                           .arg(k).arg(k + 2).arg(k + 5);
            break;
        case 2:
            valores << QStringLiteral("printf('%02d/%02d/%04d', 1 + (i * %1) % 28, 1 + (i * %2) % 12, 2015 + i % 11)").arg(k).arg(k + 1);
            break;
        case 3:
            valores << QStringLiteral("printf('%.3f', ((i * %1) % 99999999) / 1000.0)").arg(k * 7919);
            break;
        case 4:
            valores << QStringLiteral("printf('%.2f', ((i * %1) % 9999999) / 100.0)").arg(k * 104729);
            break;
        default:
            valores << QStringLiteral("printf('UF %s R%d', char(65 + (i * %1) % 26), 100 + (i * %2) % 900)").arg(k).arg(k + 3);
        }
    }
    gBanco->execute(QStringLiteral("CREATE TABLE GRADE (ID INTEGER PRIMARY KEY, %1)").arg(colunas.join(QStringLiteral(", "))));
    gBanco->execute(QStringLiteral("WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < %1) "
                                   "INSERT INTO GRADE SELECT i, %2 FROM N")
                        .arg(kMaiorTabela)
                        .arg(valores.join(QStringLiteral(", "))));
}

QString consulta(int linhas) {
    QStringList colunas;
    for (int c = 1; c <= kColunas; ++c)
        colunas << QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
    return QStringLiteral("SELECT %1 FROM GRADE WHERE ID <= %2 ORDER BY ID").arg(colunas.join(QStringLiteral(", "))).arg(linhas);
}

// --- Floors ------------------------------------------------------------------------

QByteArray gShell;

void shell(int linhas) {
    const QByteArray arquivo = gArquivo.toLocal8Bit(), sql = consulta(linhas).toUtf8();
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {gShell.data(), const_cast<char*>("-batch"), const_cast<char*>(arquivo.constData()),
                    const_cast<char*>(sql.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, gShell.constData(), &acoes, nullptr, argv, environ) != 0) {
        std::perror("sqlite3");
        std::exit(1);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    posix_spawn_file_actions_destroy(&acoes);
}

// --- Ours --------------------------------------------------------------------------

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
    void esvazia() {
        grade->setRows(1);
        QApplication::processEvents();
    }
    QWidget janela;
    plat::Grade* grade;
};

// The fill of a query screen whose rows are the statement's rows: widths
// zeroed, the heading through the cell routine, every row streamed in with its
// cells aligned and measured, the view caught up once.
void preenche(Tela& tela, int linhas) {
    plat::Grade& g = *tela.grade;
    g.hide();
    g.setRows(1);
    g.setCols(kColunas);
    core::ZeraLargurasGradeForm(core::GradeConsulta, &tela.janela, kColunas);
    std::vector<plat::ColunaCarga> colunas(kColunas);
    for (int c = 0; c < kColunas; ++c) {
        const QString titulo = QStringLiteral("Coluna %1").arg(c + 1);
        core::AjustaCelulaGradeForm(core::GradeConsulta, &tela.janela, 0, c, plat::AlinhaEsquerdaCentro, titulo);
        g.setTextMatrix(0, c, titulo);
        colunas[size_t(c)].campo = c;
        colunas[size_t(c)].alinhamento = (c % 6 == 3 || c % 6 == 4) ? plat::AlinhaDireitaCentro : plat::AlinhaEsquerdaCentro;
        colunas[size_t(c)].aparaMedida = true;
    }
    plat::Leitura leitura = core::gBancoDados().abreLeitura(consulta(linhas));
    g.acrescentaLinhas(leitura, colunas, tela.janela.font());
    g.setFixedRows(1);
    g.setRow(1);
    g.setCol(0);
    g.show();
    QApplication::processEvents(); // the view catches up once
}

long long campoStatus(const char* nome) {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(qsizetype(std::strlen(nome))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Peak resident growth while `celulas` cells are filled, per cell: the kernel's
// high-water mark is reset first.
double picoPorCelula(int celulas) {
    Tela tela;
    malloc_trim(0);
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (!limpa.open(QIODevice::WriteOnly) || limpa.write("5") != 1)
        return -1;
    limpa.close();
    const long long antes = campoStatus("VmRSS:");
    preenche(tela, (celulas + kColunas - 1) / kColunas);
    const long long pico = campoStatus("VmHWM:");
    return double(pico - antes) / double(tela.grade->Rows() - 1) / kColunas;
}

size_t bytesEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap the filled grid keeps per cell.
double bytesPorCelula(int linhas) {
    Tela tela;
    const size_t antes = bytesEmUso();
    preenche(tela, linhas);
    return double(bytesEmUso() - antes) / double(tela.grade->Rows() * tela.grade->Cols());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::guardaMemoriaLiberada();
    QApplication app(argc, argv);
    gShell = QStandardPaths::findExecutable(QStringLiteral("sqlite3")).toLocal8Bit();
    if (gShell.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 shell is missing (scripts/install-deps installs it)\n");
        return 1;
    }
    criaDados();
    core::gBancoDados().open(db::stringConexaoSqlite(gArquivo));

    const double pico = picoPorCelula(1'000'000);
    const double guardados = bytesPorCelula(100'000);

    OdbcPiso odbc(db::stringConexaoSqlite(gArquivo));
    Tela tela;
    struct Medida {
        int linhas, pares;
        double shell = 0, odbc = 0, msShell = 0, msOdbc = 0, msNosso = 0;
    };
    Medida medidas[] = {{10'000, 9}, {100'000, 7}, {1'000'000, 5}};
    for (Medida& m : medidas) {
        const auto esvazia = [&] { tela.esvazia(); };
        const Pares s = mede(m.pares, [&] { shell(m.linhas); }, [&] { preenche(tela, m.linhas); }, esvazia);
        const Pares o = mede(m.pares, [&] { odbc.le(consulta(m.linhas)); }, [&] { preenche(tela, m.linhas); }, esvazia);
        m.shell = s.razao();
        m.odbc = o.razao();
        m.msShell = Pares::mediana(s.piso) * 1e3;
        m.msOdbc = Pares::mediana(o.piso) * 1e3;
        std::vector<double> nosso = s.nosso;
        nosso.insert(nosso.end(), o.nosso.begin(), o.nosso.end());
        m.msNosso = Pares::mediana(nosso) * 1e3;
        std::printf("%9d rows x %d: shell %.1f ms, ODBC loop %.1f ms, fill %.1f ms (%.0f ns/cell); fill/shell %.2f, fill/ODBC %.2f\n",
                    m.linhas, kColunas, m.msShell, m.msOdbc, m.msNosso, m.msNosso * 1e6 / (double(m.linhas) * kColunas), m.shell,
                    m.odbc);
    }
    std::printf("peak resident growth %.1f bytes/cell at 1,000,000 cells; grid keeps %.1f bytes/cell\n", pico, guardados);
    std::fflush(stdout);
    core::gBancoDados().close();
    gBanco->close();

    double pior = 0;
    for (const Medida& m : medidas)
        pior = std::max(pior, m.shell);
    alvo("grid_fill_vs_shell", medidas[1].shell, 2.5);
    alvo("grid_fill_vs_shell_worst_size", pior, 3);
    alvo("grid_fill_vs_odbc", medidas[1].odbc, 1.3);
    alvo("grid_peak_bytes_per_cell", pico, 120);
    alvo("grid_bytes_per_cell", guardados, 200);
    return 0;
}
