/*
 * Tests the screen base TelaBase through a sample query screen, along with the helper modules for
 * packaging remainders, backslashes, display scaling, help documents and sent keys. TelaExemplo
 * declares its controls, an Enter chain and per-field Enter and F2 handlers, and the TelaBaseTest
 * fixture sets the session globals that the title and scaling read. The focus tests drive real key
 * presses through QTest, so each one first activates its window with ativaJanela. The ModRemonta
 * tests set a simulated display size with plat::defineTamanhoTela and reset it to an empty QSize
 * when they finish.
 */
#include "core/servicos/Escala.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModRemonta.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/Sessao.h"
#include "platform/Grade.h"
#include <QClipboard>
#include <QGuiApplication>
#include "platform/Sistema.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QPushButton>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace core;

namespace {

// A query screen as later screens declare one: controls, chain, lookups.
class TelaExemplo : public TelaBase {
public:
    // The base receives the form name, the title and three more values. Once the screen is active,
    // the name becomes gPrograma and the title starts the window title.
    TelaExemplo() : TelaBase({"frmTeste", "Tela de Teste", "21", 9000, 6000}) {
        // caixa and botao take a name, four placement numbers and the hint that lblComentario
        // shows while the control has focus.
        txtEmpresaIni = caixa("txtEmpresaIni", 120, 120, 600, 300, "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.", 2);
        txtEmpresaFin = caixa("txtEmpresaFin", 120, 520, 600, 300, "Informe o código da Empresa Final.", 2);
        txtData = caixaData("txtData", 120, 920, 1200, 300, "Informe a data.");
        cmdConsultar = botao("cmdConsultar", "&Consultar", 120, 4000, 1200, 400, "Consulta.");
        cmdLimpar = botao("cmdLimpar", "&Limpar", 1400, 4000, 1200, 400, "Limpa.");
        cmdImprimir = botao("cmdImprimir", "&Imprimir", 2700, 4000, 1200, 400, "");
        cmdGeraArq = botao("cmdGeraArq", "&Gera Arq.", 4000, 4000, 1200, 400, "");
        cmdFim = botao("cmdFim", "&Fim", 5300, 4000, 1200, 400, "Fim.");
        // cadeia sets the Enter order of the three inputs and ends it on cmdConsultar, which takes
        // focus after the last input.
        cadeia({txtEmpresaIni, txtEmpresaFin, txtData}, cmdConsultar);
        // A handler that returns false keeps focus on its field. In any mode but kModoVerifica a
        // valid value also moves on through avanca, so verifica can check without moving.
        aoEnter(txtEmpresaFin, [this](const QString& modo) {
            if (txtEmpresaFin->text() < txtEmpresaIni->text()) {
                // erros counts refusals so that the tests can tell the check ran.
                erros++;
                return false;
            }
            if (modo != kModoVerifica)
                avanca(txtEmpresaFin);
            return true;
        });
        aoF2(txtEmpresaIni, [this] { f2++; });
    }
    // Records each key a child screen hands back through devolve.
    void aoVoltar(const QString& chave) override { voltas << chave; }
    QLineEdit *txtEmpresaIni, *txtEmpresaFin, *txtData;
    QPushButton *cmdConsultar, *cmdLimpar, *cmdImprimir, *cmdGeraArq, *cmdFim;
    int erros = 0, f2 = 0;
    QStringList voltas;
};

class TelaBaseTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // N turns display rescaling off, so the layout keeps its design size.
        gResAjustada = "N";
        // The login is padded to 15 characters, and the title shows it trimmed, as ANA.
        gMatricula = teste::pad("ANA", 15);
        gNomeEmpresa = "Distribuidora Exemplo de Nome Longo";
    }
};

