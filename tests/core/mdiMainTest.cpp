/*
 * Checks the main MDI window: which menu items the clerk's grants make visible, and the return
 * item. It also checks how each activation registers the clerk's connection, how menu items open
 * one child screen each, and that a fatal error raised while a long action yields ends the program
 * only after the action returns. The fixture sets the company, clerk and company name globals.
 * concede writes grant rows that the next construction or Ativa of the window reads, and visiveis
 * lists the codes of the visible controlled items. encerraDurante queues the fatal error and
 * records, through aoFechar and the screen's destroyed signal, whether either fired during the
 * action.
 */
#include "core/servicos/Sessao.h"
#include "core/aplicacao/frmSobre.h"
#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/Registro.h"
#include "core/frames/FrameConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Telas.h"
#include "db/Esquema.h"
#include "freight/Registro.h"
#include "freight/frmMovVQFreteXML.h"
#include "support/BancoTeste.h"
#include "support/JanelaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

using namespace core;
using teste::pad;

namespace {

class MenuGate : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        gCodigoEmpresa = "01";
        gMatricula = pad("CLERK", 15);
        gNomeEmpresa = "Empresa Teste";
    }
    // Each code is padded to 8 characters and the clerk to 15, the same width as the fixture's
    // gMatricula.
    void concede(std::initializer_list<const char*> codigos) {
        for (const char* c : codigos)
            executa("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('01', '" + pad("CLERK", 15) +
                    "', '" + pad(c, 8) + "')");
    }
    // Walks the controlled items in their table order, so the list comes out in that order; any
    // visible item must also be enabled.
    QStringList visiveis(mdiMain& w) {
        QStringList l;
        for (const auto& it : itensMenuControlados()) {
            QAction* a = w.item(QString::fromLatin1(it.controle));
            if (a->isVisible()) {
                EXPECT_TRUE(a->isEnabled()) << it.controle;
                l << QString::fromLatin1(it.codigo);
            }
        }
        return l;
    }
    // A fatal error box asked from the first yield of `acao`, the clerk's
    // action on `tela`: whether the window closed or the screen went while
    // the action ran.
    struct FimDuranteAcao {
        bool emAcao = false, fechou = false, fechouNaAcao = false, destruidaNaAcao = false;
    };
    // f is captured by reference in aoFechar and in the destroyed connection, and both outlive
    // this call, so f must live until the window has closed and the screen is gone. The error is
    // posted with a zero timer and fires at the first event-loop yield inside acao. emAcao
    // brackets the action so the callbacks can tell whether they ran during it.
    static void encerraDurante(FimDuranteAcao& f, mdiMain& principal, QObject* tela, const std::function<void()>& acao) {
        principal.aoFechar = [&f] {
            f.fechou = true;
            f.fechouNaAcao = f.emAcao;
        };
        QObject::connect(tela, &QObject::destroyed, [&f] { f.destruidaNaAcao = f.emAcao; });
        QTimer::singleShot(0, [] { MostraErroFatal(std::runtime_error("falha"), QString()); });
        f.emAcao = true;
        acao();
        f.emAcao = false;
    }
};

TEST_F(MenuGate, UserWithoutGrantsSeesEveryItem) {
    gAcessoRestrito = false;
    mdiMain w(true);
    // With gAcessoRestrito false the grants are not consulted, and every one of the 54 controlled
    // items shows.
    EXPECT_EQ(visiveis(w).size(), 54);
    EXPECT_EQ(itensMenuControlados().size(), 54u);
    EXPECT_EQ(w.windowTitle(), "Expedição - Versão 1.5 Rev.3 - Empresa Teste");
}

TEST_F(MenuGate, ChildrenNeedEveryAncestorGranted) {
    // Granted items 31, 311 and 281 stay hidden because their parents 3 and 28 are not granted.
    // Item 153 shows because 15 and 1 are granted.
    concede({"31", "311", "2", "281", "21", "1", "15", "153", "4"});
    gAcessoRestrito = true;
    mdiMain w(true);
    EXPECT_EQ(visiveis(w), QStringList({"1", "15", "153", "2", "21", "4"}));
    EXPECT_FALSE(w.item("mnuConVQ")->isVisible());
    EXPECT_FALSE(w.item("mnuConVQPTr")->isVisible());
    EXPECT_FALSE(w.item("mnuMovVQFreteXML")->isVisible());
    // mnuEml and mnuJan stay visible under restricted access.
    EXPECT_TRUE(w.item("mnuEml")->isVisible());
    EXPECT_TRUE(w.item("mnuJan")->isVisible());

    // The next activation reads the grants again.
    concede({"3", "28"});
    // Once 3 and 28 are granted, the children granted earlier appear with them.
    w.Ativa();
    EXPECT_EQ(visiveis(w), QStringList({"1", "15", "153", "2", "21", "28", "281", "3", "31", "311", "4"}));
}

