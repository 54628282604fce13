/*
 * Drives the grants screen frmTabVQPer against a test database. The fixture seeds users and menu
 * functions. Helper methods insert and read AUTORIZAMATVQ rows directly, so each test can set up
 * and check the table without going through the screen. Each test types into the screen's boxes,
 * clicks its buttons, and then checks the grid, the enabled buttons, the scripted dialog texts and
 * the stored rows. The acoes helper turns the six action buttons into one six-letter string, so
 * each expected button state is a single comparison.
 */
#include "access/frmTabVQPer.h"
#include "access/frmTabVQPerCop.h"
#include "access/frmTabVQPerMod.h"
#include "core/servicos/BancoDados.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QPushButton>

using namespace core;
using acesso::frmTabVQPer;
using namespace teste;

namespace {

// Fixture for the grants screen: SetUp registers three users and two menu functions, and each test
// adds its own grants with concede.
class PerTest : public teste::TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // ADMIN is the user the screen runs as: the window title carries it, and grants written by
        // the screen are stamped with it, as concede also does.
        usuario("ADMIN", "Administrador do Sistema");
        usuario("SEPARADOR", "João Carlos Conceição");
        usuario("SUPERVISOR", "Márcia Regina Antunes");
        // The ampersand in this description does not reach the grid, which shows the text without
        // it (see column 1 in the first test).
        funcao("1", "1-. &Tabelas");
        funcao("21", "2.1-. Separação de Pedidos de Vendas");
    }
    // Adds a catalogue entry with its code padded to 8; its last column is what grid column 5
    // shows for a granted function.
    void funcao(const char* codigo, const char* descricao) {
        executa(QStringLiteral("INSERT INTO ORVVQMENUSEL VALUES ('%1', '%2', 'mnu', 'Expedição')")
                    .arg(pad(codigo, 8), QString::fromUtf8(descricao)));
    }
    // Writes a grant straight into the table, bypassing the screen: matricula padded to 15,
    // function to 8, observation to 30, with a fixed timestamp and ADMIN as its author.
    void concede(const char* emp, const char* matricula, const char* codigo, const char* obs = "") {
        executa(QStringLiteral("INSERT INTO AUTORIZAMATVQ VALUES ('%1', '%2', '%3', '%4', '2026-11-01 00:00:00', '%5')")
                    .arg(emp, pad(matricula, 15), pad(codigo, 8), pad(QString::fromUtf8(obs), 30), pad("ADMIN", 15)));
    }
    // Function codes granted to one user in one company, trimmed and ordered, read from the table
    // rather than from the grid.
    QStringList grants(const char* emp, const char* matricula) {
        QStringList l;
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT FUNCAO FROM AUTORIZAMATVQ WHERE CODIGOEMP = '%1' AND MATRICULA = '%2' ORDER BY FUNCAO")
                .arg(emp, pad(matricula, 15)));
        for (; !rs.eof(); rs.moveNext())
            l << rs.text("FUNCAO").trimmed();
        return l;
    }
    // Letters follow the order Incluir, Alterar, Excluir, ExcluirT, Copia, AutoMod; for example
    // "---TCM" means only delete-all, copy and the child screen are enabled.
    static QString acoes(frmTabVQPer& t) {
        return QString("%1%2%3%4%5%6").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                           t.cmdExcluir->isEnabled() ? "E" : "-", t.cmdExcluirT->isEnabled() ? "T" : "-",
                                           t.cmdCopia->isEnabled() ? "C" : "-", t.cmdAutoMod->isEnabled() ? "M" : "-");
    }
    static QStringList coluna(frmTabVQPer& t, int c) { return teste::coluna(t.grdconsulta, c); }
};