TEST_F(TelaBaseTest, FocusHintEnterChainAndF2) {
    TelaExemplo t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(gPrograma, "frmTeste");
    EXPECT_TRUE(t.windowTitle().startsWith("Tela de Teste - ANA (Distribuidora Exemplo de Nome Longo) - "));
    EXPECT_EQ(gDescricaoPrograma, t.windowTitle());

    t.txtEmpresaIni->setFocus();
    // A focused box draws its text in dark blue, RGB 0,0,192, and shows its hint.
    EXPECT_EQ(t.txtEmpresaIni->palette().color(QPalette::Text), QColor(0, 0, 192));
    EXPECT_EQ(t.lblComentario->text(), "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.");

    QTest::keyClick(t.txtEmpresaIni, Qt::Key_F2);
    EXPECT_EQ(t.f2, 1);

    t.txtEmpresaIni->setText("50");
    // Enter on the first field, which has no handler, moves along the chain and restores black
    // text on the field it leaves.
    QTest::keyClick(t.txtEmpresaIni, Qt::Key_Return);
    EXPECT_TRUE(t.txtEmpresaFin->hasFocus());
    EXPECT_EQ(t.txtEmpresaIni->palette().color(QPalette::Text), QColor(Qt::black));

    // A field that checks itself keeps the focus on an error.
    t.txtEmpresaFin->setText("10");
    QTest::keyClick(t.txtEmpresaFin, Qt::Key_Return);
    EXPECT_TRUE(t.txtEmpresaFin->hasFocus());
    EXPECT_EQ(t.erros, 1);
    // The check-only mode flags without moving.
    t.txtEmpresaIni->setFocus();
    // verifica runs the Enter handler in check mode: 10 is below 50, so it returns false and focus
    // stays on txtEmpresaIni.
    EXPECT_FALSE(t.verifica(t.txtEmpresaFin));
    EXPECT_TRUE(t.txtEmpresaIni->hasFocus());

    t.txtEmpresaFin->setText("99");
    t.txtEmpresaFin->setFocus();
    QTest::keyClick(t.txtEmpresaFin, Qt::Key_Return);
    // 99 is not below 50, so the handler calls avanca and focus reaches txtData.
    EXPECT_TRUE(t.txtData->hasFocus());
    t.txtData->setText("010125");
    QTest::keyClick(t.txtData, Qt::Key_Return);
    EXPECT_TRUE(t.cmdConsultar->hasFocus()) << "the last input focuses the main button";
    EXPECT_EQ(t.txtData->text(), "01012025") << "a date box expands its year on leaving";
    EXPECT_TRUE(t.lblComentario->text() == "Consulta.");
    // Leaving a button restores its black text the same way.
    t.cmdFim->setFocus();
    t.txtEmpresaIni->setFocus();
    EXPECT_EQ(t.cmdFim->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(TelaBaseTest, F2OnTheMainGridCopiesItsSelection) {
    TelaExemplo t;
    auto* g = new plat::Grade;
    // The grid placed as grdconsulta is the one F2 copies from.
    t.coloca(g, "grdconsulta", 120, 1400, 6000, 2000, "");
    g->setRows(3);
    g->setCols(2);
    g->setTextMatrix(1, 0, "A");
    g->setTextMatrix(1, 1, "B");
    g->setRow(1);
    g->setCol(0);
    // Row 1, with columns 0 through 1 selected, is the block F2 copies.
    g->setColSel(1);
    ASSERT_TRUE(ativaJanela(&t));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    // Each cell is followed by a tab and each row ends with a carriage return.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\tB\t\r");
}

TEST_F(TelaBaseTest, EnteringABoxTrimsItUnlessItIsTheFirst) {
    TelaExemplo t;
    ASSERT_TRUE(ativaJanela(&t));
    t.txtEmpresaIni->setMaxLength(5);
    t.txtEmpresaFin->setMaxLength(5);
    // Trailing spaces let the test see whether entering a box trims it.
    t.txtEmpresaIni->setText("AB ");
    t.txtEmpresaFin->setText("CD ");
    t.txtEmpresaFin->setFocus();
    // txtEmpresaIni, first in the chain, keeps its text and has all of it selected, while
    // txtEmpresaFin loses its trailing blank on entry.
    t.txtEmpresaIni->setFocus();
    EXPECT_EQ(t.txtEmpresaIni->text(), "AB ");
    EXPECT_EQ(t.txtEmpresaIni->selectedText(), "AB ");
    t.txtEmpresaFin->setFocus();
    EXPECT_EQ(t.txtEmpresaFin->text(), "CD");
}

TEST_F(TelaBaseTest, ButtonSets) {
    TelaExemplo t;
    // Between them, these two calls disable all five buttons, and the two Habilita calls below
    // enable them again.
    DesabilitaBotoesPadrao(&t, "N");
    DesabilitaBotoesConsulta(&t, "S");
    for (QPushButton* b : {t.cmdLimpar, t.cmdFim, t.cmdConsultar, t.cmdImprimir, t.cmdGeraArq})
        EXPECT_FALSE(b->isEnabled());
    HabilitaBotoesConsulta(&t, "N");
    HabilitaBotoesPadrao(&t, "N");
    for (QPushButton* b : {t.cmdLimpar, t.cmdFim, t.cmdConsultar, t.cmdImprimir, t.cmdGeraArq})
        EXPECT_TRUE(b->isEnabled());
    // The "S" flag reaches buttons this screen does not have.
    EXPECT_THROW(DesabilitaBotoesPadrao(&t, "S"), plat::Erro);
    // DesabilitaBotoesCadastro also throws plat::Erro on this screen.
    EXPECT_THROW(DesabilitaBotoesCadastro(&t), plat::Erro);
}

TEST_F(TelaBaseTest, ChildHandsBackToTheParentsClearButton) {
    TelaExemplo pai;
    ASSERT_TRUE(ativaJanela(&pai));
    auto* filha = new TelaExemplo;
    // abreFilha disables the parent while the child is open.
    pai.abreFilha(filha);
    EXPECT_FALSE(pai.isEnabled());
    // The key given to devolve has reached the parent's aoVoltar exactly once by the time the
    // child has closed, and PChave is left empty.
    filha->devolve("VoltarVer");
    filha->close();
    EXPECT_TRUE(pai.isEnabled());
    EXPECT_EQ(pai.voltas, QStringList({"VoltarVer"}));
    EXPECT_TRUE(pai.PChave->text().isEmpty());
}

TEST(ModCMDFoc, PackagesAndBackslashes) {
    // Each row holds a quantity, a package size and the expected remainder. 0.3 by 0.1 must leave
    // exactly 0, which binary fmod does not give.
    const double restos[][3] = {{10, 4, 2}, {12, 4, 0}, {2.5, 1, 0.5}, {3, 4, 3}, {0.3, 0.1, 0}, {7.35, 0.7, 0.35}};
    for (const auto& r : restos)
        EXPECT_DOUBLE_EQ(CalculaRestoEmbalagem(r[0], r[1]), r[2]) << r[0] << " / " << r[1];
    // A package size of zero throws instead of dividing.
    EXPECT_THROW(CalculaRestoEmbalagem(1, 0), plat::Erro);

    // DuplicaBarras doubles every backslash and also changes the caller's string.
    const char* dup[][2] = {{"C:\\a\\b\\c\\d.x", "C:\\\\a\\\\b\\\\c\\\\d.x"}, {"\\\\", "\\\\\\\\"}, {"", ""}};
    for (const auto& d : dup) {
        QString t = QString::fromLatin1(d[0]);
        EXPECT_EQ(DuplicaBarras(t), QString::fromLatin1(d[1]));
        EXPECT_EQ(t, QString::fromLatin1(d[1]));
    }
    // SimplificaBarras turns each pair into one and keeps a lone trailing backslash, so three
    // become two and four become two, while single ones stay as they are.
    const char* simp[][2] = {{"C:\\\\a\\\\b", "C:\\a\\b"}, {"\\\\\\\\", "\\\\"}, {"\\\\\\", "\\\\"}, {"C:\\a\\b", "C:\\a\\b"}};
    for (const auto& s : simp) {
        QString t = QString::fromLatin1(s[0]);
        EXPECT_EQ(SimplificaBarras(t), QString::fromLatin1(s[1]));
    }
}

TEST(ModRemonta, ScalesOnceByTheDisplay) {
    gResAjustada = "S";
    // 1024 by 796 is the design display, so at that size RemontaForm changes nothing and returns
    // false.
    plat::defineTamanhoTela(QSize(1024, 796));
    QWidget janela;
    janela.setFixedSize(400, 300);
    auto* c = new QLineEdit(&janela);
    c->setGeometry(10, 20, 73, 21);
    QFont f = c->font();
    f.setPointSizeF(8.25);
    c->setFont(f);
    EXPECT_FALSE(RemontaForm(&janela));
    EXPECT_EQ(janela.size(), QSize(400, 300));

    // Every control but a grid takes the font factor, list boxes included.
    auto* lista = new QListWidget(&janela);
    auto* grade = new QTableView(&janela);
    auto* combo = new QComboBox(&janela);
    for (QWidget* w : {static_cast<QWidget*>(lista), static_cast<QWidget*>(grade), static_cast<QWidget*>(combo)})
        w->setFont(f);
    combo->setGeometry(10, 60, 100, combo->sizeHint().height());
    QComboBox comFonteMaior;
    QFont maior = f;
    maior.setPointSizeF(10.4775);
    comFonteMaior.setFont(maior);

    // 1280/1024 gives 1.25 and 1024/796 = 1.286 is kept to two decimals as 1.29. Positions and
    // sizes scale and round, so 400 by 300 becomes 500 by 387 and the 73-by-21 box becomes 91 by
    // 27.
    plat::defineTamanhoTela(QSize(1280, 1024));
    EXPECT_TRUE(RemontaForm(&janela));
    EXPECT_DOUBLE_EQ(gFatorLargura, 1.25);
    EXPECT_DOUBLE_EQ(gFatorAltura, 1.29);
    EXPECT_EQ(janela.size(), QSize(500, 387));
    EXPECT_EQ(c->geometry(), QRect(13, 26, 91, 27));
    // Fonts grow by 10.4775 / 8.25 = 1.27, midway between the two factors, while the grid keeps
    // 8.25.
    EXPECT_NEAR(c->font().pointSizeF(), 10.4775, 0.01);
    EXPECT_NEAR(lista->font().pointSizeF(), 10.4775, 0.01);
    EXPECT_DOUBLE_EQ(grade->font().pointSizeF(), 8.25);
    // A combo box takes the height of its rescaled font.
    EXPECT_EQ(combo->geometry(), QRect(13, 77, 125, comFonteMaior.sizeHint().height()));

    // 640/1024 is exactly 0.625 and 480/796 = 0.603 becomes 0.6, so width factors keep a third
    // decimal that height factors drop.
    plat::defineTamanhoTela(QSize(640, 480));
    EXPECT_TRUE(CalculaEscala());
    EXPECT_DOUBLE_EQ(gFatorLargura, 0.625);
    EXPECT_DOUBLE_EQ(gFatorAltura, 0.6);

    gResAjustada = "N";
    QWidget outra;
    outra.resize(100, 100);
    // With rescaling off, RemontaForm still reports success and leaves the size as it was.
    EXPECT_TRUE(RemontaForm(&outra));
    EXPECT_EQ(outra.size(), QSize(100, 100));
    plat::defineTamanhoTela(QSize());
}

// A screen in the main window's work area stretches by the display only as far
// as the area holds it whole, then moves up and left into it; one that fits
// stretches by the display alone.
TEST(ModRemonta, AScreenStretchesNoFurtherThanTheWorkArea) {
    gResAjustada = "S";
    // 1366 by 768 gives display factors of 1.334 and 0.96, which serve as the caps on fl and fa
    // below.
    plat::defineTamanhoTela(QSize(1366, 768));
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    struct Caso {
        QSize desenho;
        QPoint lugar;
    };
    // At 1.334, the 600-wide screen would be 800 wide, more than the 700-wide area, so its width
    // factor shrinks and it moves. The 500-high screen is checked against the height, and 300 by
    // 200 fits with both factors and its place intact.
    for (const Caso& c : {Caso{{600, 300}, {40, 30}}, Caso{{300, 500}, {0, 0}}, Caso{{300, 200}, {10, 10}}}) {
        auto* tela = new QWidget;
        tela->setFixedSize(c.desenho);
        auto* caixa = new QLineEdit(tela);
        caixa->setGeometry(0, 0, c.desenho.width() / 2, 20);
        QMdiSubWindow* j = area.addSubWindow(tela);
        j->show();
        j->move(c.lugar);
        // The frame is what the subwindow adds around the screen, and it is subtracted from the
        // viewport to leave the room the screen itself may take.
        const QSize moldura = j->size() - tela->size();
        ASSERT_TRUE(RemontaForm(tela));
        j->adjustSize();
        const QRect vista = area.viewport()->rect();
        EXPECT_TRUE(vista.contains(j->geometry())) << c.desenho.width() << "x" << c.desenho.height();
        // The expected factor is the display's own, capped by the room in the viewport divided by
        // the design size.
        const double fl = std::min(1.334, (vista.width() - moldura.width()) / double(c.desenho.width()));
        const double fa = std::min(0.96, (vista.height() - moldura.height()) / double(c.desenho.height()));
        EXPECT_NEAR(tela->width(), c.desenho.width() * fl, 1);
        EXPECT_NEAR(tela->height(), c.desenho.height() * fa, 1);
        EXPECT_NEAR(caixa->width(), c.desenho.width() / 2 * fl, 1);
        if (fl == 1.334 && fa == 0.96) {
            EXPECT_EQ(j->pos(), c.lugar) << "a screen that fits stays where it was put";
        }
        // Deleting the subwindow removes it from the area before the next case.
        delete j;
    }
    EXPECT_DOUBLE_EQ(gFatorLargura, 1.334) << "the display's factors stay the display's";
    EXPECT_DOUBLE_EQ(gFatorAltura, 0.96);
    plat::defineTamanhoTela(QSize());
}

TEST(ModHelp, TopicDocumentsInOrder) {
    QTemporaryDir d;
    // The program folder is a fresh temporary directory, and document opening is replaced by a
    // recorder, so no viewer starts.
    plat::definePastaPrograma(d.path());
    QStringList abertos;
    plat::defineAbridorDocumentos([&](const QString& c) { abertos << c; return true; });
    MostraAjuda("21");
    EXPECT_TRUE(abertos.isEmpty()) << "no help folder, nothing happens";
    QDir(d.path()).mkdir("HELP");
    for (const char* n : {"21.PDF", "21.DOC"}) {
        QFile f(d.filePath(QString("HELP/") + n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MostraAjuda(" 21 ");
    MostraAjuda("   ");
    MostraAjuda("99");
    // Only HELP/21.DOC is opened, once, from the padded topic. The blank and unknown topics open
    // nothing, and the .PDF beside it is not opened.
    EXPECT_EQ(abertos, QStringList({d.filePath("HELP/21.DOC")}));

    plat::DialogosRoteirizados dlg;
    // An opener that reports failure makes MostraAjuda show exactly one message, which
    // DialogosRoteirizados captures.
    plat::defineAbridorDocumentos([](const QString&) { return false; });
    MostraAjuda("21");
    ASSERT_EQ(dlg.mensagens.size(), 1u);
    EXPECT_TRUE(dlg.mensagens[0].texto.endsWith("  Erro na Instalação do Aplicativo \r"));
    // Both hooks are reset to null and empty so that later tests do not see them.
    plat::defineAbridorDocumentos(nullptr);
    plat::definePastaPrograma(QString());
}

TEST_F(TelaBaseTest, EnterSentByADialogReachesTheCallersField) {
    TelaExemplo t;
    ASSERT_TRUE(ativaJanela(&t));
    t.txtEmpresaIni->setFocus();
    QDialog dialogo(&t);
    // The timer fires inside the dialog's event loop, so the key is sent while the dialog is
    // modal. The Return must still reach txtEmpresaIni, the field focused before the dialog
    // opened.
    QTimer::singleShot(0, &dialogo, [&] {
        t.txtEmpresaIni->setText("07");
        EnviaTecla(vbKeyReturn, true);
        dialogo.accept();
    });
    dialogo.exec();
    // esperaAte polls until focus settles, since the key may be handled after exec returns.
    EXPECT_TRUE(esperaAte([&] { return t.txtEmpresaFin->hasFocus(); }))
        << "focus on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
}

} // namespace