TEST_F(MenuGate, HostileRegistrationNumberCannotOpenTheGate) {
    concede({"1"});
    gAcessoRestrito = true;
    // The only grant row is for the padded CLERK, and the quotes in this number must not widen the
    // lookup into matching it, so nothing shows.
    gMatricula = "x' OR '1'='1";
    mdiMain w(true);
    EXPECT_TRUE(visiveis(w).isEmpty());
}

TEST_F(MenuGate, ReturnItemFollowsTheCallingModule) {
    const struct {
        const char* modulo;
        bool habilitado;
    } casos[] = {{"", false}, {"        ", false}, {"ORV", true}, {"ChamadaModulo", true}};
    for (const auto& c : casos) {
        gChamadaModulo = QString::fromLatin1(c.modulo);
        mdiMain w(true);
        EXPECT_EQ(w.item("mnuVolta")->isEnabled(), c.habilitado) << c.modulo;
    }
}

TEST_F(MenuGate, ActivationRunsOnceAtATime) {
    int registros = 0;
    mdiMain w(false);
    // The nested Ativa arrives while the outer one still runs and must be ignored, so each outer
    // call registers exactly once.
    w.registraConexao = [&] {
        ++registros;
        w.Ativa(); // a box closing inside the activation activates the window again
    };
    w.Ativa();
    EXPECT_EQ(registros, 1);
    w.Ativa();
    EXPECT_EQ(registros, 2);
}

// The connection registered at an activation while another station holds
// the database past the busy wait: nothing is shown and the program goes on;
// the next activation registers it. Any other error of the registration
// is shown and ends the program.
TEST_F(MenuGate, ActivationRegistersTheConnectionUnlessAnotherStationHoldsTheDatabase) {
    const QString registrada = "SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula = '" + pad("CLERK", 15) + "'";
    mdiMain w(false);
    bool fechou = false;
    w.aoFechar = [&] { fechou = true; };

    // A second connection holds a write transaction on the same database, so the registration
    // cannot write.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('OUTRA', 'x')");
    w.Ativa();
    esperaOcioso();
    EXPECT_EQ(dialogos.textos(), QStringList());
    EXPECT_FALSE(fechou);
    EXPECT_EQ(conta(registrada), 0);
    outra->rollback();
    w.Ativa();
    EXPECT_EQ(conta(registrada), 1) << "registered at the next activation";
    EXPECT_EQ(dialogos.textos(), QStringList());

    // Without the InfoConex table the registration fails for another reason: one box names the
    // table, then aoFechar runs.
    executa("DROP TABLE InfoConex");
    w.Ativa();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("InfoConex")) << dialogos.mensagens[0].texto.toStdString();
    EXPECT_TRUE(esperaAte([&] { return fechou; }));
}

// Another station holding the database as the window activates (the box of
// a write it refused closing, say): the registration is left for the next
// activation at once, not after the busy wait, so the clerk's keys are not
// held back a second time.
TEST_F(MenuGate, AnActivationUnderAnotherStationsLockDoesNotWaitForIt) {
    constexpr int kEspera = 3000;
    // Reopens the database with a 3000 ms busy wait. The activation must return in under half of
    // it, 1500 ms, showing that it did not wait out the lock.
    gBancoDados().open(db::stringConexaoSqlite(arquivo, kEspera));
    const QString registrada = "SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula = '" + pad("CLERK", 15) + "'";
    mdiMain w(false);
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('OUTRA', 'x')");
    QElapsedTimer relogio;
    relogio.start();
    w.Ativa();
    EXPECT_LT(relogio.elapsed(), kEspera / 2);
    EXPECT_EQ(dialogos.textos(), QStringList());
    EXPECT_EQ(conta(registrada), 0);
    outra->rollback();
    w.Ativa();
    EXPECT_EQ(conta(registrada), 1) << "registered at the next activation";
}

