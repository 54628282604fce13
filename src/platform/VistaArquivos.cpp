#include "platform/VistaArquivos.h"

#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>
#include <algorithm>

namespace plat {

namespace {

// The columns of a folder model.
constexpr int kColunaTamanhoArquivo = 1;
constexpr int kColunaTipoArquivo = 2;
constexpr int kColunaDataArquivo = 3;

QMimeType tipoPeloNome(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// "Arquivo" and the name's extension in capitals, when it has a short one of
// letters and digits ("Arquivo PDF"); a name starting with a dot is a name,
// not an extension.
QString tipoArquivo(const QString& nome) {
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString extensao = ponto > 0 ? nome.mid(ponto + 1) : QString();
    const bool curta = !extensao.isEmpty() && extensao.size() <= 8 &&
                       std::all_of(extensao.begin(), extensao.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return curta ? QStringLiteral("Arquivo ") + extensao.toUpper() : QStringLiteral("Arquivo");
}

// A size or date cell of a folder model as the program writes it; nothing
// for the other cells. The toolkit writes both in the system's language, the
// dates in a short form.
QVariant textoDoPrograma(const QFileSystemModel& modelo, const QModelIndex& indice, int papel) {
    if (papel != Qt::DisplayRole)
        return {};
    switch (indice.column()) {
    case kColunaTamanhoArquivo: return modelo.isDir(indice) ? QString() : QLocale().formattedDataSize(modelo.size(indice));
    case kColunaDataArquivo: return dataArquivo(modelo.lastModified(indice));
    default: return {};
    }
}

// The file dialog builds its own folder model; seen through this, its cells
// read as the program's folder model's.
class TextosDoDialogo : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel()))
            if (QVariant texto = textoDoPrograma(*modelo, mapToSource(indice), papel); texto.isValid())
                return texto;
        return QIdentityProxyModel::data(indice, papel);
    }
};

// The size, type and date columns of a detail view wide enough for their
// longest usual text and their title, so that none is cut.
void alargaColunas(QTreeView* vista) {
    QHeaderView* cabecalho = vista->header();
    const int margem = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1) +
                       vista->fontMetrics().averageCharWidth();
    const auto largura = [&](int coluna, const QString& amostra) {
        const QString titulo = vista->model()->headerData(coluna, Qt::Horizontal).toString();
        const int texto = std::max(vista->fontMetrics().horizontalAdvance(amostra), cabecalho->fontMetrics().horizontalAdvance(titulo));
        cabecalho->resizeSection(coluna, std::max(cabecalho->sectionSize(coluna), texto + margem));
    };
    largura(kColunaTamanhoArquivo, QLocale().formattedDataSize(999'900'000'000));
    largura(kColunaTipoArquivo, QStringLiteral("Arquivo XLSX"));
    largura(kColunaDataArquivo, dataArquivo(QDateTime(QDate(2000, 12, 28), QTime(20, 8))));
}

} // namespace

QString dataArquivo(const QDateTime& quando) {
    return quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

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
    if (info.isRoot())
        return QStringLiteral("Disco");
    if (info.isDir())
        return QStringLiteral("Pasta");
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("Atalho");
    return tipoArquivo(info.fileName());
}

IconesPorNome& iconesPorNome() {
    static IconesPorNome icones;
    return icones;
}

ModeloPastas::ModeloPastas(QObject* pai) : QFileSystemModel(pai) { setIconProvider(&iconesPorNome()); }

QVariant ModeloPastas::data(const QModelIndex& indice, int papel) const {
    if (QVariant texto = textoDoPrograma(*this, indice, papel); texto.isValid())
        return texto;
    return QFileSystemModel::data(indice, papel);
}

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
    d->setProxyModel(new TextosDoDialogo(d.get()));
    if (auto* detalhe = d->findChild<QTreeView*>(QStringLiteral("treeView")))
        alargaColunas(detalhe);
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
