/*
 * Checks frmTabVQFun, the screen that maintains the ORVVQMENUSEL function catalogue. The fixture
 * inserts catalogue rows and company 02 grants. Tests confirm a code in txtCodigo, then check
 * which of Incluir, Alterar and Excluir are armed, what reached the table, the dialogs shown and
 * where focus lands. An unknown code arms Incluir and a found one Alterar and Excluir. Each test's
 * actions end with the three disarmed and focus back on the code.
 */
#include "access/frmTabVQFun.h"
#include "core/dialogos/frmGridAll.h"
#include "core/servicos/BancoDados.h"
#include "core/TelaConsultas.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QPushButton>

using namespace core;
using acesso::frmTabVQFun;
using namespace teste;

namespace {

class FunTest : public teste::TelaTeste {
protected:
    // Fills all four columns in table order, with name "mnuX" and module "Expedição"; code padded
    // to 8, the rest to 80.
    void funcao(const char* codigo, const char* descricao) {
        executa(QStringLiteral("INSERT INTO ORVVQMENUSEL VALUES ('%1', '%2', '%3', '%4')")
                    .arg(pad(QString::fromLatin1(codigo), 8), pad(QString::fromUtf8(descricao), 80), pad("mnuX", 80),
                         pad("Expedição", 80)));
    }
    // Fills only company (always 02), user and function; enough for the delete guard.
    void concede(const char* matricula, const char* codigo) {
        executa(QStringLiteral("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('02', '%1', '%2')")
                    .arg(pad(QString::fromLatin1(matricula), 15), pad(QString::fromLatin1(codigo), 8)));
    }
    // Incluir, Alterar, Excluir as enabled.
    static QString acoes(frmTabVQFun& t) {
        // Yields e.g. "I--" for a new code or "-AE" for a found one.
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
    // The four buttons that should stay usable whatever is armed.
    static bool padraoHabilitado(frmTabVQFun& t) {
        return t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled() && t.cmdProximo->isEnabled();
    }
};

TEST_F(FunTest, OpeningListsTheCatalogueWithoutAccessKeys) {
    funcao("2", "2-. &Movimento");
    funcao("111", "1.1.1-. Funções");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // The title uses the base fixture's default company, shortened here to "Distribuidora P".
    EXPECT_TRUE(t.windowTitle().startsWith("Códigos de Funções do Sistema - ADMIN (Distribuidora P) - ")) << t.windowTitle().toStdString();
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    plat::Grade& g = *t.grdconsulta;
    // Heading plus two rows. "111" sorts before "2" as text, and the grid shows captions without
    // "&".
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), "Função");
    EXPECT_EQ(g.TextMatrix(1, 0), pad("111", 8));
    EXPECT_EQ(g.TextMatrix(2, 1), "2-. Movimento");
    g.setRow(2);
    g.setCol(1);
    EXPECT_TRUE(g.CellFontUnderline()) << "a caption with an access key is marked";
    g.setRow(1);
    EXPECT_FALSE(g.CellFontUnderline());
    // The code column is fixed.
    EXPECT_EQ(g.FixedCols(), 1);
    // Nothing is armed until a code is confirmed.
    EXPECT_EQ(acoes(t), "---");

    // The first heading click sorts descending, the next ascending.
    teste::cliqueCabecalho(&g, 0);
    EXPECT_EQ(g.TextMatrix(1, 0).trimmed(), "2");
    teste::cliqueCabecalho(&g, 0);
    EXPECT_EQ(g.TextMatrix(1, 0).trimmed(), "111");

    // The stored description keeps its "&".
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL WHERE FUNCAO = '2'").trimmed(), "2-. &Movimento");
}

TEST_F(FunTest, EmptyCatalogueShowsOneEmptyRowThatLoadsNothing) {
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // An empty catalogue still shows one blank data row; double-clicking it loads nothing and
    // raises no message.
    ASSERT_EQ(t.grdconsulta->Rows(), 2);
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), "");
    t.DuploCliqueGrade(1);
    EXPECT_EQ(acoes(t), "---");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(FunTest, BlankKeyIsRefusedWhereItIsTyped) {
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigo, "   ");
    // A blank code warns with an exclamation icon, keeps focus on the code and arms nothing.
    ASSERT_EQ(dialogos.textos(), QStringList({"Código de Função do Sistema inválido, verifique e corrija "}));
    EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_EQ(acoes(t), "---");
}

