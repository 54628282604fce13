// The open database and the engine's files beside it, by any name that leads
// to them, are never written on the clerk's choice; other files are.

#include "core/servicos/BancoDados.h"
#include "db/Esquema.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Impressora.h"
#include "platform/Texto1252.h"
#include "support/BancoTeste.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <unistd.h>

using namespace teste;

namespace {

class ArquivoProtegidoTest : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        executa(QStringLiteral("CREATE TABLE Registros (Chave INTEGER PRIMARY KEY)"));
        executa(QStringLiteral("INSERT INTO Registros VALUES (1), (2), (3)"));
        links = QDir(pasta.path()).filePath(QStringLiteral("links"));
        ASSERT_TRUE(QDir().mkpath(links));
        // Only names are made here: opening the database's file would drop
        // the engine's locks.
        ASSERT_TRUE(QFile::link(arquivo, em(QStringLiteral("simbolico.db"))));
        ASSERT_TRUE(QFile::link(arquivo, em(QStringLiteral("banco.pdf"))));
        ASSERT_EQ(::link(QFile::encodeName(arquivo).constData(), QFile::encodeName(em(QStringLiteral("rigido.db"))).constData()), 0);
        ASSERT_EQ(emOutroProcesso(QStringLiteral("VACUUM INTO '%1'").arg(em(QStringLiteral("copia.db")))), QString());
        // Links to nothing yet: a write through one creates what it names.
        ASSERT_TRUE(QFile::link(arquivo + QStringLiteral("-journal"), em(QStringLiteral("diario.txt"))));
        ASSERT_EQ(::symlink("../teste.db-journal", QFile::encodeName(em(QStringLiteral("relativo.txt"))).constData()), 0);
        ASSERT_EQ(::symlink("relativo.txt", QFile::encodeName(em(QStringLiteral("cadeia.txt"))).constData()), 0);
        ASSERT_EQ(::symlink("copia.db-journal", QFile::encodeName(em(QStringLiteral("livre.txt"))).constData()), 0);
        ASSERT_EQ(::symlink("../teste.db", QFile::encodeName(em(QStringLiteral("via.db"))).constData()), 0);
    }

    QString em(const QString& nome) const { return QDir(links).filePath(nome); }

    QString links;
};

