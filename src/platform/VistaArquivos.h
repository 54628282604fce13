#pragma once
// Every folder view and file dialog of the program is made here.
//
// Why: the embedded database engine locks the database file and its "-wal"
// and "-shm" with POSIX record locks, and on Linux those belong to the
// process, not to a descriptor: closing ANY descriptor of one of those files
// in this process drops every lock the engine holds on it. Another station
// then takes the database for unused, folds and deletes the write-ahead log
// under this process, and from then on each one's writes are lost to the
// other. The toolkit's folder model, its file dialogs (the desktop's native
// one included, which runs inside this process) and its type detection open
// every file they list to tell its type and icon. The views made here tell
// both by the file's name alone and never open a file: a new folder view or
// file dialog is made with these, never with QFileSystemModel or QFileDialog
// directly.

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <memory>

class QFileDialog;
class QWidget;

namespace plat {

struct PedidoArquivo;

// Icons and type names from the name's extension, never from the contents;
// the type names in Portuguese ("Pasta", "Arquivo PDF", "Arquivo").
class IconesPorNome : public QFileIconProvider {
public:
    IconesPorNome();
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// The one provider every view uses; it outlives them all.
IconesPorNome& iconesPorNome();

// A file's date and time as every file view shows it: "dd/MM/yyyy HH:mm".
QString dataArquivo(const QDateTime& quando);

// A folder model that opens no file, its sizes and dates written as the
// clerk writes them.
class ModeloPastas : public QFileSystemModel {
public:
    explicit ModeloPastas(QObject* pai = nullptr);
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

// The file dialog of a request (open, save or folder), never the desktop's
// native one, its types, sizes and dates as in the folder model. Not shown
// yet.
std::unique_ptr<QFileDialog> dialogoArquivos(QWidget* pai, const PedidoArquivo& pedido);

// For a window the toolkit builds with folder models of its own inside (the
// print dialog's file-name completion): gives each of them the icons by name.
// Called right after building the window: the models tell the types of a
// listing only when it comes back through the event loop.
void protegeVistas(QObject* janela);

} // namespace plat
