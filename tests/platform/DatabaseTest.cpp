#include "core/servicos/BancoDados.h"
#include "platform/Database.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <functional>

using plat::DbError;
using teste::BancoTeste;

namespace {

class DatabaseTest : public BancoTeste {
protected:
    plat::Database& db() { return core::gBancoDados(); }
};

TEST_F(DatabaseTest, ReadsRowsInBlocksWithNullsAndLongTexts) {
    executa("CREATE TABLE T (ID INTEGER, NOME CHAR(10) COLLATE RTRIM, OBS TEXT, VALOR NUMERIC(12,2))");
    const QString longo(9000, QLatin1Char('x'));
    db().beginTrans();
    for (int i = 0; i < 600; ++i)
        db().execute(QStringLiteral("INSERT INTO T VALUES (%1, 'Ação %1', %2, %3)")
                         .arg(i)
                         .arg(i == 7 ? QStringLiteral("'") + longo + QStringLiteral("'") : QStringLiteral("NULL"))
                         .arg(i * 1.5));
    db().commitTrans();

    plat::Recordset rs = db().openRecordset("SELECT ID, NOME, OBS, VALOR FROM T ORDER BY ID");
    ASSERT_EQ(rs.recordCount(), 600);
    int n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n) {
        EXPECT_EQ(rs["id"].toInt(), n);
        EXPECT_EQ(rs.text("NOME"), QStringLiteral("Ação %1").arg(n));
        EXPECT_EQ(rs["OBS"].isNull(), n != 7);
    }
    EXPECT_EQ(n, 600);
    rs.setRow(7);
    EXPECT_EQ(rs.text("OBS"), longo);
    EXPECT_DOUBLE_EQ(rs["VALOR"].toDouble(), 10.5);
}

TEST_F(DatabaseTest, FieldsAreFoundByNameWhateverTheCase) {
    plat::Recordset rs = db().openRecordset("SELECT 1 AS CEP, 2 AS Cidade, 3 AS bairro, 4 AS \"Ação\", 5 AS Uf, 6 AS CEPS");
    const struct {
        const char* nome;
        int coluna; // -1: none
    } casos[] = {{"CEP", 0}, {"cep", 0}, {"cEp", 0}, {"CIDADE", 1}, {"Bairro", 2}, {"BAIRRO", 2}, {"ação", 3}, {"AÇÃO", 3},
                 {"uf", 4},  {"UF", 4},  {"ceps", 5}, {"CE", -1},    {"CEPX", -1},  {"", -1},       {"Bairr0", -1}};
    for (const auto& c : casos) {
        EXPECT_EQ(rs.hasField(QString::fromUtf8(c.nome)), c.coluna >= 0) << c.nome;
        if (c.coluna >= 0) {
            EXPECT_EQ(rs.fieldIndex(QString::fromUtf8(c.nome)), c.coluna) << c.nome;
        }
    }
    // Literals, looked up again and again (as a computed column does per
    // row), on reads whose fields stand in another order.
    plat::Recordset outro = db().openRecordset("SELECT 1 AS UF, 2 AS X, 3 AS cep");
    for (int vez = 0; vez < 3; ++vez) {
        EXPECT_EQ(rs.fieldIndex(QStringLiteral("CEP")), 0);
        EXPECT_EQ(outro.fieldIndex(QStringLiteral("CEP")), 2);
        EXPECT_EQ(rs.fieldIndex(QStringLiteral("UF")), 4);
        EXPECT_EQ(outro.fieldIndex(QStringLiteral("UF")), 0);
        EXPECT_FALSE(outro.hasField(QStringLiteral("Cidade")));
        EXPECT_TRUE(rs.hasField(QStringLiteral("Cidade")));
    }
    const QString muitos[] = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                              QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("A7"), QStringLiteral("A8"),
                              QStringLiteral("A9"), QStringLiteral("ceps"), QStringLiteral("Bairro")};
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& nome : muitos)
            EXPECT_EQ(rs.hasField(nome), !nome.startsWith(QLatin1Char('A'))) << nome.toStdString() << " past more names than are kept";
    EXPECT_EQ(rs.fieldIndex(muitos[9]), 5);
    EXPECT_EQ(rs.fieldIndex(muitos[10]), 2);
}

