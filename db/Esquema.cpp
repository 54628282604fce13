/*
 * Turns the SQL files compiled into Qt resources into a list of statements and runs them in order
 * to build the schema. Two helpers let the demo generators quote text values and open an SQLite
 * file through the ODBC driver.
 */
#include "Esquema.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Lives outside namespace db because Qt requires Q_INIT_RESOURCE to be called from the global
// namespace.
static void iniciaRecursos() { Q_INIT_RESOURCE(esquema); }

namespace db {

QStringList comandosEsquema() {
    iniciaRecursos();
    QString texto;
    const QDir pasta(QStringLiteral(":/db/esquema"));
    for (const QString& nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            texto += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    QStringList comandos;
    QString atual;
    // Each statement ends at the first line whose trimmed text ends in ';', and that ';' is cut
    // off. Whole-line "--" comments and blank lines are dropped. Text after the last ';' is never
    // added.
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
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

QString literalDemo(const QString& t, int largura) {
    // Pads or truncates before apostrophes are doubled. "D'A" at width 5 becomes 'D''A ' with five
    // characters inside the quotes.
    QString v = largura >= 0 ? t.leftJustified(largura, QLatin1Char(' '), true) : t;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString stringConexaoSqlite(const QString& arquivo, int esperaMs) {
    return QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=%2;FKSupport=1")
        .arg(QFileInfo(arquivo).absoluteFilePath())
        .arg(esperaMs);
}

} // namespace db
