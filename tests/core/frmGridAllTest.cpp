/*
 * Exercises the code lookup frmGridAll, which fills the grid grdconsulta from a statement and, on
 * a double-click, writes the chosen code into the calling field and sends that field one Enter.
 * The fixture seeds four company rows in VIEWEMPUNIDS, two of them for company 01. Tests either
 * open the lookup with F2 from a field of the shared TelaConsultas screen, acting inside it
 * through a quandoAbrir callback, or build it directly with abre. abre sets gTituloConsulta and
 * gSqlConsulta before construction. The last test covers the two memo viewers, which read the
 * first column of the first row of gSqlConsulta.
 */
#include "TelaConsultas.h"

#include "core/aplicacao/mdiMain.h"
#include "core/dialogos/frmConsTextoVar.h"
#include "core/dialogos/frmConsTextoVarEm.h"
#include "core/dialogos/frmGridAll.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/Sessao.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"
#include "support/BancoTeste.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

using namespace core;
using teste::pad;
using teste::TelaConsultas;
using teste::quandoAbrir;

namespace {

class ConsultaCodigo : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        gResAjustada = "N";
        empresa("01", "MATRIZ", "DIST PAULISTA");
        empresa("01", "CDCAMPIN", "DIST PAULISTA");
        empresa("02", "CURITIBA", "PAULISTA PR");
        empresa("07", "BELEM", "NORTE ALIMENTOS");
    }
    void empresa(const char* e, const char* u, const char* nome) {
        // pad widens the unit to 8 and the name to 20 characters, so the expected grid texts below
        // use the same padded widths.
        executa(QString("INSERT INTO VIEWEMPUNIDS VALUES ('%1', '%2', 'Nome', '%3', 'O', '90001')").arg(e, pad(u, 8), pad(nome, 20)));
    }
    // Opens a lookup on its own, shown but not modal, with this statement.
    frmGridAll* abre(const QString& sql, std::function<void(frmGridAll*)> antes = {}) {
        gTituloConsulta = "Selecione um código";
        gSqlConsulta = sql;
        // antes runs between construction and show. The cell-limit test sets its limit there and
        // still gets the warning, so the rows are loaded after this point.
        auto* d = new frmGridAll(&tela);
        if (antes)
            antes(d);
        d->show();
        return d;
    }
    TelaConsultas tela;
};

TEST_F(ConsultaCodigo, DoubleClickWritesTheCodeIntoTheCallersFieldWhichThenMovesOn) {
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtEmpresaIni->setFocus();
    bool aberta = false;
    quandoAbrir<frmGridAll>(
        [](frmGridAll* d) {
            EXPECT_EQ(d->windowTitle(), "Selecione um código de Empresa");
            plat::Grade* g = d->grdconsulta;
            EXPECT_EQ(g->TextMatrix(0, 0), "Código");
            EXPECT_EQ(g->TextMatrix(0, 1), "Descricão");
            // Company 01 has two units but appears once, so the lookup lists each code once, with
            // headings in row 0 and the cursor on row 1.
            EXPECT_EQ(teste::coluna(g, 0), QStringList({"01", "02", "07"}));
            EXPECT_EQ(teste::coluna(g, 1), QStringList({pad("DIST PAULISTA", 20), pad("PAULISTA PR", 20), pad("NORTE ALIMENTOS", 20)}));
            EXPECT_EQ(g->Row(), 1);
            EXPECT_TRUE(esperaAte([g] { return g->hasFocus(); }));
            // Double-clicking grid row 2 picks company 02.
            teste::duploClique(g, 2, 1);
        },
        &aberta);
    QTest::keyClick(tela.txtEmpresaIni, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(tela.txtEmpresaIni->text(), "02");
    // The Enter can arrive after F2 has returned, so the test waits for it before checking the
    // focus.
    EXPECT_TRUE(esperaAte([&] { return !tela.enters.isEmpty(); }));
    EXPECT_TRUE(esperaAte([&] { return tela.txtDataIni->hasFocus(); })) << "the field's own Enter moved on";
    EXPECT_TRUE(esperaOcioso());
    EXPECT_EQ(tela.enters, QStringList({"txtEmpresaIni=02"})) << "exactly one Enter";
    EXPECT_EQ(gPrograma, "frmTesteConsultas") << "the lookup does not take over gPrograma";
}

TEST_F(ConsultaCodigo, EscAndEnterLeaveWithoutAChoice) {
    ASSERT_TRUE(ativaJanela(&tela));
    // Return in the grid does not choose the highlighted row. Like Esc, it closes the lookup; the
    // field keeps "07", gets no Enter and takes the focus back.
    for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        tela.txtEmpresaIni->setText("07");
        tela.txtEmpresaIni->setFocus();
        bool aberta = false;
        quandoAbrir<frmGridAll>([tecla](frmGridAll* d) { QTest::keyClick(d->grdconsulta, tecla); }, &aberta);
        QTest::keyClick(tela.txtEmpresaIni, Qt::Key_F2);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(esperaOcioso());
        EXPECT_EQ(tela.txtEmpresaIni->text(), "07");
        EXPECT_TRUE(tela.enters.isEmpty()) << tecla;
        EXPECT_TRUE(esperaAte([&] { return tela.txtEmpresaIni->hasFocus(); })) << "the caller's field has the focus again";
    }
}

