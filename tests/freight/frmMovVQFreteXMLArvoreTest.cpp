// The CT-e import screen's folder tree while it loads: the remembered folder
// ends selected and in view once its branch has arrived, and once the clerk
// has clicked, pressed a key or scrolled in the tree, the program moves
// neither the selection nor the scrolling any more.

#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Sessao.h"
#include "freight/frmMovVQFreteXML.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWheelEvent>

using namespace teste;
using frete::frmMovVQFreteXML;

namespace {

// Long enough for a folder listing on a loaded machine.
constexpr int kCargaArvoreMs = 60000;

class ArvorePastas : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        ASSERT_TRUE(raiz.isValid());
        // Each level holds folders sorting before and after the branch, more
        // than the tree shows at once.
        QString pasta = raiz.path();
        for (const char* nivel : {"m", "m", "m", "lembrada"}) {
            for (int i = 0; i < 15; ++i)
                for (const char* lado : {"a", "z"})
                    ASSERT_TRUE(QDir(pasta).mkdir(QStringLiteral("%1%2").arg(QLatin1String(lado)).arg(i, 2, 10, QLatin1Char('0'))));
            pasta += QLatin1Char('/') + QLatin1String(nivel);
            ASSERT_TRUE(QDir().mkdir(pasta));
        }
        lembrada = pasta;
        core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, lembrada);
    }

    // Every folder from the root down to the remembered folder's parent: the
    // listings the tree needs before that folder has its place.
    QStringList ramo() const {
        QStringList r;
        for (QDir d(QFileInfo(lembrada).absolutePath());; d.cdUp()) {
            r.prepend(QDir::cleanPath(d.absolutePath()));
            if (d.isRoot())
                break;
        }
        return r;
    }

    // Waits until the model has announced every folder of the branch loaded
    // (the announcements were recorded from before the first event turn),
    // then until the sorting and layout those listings queued are done.
    bool esperaRamo(const QSignalSpy& carregadas) const {
        const QStringList faltam = ramo();
        const bool ok = esperaAte(
            [&] {
                QStringList r = faltam;
                for (const QList<QVariant>& a : carregadas)
                    r.removeAll(QDir::cleanPath(a.at(0).toString()));
                return r.isEmpty();
            },
            kCargaArvoreMs);
        return ok && esperaOcioso();
    }

    static bool visivel(QTreeView* arvore, const QModelIndex& i) {
        const QRect r = arvore->visualRect(i);
        return !r.isEmpty() && arvore->viewport()->rect().contains(r);
    }

    QTemporaryDir raiz;
    QString lembrada;
};

TEST_F(ArvorePastas, TheRememberedFolderEndsSelectedAndInViewOnceItsBranchHasLoaded) {
    frmMovVQFreteXML tela;
    auto* modelo = qobject_cast<QFileSystemModel*>(tela.Dir1->model());
    ASSERT_NE(modelo, nullptr);
    QSignalSpy carregadas(modelo, &QFileSystemModel::directoryLoaded);
    ASSERT_TRUE(ativaJanela(&tela));
    ASSERT_TRUE(esperaRamo(carregadas)) << qPrintable(ramo().join('\n'));

    const QModelIndex alvo = modelo->index(lembrada);
    ASSERT_TRUE(alvo.isValid());
    EXPECT_EQ(tela.Dir1->currentIndex(), alvo) << qPrintable(modelo->filePath(tela.Dir1->currentIndex()));
    EXPECT_TRUE(tela.Dir1->selectionModel()->isSelected(alvo));
    EXPECT_TRUE(visivel(tela.Dir1, alvo)) << "row at " << tela.Dir1->visualRect(alvo).y() << ", view "
                                          << tela.Dir1->viewport()->height() << " high";
    EXPECT_EQ(tela.pasta(), lembrada);
    // Its siblings sort around it: the tree really had to scroll.
    EXPECT_GT(modelo->rowCount(alvo.parent()), 30);
    EXPECT_EQ(tela.focusWidget(), tela.Drive1) << "the program's choice moves no focus";
}

// The clerk acts on the tree at once, before any listing has come back; the
// program's later loading changes nothing of it.
TEST_F(ArvorePastas, TheClerksFirstClickKeyOrScrollIsNotOverriddenByTheLoading) {
    enum Acao { Clique, Teclas, Roda };
    struct Caso {
        const char* caso;
        Acao acao;
    };
    const Caso casos[] = {{"click on the remembered folder's parent", Clique},
                          {"Up twice, then typing a folder's name", Teclas},
                          {"wheel up", Roda}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        frmMovVQFreteXML tela;
        auto* modelo = qobject_cast<QFileSystemModel*>(tela.Dir1->model());
        ASSERT_NE(modelo, nullptr);
        QSignalSpy carregadas(modelo, &QFileSystemModel::directoryLoaded);
        // Shown and laid out, but no event turn yet: nothing has loaded.
        tela.show();
        tela.Dir1->setFocus();
        QTreeView* arvore = tela.Dir1;
        QPersistentModelIndex escolhida;
        QWidget* foco = arvore;
        switch (c.acao) {
        case Clique: {
            const QModelIndex pai = modelo->index(QFileInfo(lembrada).absolutePath());
            ASSERT_TRUE(visivel(arvore, pai));
            QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualRect(pai).center());
            escolhida = pai;
            foco = tela.File1; // a folder clicked hands the focus on
            break;
        }
        case Teclas:
            // Each key goes where the keyboard focus is then.
            for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Up})
                QTest::keyClick(tela.focusWidget(), k);
            escolhida = arvore->currentIndex();
            ASSERT_NE(escolhida, modelo->index(lembrada));
            break;
        case Roda: {
            arvore->verticalScrollBar()->setValue(0);
            QWheelEvent roda(QPointF(5, 5), arvore->viewport()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(arvore->viewport(), &roda);
            escolhida = arvore->currentIndex();
            foco = nullptr;
            break;
        }
        }
        const int rolagem = arvore->verticalScrollBar()->value();
        const QString caminho = modelo->filePath(escolhida);

        ASSERT_TRUE(esperaRamo(carregadas)) << qPrintable(ramo().join('\n'));
        EXPECT_EQ(modelo->filePath(arvore->currentIndex()), caminho);
        EXPECT_EQ(tela.pasta(), caminho);
        if (c.acao == Roda) {
            EXPECT_EQ(arvore->verticalScrollBar()->value(), rolagem) << "the tree scrolled back to the remembered folder";
        }
        if (foco) {
            EXPECT_EQ(tela.focusWidget(), foco) << qPrintable(tela.focusWidget() ? tela.focusWidget()->objectName() : QString());
        }
        if (c.acao == Teclas) {
            // Still walking the tree: a folder's name typed selects it.
            QTest::keyClicks(tela.focusWidget(), QStringLiteral("lem"));
            EXPECT_EQ(modelo->filePath(arvore->currentIndex()), lembrada);
            EXPECT_EQ(tela.focusWidget(), arvore);
        }
        tela.close();
    }
}

} // namespace
