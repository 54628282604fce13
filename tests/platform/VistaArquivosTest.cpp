// The program's folder views and file dialogs shown on its database's folder,
// then a second real process on the same file (the engine's own command-line
// program): the engine's locks of this process must still stand, so that the
// other process neither deletes the write-ahead log under it nor loses rows.

#include "core/servicos/BancoDados.h"
#include "freight/frmMovVQFreteXML.h"
#include "platform/Dialogos.h"
#include "platform/Impressora.h"
#include "platform/VistaArquivos.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeView>

using namespace teste;

namespace {

// Long enough for a folder listing or a process on a loaded machine.
constexpr int kLimiteMs = 60000;

// The engine's command-line program on `arquivo`: opens it, runs `sql` and
// closes it, in a process of its own. Its output, trimmed.
QString outroProcesso(const QString& arquivo, const QString& sql) {
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    EXPECT_FALSE(programa.isEmpty()) << "sqlite3 is installed by scripts/install-deps";
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), arquivo, sql});
    EXPECT_TRUE(p.waitForFinished(kLimiteMs)) << qPrintable(sql);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(sql);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class VistaArquivosTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        pastaBanco = QFileInfo(arquivo).absolutePath();
        cte = QDir(pastaBanco).filePath(QStringLiteral("CTe"));
        ASSERT_TRUE(QDir().mkpath(cte));
        QFile xml(QDir(cte).filePath(QStringLiteral("CTE 1.XML")));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    }

    // Keys of the rows, in order.
    QString chaves() {
        QStringList l;
        for (plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral("SELECT Chave FROM Registros ORDER BY Chave"));
             !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Chave")).trimmed();
        return l.join(QLatin1Char(','));
    }
    bool registrosAbertos() const {
        return QFile::exists(arquivo + QStringLiteral("-wal")) && QFile::exists(arquivo + QStringLiteral("-shm"));
    }

    QString pastaBanco;
    QString cte;
};

// Shows the view until its model has listed `pasta` (its types and icons are
// told when the listing comes back, before the signal that it is loaded).
void mostraAteCarregar(QWidget* janela, QFileSystemModel* modelo, const QString& pasta) {
    ASSERT_NE(modelo, nullptr);
    QSignalSpy carregadas(modelo, &QFileSystemModel::directoryLoaded);
    janela->show();
    const QString alvo = QDir::cleanPath(pasta);
    EXPECT_TRUE(esperaAte(
        [&] {
            for (const QList<QVariant>& a : std::as_const(carregadas))
                if (QDir::cleanPath(a.at(0).toString()) == alvo)
                    return true;
            return false;
        },
        kLimiteMs))
        << qPrintable(alvo);
    janela->close();
}

TEST_F(VistaArquivosTest, FileViewsOnTheDatabaseFolderKeepTheEnginesLocksForASecondProcess) {
    ASSERT_EQ(valor(QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("wal"));
    executa(QStringLiteral("CREATE TABLE Registros (Chave TEXT PRIMARY KEY, Origem TEXT)"));
    executa(QStringLiteral("INSERT INTO Registros VALUES ('programa 1', 'programa')"));
    ASSERT_TRUE(registrosAbertos());

    // Each view on the database's folder and on a folder inside it; the
    // listing that counts is the one of the folder holding the database.
    for (const QString& alvo : {pastaBanco, cte}) {
        SCOPED_TRACE(alvo.toStdString());
        {
            SCOPED_TRACE("CT-e import folder tree");
            frete::frmMovVQFreteXML tela;
            auto* modelo = qobject_cast<QFileSystemModel*>(tela.Dir1->model());
            ASSERT_NE(modelo, nullptr);
            // Going to a folder opens the branches above it; the clerk opens
            // the database's folder itself.
            tela.definePasta(alvo);
            tela.Dir1->expand(modelo->index(pastaBanco));
            mostraAteCarregar(&tela, modelo, pastaBanco);
        }
        for (const auto tipo : {plat::PedidoArquivo::Abrir, plat::PedidoArquivo::Salvar, plat::PedidoArquivo::Pasta}) {
            SCOPED_TRACE(int(tipo));
            plat::PedidoArquivo pedido;
            pedido.tipo = tipo;
            pedido.pastaInicial = alvo;
            pedido.filtro = QStringLiteral("Todos os Arquivos (*)");
            const auto dialogo = plat::dialogoArquivos(nullptr, pedido);
            mostraAteCarregar(dialogo.get(), dialogo->findChild<QFileSystemModel*>(), alvo);
        }
        {
            SCOPED_TRACE("print dialog");
            // Its file-name completion lists the home folder, which may hold
            // the database.
            const QByteArray casa = qgetenv("HOME");
            qputenv("HOME", QFile::encodeName(alvo));
            QPrinter impressora(QPrinter::HighResolution);
            const auto dialogo = plat::dialogoImpressao(impressora, nullptr);
            if (casa.isEmpty())
                qunsetenv("HOME");
            else
                qputenv("HOME", casa);
            mostraAteCarregar(dialogo.get(), dialogo->findChild<QFileSystemModel*>(), alvo);
        }
    }

    outroProcesso(arquivo, QStringLiteral("SELECT COUNT(*) FROM Registros"));
    EXPECT_TRUE(registrosAbertos()) << "the other process took the database for unused";
    EXPECT_EQ(chaves(), QStringLiteral("programa 1"));
    outroProcesso(arquivo, QStringLiteral("INSERT INTO Registros VALUES ('estacao', 'outro processo')"));
    executa(QStringLiteral("INSERT INTO Registros VALUES ('programa 2', 'programa')"));
    EXPECT_EQ(chaves(), QStringLiteral("estacao,programa 1,programa 2"));
    EXPECT_TRUE(registrosAbertos());

    core::gBancoDados().close();
    EXPECT_EQ(outroProcesso(arquivo, QStringLiteral("SELECT group_concat(Chave, ',') FROM (SELECT Chave FROM Registros ORDER BY Chave)")),
              QStringLiteral("estacao,programa 1,programa 2"));
    EXPECT_EQ(outroProcesso(arquivo, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

} // namespace