// The program ended (a fatal error box) while the 2.8.1 batch yields to the
// event loop: the window closes once the batch has returned, never under
// it, and the batch runs to its end on its screen.
TEST_F(MenuGate, TheProgramEndedDuringAnImportClosesOnlyOnceTheImportHasReturned) {
    registraTelas();
    frete::registraTelas();
    // Three files in a folder saved as the clerk's directory for kOpcaoRetornoXml give the screen
    // three entries in File1 before processing.
    const QString p = pasta.filePath("cte");
    ASSERT_TRUE(QDir().mkpath(p));
    for (const char* nome : {"um.xml", "dois.xml", "tres.xml"}) {
        QFile f(QDir(p).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("<nada/>") > 0);
    }
    ASSERT_TRUE(GravaDiretorioUsuario(gMatricula, kOpcaoRetornoXml, p));
    std::unique_ptr<mdiMain> principal;
    QPointer<frete::frmMovVQFreteXML> tela = teste::abrePelaPrincipal<frete::frmMovVQFreteXML>(principal, "mnuMovVQFreteXML");
    ASSERT_TRUE(tela);
    ASSERT_EQ(tela->File1->count(), 3);

    FimDuranteAcao fim;
    // The click runs the batch, and the fatal error posted by encerraDurante fires at its first
    // yield.
    encerraDurante(fim, *principal, tela, [&] { tela->cmdProcessar->click(); });

    EXPECT_FALSE(fim.fechouNaAcao) << "closed under the running batch";
    EXPECT_FALSE(fim.destruidaNaAcao) << "the screen destroyed under the running batch";
    ASSERT_TRUE(tela);
    // Despite the fatal error, the batch took every file and logged its final line.
    EXPECT_EQ(tela->File1->count(), 0) << "every file taken";
    EXPECT_EQ(tela->lstOcorrencias->item(tela->lstOcorrencias->count() - 1)->text(), "Fim de processamento.");
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("falha"));
    // Once the batch has returned, the program end goes ahead: the window closes and the screen
    // goes.
    EXPECT_TRUE(esperaAte([&] { return fim.fechou; })) << "the program still ends";
    EXPECT_TRUE(esperaAte([&] { return !tela; }));
}

// A query whose fill reads long and yields to the event loop between its
// rows, as the grouped-items query does.
class ConsultaLonga : public FrameConsulta {
public:
    // Uses the frmConVQRom name and the mnuConVQRom item, so that menu item opens this screen once
    // it is registered.
    ConsultaLonga() : FrameConsulta(declaracao()) {}
    std::function<void()> aCadaLinha;

private:
    static DefinicaoConsulta declaracao() {
        DefinicaoConsulta d;
        d.tela = {QStringLiteral("frmConVQRom"), QStringLiteral("Consulta Longa"), QString(), 9000, 6000};
        d.itemMenu = QStringLiteral("mnuConVQRom");
        d.colunas = {{.titulos = {QStringLiteral("Linha")}}};
        return d;
    }
    // Each of the five rows first yields to the event loop, excluding user input, then writes the
    // row and calls aCadaLinha. aCadaLinha is called with no check, so it must be set before the
    // query runs.
    void MontaConsulta() override {
        IniciaGrade();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            Escreve(NovaLinha(), 0, QString::number(i));
            temDados(true);
            aCadaLinha();
        }
    }
};

// The program ended (a fatal error box) from inside a query's yield: the
// window and the screen stay until the query has returned, then the program
// ends.
TEST_F(MenuGate, TheProgramEndedDuringAQueryClosesOnlyOnceTheQueryHasReturned) {
    registraTela(QStringLiteral("frmConVQRom"), [] { return new ConsultaLonga; });
    std::unique_ptr<mdiMain> principal;
    QPointer<ConsultaLonga> tela = static_cast<ConsultaLonga*>(teste::abrePelaPrincipal<FrameConsulta>(principal, "mnuConVQRom"));
    ASSERT_TRUE(tela);

    int linhas = 0;
    // Counting rows shows the query reached all five despite the fatal error from its first yield.
    tela->aCadaLinha = [&] { ++linhas; };
    FimDuranteAcao fim;
    encerraDurante(fim, *principal, tela, [&] { tela->cmdConsultar->click(); });

    EXPECT_FALSE(fim.fechouNaAcao) << "closed under the running query";
    EXPECT_FALSE(fim.destruidaNaAcao) << "the screen destroyed under the running query";
    EXPECT_EQ(linhas, 5) << "the query ran to its end";
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("falha"));
    EXPECT_TRUE(esperaAte([&] { return fim.fechou; })) << "the program still ends";
    EXPECT_TRUE(esperaAte([&] { return !tela; }));
}