// Every company 01 grant is listed, whether or not its function is in the catalogue, while the
// company 02 grant stays off the grid.
TEST_F(PerTest, GridListsEveryGrantOfTheCompanyCatalogueOrNot) {
    concede("01", "SEPARADOR", "21", "só separação");
    // Function 999 has no catalogue row, so its description and group columns come out empty.
    concede("01", "SEPARADOR", "999");
    concede("01", "SEPARADOR", "1");
    concede("02", "SEPARADOR", "3");
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Cadastro de Autorizações - ADMIN (Distribuidora P) - "));
    // Before a matricula is accepted, every action button is disabled.
    EXPECT_EQ(acoes(t), "------");
    // Lower-case input is accepted, then shown upper-cased and padded to 15.
    informa(t.txtMatricula, "separador");
    EXPECT_EQ(t.txtMatricula->text(), pad("SEPARADOR", 15));
    EXPECT_EQ(t.lblNomeUsuario->text(), "João Carlos Conceição");
    EXPECT_TRUE(t.txtFuncao->hasFocus());
    // Rows come out ordered by function code: 1, 21, 999.
    EXPECT_EQ(coluna(t, 0), QStringList({pad("1", 8), pad("21", 8), pad("999", 8)}));
    EXPECT_EQ(coluna(t, 1), QStringList({"1-. Tabelas", "2.1-. Separação de Pedidos de Vendas", ""}));
    EXPECT_EQ(coluna(t, 2), QStringList({"", "só separação", ""}));
    // Column 3 shows the stored timestamp as day/month/year and column 6 shows the same date as
    // yyyyMMdd; column 4 is not checked.
    EXPECT_EQ(coluna(t, 3), QStringList({"01/11/2026", "01/11/2026", "01/11/2026"}));
    EXPECT_EQ(coluna(t, 5), QStringList({"Expedição", "Expedição", ""}));
    EXPECT_EQ(coluna(t, 6), QStringList({"20261101", "20261101", "20261101"}));
    t.grdconsulta->setRow(1);
    t.grdconsulta->setCol(1);
    // The selected description cell is drawn with an underlined font.
    EXPECT_TRUE(t.grdconsulta->CellFontUnderline());
    // With grants listed but no function typed, only delete-all, copy and the child screen are
    // enabled.
    EXPECT_EQ(acoes(t), "---TCM");
}

// Takes one grant through insert, change and delete, starting from an empty table.
TEST_F(PerTest, OneGrantAtATime) {
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    EXPECT_EQ(acoes(t), "-----M") << "no grant yet: nothing to copy or delete";
    // A function made only of blanks is refused with a dialog.
    informa(t.txtFuncao, "   ");
    EXPECT_EQ(dialogos.textos(), QStringList({"Função inválida, não pode estar em branco"}));
    dialogos.limpa();
    informa(t.txtFuncao, "abc");
    // Unlike the matricula, the function code keeps its case and is only padded to 8.
    EXPECT_EQ(t.txtFuncao->text(), pad("abc", 8)) << "not upper-cased";
    // A code the user does not hold yet arms Incluir, and the child screen stays available.
    EXPECT_EQ(acoes(t), "I----M");
    EXPECT_TRUE(t.txtDescricao->hasFocus());
    // The apostrophe is stored as a blank, as the database check below shows.
    informa(t.txtDescricao, "d'agua");
    EXPECT_TRUE(t.cmdIncluir->hasFocus());
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00";
    // Concatenating the columns checks every field's padding at once: company 01, matricula 15,
    // function 8, observation 30, today at midnight, author 15.
    EXPECT_EQ(valor("SELECT CODIGOEMP || MATRICULA || FUNCAO || DESCRICAO || DATAATUAL || MATRATUAL FROM AUTORIZAMATVQ"),
              "01" + pad("SEPARADOR", 15) + pad("abc", 8) + pad("d agua", 30) + hoje + pad("ADMIN", 15));
    // After the insert, the screen returns to the matricula box with the grid refreshed.
    EXPECT_TRUE(t.txtMatricula->hasFocus());
    EXPECT_EQ(acoes(t), "---TCM");
    EXPECT_EQ(coluna(t, 0), QStringList({pad("abc", 8)}));

    // A double-click loads the grant and arms Alterar and Excluir.
    t.DuploCliqueGrade(1);
    // The loaded observation shows the blank that replaced the apostrophe.
    EXPECT_EQ(t.txtDescricao->text(), "d agua");
    EXPECT_EQ(acoes(t).left(3), "-AE");
    digita(t.txtDescricao, "");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM AUTORIZAMATVQ"), pad("", 30)) << "an empty observation is 30 blanks";

    t.DuploCliqueGrade(1);
    t.cmdExcluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    // The delete removed the only row.
    EXPECT_EQ(conta("SELECT count(*) FROM AUTORIZAMATVQ"), 0);
    EXPECT_EQ(acoes(t), "-----M");
    // An empty grid still shows one blank row.
    EXPECT_EQ(coluna(t, 0), QStringList({""}));
}

