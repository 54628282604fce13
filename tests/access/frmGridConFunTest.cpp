/*
 * Tests the function query screen. Its catalogue in ORVVQMENUSEL holds nine entries of one module
 * and a heading of another module. Searches match descriptions with LIKE, and a tick box chooses
 * whether the headings above each match are shown. Grants in AUTORIZAMATVQ for the current
 * matricula and company 01 narrow the results. The tests cover double-clicks that open menus of
 * the main window, F2, apostrophe handling and the printed report.
 */
#include "access/frmGridConFun.h"
#include "core/aplicacao/mdiMain.h"
#include "core/servicos/Sessao.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QPushButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using acesso::frmGridConFun;
using namespace teste;

namespace {

const QString kSemInformacao = QStringLiteral("Não existe informação para os parâmetros informados.");
const QString kModulo = QStringLiteral("Expedição e Logística");

class frmGridConFunTest : public teste::TelaTeste {
protected:
    frmGridConFunTest() : TelaTeste({.nomeEmpresa = QStringLiteral("Distribuidora Ação Ltda")}) {}
    void SetUp() override {
        TelaTeste::SetUp();
        // Each code's parent codes are its prefixes: 111 sits under 11, which sits under 1. The
        // expected lists below rely on this.
        funcao("1", "1-. &Tabelas", "mnuTabVQ");
        funcao("11", "1.1-. &Utilitários", "mnuTabVQUtl");
        funcao("111", "1.1.1-. Funções", "mnuTabVQFun");
        funcao("114", "1.1.4-. Consulta Permissões a Funções", "mnuTabVQConPer");
        funcao("15", "1.5-. &Transportadoras", "mnuTabVQTransp");
        funcao("152", "1.5.2-. Transportadora x Rota de Entrega", "mnuTabVQTRota");
        funcao("3", "3-. &Consultas", "mnuConVQ");
        funcao("39", "3.9-. &Despesas de Frete", "mnuConVQDF");
        funcao("392", "3.9.2-. Despesas de Frete por Transportadora", "mnuConVQNdft");
        // A heading of another program of the suite.
        funcao("9", "9-. &Faturas", "mnuFatVQ", "Faturamento");
    }

    // Code, description, name and module are padded to 8, 80, 80 and 80. The module defaults to
    // kModulo.
    void funcao(const char* f, const char* descricao, const char* nome, const char* modulo = nullptr) {
        executa(QStringLiteral("INSERT INTO ORVVQMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('%1', '%2', '%3', '%4')")
                    .arg(pad(f, 8), pad(QString::fromUtf8(descricao), 80), pad(nome, 80),
                         pad(modulo ? QString::fromUtf8(modulo) : kModulo, 80)));
    }
    // The grants go to whatever gMatricula holds at the call, in company 01 unless another is
    // given.
    void concede(std::initializer_list<const char*> funcoes, const char* empresa = "01") {
        for (const char* f : funcoes)
            executa(QStringLiteral("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('%1', '%2', '%3')")
                        .arg(QString::fromLatin1(empresa), core::gMatricula, pad(f, 8)));
    }

    // The shown description column, "*" before an underlined (heading) row.
    static QStringList lista(frmGridConFun& t) {
        // Row 0 is the grid's header, so the list starts at row 1.
        QStringList r;
        for (int l = 1; l < t.grdconsulta->Rows(); ++l)
            r << (t.celulaSublinhada(l, 0) ? QStringLiteral("*") : QString()) + t.grdconsulta->TextMatrix(l, 0);
        return r;
    }
    // Sets the text and the tick, runs the query and returns the shown list, which stays the old
    // one when nothing matches.
    QStringList pesquisa(frmGridConFun& t, const char* texto, bool todos) {
        t.txtFuncaoInicial->setText(QString::fromUtf8(texto));
        t.chkTodos->setChecked(todos);
        t.cmdConsultar->click();
        return lista(t);
    }
};

TEST_F(frmGridConFunTest, FunctionsFoundWithTheHeadingsAboveThem) {
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith(QStringLiteral("Consulta Funções - ADMIN (Distribuidora Ação Ltda) - ")));
    EXPECT_TRUE(t.chkTodos->isChecked());
    EXPECT_EQ(t.chkTodos->text(), QStringLiteral("Mostar os menus independente da pesquisa"));
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_EQ(t.txtArqMatr->text(), "AUTORIZAMATVQ");
    EXPECT_EQ(t.txtArqMenu->text(), "ORVVQMENUSEL");

