#pragma once
// The schema of db/schema.sql and the demo data, built through the program's
// own database layer.

#include <QString>
#include <QStringList>

namespace plat { class Database; }

namespace db {

// The statements of the schema, in order.
QStringList comandosEsquema();
void criaEsquema(plat::Database& banco);

// A realistic small company: parameters, users and grants.
void geraDemo(plat::Database& banco);

// Connect string of an SQLite file through the ODBC driver.
QString stringConexaoSqlite(const QString& arquivo, int esperaMs = 5000);

} // namespace db
