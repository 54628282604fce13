#pragma once
// Storage of an accepted CT-e: its total, receivable and components are
// apportioned over the invoices it names, by product value, and written as
// imported freight rows (MANUAL 'N') with their component rows.

#include "freight/LeitorCTe.h"

#include <QDateTime>
#include <QString>

namespace plat { class Database; }

namespace frete {

// Stores the CT-e on the program's connection (or on `banco`). Every row of
// this CT-e is written in one transaction: a failing statement rolls the whole
// CT-e back and the answer is false, so a freight row never lacks a component
// that no re-import could add. Inside a transaction the caller holds, the rows
// go into that one instead, and a database error, once shown, is thrown on so
// that the caller rolls it back; a failure of the database itself
// (plat::falhaDoBanco) is thrown on unshown, for the caller to tell.
// `caminho` is the file's path as it was read; `processamento` the server
// time taken right after the file was read. True when at least one freight
// row was written; invoices already imported are logged and skipped.
bool GravaFreteNotas(const RegistroCTe& registro, const QString& caminho, const QDateTime& processamento, const RegistroLog& log);
bool GravaFreteNotas(plat::Database& banco, const RegistroCTe& registro, const QString& caminho, const QDateTime& processamento,
                     const RegistroLog& log);

// The statement that inserts one invoice's freight row, in the configured
// dialect.
QString comandoFreteNota(const RegistroCTe& registro, const ReferenciaNF& nota, double frete, double receber, const QString& caminho,
                         const QDateTime& processamento);

} // namespace frete