    struct Caso {
        const char* texto;
        bool todos;
        QStringList linhas;
    };
    // Each description gets one dash per level of its code, and the "&" of the catalogue text is
    // left out.
    const QString consulta = QStringLiteral("---1.1.4-. Consulta Permissões a Funções");
    const QString rota = QStringLiteral("---1.5.2-. Transportadora x Rota de Entrega");
    const QString frete = QStringLiteral("---3.9.2-. Despesas de Frete por Transportadora");
    for (const Caso& c : {
             // The option with its parent and grandparent headings.
             Caso{"Consulta Permissões", true,
                  {"*-1-. Tabelas", QStringLiteral("*--1.1-. Utilitários"), consulta}},
             Caso{"Consulta Permissões", false, {consulta}},
             // A heading that matches itself, and one over a matching option.
             Caso{"Transportadora", true,
                  {"*-1-. Tabelas", "*--1.5-. Transportadoras", rota, "*-3-. Consultas",
                   "*--3.9-. Despesas de Frete", frete}},
             Caso{"Transportadora", false, {"*--1.5-. Transportadoras", rota, frete}},
             // Wildcards are used as typed; without them the text is wrapped in %.
             Caso{"Frete", false, {"*--3.9-. Despesas de Frete", frete}},
             Caso{"%Rota_de%", true, {"*-1-. Tabelas", "*--1.5-. Transportadoras", rota}},
         }) {
        SCOPED_TRACE(testing::Message() << c.texto << " " << c.todos);
        EXPECT_EQ(pesquisa(t, c.texto, c.todos), c.linhas);
        EXPECT_TRUE(mensagens().isEmpty());
    }
    // Every row knows its module, code and menu item.
    EXPECT_EQ(t.grdconsulta->TextMatrix(3, 1), kModulo);
    EXPECT_EQ(t.grdconsulta->TextMatrix(3, 2), "152");
    EXPECT_EQ(t.grdconsulta->TextMatrix(3, 3), "mnuTabVQTRota");
    EXPECT_EQ(t.grdconsulta->ColWidth(0), 5750);
    EXPECT_EQ(t.grdconsulta->ColWidth(1), 2750);
    // The code and menu-item columns have width 0, so they hold data but are not seen.
    EXPECT_EQ(t.grdconsulta->ColWidth(2), 0);
    EXPECT_EQ(t.grdconsulta->ColWidth(3), 0);
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 0), QStringLiteral("Descrição"));
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 1), QStringLiteral("Módulo"));
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.grdconsulta->hasFocus());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());

    // An empty description lists the whole catalogue in code order.
    EXPECT_EQ(pesquisa(t, "", true).size(), 10);
    // A pattern that matches nothing.
    EXPECT_EQ(pesquisa(t, "Frete%", true).size(), 10) << "the grid keeps the last result";
    EXPECT_EQ(mensagens(), QStringList({kSemInformacao}));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.txtFuncaoInicial->hasFocus());
}

TEST_F(frmGridConFunTest, TickingTheBoxReRunsAShownSearch) {
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // Nothing shown yet: the box only sends the focus to Consultar.
    t.chkTodos->click();
    EXPECT_TRUE(t.cmdConsultar->hasFocus());
    EXPECT_FALSE(t.grdconsulta->isVisible());

    EXPECT_EQ(pesquisa(t, "Consulta Permissões", false).size(), 1);
    t.chkTodos->click();
    EXPECT_TRUE(t.chkTodos->isChecked());
    // Three rows: the option and its two headings.
    EXPECT_EQ(lista(t).size(), 3);
    // Enter on the box does the same without changing the tick.
    t.chkTodos->setFocus();
    t.chkTodos->setChecked(false);
    // Enter re-runs the shown search with the tick as it is, which is now unticked.
    QTest::keyClick(t.chkTodos, Qt::Key_Return);
    EXPECT_FALSE(t.chkTodos->isChecked());
    EXPECT_EQ(lista(t).size(), 1);

    // Limpar ticks the box again without searching.
    t.cmdLimpar->click();
    EXPECT_TRUE(t.chkTodos->isChecked());
    EXPECT_EQ(t.txtFuncaoInicial->text(), "");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.txtFuncaoInicial->hasFocus());
}

