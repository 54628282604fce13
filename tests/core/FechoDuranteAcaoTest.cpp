// A screen closed by its window's button while one of its own actions yields
// to the event loop: the close waits until the action has returned, then
// happens once. A screen that would close under its action leaves the action
// on a destroyed screen.

#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Principal.h"
#include "delivery/frmMovVQNftAco.h"
#include "dispatch/frmMovVQSepNfDet.h"
#include "freight/frmMovVQFreteXML.h"
#include "picking/frmMovVQOeTDet.h"
#include "picking/frmMovVQSepPAje.h"
#include "picking/frmMovVQSepPDet.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace teste;

namespace {

// The close events the screen receives, asked while the action runs and
// after it has returned.
class ContaFechos : public QObject {
public:
    const bool* emAcao = nullptr;
    int naAcao = 0, depois = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close)
            ++(*emAcao ? naAcao : depois);
        return QObject::eventFilter(o, e);
    }
};

struct Caso {
    const char* nome;
    std::function<core::TelaBase*()> cria;
    // The button of the clerk's action: its click returns when the action has.
    std::function<QPushButton*(core::TelaBase&)> botao;
};

class FechoDuranteAcao : public TelaTeste {};

TEST_F(FechoDuranteAcao, TheScreensCloseAskedDuringItsActionWaitsForItAndHappensOnce) {
    const QString pastaCTe = pasta.filePath("cte");
    ASSERT_TRUE(QDir().mkpath(pastaCTe));
    for (const char* nome : {"um.xml", "dois.xml"}) {
        QFile f(QDir(pastaCTe).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("<nada/>") > 0);
    }
    ASSERT_TRUE(core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, pastaCTe));

    const Caso casos[] = {
        {"load row detail, Alterar", [] { return new despacho::frmMovVQSepNfDet; },
         [](core::TelaBase& t) { return static_cast<despacho::frmMovVQSepNfDet&>(t).cmdAlterar; }},
        {"load row detail, Excluir (which closes the screen itself)", [] { return new despacho::frmMovVQSepNfDet; },
         [](core::TelaBase& t) { return static_cast<despacho::frmMovVQSepNfDet&>(t).cmdExcluir; }},
        {"order carrier detail, Limpar", [] { return new separacao::frmMovVQOeTDet; },
         [](core::TelaBase& t) { return static_cast<separacao::frmMovVQOeTDet&>(t).cmdLimpar; }},
        {"pick row detail, Limpar", [] { return new separacao::frmMovVQSepPDet; },
         [](core::TelaBase& t) { return static_cast<separacao::frmMovVQSepPDet&>(t).cmdLimpar; }},
        {"delivery dates range, Limpar", [] { return new separacao::frmMovVQSepPAje; },
         [](core::TelaBase& t) { return static_cast<separacao::frmMovVQSepPAje&>(t).cmdLimpar; }},
        {"delivery occurrences, Limpar", [] { return new entrega::frmMovVQNftAco; },
         [](core::TelaBase& t) { return static_cast<entrega::frmMovVQNftAco&>(t).cmdLimpar.data(); }},
        {"CT-e import, Processar", [] { return new frete::frmMovVQFreteXML; },
         [](core::TelaBase& t) { return static_cast<frete::frmMovVQFreteXML&>(t).cmdProcessar; }},
    };
    QMdiArea area;
    area.resize(1400, 1000);
    ASSERT_TRUE(ativaJanela(&area));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QPointer<core::TelaBase> tela = c.cria();
        QPointer<QMdiSubWindow> janela = area.addSubWindow(tela);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        ASSERT_TRUE(esperaAtiva(tela));
        esperaOcioso();
        QPushButton* b = c.botao(*tela);
        ASSERT_NE(b, nullptr);
        b->setEnabled(true);
        // The close button clicked: it lands in the action's first yield.
        bool emAcao = false, pedidoNaAcao = false, fechadaNaAcao = false;
        ContaFechos fechos;
        fechos.emAcao = &emAcao;
        tela->installEventFilter(&fechos);
        QTimer::singleShot(0, janela, [&] {
            pedidoNaAcao = emAcao;
            janela->close();
            fechadaNaAcao = !tela || !tela->isVisible();
        });
        emAcao = true;
        b->click();
        emAcao = false;

        ASSERT_TRUE(pedidoNaAcao) << "the action did not yield to the event loop";
        EXPECT_FALSE(fechadaNaAcao) << "closed under the running action";
        ASSERT_TRUE(tela && janela);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_GE(fechos.naAcao, 1);
        EXPECT_TRUE(esperaAte([&] { return !janela; })) << "closed once the action returned";
        EXPECT_EQ(fechos.depois, 1) << "closed once";
        dialogos.mensagens.clear();
    }
}

// The close is held for the screen whose action runs, not for every screen:
// a child dialog the action opens and waits for still closes (Esc), while the
// screen's own close, asked meanwhile, waits for the action.
TEST_F(FechoDuranteAcao, AChildTheActionWaitsForClosesWhileTheScreensOwnCloseWaits) {
    QMdiArea area;
    area.resize(800, 600);
    ASSERT_TRUE(ativaJanela(&area));
    QPointer<core::TelaBase> tela = new core::TelaBase({.nome = "frmPai", .titulo = "Pai", .legendaSimples = true});
    QPointer<QMdiSubWindow> janela = area.addSubWindow(tela);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    ASSERT_TRUE(esperaAtiva(tela));

    bool filhaFechou = false, abertaAposFilha = false;
    {
        const core::AcaoEmCurso acao(tela);
        QTimer::singleShot(0, janela, [&] { janela->close(); });
        auto* filha = new core::TelaBase({.nome = "frmFilha", .titulo = "Filha", .dialogo = true, .legendaSimples = true});
        QTimer::singleShot(0, filha, [filha] { QTest::keyClick(filha, Qt::Key_Escape); });
        filha->executaModal();
        filhaFechou = true;
        abertaAposFilha = tela && janela && janela->isVisible();
    }
    EXPECT_TRUE(filhaFechou);
    EXPECT_TRUE(abertaAposFilha) << "the screen closed under its action";
    EXPECT_TRUE(esperaAte([&] { return !janela; })) << "closed once the action returned";
}

} // namespace