TEST_F(ArquivoProtegidoTest, TheOpenDatabaseAndItsCompanionsByAnyName) {
    ASSERT_EQ(valor(QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("wal"));
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    // Held open by the program, as its own log or lock is, but no database.
    QFile aberto(em(QStringLiteral("aberto.txt")));
    ASSERT_TRUE(aberto.open(QIODevice::WriteOnly));
    // The connection file names the database by its own name, then through a
    // link; the engine keeps its log beside the real file either way.
    for (const QString& nomeBanco : {arquivo, em(QStringLiteral("via.db"))}) {
        SCOPED_TRACE(qPrintable(nomeBanco));
        core::gBancoDados().close();
        core::gBancoDados().open(db::stringConexaoSqlite(nomeBanco, 100));
        ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Registros")), 3);
        ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        ASSERT_FALSE(QFileInfo::exists(em(QStringLiteral("via.db-wal"))));
        // Links to this connection's log, made now: the log goes as the last
        // connection to the file closes.
        for (const char* nome : {"log-rigido.txt", "log-simbolico.txt"})
            QFile::remove(em(QLatin1String(nome)));
        ASSERT_EQ(::link(QFile::encodeName(arquivo + QStringLiteral("-wal")).constData(),
                         QFile::encodeName(em(QStringLiteral("log-rigido.txt"))).constData()),
                  0);
        ASSERT_TRUE(QFile::link(arquivo + QStringLiteral("-wal"), em(QStringLiteral("log-simbolico.txt"))));
        const struct {
            const char* caso;
            QString caminho;
            bool doBanco;
        } casos[] = {
            {"the file", arquivo, true},
            {"a relative name", QStringLiteral("teste.db"), true},
            {"a path through another folder", em(QStringLiteral("../teste.db")), true},
            {"a symbolic link", em(QStringLiteral("simbolico.db")), true},
            {"a hard link", em(QStringLiteral("rigido.db")), true},
            {"the write-ahead log", arquivo + QStringLiteral("-wal"), true},
            {"the shared memory", QStringLiteral("teste.db-shm"), true},
            {"the rollback journal, not there yet", arquivo + QStringLiteral("-journal"), true},
            {"a log named after a link", em(QStringLiteral("simbolico.db-wal")), true},
            {"a hard link to the log", em(QStringLiteral("log-rigido.txt")), true},
            {"a symbolic link to the log", em(QStringLiteral("log-simbolico.txt")), true},
            {"a link to the rollback journal, not there yet", em(QStringLiteral("diario.txt")), true},
            {"a relative link to it", em(QStringLiteral("relativo.txt")), true},
            {"a link to that link", em(QStringLiteral("cadeia.txt")), true},
            {"a link to the copy's journal", em(QStringLiteral("livre.txt")), false},
            {"a copy", em(QStringLiteral("copia.db")), false},
            {"the copy's log", em(QStringLiteral("copia.db-wal")), false},
            {"a name beside it", arquivo + QStringLiteral(".txt"), false},
            {"another suffix", arquivo + QStringLiteral("-walx"), false},
            {"the folder", pasta.path(), false},
            {"a new file", em(QStringLiteral("novo.txt")), false},
            {"another file the program has open", em(QStringLiteral("aberto.txt")), false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            QString motivo;
            EXPECT_EQ(plat::arquivoDoBanco(c.caminho, &motivo), c.doBanco) << qPrintable(c.caminho);
            EXPECT_EQ(motivo.isEmpty(), !c.doBanco);
            if (c.doBanco) {
                EXPECT_EQ(motivo, QStringLiteral("O arquivo %1 pertence ao banco de dados em uso e não pode ser substituído.\r"
                                                 "Informe outro nome de arquivo.")
                                      .arg(c.caminho));
            }
            // A writer of the platform refuses it and leaves it as it was.
            const bool existia = QFileInfo::exists(c.caminho);
            QString erro;
            EXPECT_EQ(plat::gravaLinhas1252(c.caminho, {QStringLiteral("linha")}, &erro), !c.doBanco && !QFileInfo(c.caminho).isDir());
            if (c.doBanco) {
                EXPECT_EQ(erro, motivo);
                EXPECT_EQ(QFileInfo::exists(c.caminho), existia);
            }
        }
    }
    EXPECT_TRUE(QDir::setCurrent(atual));
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(emOutroProcesso(QStringLiteral("SELECT COUNT(*) FROM Registros")), QStringLiteral("3"));

    // A file the program no longer has open is the clerk's.
    core::gBancoDados().close();
    EXPECT_FALSE(plat::arquivoDoBanco(em(QStringLiteral("simbolico.db"))));
    EXPECT_FALSE(plat::arquivoDoBanco(arquivo + QStringLiteral("-journal")));
}

// A printout to a file named as the database (a link to it ends in ".pdf")
// is refused with the box naming it and asked for again, beside it.
TEST_F(ArquivoProtegidoTest, APrintoutToTheDatabaseIsAskedForAgain) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    dialogos.respondeArquivo(em(QStringLiteral("banco.pdf")));
    dialogos.respondeArquivo(em(QStringLiteral("outro")));
    ASSERT_TRUE(plat::escolheArquivoPdf(impressora));
    EXPECT_EQ(impressora.outputFileName(), em(QStringLiteral("outro.pdf")));
    QString motivo;
    ASSERT_TRUE(plat::arquivoDoBanco(em(QStringLiteral("banco.pdf")), &motivo));
    ASSERT_EQ(dialogos.pedidos.size(), 2u);
    EXPECT_EQ(QDir(dialogos.pedidos[1].pastaInicial).filePath(dialogos.pedidos[1].arquivoProposto), em(QStringLiteral("banco.pdf")));
    EXPECT_EQ(mensagens(), QStringList{motivo}) << "no question on replacing it either";
}

} // namespace