TEST_F(FunTest, NewCodeIsPaddedAndInsertedWithCleanTexts) {
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigo, "11");
    // The code is padded to 8 on confirmation, Incluir is armed and focus moves to the
    // description.
    EXPECT_EQ(t.txtCodigo->text(), pad("11", 8));
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_TRUE(t.txtDescricao->hasFocus());
    EXPECT_EQ(t.lblCodigo->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // A blank description is refused and nothing is written; the focus goes
    // back to the code, which must be confirmed again.
    t.cmdIncluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Descrição inválida, não pode estar em branco"}));
    EXPECT_EQ(conta("SELECT count(*) FROM ORVVQMENUSEL"), 0);
    EXPECT_TRUE(padraoHabilitado(t));
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_EQ(acoes(t), "---");
    dialogos.limpa();
    enter(t.txtCodigo);

    // The apostrophe becomes a blank; Enter steps from the description through name and module to
    // Incluir.
    informa(t.txtDescricao, "1.1-. D'água");
    EXPECT_TRUE(t.txtNome->hasFocus());
    enter(t.txtNome);
    enter(t.txtModulo);
    EXPECT_TRUE(t.cmdIncluir->hasFocus()) << "the last input goes to the armed button";
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    // Empty name and module are stored as 80 blanks.
    EXPECT_EQ(valor("SELECT FUNCAO || '|' || DESCRICAO || '|' || NOME || '|' || MODULO FROM ORVVQMENUSEL"),
              pad("11", 8) + "|" + pad("1.1-. D água", 80) + "|" + pad("", 80) + "|" + pad("", 80));
    EXPECT_EQ(acoes(t), "---");
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_TRUE(padraoHabilitado(t));
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), pad("11", 8));
    EXPECT_EQ(t.lblCodigo->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::ButtonText));
}

TEST_F(FunTest, FoundCodeLoadsAndChanges) {
    funcao("111", "1.1.1-. Funções");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigo, "111");
    EXPECT_EQ(t.txtDescricao->text(), "1.1.1-. Funções");
    EXPECT_EQ(t.txtModulo->text(), "Expedição");
    // A found code loads its fields and arms Alterar and Excluir.
    EXPECT_EQ(acoes(t), "-AE");
    digita(t.txtNome, "mnuTabVQFun");
    t.cmdAlterar->click();
    // The changed name is stored padded to 80 and the grid's name column is refreshed.
    EXPECT_EQ(valor("SELECT NOME FROM ORVVQMENUSEL"), pad("mnuTabVQFun", 80));
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 2), "mnuTabVQFun");
}

TEST_F(FunTest, DoubleClickLoadsTheStoredRecord) {
    funcao("111", "1.1.&1-. Funções");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // Double-clicking a heading loads nothing.
    teste::duploCliqueCabecalho(t.grdconsulta, 1);
    EXPECT_EQ(t.txtCodigo->text(), "") << "the heading loads nothing";
    teste::duploClique(t.grdconsulta, 1, 2);
    // Unlike the grid, the box shows the stored caption with its "&".
    EXPECT_EQ(t.txtDescricao->text(), "1.1.&1-. Funções") << "the key check reloads the stored description";
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_TRUE(t.txtDescricao->hasFocus());
}

TEST_F(FunTest, F2ListsTheCatalogueAndTheChoiceIsChecked) {
    funcao("111", "1.1.1-. Funções");
    funcao("112", "1.1.2-. Permissões");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    bool aberta = false;
    // The dialog handler picks row 2, code 112; row 1 is 111.
    teste::quandoAbrir<frmGridAll>(
        [](frmGridAll* d) {
            EXPECT_EQ(d->windowTitle(), "Selecione um Código");
            EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({pad("111", 8), pad("112", 8)}));
            teste::duploClique(d->grdconsulta, 2, 0);
        },
        &aberta);
    QTest::keyClick(t.txtCodigo, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    // The check runs after the dialog closes, hence the wait.
    EXPECT_TRUE(esperaAte([&] { return t.txtDescricao->text() == "1.1.2-. Permissões"; })) << "the Enter it sends runs the check";
    EXPECT_EQ(acoes(t), "-AE");
}

