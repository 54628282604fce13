#pragma once
// The schema of db/esquema/*.sql (run in file-name order) and the demo data,
// built through the program's own database layer.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat { class Database; }

namespace db {

// The statements of the schema, in order.
QStringList comandosEsquema();
void criaEsquema(plat::Database& banco);

// A realistic small company. Each part of the demo data is one function in
// its own file of db/demo/, called in order by geraDemo.
void geraDemo(plat::Database& banco);
void geraDemoNucleo(plat::Database& banco);
void geraDemoCadastros(plat::Database& banco);
void geraDemoAcesso(plat::Database& banco);
void geraDemoSeparacao(plat::Database& banco);
void geraDemoPedidos(plat::Database& banco);
void geraDemoDisponibilidade(plat::Database& banco);
void geraDemoFrete(plat::Database& banco);
void geraDemoOrdens(plat::Database& banco);
void geraDemoNotas(plat::Database& banco);
void geraDemoPagar(plat::Database& banco);
void geraDemoDespacho(plat::Database& banco);
void geraDemoReferencia(plat::Database& banco);
void geraDemoParametros(plat::Database& banco);
void geraDemoEntrega(plat::Database& banco);
void geraDemoTransportadoras(plat::Database& banco);
void geraDemoExpedicao(plat::Database& banco);
void geraDemoVerificacao(plat::Database& banco);
void geraDemoFreteVisoes(plat::Database& banco);
// Fractional quantities on lines of invoices still to leave.
void geraDemoEtiquetas(plat::Database& banco);
void geraDemoSaida(plat::Database& banco);
// The demo's files beside the database in `pasta` (NF-e XML and their
// attachment rows, the carriers' addresses); false when a file cannot be
// written.
bool geraDemoEmail(plat::Database& banco, const QString& pasta);
// The internal mail between the demo users, its attachments in `pasta`/Email.
bool geraDemoMensagensEmail(plat::Database& banco, const QString& pasta);
QByteArray xmlNFeDemo(const QString& numero, const QString& transporta);
// The print folder beside the database in `pasta` with the label template and
// its batch, named by the print parameters; false when a file cannot be written.
bool geraDemoImpressao(plat::Database& banco, const QString& pasta);

// Literal of a demo value: apostrophes kept (doubled), padded to the
// column's width when given.
QString literalDemo(const QString& texto, int largura = -1);

// Connect string of an SQLite file through the ODBC driver.
QString stringConexaoSqlite(const QString& arquivo, int esperaMs = 5000);

} // namespace db
