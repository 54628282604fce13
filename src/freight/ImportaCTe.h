#pragma once
// The CT-e import of one folder: every ".XML" file is read, its CT-e stored
// against the invoices they name (and given a payable title when asked), and
// the file moved into the batch's dated "ok" or "erro" folder. Every outcome
// goes to the log sink, one line at a time. No widget: the screen wires the
// sink to its log list; tests and benchmarks call it directly.

#include "freight/LeitorCTe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace plat { class Database; }

namespace frete {

struct LoteCTe {
    QString pasta;            // the chosen folder
    bool geraTitulo = false;  // "Gera Compromisso no Contas a Pagar"
    RegistroLog log;          // lines without their final stop
    QDateTime hora;           // the batch's server time: names the result folders
    // Called between files so that the window keeps repainting.
    std::function<void()> cedeVez;
    // The reader's questions; the database's when not given.
    ConsultaCTe* consulta = nullptr;
};

// Where the time of a batch went, in milliseconds.
struct TemposLote {
    double leitura = 0; // files read and decoded
    double analise = 0; // CT-e walked, with the reader's lookups
    double gravacao = 0; // freight rows and titles written
    double movimento = 0; // files moved
    int arquivos = 0;
    int ok = 0;
    int erro = 0;
};

// The folder's ".XML" files (extension in any letter case), by name.
QStringList arquivosCTe(const QString& pasta);

// The result folder of a batch: the folder, "/ok" or "/erro" and the batch
// time as YYYYMMDDhhmm.
QString pastaResultado(const QString& pasta, const QString& tipo, const QDateTime& hora);

// Runs the batch over the files the folder holds when it starts; each file
// is taken once. Both result folders exist afterwards; when one cannot be
// made, the clerk is told and no file is taken. Another station's batch on
// the same folder may run at the same time: a file that batch is importing,
// or has filed already, is left to it without a word. A file whose write
// another station kept waiting past the busy wait is told with the lock
// message and stays in the folder, nothing of it stored, for the next batch;
// a line names it. A write or a reader's lookup the database itself refuses
// (full, a disk error, read-only, damaged, not to be opened) ends the batch:
// one box and one line name the cause, and that file and every later one
// stay in the folder, nothing of them stored. A fatal error box shown while
// the batch runs ends it the same way, with that box and a line.
TemposLote ImportaPastaCTe(const LoteCTe& lote);
TemposLote ImportaPastaCTe(plat::Database& banco, const LoteCTe& lote);

} // namespace frete
