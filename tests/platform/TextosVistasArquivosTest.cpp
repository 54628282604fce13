// What the program's file views write in their size, type and date columns:
// type names in Portuguese told by the name alone, dates as
// "dd/MM/yyyy HH:mm", sizes in the program's language, in columns wide
// enough to show them whole.

#include "platform/Dialogos.h"
#include "platform/VistaArquivos.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Long enough for a folder listing on a loaded machine.
constexpr int kListagemMs = 60000;
constexpr int kColunaTipoVista = 2;
constexpr int kColunaDataVista = 3;

const QDateTime kModificado(QDate(2024, 12, 14), QTime(9, 5));

// A folder with a subfolder and files of several kinds, each modified at
// the same known time; the PDF's contents say otherwise than its name.
class PastaVariada : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Notas")));
        for (const char* nome : {"relatorio.pdf", "CTE 1.XML", "leia-me", ".oculto", "pacote.tar.gz", "nome.com espaco"}) {
            QFile f(pasta.filePath(QString::fromUtf8(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("<?xml version=\"1.0\"?><nfeProc/>").leftJustified(qstrcmp(nome, "relatorio.pdf") == 0 ? 1536 : 0));
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(kModificado, QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(QFile::link(pasta.filePath(QStringLiteral("sumiu.pdf")), pasta.filePath(QStringLiteral("atalho"))));
    }

    QTemporaryDir pasta;
};

TEST_F(PastaVariada, TypeNamesArePortugueseAndToldByTheNameAlone) {
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("/"), QStringLiteral("Disco")},
        {pasta.filePath(QStringLiteral("Notas")), QStringLiteral("Pasta")},
        {pasta.filePath(QStringLiteral("relatorio.pdf")), QStringLiteral("Arquivo PDF")},
        {pasta.filePath(QStringLiteral("CTE 1.XML")), QStringLiteral("Arquivo XML")},
        {pasta.filePath(QStringLiteral("leia-me")), QStringLiteral("Arquivo")},
        {pasta.filePath(QStringLiteral(".oculto")), QStringLiteral("Arquivo")},
        {pasta.filePath(QStringLiteral("pacote.tar.gz")), QStringLiteral("Arquivo GZ")},
        {pasta.filePath(QStringLiteral("nome.com espaco")), QStringLiteral("Arquivo")},
        {pasta.filePath(QStringLiteral("atalho")), QStringLiteral("Atalho")},
    };
    for (const auto& [caminho, tipo] : casos)
        EXPECT_EQ(plat::iconesPorNome().type(QFileInfo(caminho)), tipo) << qPrintable(caminho);
}

// Type and date of each file of a folder model once it has listed the
// folder, by name; the subfolder's own time is the file system's, so only its
// type is told.
QStringList tiposEDatas(const QAbstractItemModel* vista, const QModelIndex& pasta) {
    QStringList r;
    for (int i = 0; i < vista->rowCount(pasta); ++i) {
        const QModelIndex linha = vista->index(i, 0, pasta);
        const QString nome = linha.data().toString(), tipo = linha.siblingAtColumn(kColunaTipoVista).data().toString();
        if (nome == QLatin1String("Notas"))
            r << nome + QStringLiteral(": ") + tipo;
        else if (nome != QLatin1String("atalho"))
            r << nome + QStringLiteral(": ") + tipo + QStringLiteral(", ") + linha.siblingAtColumn(kColunaDataVista).data().toString();
    }
    r.sort();
    return r;
}

const QStringList kLinhas = {
    "CTE 1.XML: Arquivo XML, 14/12/2024 09:05", "Notas: Pasta", "leia-me: Arquivo, 14/12/2024 09:05", "nome.com espaco: Arquivo, 14/12/2024 09:05",
    "pacote.tar.gz: Arquivo GZ, 14/12/2024 09:05", "relatorio.pdf: Arquivo PDF, 14/12/2024 09:05",
};

bool esperaListar(QFileSystemModel* modelo, QSignalSpy& carregadas, const QString& pasta) {
    return esperaAte(
        [&] {
            for (const QList<QVariant>& a : std::as_const(carregadas))
                if (QDir::cleanPath(a.at(0).toString()) == QDir::cleanPath(pasta))
                    return true;
            return false;
        },
        kListagemMs) &&
           esperaOcioso() && modelo->rowCount(modelo->index(pasta)) > 0;
}

TEST_F(PastaVariada, TheFolderModelWritesTypesAndDatesAsTheClerkDoes) {
    plat::ModeloPastas modelo;
    modelo.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    QSignalSpy carregadas(&modelo, &QFileSystemModel::directoryLoaded);
    modelo.setRootPath(pasta.path());
    ASSERT_TRUE(esperaListar(&modelo, carregadas, pasta.path()));
    EXPECT_EQ(tiposEDatas(&modelo, modelo.index(pasta.path())), kLinhas);
    // Sizes as the program writes numbers once the clerk has logged in.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(modelo.index(pasta.filePath(QStringLiteral("relatorio.pdf")), 1).data().toString(), QStringLiteral("1,50 KiB"));
    EXPECT_EQ(modelo.index(pasta.filePath(QStringLiteral("Notas")), 1).data().toString(), QString());
    QLocale::setDefault(antes);
}

// The file dialog's detail view: the same texts, and no size, type or date
// cut.
TEST_F(PastaVariada, TheFileDialogsDetailViewShowsTypesAndDatesWhole) {
    plat::PedidoArquivo pedido;
    pedido.tipo = plat::PedidoArquivo::Abrir;
    pedido.pastaInicial = pasta.path();
    pedido.filtro = QStringLiteral("Todos os Arquivos (*)");
    const auto dialogo = plat::dialogoArquivos(nullptr, pedido);
    auto* modelo = dialogo->findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    QSignalSpy carregadas(modelo, &QFileSystemModel::directoryLoaded);
    dialogo->setViewMode(QFileDialog::Detail);
    dialogo->show();
    ASSERT_TRUE(esperaListar(modelo, carregadas, pasta.path()));

    auto* detalhe = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(detalhe, nullptr);
    ASSERT_TRUE(esperaAte([&] { return detalhe->isVisible(); }));
    EXPECT_EQ(tiposEDatas(detalhe->model(), detalhe->rootIndex()), kLinhas);
    for (const int coluna : {1, kColunaTipoVista, kColunaDataVista})
        for (int i = 0; i < detalhe->model()->rowCount(detalhe->rootIndex()); ++i) {
            const QModelIndex celula = detalhe->model()->index(i, coluna, detalhe->rootIndex());
            EXPECT_GE(detalhe->header()->sectionSize(coluna), detalhe->sizeHintForIndex(celula).width()) << qPrintable(celula.data().toString());
        }
    dialogo->close();
}

} // namespace
