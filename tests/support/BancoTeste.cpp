#include "support/BancoTeste.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sqlite3.h>

#include <mutex>

namespace teste {

namespace {

// trava_bloqueada(file): the error of a locked row when another connection
// holds the write lock on `file`, else nothing. A statement that calls it
// fails there, part-way through its transaction, whatever the transaction
// holds itself.
void travaBloqueada(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const char* arquivo = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3* sonda = nullptr;
    bool bloqueada = false;
    if (arquivo && sqlite3_open_v2(arquivo, &sonda, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        bloqueada = sqlite3_exec(sonda, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_BUSY;
    sqlite3_close(sonda);
    if (!bloqueada) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_error(ctx, "database is locked", -1);
    sqlite3_result_error_code(ctx, SQLITE_BUSY);
}

int registraTrava(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(db, "trava_bloqueada", 1, SQLITE_UTF8, nullptr, travaBloqueada, nullptr, nullptr);
}

} // namespace

void BancoTeste::SetUp() {
    // Every connection the test opens (the driver's too) knows the function.
    static std::once_flag umaVez;
    std::call_once(umaVez, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(registraTrava)); });
    core::limpaValoresLogin();
    ASSERT_TRUE(pasta.isValid());
    arquivo = pasta.filePath(QStringLiteral("teste.db"));
    conexao = db::stringConexaoSqlite(arquivo, 100);
    // The dialect before the connection: it sets the connection up.
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gSeparadorDecimal = QStringLiteral(".");
    // A test's database lives as long as the test: the program's connection
    // need not wait for its writes to reach the disk (the schema alone would
    // wait for a few hundred).
    core::gBancoDados().open(conexao + QStringLiteral(";SyncPragma=OFF"));
    core::gBancoDados().execute(QStringLiteral("PRAGMA automatic_index = OFF"));
    db::criaEsquema(core::gBancoDados());
    core::gStringConexao = conexao;
    plat::defineTituloPadrao(core::nomeProduto());
}

void BancoTeste::TearDown() {
    core::gBancoDados().close();
    core::limpaValoresLogin();
}

void BancoTeste::executa(const QString& sql) { core::gBancoDados().execute(sql); }

QString BancoTeste::valor(const QString& sql) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    return rs.eof() ? QString() : rs.field(0).toString();
}

int BancoTeste::conta(const QString& sql) { return valor(sql).toInt(); }

QStringList BancoTeste::mensagens() {
    QStringList r = dialogos.textos();
    dialogos.limpa();
    return r;
}

std::unique_ptr<plat::Database> BancoTeste::falhaAoInserir(const QString& tabela, const QString& quando) {
    // A row in TRAVA asks whether the lock file is still held; the file is
    // no database of the program's connection, whose write transactions
    // lock every database attached to it when they begin.
    const QString trava = pasta.filePath(QStringLiteral("trava.db"));
    const QString bloqueio = pasta.filePath(QStringLiteral("bloqueio.db"));
    executa(QStringLiteral("ATTACH DATABASE '%1' AS trava").arg(trava));
    executa(QStringLiteral("CREATE TABLE trava.TRAVA (X INTEGER)"));
    executa(QStringLiteral("DROP TRIGGER IF EXISTS temp.TRAVADA"));
    executa(QStringLiteral("CREATE TEMP TRIGGER TRAVADA AFTER INSERT ON trava.TRAVA BEGIN SELECT trava_bloqueada('%1'); END")
                .arg(bloqueio));
    executa(QStringLiteral("CREATE TEMP TRIGGER FALHA AFTER INSERT ON %1 WHEN %2 BEGIN INSERT INTO TRAVA VALUES (1); END")
                .arg(tabela, quando));
    auto outra = std::make_unique<plat::Database>();
    outra->open(db::stringConexaoSqlite(bloqueio, 100));
    outra->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS BLOQUEIO (X INTEGER)"));
    outra->beginTrans();
    outra->execute(QStringLiteral("INSERT INTO BLOQUEIO VALUES (0)"));
    return outra;
}

std::unique_ptr<plat::Database> BancoTeste::outraEstacao(int esperaMs) {
    auto b = std::make_unique<plat::Database>();
    b->open(db::stringConexaoSqlite(arquivo, esperaMs));
    return b;
}

QString BancoTeste::emOutroProcesso(const QString& sql) {
    QProcess sqlite;
    sqlite.setProcessChannelMode(QProcess::MergedChannels);
    sqlite.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), arquivo, sql});
    EXPECT_TRUE(sqlite.waitForFinished(60000)) << "sqlite3 is installed by scripts/install-deps";
    return QString::fromUtf8(sqlite.readAll()).trimmed();
}

std::vector<BancoTeste::Inutilizavel> BancoTeste::bancosInutilizaveis() {
    const auto grava = [](const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << qPrintable(caminho);
    };
    const QString falta = pasta.filePath(QStringLiteral("falta.db"));
    const QString vazio = pasta.filePath(QStringLiteral("vazio.db"));
    grava(vazio, QByteArray());
    const QString lixo = pasta.filePath(QStringLiteral("lixo.db"));
    grava(lixo, QByteArray(4096, '\xa5'));
    // The header intact, the pages after it overwritten.
    const QString danificado = pasta.filePath(QStringLiteral("danificado.db"));
    QFile original(arquivo);
    EXPECT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    bytes.replace(100, bytes.size() - 100, QByteArray(bytes.size() - 100, '\x5a'));
    grava(danificado, bytes);
    return {
        {"missing", falta, db::stringConexaoSqlite(falta, 100), "não existe"},
        {"empty", vazio, db::stringConexaoSqlite(vazio, 100), "está vazio"},
        {"garbage", lixo, db::stringConexaoSqlite(lixo, 100), "está danificado"},
        {"damaged", danificado, db::stringConexaoSqlite(danificado, 100), "está danificado"},
        {"read-only", arquivo, QStringLiteral("DRIVER=SQLite3;Database=file:%1?mode=ro;Timeout=100;FKSupport=1").arg(arquivo),
         "só permite leitura"},
    };
}

QString pad(const QString& t, int largura) { return t.leftJustified(largura, QLatin1Char(' '), true); }

} // namespace teste