TEST_F(ConsultaCodigo, AnEmptyListShowsOneEmptyRowThatCannotBeChosen) {
    ASSERT_TRUE(ativaJanela(&tela));
    frmGridAll* d = abre("SELECT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA = '99'");
    QPointer<frmGridAll> vivo(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // An empty result still leaves one blank data row under the heading, so Rows() is 2.
    EXPECT_EQ(d->grdconsulta->Rows(), 2);
    EXPECT_EQ(d->grdconsulta->TextMatrix(1, 0), "");
    // Double-clicking the blank row or a heading must neither write a code nor close the lookup;
    // vivo shows the dialog was not destroyed.
    teste::duploClique(d->grdconsulta, 1);
    teste::duploCliqueCabecalho(d->grdconsulta, 0);
    EXPECT_TRUE(esperaOcioso());
    EXPECT_TRUE(vivo && vivo->isVisible()) << "nothing chosen, the lookup stays";
    // Esc destroys the dialog, which clears the QPointer.
    QTest::keyClick(d->grdconsulta, Qt::Key_Escape);
    EXPECT_TRUE(esperaAte([&] { return !vivo; }));
    EXPECT_TRUE(tela.enters.isEmpty());
}

TEST_F(ConsultaCodigo, HeadingClicksSortAscendingThenDescending) {
    // The rows start in descending code order, 07, 02, 01, 01. The first heading click sorts them
    // ascending, and the second reverses them.
    frmGridAll* d = abre("SELECT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY EMPRESA DESC, UNIDADE");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    teste::cliqueCabecalho(d->grdconsulta, 0);
    EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({"01", "01", "02", "07"}));
    teste::cliqueCabecalho(d->grdconsulta, 0);
    EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({"07", "02", "01", "01"}));
    // One direction for both columns: the next click, on the description, ascends.
    teste::cliqueCabecalho(d->grdconsulta, 1);
    EXPECT_EQ(teste::coluna(d->grdconsulta, 1).first(), pad("DIST PAULISTA", 20));
    d->close();
}

TEST_F(ConsultaCodigo, NullDescriptionShowsABlankAndTheDescriptionFillsTheGrid) {
    executa("UPDATE VIEWEMPUNIDS SET NOMEABREV = NULL WHERE EMPRESA = '02'");
    // DISTINCT keeps a single row for 02, with its NULL name.
    frmGridAll* d = abre("SELECT DISTINCT EMPRESA AS Codigo, NOMEABREV AS Nome FROM VIEWEMPUNIDS WHERE EMPRESA = '02' ORDER BY 1");
    plat::Grade* g = d->grdconsulta;
    // A NULL shows as a single space, not an empty string.
    EXPECT_EQ(g->TextMatrix(1, 1), " ");
    // Column widths are in twips, fifteen per pixel here. The two columns together equal the grid
    // width less 400, so the description column stretches to fill the rest.
    EXPECT_EQ(g->ColWidth(0) + g->ColWidth(1), g->width() * 15 - 400) << "narrow columns: the description takes the rest";
    d->close();

    // A long description is not cut back to the grid.
    executa("UPDATE VIEWEMPUNIDS SET NOMEABREV = '" + QString(120, 'W') + "' WHERE EMPRESA = '07'");
    d = abre("SELECT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA = '07'");
    EXPECT_GT(d->grdconsulta->ColWidth(0) + d->grdconsulta->ColWidth(1), d->grdconsulta->width() * 15);
    d->close();
}

TEST_F(ConsultaCodigo, OnALargerDisplayTheDescriptionStillFillsTheRescaledGrid) {
    // With gResAjustada "S" and a 1280×1024 display, the lookup rescales itself, and reescalada
    // tells the callback when that is done.
    gResAjustada = "S";
    plat::defineTamanhoTela(QSize(1280, 1024));
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtEmpresaIni->setFocus();
    bool aberta = false;
    quandoAbrir<frmGridAll>(
        [](frmGridAll* d) {
            EXPECT_TRUE(esperaAte([d] { return d->reescalada(); }));
            plat::Grade* g = d->grdconsulta;
            // 7050 / 15 is integer division, giving 470 pixels, and 470 × 1.25 = 587.5, which
            // qRound makes 588.
            EXPECT_EQ(g->width(), qRound(7050 / 15 * 1.25));
            // The fill rule still holds after rescaling.
            EXPECT_EQ(g->ColWidth(0) + g->ColWidth(1), g->width() * 15 - 400);
            QTest::keyClick(g, Qt::Key_Escape);
        },
        &aberta);
    QTest::keyClick(tela.txtEmpresaIni, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    // Restores the default display size so later tests see none of this one.
    plat::defineTamanhoTela(QSize());
}

TEST_F(ConsultaCodigo, TooManyRowsKeepsWhatWasLoaded) {
    // The limit of 6 is set before show, so the load stops early and warns once with an OK-only
    // box. It keeps only the rows read so far: the two units of company 01 in ORDER BY order,
    // CDCAMPIN then MATRIZ.
    frmGridAll* d = abre("SELECT EMPRESA AS CODIGO, UNIDADE AS NOME FROM VIEWEMPUNIDS ORDER BY 1, 2",
                         [](frmGridAll* d) { d->grdconsulta->setLimiteCelulas(6); });
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              "Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
    EXPECT_EQ(teste::coluna(d->grdconsulta, 1), QStringList({pad("CDCAMPIN", 8), pad("MATRIZ", 8)}));
    EXPECT_TRUE(d->grdconsulta->isVisible());
    d->close();
}

TEST_F(ConsultaCodigo, AFailingStatementShowsTheErrorBoxAndTheLookupStaysOpen) {
    // The table does not exist, and the error box is already counted when abre returns.
    QPointer<frmGridAll> d = abre("SELECT CODIGO, NOME FROM TABELA_QUE_NAO_EXISTE");
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  "));
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith(")\r")) << "no context line";
    EXPECT_TRUE(d && d->isVisible());
    d->close();
}

