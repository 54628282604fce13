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
    const QString ini = QDir(pasta).absoluteFilePath(QStringLiteral("DEMO.INI"));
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
    if (!QFileInfo::exists(ini)) {
        QString erro;
        if (!plat::gravaLinhas1252(ini, core::linhasConfiguracao(QStringLiteral("SQLITE"), conexao, QStringLiteral("."), QString()),
                                   &erro)) {
            std::fprintf(stderr, "gerademo: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("connection file created: %s\n", qPrintable(ini));
    }
    return 0;
}