TEST_F(frmGridConFunTest, AUserWithGrantsSeesOnlyGrantedFunctions) {
    // The "Funções" search matches 111 and 114, but only 114 is granted in company 01. The 02
    // grant of 111 is ignored, and headings 1 and 11 come from the grants.
    concede({"1", "11", "114"});
    concede({"111"}, "02"); // another company's grant counts for nothing here
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(pesquisa(t, "Funções", true),
              QStringList({"*-1-. Tabelas", QStringLiteral("*--1.1-. Utilitários"),
                           QStringLiteral("---1.1.4-. Consulta Permissões a Funções")}));
    EXPECT_TRUE(t.restrito());

    // The catalogue holds matches, none of them granted: "Sem movimento",
    // shown and printable.
    EXPECT_EQ(pesquisa(t, "Transportadora", true), QStringList({"Sem movimento"}));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    t.grdconsulta_DblClick(1);
    EXPECT_TRUE(mensagens().isEmpty()) << "a double-click on Sem movimento does nothing";
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // The printed row has two leading blanks, the spot that holds "* " for a heading.
    EXPECT_EQ(p[0].last(), "  Sem movimento");

    // A user without grants in this company sees the whole catalogue.
    core::gMatricula = pad("OUTRO", 15);
    EXPECT_EQ(pesquisa(t, "Transportadora", true).size(), 6);
    EXPECT_FALSE(t.restrito());
}

// The grants leave 1.1 out. The restriction flag is set before the main window is built, so that
// window hides 1.1.
TEST_F(frmGridConFunTest, DoubleClickOnAHeadingPopsItsMenuUp) {
    // The main window gates the menu: "1.1" is not granted, so hidden.
    concede({"1", "15", "152", "3", "39"});
    core::gAcessoRestrito = true;
    core::mdiMain principal(true);
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // The search runs as a matricula with no grants, so it lists everything, while the gate of the
    // main window stays as it is.
    core::gMatricula = pad("OUTRO", 15); // the search itself sees everything
    pesquisa(t, "", true);
    const QStringList l = lista(t);
    // indexOf plus 1 gives the grid row. A missing text gives 0, which ASSERT_GT catches.
    const auto linha = [&l](const QString& texto) { return int(l.indexOf(texto)) + 1; };

    struct Caso {
        QString linha;
        QString mensagem; // empty: the menu pops up
    };
    // The cases, in order: a leaf option, an ungranted heading, a heading of another module, and a
    // granted heading whose menu pops up.
    for (const Caso& c : {
             Caso{"---1.1.1-. Funções", QStringLiteral("Selecione uma opção de menu (opção sublinhada)")},
             Caso{QStringLiteral("*--1.1-. Utilitários"), QStringLiteral("Não tem permissão para a opção selecionada")},
             Caso{"*-9-. Faturas", QStringLiteral("Opção selecionada pertence ao módulo: Faturamento")},
             Caso{"*--1.5-. Transportadoras", QString()},
         }) {
        SCOPED_TRACE(c.linha.toStdString());
        ASSERT_GT(linha(c.linha), 0);
        // The signal is emitted directly with the row and column 0, as a double-click would send
        // them.
        Q_EMIT t.grdconsulta->duploClique(linha(c.linha), 0);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens().isEmpty());
            QMenu* menu = principal.item("mnuTabVQTransp")->menu();
            ASSERT_NE(menu, nullptr);
            // The popup shows asynchronously, so the test waits for it and then hides it.
            EXPECT_TRUE(esperaAte([menu] { return menu->isVisible(); }));
            menu->hide();
        } else {
            ASSERT_EQ(dialogos.mensagens.size(), 1u);
            EXPECT_EQ(dialogos.mensagens[0].texto, c.mensagem);
            EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
            dialogos.limpa();
        }
    }
    // The heading row does nothing.
    t.grdconsulta_DblClick(0);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(frmGridConFunTest, F2ListsTheCatalogueDescriptions) {
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    const Consulta f2 = consultaF2(t.txtFuncaoInicial);
    EXPECT_EQ(f2.titulo, QStringLiteral("Selecione uma Função"));
    // The lookup statement is read from gSqlConsulta after F2. Its codes are the raw descriptions,
    // "&" included.
    EXPECT_EQ(f2.sql, "SELECT DISTINCT DESCRICAO AS CODIGO, MODULO AS NOME FROM ORVVQMENUSEL ORDER BY 1 ");
    EXPECT_EQ(f2.codigos.size(), 10);
    EXPECT_EQ(f2.codigos.first(), "1-. &Tabelas");
}

