// Creates the demo database and its connection file in the program's folder
// when they are missing; an existing database is never touched.

#include "core/Configuracao.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString pasta = args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath();
    QDir().mkpath(pasta);
    const QString banco = QDir(pasta).absoluteFilePath(QStringLiteral("demo.db"));
    const QString conexao = db::stringConexaoSqlite(banco);

    if (!QFileInfo::exists(banco)) {
        const QString temporario = banco + QStringLiteral(".novo");
        QFile::remove(temporario);
        try {
            plat::Database b;
            b.open(db::stringConexaoSqlite(temporario));
            db::criaEsquema(b);
            db::geraDemo(b);
            b.close();
        } catch (const plat::Erro& e) {
            std::fprintf(stderr, "gerademo: %s\n", qPrintable(e.descricao));
            QFile::remove(temporario);
            return 1;
        }
        if (!QFile::rename(temporario, banco)) {
            std::fprintf(stderr, "gerademo: cannot create %s\n", qPrintable(banco));
            return 1;
        }
        std::printf("demo database created: %s\n", qPrintable(banco));
    }
    // DEMO.INI for the demo database, TREINO.INI a second connection to it, and
    // CONFIG.INI in the configuration mode of the login window.
    const struct {
        const char* nome;
        QString conexao;
    } arquivos[] = {{"DEMO.INI", conexao}, {"TREINO.INI", conexao}, {"CONFIG.INI", QStringLiteral("ORVVQ")}};
    for (const auto& a : arquivos) {
        const QString caminho = QDir(pasta).absoluteFilePath(QString::fromLatin1(a.nome));
        if (QFileInfo::exists(caminho))
            continue;
        QString erro;
        if (!plat::gravaLinhas1252(caminho, core::linhasConfiguracao(QStringLiteral("SQLITE"), a.conexao, QStringLiteral("."), QString()),
                                   &erro)) {
            std::fprintf(stderr, "gerademo: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("connection file created: %s\n", qPrintable(caminho));
    }
    return 0;
}
