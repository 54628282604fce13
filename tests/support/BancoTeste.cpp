#include "support/BancoTeste.h"

#include "core/Globais.h"
#include "db/Esquema.h"

namespace teste {

void BancoTeste::SetUp() {
    core::limpaValoresLogin();
    ASSERT_TRUE(pasta.isValid());
    arquivo = pasta.filePath(QStringLiteral("teste.db"));
    conexao = db::stringConexaoSqlite(arquivo, 100);
    // A test's database lives as long as the test: the program's connection
    // need not wait for its writes to reach the disk (the schema alone would
    // wait for a few hundred).
    core::gBancoDados().open(conexao + QStringLiteral(";SyncPragma=OFF"));
    core::gBancoDados().execute(QStringLiteral("PRAGMA automatic_index = OFF"));
    db::criaEsquema(core::gBancoDados());
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gSeparadorDecimal = QStringLiteral(".");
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
    const QString trava = pasta.filePath(QStringLiteral("trava.db"));
    executa(QStringLiteral("ATTACH DATABASE '%1' AS trava").arg(trava));
    executa(QStringLiteral("CREATE TABLE trava.TRAVA (X INTEGER)"));
    executa(QStringLiteral("CREATE TEMP TRIGGER FALHA AFTER INSERT ON %1 WHEN %2 BEGIN INSERT INTO TRAVA VALUES (1); END")
                .arg(tabela, quando));
    auto outra = std::make_unique<plat::Database>();
    outra->open(db::stringConexaoSqlite(trava, 100));
    outra->beginTrans();
    outra->execute(QStringLiteral("INSERT INTO TRAVA VALUES (0)"));
    return outra;
}

std::unique_ptr<plat::Database> BancoTeste::outraEstacao(int esperaMs) {
    auto b = std::make_unique<plat::Database>();
    b->open(db::stringConexaoSqlite(arquivo, esperaMs));
    return b;
}

QString pad(const QString& t, int largura) { return t.leftJustified(largura, QLatin1Char(' '), true); }

} // namespace teste