TEST_F(DatabaseTest, NoCurrentRecordIsError3021) {
    plat::Recordset rs = db().openRecordset("SELECT * FROM DOCNUMERO");
    EXPECT_TRUE(rs.eof());
    try {
        rs.text("NUMERO");
        FAIL() << "expected 3021";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero, plat::ErroSemRegistroCorrente);
    }
}

TEST_F(DatabaseTest, WriteBlockedByAnotherStationIs3158AndRolledBack) {
    executa("INSERT INTO DOCNUMERO VALUES ('01', 'X         ', 'A         ')");
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE DOCNUMERO SET NUMERO = 'B' WHERE CODIGOEMP = '01'");
    try {
        db().execute("UPDATE DOCNUMERO SET NUMERO = 'C' WHERE CODIGOEMP = '01'");
        FAIL() << "expected 3158";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero, plat::ErroRegistroBloqueado);
    }
    EXPECT_FALSE(db().inTransaction());
    outra->rollback();
    // The connection is usable again and the row holds its first value.
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), QStringLiteral("A         "));
    db().execute("UPDATE DOCNUMERO SET NUMERO = 'D' WHERE CODIGOEMP = '01'");
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), QStringLiteral("D"));
}

TEST_F(DatabaseTest, DeleteRefusedByRelatedRowsIs3146) {
    executa("CREATE TABLE PAI (K CHAR(2) COLLATE RTRIM PRIMARY KEY)");
    executa("CREATE TABLE FILHO (K CHAR(2) COLLATE RTRIM REFERENCES PAI(K))");
    executa("INSERT INTO PAI VALUES ('01')");
    executa("INSERT INTO FILHO VALUES ('01')");
    try {
        db().execute("DELETE FROM PAI WHERE K = '01'");
        FAIL() << "expected 3146";
    } catch (const DbError& e) {
        EXPECT_EQ(e.numero, plat::ErroRegistrosRelacionados);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAI"), 1);
}

TEST_F(DatabaseTest, TransactionScopeRollsBackEveryStatement) {
    {
        plat::Transacao t(db());
        db().execute("INSERT INTO DOCNUMERO VALUES ('01', 'A', '1')");
        db().execute("INSERT INTO DOCNUMERO VALUES ('02', 'A', '1')");
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 0);
    EXPECT_EQ(db().execute("UPDATE DOCNUMERO SET NUMERO = '2'"), 0);
}

// The program's own connection never creates a database and never shows the
// engine's words for a file it cannot use.
TEST_F(DatabaseTest, ProgramConnectionRefusesUnusableFilesAndTouchesNone) {
    for (const auto& c : bancosInutilizaveis()) {
        const QFileInfo antes(c.arquivo);
        const QByteArray bytes = [&] {
            QFile f(c.arquivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        plat::Database b;
        try {
            b.abreExistente(c.conexao);
            ADD_FAILURE() << c.caso << ": opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero, plat::ErroBancoInutilizavel) << c.caso << ": " << qPrintable(e.descricao);
            EXPECT_TRUE(e.descricao.contains(QString::fromUtf8(c.motivo))) << c.caso << ": " << qPrintable(e.descricao);
            EXPECT_TRUE(e.descricao.contains(c.arquivo)) << c.caso << ": " << qPrintable(e.descricao);
        }
        EXPECT_FALSE(b.isOpen()) << c.caso;
        EXPECT_EQ(QFileInfo::exists(c.arquivo), antes.exists()) << c.caso;
        QFile depois(c.arquivo);
        if (depois.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(depois.readAll(), bytes) << c.caso;
        }
    }
    for (const auto& c : bancosInutilizaveis()) {
        if (c.arquivo == arquivo)
            continue; // the fixture's own open connection keeps its log beside it
        for (const char* lado : {"-journal", "-wal"})
            EXPECT_FALSE(QFileInfo::exists(c.arquivo + QLatin1String(lado))) << c.caso << lado;
    }
}

TEST_F(DatabaseTest, ProgramConnectionOpensAUsableFileAsItWas) {
    db().close();
    db().abreExistente(conexao);
    EXPECT_TRUE(db().isOpen());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().statementCount(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'expedicao%'"), 0);
    executa("INSERT INTO DOCNUMERO VALUES ('01', 'X', '1')");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 1);
}

// The program's connection is a static of its own and closes as the process
// ends. A program ended by exit() with it open (the window system gone, a
// fatal error), idle or in the middle of a write whose undoing then fails,
// ends with its own status.
TEST_F(DatabaseTest, AProgramEndedByExitWithItsConnectionOpenEndsWithItsOwnStatus) {
    // Each case in a process started afresh, so that the connection is made
    // before anything it touches as it closes, as in the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* caso;
        std::function<void()> antes;
    } casos[] = {
        {"idle", [] {}},
        {"in a write whose undoing fails",
         [this] {
             EXPECT_THROW(db().execute("INSERT INTO NAO_EXISTE VALUES (1)"), DbError);
             db().beginTrans();
             db().execute("INSERT INTO DOCNUMERO VALUES ('01', 'X', '1')");
             // Ended behind the connection's back: the undoing at its close
             // is refused by the engine.
             db().execute("ROLLBACK");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EXIT(
            {
                c.antes();
                // A process ended by exit() never reaches the test's end: its
                // folder goes now, the connection keeping its files open.
                pasta.remove();
                std::exit(7);
            },
            ::testing::ExitedWithCode(7), "");
    }
}

TEST(DatabaseErrors, NoCreateOptionOnlyForTheEmbeddedEngineAndOnlyWhenNotSet) {
    // The demo's own connection files, and the same with their own endings.
    EXPECT_EQ(plat::stringSemCriacao("DRIVER=SQLite3;Database=/p/demo.db;Timeout=5000;FKSupport=1"),
              "DRIVER=SQLite3;Database=/p/demo.db;Timeout=5000;FKSupport=1;NoCreat=1");
    EXPECT_EQ(plat::stringSemCriacao("DRIVER={SQLite3};Database=/p/a b.db;"), "DRIVER={SQLite3};Database=/p/a b.db;NoCreat=1");
    EXPECT_EQ(plat::stringSemCriacao("driver=sqlite3;Database=/p/a b.db "), "driver=sqlite3;Database=/p/a b.db ;NoCreat=1");
    // Strings that say it themselves, and other drivers, go unchanged.
    for (const char* propria : {"DRIVER=SQLite3;Database=/p/x.db;nocreat=0;Timeout=5", "DRIVER=SQLite3;NOCREAT=1;Database=/p/x.db",
                                "DRIVER={ODBC Driver 18 for SQL Server};Server=s;Database=d;UID=u;PWD=p", "DSN=SUITE;UID=u;PWD=p"})
        EXPECT_EQ(plat::stringSemCriacao(propria), propria);
}

TEST(DatabaseErrors, MappingTablePerDriver) {
    struct Caso {
        const char* driver;
        const char* estado;
        int nativo;
        const char* texto;
        int esperado;
    } casos[] = {
        {"libsqlite3odbc.so", "HY000", 5, "database is locked", plat::ErroRegistroBloqueado},
        {"libsqlite3odbc.so", "HY000", 19, "FOREIGN KEY constraint failed", plat::ErroRegistrosRelacionados},
        {"libsqlite3odbc.so", "HY000", 19, "UNIQUE constraint failed: DespesasVQ.Codigo", plat::ErroChaveDuplicada},
        {"libsqlite3odbc.so", "HY000", 19, "PRIMARY KEY must be unique", plat::ErroChaveDuplicada},
        {"libsqlite3odbc.so", "HY000", 19, "NOT NULL constraint failed", plat::ErroMotorBanco},
        {"libtdsodbc.so", "23000", 2627, "Violation of PRIMARY KEY constraint", plat::ErroChaveDuplicada},
        {"libtdsodbc.so", "23000", 2601, "Cannot insert duplicate key row", plat::ErroChaveDuplicada},
        {"libdbodbc.so", "23000", -193, "Primary key for table is not unique", plat::ErroChaveDuplicada},
        {"liboracle.so", "23000", 1, "ORA-00001: unique constraint violated", plat::ErroChaveDuplicada},
        {"liboracle.so", "HY000", 1, "some other first error", plat::ErroMotorBanco},
        {"libsqlite3odbc.so", "HY000", 54, "x", plat::ErroMotorBanco},
        // Engine codes that equal numbers of the program's own errors: out
        // of memory (the grid's capacity), a damaged file and a full disk
        // (division by zero, type mismatch), and a server's codes that read
        // as no current record or a lock.
        {"libsqlite3odbc.so", "HY000", 7, "out of memory", plat::ErroMotorBanco},
        {"libsqlite3odbc.so", "HY000", 11, "database disk image is malformed", plat::ErroMotorBanco},
        {"libsqlite3odbc.so", "HY000", 13, "database or disk is full", plat::ErroMotorBanco},
        {"libsqlite3odbc.so", "HY000", 1, "no such table: X", plat::ErroMotorBanco},
        {"libtdsodbc.so", "42000", 3021, "x", plat::ErroMotorBanco},
        {"libtdsodbc.so", "42000", 3158, "x", plat::ErroMotorBanco},
        {"libtdsodbc.so", "42000", 7, "x", plat::ErroMotorBanco},
        {"libtdsodbc.so", "23000", 547, "conflicted with the REFERENCE constraint", plat::ErroRegistrosRelacionados},
        {"libtdsodbc.so", "HYT00", 0, "timeout", plat::ErroRegistroBloqueado},
        {"liboracle.so", "HY000", 2292, "ORA-02292", plat::ErroRegistrosRelacionados},
        {"libdbodbc.so", "40001", -210, "locked", plat::ErroRegistroBloqueado},
    };
    for (const auto& c : casos)
        EXPECT_EQ(plat::mapeiaErroDriver(QString::fromLatin1(c.driver), QString::fromLatin1(c.estado), c.nativo,
                                         QString::fromLatin1(c.texto)),
                  c.esperado)
            << c.driver << " " << c.texto;
}

// A refusal without a number of ours keeps the engine's code and words, and
// the fault of the database behind it is still told by that code.
TEST_F(DatabaseTest, AnEngineRefusalWithoutARuleKeepsTheEnginesCodeAndWords) {
    executa("CREATE TABLE OBRIGATORIO (X INTEGER NOT NULL)");
    const struct {
        const char* sql;
        int nativo;
        const char* palavras;
    } casos[] = {
        {"INSERT INTO OBRIGATORIO VALUES (NULL)", 19, "NOT NULL constraint failed"},
        {"SELECT * FROM TABELA_QUE_NAO_EXISTE", 1, "no such table"},
    };
    for (const auto& c : casos) {
        try {
            db().execute(QString::fromLatin1(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.numero, plat::ErroMotorBanco) << c.sql;
            EXPECT_EQ(e.nativo, c.nativo) << c.sql;
            EXPECT_TRUE(e.descricao.contains(QString::fromLatin1(c.palavras))) << qPrintable(e.descricao);
            EXPECT_TRUE(e.descricao.endsWith(QStringLiteral("(%1)").arg(c.nativo))) << qPrintable(e.descricao);
            EXPECT_EQ(plat::falhaDoBanco(e), plat::FalhaBanco::Nenhuma) << c.sql;
        }
    }
}

// Another station holds the write lock past the busy wait: the refusal comes
// after the connection's `Timeout`, once (the driver and the engine would
// each wait it in turn), for a write, for a write transaction and for the
// write probe of the program's connection as it opens.
TEST_F(DatabaseTest, AWriteRefusedByAnotherStationsLockWaitsTheTimeoutOnce) {
    constexpr int kEspera = 1000;
    const QString comEspera = QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=%2;FKSupport=1").arg(arquivo).arg(kEspera);
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("INSERT INTO DOCNUMERO VALUES ('01', 'X', '1')");
    plat::Database estacao;
    estacao.defineUso([] { return plat::UsoServidor{QStringLiteral("BEGIN IMMEDIATE"), {QStringLiteral("PRAGMA journal_mode = WAL")}}; });
    const std::function<void()> casos[] = {
        [&] { estacao.abreExistente(comEspera); },
        [&] { estacao.execute("UPDATE DOCNUMERO SET NUMERO = '2'"); },
        [&] { estacao.beginTrans(); },
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        QElapsedTimer relogio;
        relogio.start();
        int numero = 0;
        try {
            casos[i]();
        } catch (const DbError& e) {
            numero = e.numero;
        }
        const qint64 ms = relogio.elapsed();
        // The opening probe is rolled back and the connection opens anyway.
        EXPECT_EQ(numero, i == 0 ? 0 : int(plat::ErroRegistroBloqueado)) << i;
        EXPECT_TRUE(estacao.isOpen()) << i;
        EXPECT_FALSE(estacao.inTransaction()) << i;
        // Never less than the wait; twice the wait is more than any load
        // adds to one.
        EXPECT_GE(ms, kEspera * 9 / 10) << i;
        EXPECT_LT(ms, kEspera * 9 / 5) << i;
    }
    outra->rollback();
    estacao.execute("INSERT INTO DOCNUMERO VALUES ('02', 'X', '1')");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 1);
}

// Bookkeeping run without waiting: another station's lock refuses its write
// at once with the lock's own error, however long the connection's timeout,
// and without the lock it is written. A database in memory has no other
// station and keeps its one connection.
TEST_F(DatabaseTest, WithoutWaitingAnotherStationsLockRefusesAtOnce) {
    constexpr int kEspera = 3000;
    // In capitals: the driver reads its keys without regard to case, so the
    // shorter wait has to take this one's place whatever its spelling.
    db().open(QStringLiteral("DRIVER=SQLite3;Database=%1;TIMEOUT=%2;FKSupport=1").arg(arquivo).arg(kEspera));
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("INSERT INTO DOCNUMERO VALUES ('01', 'X', '1')");
    const QStringList abertos = plat::arquivosBancosAbertos();
    QString lidas;
    int numero = 0;
    QElapsedTimer relogio;
    relogio.start();
    try {
        db().semEspera([&](plat::Database& b) {
            lidas = b.openRecordset("SELECT COUNT(*) FROM DOCNUMERO").field(0).toString();
            b.execute("INSERT INTO DOCNUMERO VALUES ('02', 'X', '1')");
        });
    } catch (const DbError& e) {
        numero = e.numero;
    }
    EXPECT_LT(relogio.elapsed(), kEspera / 2);
    EXPECT_EQ(numero, int(plat::ErroRegistroBloqueado));
    EXPECT_EQ(lidas, "0") << "reads go on under the lock";
    EXPECT_EQ(plat::arquivosBancosAbertos(), abertos) << "its connection ends with it";

    outra->rollback();
    db().semEspera([](plat::Database& b) { b.execute("INSERT INTO DOCNUMERO VALUES ('02', 'X', '1')"); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO WHERE CODIGOEMP = '02'"), 1);

    plat::Database memoria;
    memoria.open(QStringLiteral("DRIVER=SQLite3;Database=:memory:;Timeout=100"));
    const plat::Database* dada = nullptr;
    memoria.semEspera([&](plat::Database& b) { dada = &b; });
    EXPECT_EQ(dada, &memoria);
}

TEST(DatabaseErrors, ConnectFailureNeverShowsThePassword) {
    plat::Database b;
    const QString cs = QStringLiteral("DRIVER=NoSuchDriver;UID=sa;PWD=Segredo123;Database=x");
    try {
        b.open(cs);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.descricao.contains(QStringLiteral("Segredo123")));
        EXPECT_FALSE(e.descricao.contains(cs));
    }
    EXPECT_EQ(plat::ocultaSegredos(QStringLiteral("bad PWD=Segredo123 in Segredo123"), cs).count(QStringLiteral("Segredo")), 0);
}

} // namespace
