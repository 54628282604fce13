#pragma once
// The files a write on the clerk's choice must never replace: the database
// the program has open and the engine's companion files beside it.
//
// Why: a file written over the open database leaves every connection of this
// station writing into a file that no longer has a name, while every other
// station finds a file that is no database; the write-ahead log left beside
// it later damages any copy put back under that name. Every writer of a file
// the clerk named asks here first.
//
// Every embedded database a connection of this process has open counts: a
// name is the same file when it leads to the same device and inode (another
// path, a relative name, a symbolic or hard link). The engine's companions
// ("-wal", "-shm", "-journal") lie beside the database's real file, whatever
// link the connection named it by, and count by name too, as they need not
// exist yet: by the name given and by where its links lead, as a write
// through a dangling link creates the file it names.
// Nothing here opens a file: closing any descriptor of the database in this
// process drops every lock the engine holds on it.

#include <QString>

namespace plat {

// Whether writing `caminho` would replace the open database or one of its
// companion files; `motivo`, when given, then takes the box's text naming it.
bool arquivoDoBanco(const QString& caminho, QString* motivo = nullptr);

// For a file about to be written on the clerk's choice: when it is one of the
// database's, shows the box naming it and answers true, and nothing may be
// written; false otherwise, with nothing shown.
bool recusaArquivoDoBanco(const QString& caminho);

} // namespace plat
