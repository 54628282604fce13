#pragma once
// How a screen's writes meet another station and a failing database: one
// write of several statements in a transaction of its own, and a run of
// single statements, each committed on its own, that goes on past a row
// another station holds.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plat { class Database; }

namespace core {

// What became of one write.
enum class Escrita { Feita, Bloqueada, Falhou };

// `escreve` in one transaction: a failure of any statement rolls all back.
// A locked row is told (Bloqueada); any other error shows the error box and
// ends the program (Falhou).
Escrita emTransacao(const std::function<void(plat::Database&)>& escreve);

// The statements comando(0), comando(1), ... up to `total`, each on its own
// (none: skipped). A row another station holds is told and the next
// follows; a refusal by related rows is told with `relacionados` (the
// pointer restored first when `restauraPonteiro`) and the next follows
// (without that message it is an error like any other); no
// current record is nothing; any other error shows the error box and ends
// the program (false: stop). With `cede` the window repaints between them.
// A statement that ran and touched no row (its condition no longer held:
// another station was there first) is given to `semLinhas` by its index,
// whose false ends the run there as a run that went through; an error
// `semLinhas` throws is met as the statement's own.
struct ExecucaoLinhas {
    QString relacionados;
    bool restauraPonteiro = false;
    bool cede = false;
    std::function<bool(int)> semLinhas;
};
bool executaLinhas(int total, const std::function<std::optional<QString>(int)>& comando, const ExecucaoLinhas& como);
// The same over statements given in a list.
bool executaLinhas(const QStringList& comandos, const ExecucaoLinhas& como = {});

} // namespace core
