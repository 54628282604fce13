#include "support/BancoTeste.h"

#include "core/Globais.h"
#include "db/Esquema.h"

#include <QFile>

namespace teste {

void BancoTeste::SetUp() {
    core::limpaValoresLogin();
    ASSERT_TRUE(pasta.isValid());
    arquivo = pasta.filePath(QStringLiteral("teste.db"));
    conexao = db::stringConexaoSqlite(arquivo, 100);
    core::gBancoDados().open(conexao);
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