class TelaFalsa : public QWidget {
public:
    // xChamada starts with text so a test can see AbreTela clear it.
    TelaFalsa() {
        auto* x = new QLineEdit(this);
        x->setObjectName("xChamada");
        x->setText("Cadastro Entrega");
        resize(300, 200);
    }
};

TEST_F(MenuGate, ItemsOpenOneInstanceTickedWhileOpen) {
    int criadas = 0;
    // Each factory counts its builds, so a second trigger can be shown to reuse the open screen.
    for (const char* nome : {"frmConVQRom", "frmConVQNfE", "frmMovVQVNf", "frmMovVQNftAco"})
        registraTela(QString::fromLatin1(nome), [&] { ++criadas; return new TelaFalsa; });
    gAmbTelas = "N";
    mdiMain w(true);
    w.resize(1000, 700);
    w.show();

    QAction* rom = w.item("mnuConVQRom");
    EXPECT_FALSE(rom->isCheckable()) << "no empty tick square beside a closed screen's item";
    rom->trigger();
    EXPECT_TRUE(rom->isChecked());
    rom->trigger();
    EXPECT_EQ(criadas, 1) << "a screen already open comes to the front";
    EXPECT_EQ(w.area()->subWindowList().size(), 1);

    w.item("mnuConVQNfE")->trigger();
    ASSERT_EQ(w.area()->subWindowList().size(), 2);
    // The second screen opens at the area's top-left corner.
    EXPECT_EQ(w.area()->activeSubWindow()->pos(), QPoint(0, 0));

    w.item("mnuMovVqVNf")->trigger();
    EXPECT_FALSE(w.item("mnuMovVqVNf")->isChecked()) << "item 4 opens without a tick";

    QWidget* aco = w.AbreTela("mnuMovVqNftAco");
    ASSERT_NE(aco, nullptr);
    // Opening through AbreTela empties xChamada.
    EXPECT_EQ(aco->findChild<QLineEdit*>("xChamada")->text(), "");

    for (QMdiSubWindow* j : w.area()->subWindowList())
        if (j->widget()->objectName() == "frmConVQRom")
            j->close();
    // Processes pending deferred deletes so the closed screen is gone before its item is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(rom->isChecked());
    EXPECT_FALSE(rom->isCheckable());

    // Screens not built yet open nothing.
    QAction* etq = w.item("mnuMovVqEtq");
    // mnuMovVqEtq has no registered screen, so triggering it opens nothing. The count stays at 3:
    // NfE, VNf and NftAco.
    etq->trigger();
    EXPECT_FALSE(etq->isChecked());
    EXPECT_EQ(w.area()->subWindowList().size(), 3);
}

TEST_F(MenuGate, CoreScreensRegisterLikeASubsystemAndTheAboutBoxIsModal) {
    registraTelas();
    gAmbTelas = "N";
    mdiMain w(true);
    w.show();
    QAction* sobre = w.item("mnuAjudaSobre");
    QString aberta;
    bool modal = false;
    // The callback records the box's name and modality and closes it from inside.
    teste::quandoAbrir<frmSobre>([&](frmSobre* caixa) {
        aberta = caixa->objectName();
        modal = caixa->windowModality() == Qt::ApplicationModal;
        caixa->close();
    });
    sobre->trigger();
    EXPECT_EQ(aberta, "frmSobre");
    EXPECT_TRUE(modal);
    EXPECT_FALSE(sobre->isChecked());
    EXPECT_TRUE(w.area()->subWindowList().isEmpty()) << "a modal box is not a child window";

    // A core screen registered by registraTelas opens as a ticked sub-window.
    w.item("mnuTabAmb")->trigger();
    ASSERT_EQ(w.area()->subWindowList().size(), 1);
    EXPECT_EQ(w.area()->subWindowList()[0]->widget()->objectName(), "frmTabAmb");
    EXPECT_TRUE(w.item("mnuTabAmb")->isChecked());
}

} // namespace