// For each text, the apostrophes are removed from the box, nothing matches, and the catalogue
// still has ten rows.
TEST_F(frmGridConFunTest, HostileDescriptionStaysInsideTheLikePattern) {
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    for (const char* hostil : {"x' OR '1'='1", "'; DROP TABLE ORVVQMENUSEL; --", "\\'"}) {
        SCOPED_TRACE(hostil);
        pesquisa(t, hostil, true);
        EXPECT_EQ(mensagens(), QStringList({kSemInformacao}));
        EXPECT_FALSE(t.txtFuncaoInicial->text().contains('\''));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORVVQMENUSEL"), 10);
    // Leaving the box also turns apostrophes into blanks.
    t.txtFuncaoInicial->setFocus();
    t.txtFuncaoInicial->setText("a'b");
    t.cmdFim->setFocus();
    EXPECT_EQ(t.txtFuncaoInicial->text(), "a b");
}

TEST_F(frmGridConFunTest, ReportOfTheListWithHeadingsMarkedAndPageBreaks) {
    // Enough options under "1.5" for a second page.
    const int porPagina = linhasPorPagina();
    // The codes 1510, 1511 and on sit under 1.5, so they print with four dashes and push the list
    // onto a second page.
    for (int i = 0; i < porPagina; ++i)
        funcao(QStringLiteral("15%1").arg(i + 10).toLatin1().constData(), "Transportadora extra", "mnuExtra");
    frmGridConFun t;
    ASSERT_TRUE(ativaJanela(&t));
    pesquisa(t, "Transportadora", true);
    t.cmdImprimir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    const QStringList& l = p[0];
    EXPECT_EQ(l[0].left(138).trimmed(), QStringLiteral("VQ - Distribuidora Ação Ltda"));
    EXPECT_EQ(l[1].left(132).trimmed(), QStringLiteral("RELAÇÃO DE FUNÇÕES MOSTRANDO MENUS INDEPENDENTE DA PESQUISA"));
    EXPECT_EQ(l[2], QStringLiteral("DESCRIÇÃO DA FUNÇÃO: Transportadora"));
    EXPECT_EQ(l[3], QStringLiteral("DESCRIÇÃO") + QString(92, ' ') + QStringLiteral("MÓDULO"));
    // Heading rows print with "* " in front and other rows with two blanks. The module starts at
    // column 102.
    EXPECT_EQ(l[4], QStringLiteral("* -1-. Tabelas") + QString(87, ' ') + kModulo);
    EXPECT_EQ(l[5].left(30), QStringLiteral("* --1.5-. Transportadoras     "));
    EXPECT_EQ(l[6].left(26), QStringLiteral("  ----Transportadora extra"));
    EXPECT_EQ(p[1][0].mid(138), QStringLiteral("PÁGINA :        2"));
    int impressas = 0;
    for (const QStringList& pagina : p)
        impressas += pagina.size() - 4;
    // Four heading lines per page, as in the other screen's report.
    EXPECT_EQ(impressas, t.grdconsulta->Rows() - 1);
    // After printing, this screen puts the focus on cmdFim.
    EXPECT_TRUE(t.cmdFim->hasFocus());

    // Unticked, the title says nothing of the headings.
    pesquisa(t, "Transportadora", false);
    t.cmdImprimir->click();
    // Unticked, the title leaves out the words about the headings.
    EXPECT_EQ(paginas()[0][1].left(132).trimmed(), QStringLiteral("RELAÇÃO DE FUNÇÕES"));
}

} // namespace