// Only confirmed key boxes have red labels, and focusing a box restores only its own label.
TEST_F(PerTest, EachKeyLabelAndTheObservationsEnterFollowTheirOwnBox) {
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    // A confirmed key box is marked by pure red WindowText on its label.
    auto vermelho = [](QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); };
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtFuncao, "21");
    EXPECT_TRUE(vermelho(t.lblMatricula));
    EXPECT_TRUE(vermelho(t.lblFuncao));
    t.txtMatricula->setFocus();
    EXPECT_FALSE(vermelho(t.lblMatricula));
    EXPECT_TRUE(vermelho(t.lblFuncao)) << "only the box that gets the focus takes its label back";

    // With neither Incluir nor Alterar armed, Enter in the observation
    // leaves the focus where it is.
    ASSERT_EQ(acoes(t).left(3), "---");
    t.txtDescricao->setFocus();
    enter(t.txtDescricao);
    EXPECT_TRUE(t.txtDescricao->hasFocus());
}

// Delete-all asks first: No keeps every row, and Yes removes only company 01's grants for the
// matricula.
TEST_F(PerTest, ExcluirTodasAsksAndKeepsOtherCompanies) {
    concede("01", "SEPARADOR", "1");
    concede("01", "SEPARADOR", "21");
    concede("02", "SEPARADOR", "21");
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    // The scripted answer replies to the next message box.
    dialogos.responde(plat::vbNo);
    t.cmdExcluirT->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    const plat::Mensagem& m = dialogos.mensagens[0];
    EXPECT_EQ(m.texto, "Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? ");
    EXPECT_EQ(m.titulo, "ATENÇÃO!!!");
    EXPECT_EQ(m.botoes(), plat::vbYesNo);
    EXPECT_EQ(m.icone(), plat::vbExclamation);
    // Yes is the default button.
    EXPECT_EQ(m.padrao(), plat::vbDefaultButton1);
    // All three rows remain after No, and the focus goes back to the matricula box.
    EXPECT_EQ(conta("SELECT count(*) FROM AUTORIZAMATVQ"), 3);
    EXPECT_TRUE(t.txtMatricula->hasFocus());

    dialogos.responde(plat::vbYes);
    t.cmdExcluirT->click();
    EXPECT_EQ(grants("01", "SEPARADOR"), QStringList());
    EXPECT_EQ(grants("02", "SEPARADOR"), QStringList({"21"}));
    // With no grant left, copy and delete-all are disabled again.
    EXPECT_EQ(acoes(t), "-----M");
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
}

// Database refusals show a message and leave both the rows and the screen's state as they were.
TEST_F(PerTest, RefusedAndLockedWritesLoseNothing) {
    concede("01", "SEPARADOR", "1");
    concede("01", "SEPARADOR", "21");
    // USOGRANT references grant 21 by foreign key, so deleting that grant fails.
    executa("CREATE TABLE USOGRANT (EMP CHAR(2) COLLATE RTRIM, MAT CHAR(15) COLLATE RTRIM, FUN CHAR(8) COLLATE RTRIM, "
            "FOREIGN KEY (EMP, MAT, FUN) REFERENCES AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO))");
    executa("INSERT INTO USOGRANT VALUES ('01', '" + pad("SEPARADOR", 15) + "', '" + pad("21", 8) + "')");
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtFuncao, "21");
    t.cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Registro não pode ser excluído, há registros associados a ele"}));
    dialogos.limpa();
    dialogos.responde(plat::vbYes);
    // The first message is the confirmation question; the second is the refusal.
    t.cmdExcluirT->click();
    EXPECT_EQ(dialogos.textos().value(1), "Registro não pode ser excluído, há registros associados a ele");
    // Grant 1 is kept too, so the delete-all takes effect as a whole or not at all.
    EXPECT_EQ(grants("01", "SEPARADOR"), QStringList({"1", "21"})) << "the refused delete-all removes nothing";
    EXPECT_EQ(acoes(t), "---TCM");

    dialogos.limpa();
    informa(t.txtFuncao, "1");
    digita(t.txtDescricao, "nova");
    // A second connection holds an uncommitted update on the table, so the screen's write fails as
    // locked.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE AUTORIZAMATVQ SET MATRATUAL = 'X'");
    t.cmdAlterar->click();
    // The rollback comes only after the click, so the lock is held for the whole of Alterar.
    outra->rollback();
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(valor("SELECT DESCRICAO FROM AUTORIZAMATVQ WHERE FUNCAO = '1'").trimmed(), "");
    // After the failure the screen resets just as it does after a successful save.
    EXPECT_TRUE(t.txtMatricula->hasFocus());
    EXPECT_EQ(acoes(t), "---TCM");
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
}