TEST_F(ConsultaCodigo, TheChoiceReachesTheActiveScreenOfTheMainWindow) {
    // aoFechar is replaced with a no-op, so closing this main window ends nothing.
    mdiMain principal(false);
    principal.aoFechar = [] {};
    principal.resize(1000, 700);
    auto* t = new TelaConsultas;
    QMdiSubWindow* j = principal.area()->addSubWindow(t);
    // The sub-window deletes itself, and t with it, when closed.
    j->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(ativaJanela(&principal));
    j->show();
    principal.area()->setActiveSubWindow(j);
    t->txtEmpresaIni->setFocus();
    // The choice must reach the main window's active screen, so the test proceeds only once that
    // screen is t.
    ASSERT_EQ(principal.telaAtiva(), t);
    // Row 3 of the one-per-code company list is 07.
    quandoAbrir<frmGridAll>([](frmGridAll* d) { teste::duploClique(d->grdconsulta, 3); });
    QTest::keyClick(t->txtEmpresaIni, Qt::Key_F2);
    EXPECT_EQ(t->txtEmpresaIni->text(), "07");
    EXPECT_TRUE(esperaAte([&] { return t->enters == QStringList({"txtEmpresaIni=07"}); })) << t->enters.join(",").toStdString();
}

TEST_F(ConsultaCodigo, MemoViewersShowTheFirstColumnOfTheFirstRow) {
    executa("CREATE TABLE OBS (ID INTEGER, TEXTO TEXT)");
    // Row 1 holds two lines joined by CR LF, and row 2 holds NULL.
    executa("INSERT INTO OBS VALUES (1, 'Entregar pela manhã.' || char(13) || char(10) || 'Portão 3.'), (2, NULL)");
    gTituloConsulta = "Observação do Pedido";
    gSqlConsulta = "SELECT TEXTO FROM OBS WHERE ID = 1";
    QPointer<frmConsTextoVar> v = new frmConsTextoVar;
    EXPECT_EQ(v->windowTitle(), "Observação do Pedido");
    // This viewer turns CR LF into a single line break.
    EXPECT_EQ(v->txtObservacoes->toPlainText(), "Entregar pela manhã.\nPortão 3.");
    EXPECT_TRUE(v->txtObservacoes->isReadOnly());
    ASSERT_TRUE(ativaJanela(v));
    // Return closes the read-only viewer, and the QPointer turning null shows that it was
    // destroyed.
    QTest::keyClick(v->txtObservacoes, Qt::Key_Return);
    EXPECT_TRUE(esperaAte([&] { return !v; })) << "Enter reaches \"&Voltar\"";

    // This viewer replaces CR and LF each with a space, so the two lines join with two spaces.
    QPointer<frmConsTextoVarEm> e = new frmConsTextoVarEm;
    EXPECT_EQ(e->txtObservacoes->toPlainText(), "Entregar pela manhã.  Portão 3.") << "the e-mail body on one line";
    ASSERT_TRUE(ativaJanela(e));
    QTest::keyClick(e->txtObservacoes, Qt::Key_Escape);
    EXPECT_TRUE(esperaAte([&] { return !e; }));

    gSqlConsulta = "SELECT TEXTO FROM OBS WHERE ID = 2";
    v = new frmConsTextoVar;
    // A NULL value gives an empty text and no message.
    EXPECT_EQ(v->txtObservacoes->toPlainText(), "");
    v->close();
    EXPECT_TRUE(dialogos.mensagens.empty());

    gSqlConsulta = "SELECT TEXTO FROM NAO_EXISTE";
    v = new frmConsTextoVar;
    EXPECT_EQ(v->txtObservacoes->toPlainText(), "");
    ASSERT_EQ(dialogos.mensagens.size(), 1u) << "a failing statement is reported, the viewer opens empty";
    v->close();
}

} // namespace
