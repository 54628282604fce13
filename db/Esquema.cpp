#include "Esquema.h"

#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>

static void iniciaRecursos() { Q_INIT_RESOURCE(db); }

namespace db {

QStringList comandosEsquema() {
    iniciaRecursos();
    QFile f(QStringLiteral(":/db/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList comandos;
    QString atual;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (t.startsWith(QStringLiteral("--")) || t.isEmpty())
            continue;
        atual += linha + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            atual = atual.trimmed();
            atual.chop(1);
            comandos << atual;
            atual.clear();
        }
    }
    return comandos;
}

void criaEsquema(plat::Database& banco) {
    for (const QString& c : comandosEsquema())
        banco.execute(c);
}

QString stringConexaoSqlite(const QString& arquivo, int esperaMs) {
    return QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=%2;FKSupport=1")
        .arg(QFileInfo(arquivo).absoluteFilePath())
        .arg(esperaMs);
}

} // namespace db