// Quotes typed into the matricula end up only as characters of the looked-up text.
TEST_F(PerTest, QuotesTypedIntoTheNumberStayText) {
    concede("01", "SEPARADOR", "21");
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    t.txtMatricula->setFocus();
    QTest::keyClicks(t.txtMatricula, "x' OR '1'='1");
    EXPECT_EQ(coluna(t, 0), QStringList({""})) << "each keystroke's grid stays on the text typed";
    EXPECT_TRUE(dialogos.mensagens.empty());
    enter(t.txtMatricula);
    // On Enter, the unknown user is refused with a dialog.
    EXPECT_EQ(dialogos.textos(), QStringList({"Usuário não possui permissão para acessar o sistema, verifique e corrija"}));
    // The shown text is upper-cased, each apostrophe becomes a blank, and it is padded to 15: "x'
    // OR '1'='1" becomes "X  OR  1 = 1" plus three blanks.
    EXPECT_EQ(t.txtMatricula->text(), "X  OR  1 = 1   ");
}

// Copy and the child screen use the last matricula accepted with Enter, not whatever text is in
// the box.
TEST_F(PerTest, ChildrenWorkOnTheLastAcceptedNumber) {
    concede("01", "SEPARADOR", "21");
    frmTabVQPer t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    EXPECT_EQ(acoes(t), "---TCM");

    // Typed after the check, before Enter: the children stay closed.
    t.txtMatricula->setFocus();
    // Any edit after acceptance clears matriculaValidada and disables copy and AutoMod.
    QTest::keyClick(t.txtMatricula, Qt::Key_Backspace);
    EXPECT_TRUE(t.matriculaValidada().isEmpty());
    EXPECT_FALSE(t.cmdCopia->isEnabled());
    EXPECT_FALSE(t.cmdAutoMod->isEnabled());
    // Opening a child with no accepted matricula does nothing.
    t.AbreTelaFilha(false);
    EXPECT_TRUE(t.isEnabled()) << "nothing opened";

    // A whole new matricula typed without Enter still leaves AutoMod disabled.
    digita(t.txtMatricula, "SUPERVISOR");
    EXPECT_FALSE(t.cmdAutoMod->isEnabled());
    enter(t.txtMatricula);
    EXPECT_EQ(t.matriculaValidada(), pad("SUPERVISOR", 15));
    EXPECT_EQ(acoes(t), "-----M") << "no grant of the supervisor to copy";

    informa(t.txtMatricula, "SEPARADOR");
    t.cmdAutoMod->setFocus();
    t.cmdAutoMod->click();
    EXPECT_FALSE(t.isEnabled()) << "the grants screen steps aside while its child is open";
    // The child may be parented to this form or be a top-level window, so both places are
    // searched.
    auto* mod = t.findChild<acesso::frmTabVQPerMod*>();
    if (!mod) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<acesso::frmTabVQPerMod*>(w))
                mod = m;
    }
    ASSERT_TRUE(mod);
    // The child receives the accepted matricula and that user's name.
    EXPECT_EQ(mod->txtCodigo->text(), pad("SEPARADOR", 15));
    EXPECT_EQ(mod->txtNome->text(), "João Carlos Conceição");
    mod->cmdFim->click();
    EXPECT_TRUE(t.isEnabled());
    // Closing only enables the grants screen again: its focus stays where it was.
    EXPECT_TRUE(esperaAte([&] { return t.cmdAutoMod->hasFocus(); }));
    // Waiting until idle shows that no late event moves the focus away from AutoMod.
    esperaOcioso();
    EXPECT_TRUE(t.cmdAutoMod->hasFocus());
}

} // namespace