TEST_F(FunTest, DeleteGuardedByGrantsAndByRelatedRows) {
    funcao("111", "1.1.1-. Funções");
    funcao("112", "1.1.2-. Permissões");
    funcao("113", "1.1.3-. Empresas");
    // A grant on 111 gives the first refusal.
    concede("SEPARADOR", "111");
    // Another table referencing 112 through a foreign key gives the second refusal; 113 has
    // neither and is deleted with no question.
    executa("CREATE TABLE USOFUNCAO (FUNCAO CHAR(8) COLLATE RTRIM REFERENCES ORVVQMENUSEL(FUNCAO))");
    executa("INSERT INTO USOFUNCAO VALUES ('" + pad("112", 8) + "')");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));

    const struct {
        const char* codigo;
        const char* mensagem; // empty: deleted without a question
        int restam;
    } casos[] = {
        {"111", "Código de Função do Sistema não pode ser excluído, há registros associados a ele", 3},
        {"112", "Código não pode ser excluído, há registros associados a ele.", 3},
        {"113", "", 2},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCodigo, c.codigo);
        ASSERT_EQ(acoes(t), "-AE") << c.codigo;
        t.cmdExcluir->click();
        EXPECT_EQ(dialogos.textos(), *c.mensagem ? QStringList({QString::fromUtf8(c.mensagem)}) : QStringList()) << c.codigo;
        EXPECT_EQ(conta("SELECT count(*) FROM ORVVQMENUSEL"), c.restam) << c.codigo;
        EXPECT_TRUE(t.txtCodigo->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
        EXPECT_EQ(acoes(t), "---");
        // The grid is reloaded after each attempt and matches the remaining row count.
        EXPECT_EQ(t.grdconsulta->Rows() - 1, c.restam);
    }
    EXPECT_EQ(t.txtDescricao->text(), "1.1.3-. Empresas") << "the boxes keep the deleted record";
}

TEST_F(FunTest, AnteriorAndProximoWrapAround) {
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdProximo->click();
    // On an empty catalogue, Próximo leaves 8 blanks and Anterior yields all Z's with no
    // description.
    EXPECT_EQ(t.txtCodigo->text(), QString(8, ' ')) << "empty catalogue: the low wrap value stays";
    t.cmdAnterior->click();
    EXPECT_EQ(t.txtCodigo->text(), "ZZZZZZZZ");
    EXPECT_EQ(t.txtDescricao->text(), "");

    funcao("1", "1-. &Tabelas");
    funcao("21", "2.1-. Separação");
    funcao("4", "4-. Verifica");
    const struct {
        const char* de;
        bool anterior;
        const char* para;
    } passos[] = {{"21", false, "4"}, {"4", false, "1"}, {"1", true, "4"}, {"4", true, "21"}, {"", true, "4"}};
    for (const auto& p : passos) {
        t.txtCodigo->setText(QString::fromLatin1(p.de));
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigo->text().trimmed(), p.para) << p.de << (p.anterior ? " Anterior" : " Próximo");
        EXPECT_EQ(acoes(t), "---") << "armed only after Enter";
        EXPECT_TRUE(t.txtCodigo->hasFocus());
    }
    // The description follows the record last reached.
    EXPECT_EQ(t.txtDescricao->text(), "4-. Verifica");
}

TEST_F(FunTest, LockedRowKeepsItsValueAndTheScreenGoesOn) {
    funcao("111", "1.1.1-. Funções");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigo, "111");
    digita(t.txtDescricao, "Outra");
    // A second connection holds an uncommitted update on the row, so Alterar hits a lock.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE ORVVQMENUSEL SET NOME = 'x'");
    t.cmdAlterar->click();
    outra->rollback();
    // The lock warning appears, the stored value stays and no transaction is left open.
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL").trimmed(), "1.1.1-. Funções");
    EXPECT_FALSE(gBancoDados().inTransaction());
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_TRUE(padraoHabilitado(t));
    // The screen goes on working.
    informa(t.txtCodigo, "111");
    digita(t.txtDescricao, "Outra");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL").trimmed(), "Outra");
}

TEST_F(FunTest, HostileTextStaysText) {
    funcao("1", "1-. Tabelas");
    frmTabVQFun t;
    ASSERT_TRUE(ativaJanela(&t));
    // Quotes become blanks, so "x  OR  1" finds nothing and only Incluir arms.
    informa(t.txtCodigo, "x' OR '1");
    EXPECT_EQ(acoes(t), "I--") << "the quote cannot widen the lookup";
    EXPECT_EQ(t.txtCodigo->text(), "x  OR  1");
    digita(t.txtDescricao, "x' OR '1'='1");
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL WHERE FUNCAO = 'x  OR  1'").trimmed(), "x  OR  1 = 1");
    // The insert adds exactly one row beside function 1.
    EXPECT_EQ(conta("SELECT count(*) FROM ORVVQMENUSEL"), 2);
}

} // namespace
