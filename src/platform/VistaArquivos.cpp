#include "platform/VistaArquivos.h"

#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMimeDatabase>

namespace plat {

namespace {

QMimeType tipoPeloNome(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

IconesPorNome::IconesPorNome() { setOptions(DontUseCustomDirectoryIcons); }

QIcon IconesPorNome::icon(const QFileInfo& info) const {
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType tipo = tipoPeloNome(info);
    for (const QString& nome : {tipo.iconName(), tipo.genericIconName()}) {
        const QIcon i = QIcon::fromTheme(nome);
        if (!i.isNull())
            return i;
    }
    return icon(File);
}

QString IconesPorNome::type(const QFileInfo& info) const {
    // Only a file's type is read from its contents; a folder, a drive or a
    // link to nothing is told by the file system alone.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType tipo = tipoPeloNome(info);
    return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
}

IconesPorNome& iconesPorNome() {
    static IconesPorNome icones;
    return icones;
}

ModeloPastas::ModeloPastas(QObject* pai) : QFileSystemModel(pai) { setIconProvider(&iconesPorNome()); }

std::unique_ptr<QFileDialog> dialogoArquivos(QWidget* pai, const PedidoArquivo& pedido) {
    // Decided before the dialog is built: a native one would be set up, and
    // would start listing its folder, while it is being built.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto d = std::make_unique<QFileDialog>(pai, pedido.titulo);
    // Its model lists the starting folder as it is built, but tells the types
    // only when the listing comes back through the event loop: after this.
    d->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks |
                  QFileDialog::DontUseCustomDirectoryIcons);
    d->setIconProvider(&iconesPorNome());
    switch (pedido.tipo) {
    case PedidoArquivo::Salvar:
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        d->setOption(QFileDialog::DontConfirmOverwrite, pedido.substituiSemPerguntar);
        d->setDefaultSuffix(pedido.extensaoPadrao);
        break;
    case PedidoArquivo::Pasta:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        break;
    default: d->setFileMode(QFileDialog::ExistingFile); break;
    }
    if (pedido.tipo != PedidoArquivo::Pasta && !pedido.filtro.isEmpty()) {
        d->setNameFilter(pedido.filtro);
        if (!pedido.filtroSelecionado.isEmpty())
            d->selectNameFilter(pedido.filtroSelecionado);
    }
    // A starting "folder" that names a file starts in its folder with the
    // file chosen, as the toolkit's own dialogs take it.
    const QFileInfo inicio(pedido.pastaInicial);
    if (!pedido.pastaInicial.isEmpty() && inicio.isDir()) {
        d->setDirectory(inicio.absoluteFilePath());
    } else if (!pedido.pastaInicial.isEmpty() && inicio.dir().exists()) {
        d->setDirectory(inicio.absolutePath());
        d->selectFile(inicio.fileName());
    }
    if (!pedido.arquivoProposto.isEmpty())
        d->selectFile(pedido.arquivoProposto);
    return d;
}

void protegeVistas(QObject* janela) {
    for (QFileSystemModel* m : janela->findChildren<QFileSystemModel*>())
        m->setIconProvider(&iconesPorNome());
}

} // namespace plat
