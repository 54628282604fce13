/*
 * Exercises the form that grants a user access to a company. The registration number is checked
 * against active users, and the company code is padded, cut and looked up. Incluir, Alterar and
 * Excluir then write PERMISSAOVQ with today's date and the logged user. The fixture adds three
 * users (one inactive) and companies 01 (two units), 02 and the one-character code 1. permite
 * seeds access rows, acoes reads the enabled buttons as three letters, and coluna reads one grid
 * column.
 */
#include "access/frmTabVQPerEmp.h"
#include "core/dialogos/frmGridAll.h"
#include "core/TelaConsultas.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QPushButton>

using namespace core;
using acesso::frmTabVQPerEmp;
using namespace teste;

namespace {

class PerEmpTest : public teste::TelaTeste {
protected:
    // INATIVO is given "N", so it exists but may not use the system; company code "1" exercises
    // padding of a one-character code.
    void SetUp() override {
        TelaTeste::SetUp();
        usuario("ADMIN", "Administrador do Sistema");
        usuario("SEPARADOR", "João Carlos Conceição");
        usuario("INATIVO", "Antônio Inácio Pereira", "N");
        empresa("01", "MATRIZ", "DIST PAULISTA");
        empresa("01", "CDCAMPIN", "DIST PAULISTA");
        empresa("02", "CURITIBA", "PAULISTA PR");
        empresa("1", "UNICA", "UM SO");
    }
    // The date argument is pasted into the SQL as written, so the default carries its own quotes
    // and "NULL" stores no date.
    void permite(const char* emp, const char* matricula, const char* data = "'2026-11-01 00:00:00'") {
        executa(QStringLiteral("INSERT INTO PERMISSAOVQ VALUES ('%1', '%2', %3, '%4')")
                    .arg(pad(emp, 2), pad(matricula, 15), QString::fromLatin1(data), pad("OUTRO", 15)));
    }
    // I, A and E for the enabled Incluir, Alterar and Excluir buttons; '-' for each disabled one.
    static QString acoes(frmTabVQPerEmp& t) {
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
    static QStringList coluna(frmTabVQPerEmp& t, int c) { return teste::coluna(t.grdconsulta, c); }
};

TEST_F(PerEmpTest, RegistrationNumberCheck) {
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Permissão de Acesso a Empresas - ADMIN (Distribuidora P) - "));
    // A blank number warns with the exclamation icon. An inactive user is found, and its name is
    // shown, but is refused with OK only. An unknown number is refused with no name. Each time,
    // focus stays on the number.
    const struct {
        const char* digitado;
        const char* mensagem;
        int icone;
        const char* nome;
    } casos[] = {
        {"  ", "Matrícula inválida, não pode estar em branco", plat::vbExclamation, ""},
        {"inativo", "Usuário não possui permissão para acessar o sistema, verifique e corrija", plat::vbOKOnly,
         "Antônio Inácio Pereira"},
        {"NINGUEM", "Usuário não possui permissão para acessar o sistema, verifique e corrija", plat::vbOKOnly, ""},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtMatricula, c.digitado);
        ASSERT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.digitado;
        EXPECT_EQ(dialogos.mensagens[0].icone(), c.icone) << c.digitado;
        EXPECT_EQ(t.lblNomeUsuario->text().trimmed(), QString::fromUtf8(c.nome)) << c.digitado;
        EXPECT_TRUE(t.txtMatricula->hasFocus()) << c.digitado;
    }
    dialogos.limpa();
    // A valid number typed in lower case reads back upper case and padded to 15, and focus moves
    // to the company box.
    informa(t.txtMatricula, "separador");
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(t.txtMatricula->text(), pad("SEPARADOR", 15));
    EXPECT_EQ(t.lblNomeUsuario->text(), "João Carlos Conceição");
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
}

TEST_F(PerEmpTest, CompanyCheckPadsCutsAndLooksUp) {
    permite("02", "SEPARADOR");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    // "" is refused; "03" is kept but is not registered; "1" is padded to "1 " and found with no
    // access row, so only Incluir is enabled; "012" is cut to "01"; "02" has an access row, so
    // Alterar and Excluir are enabled.
    const struct {
        const char* digitado;
        const char* mensagem;
        const char* fica;
        const char* acoes;
        const char* nome;
    } casos[] = {
        {"", "Código de Empresa inválido. Corrija e tente novamente.", "", "---", ""},
        {"03", "Empresa não cadastrada, verifique e corrija", "03", "---", ""},
        {"1", "", "1 ", "I--", "UM SO"},
        {"012", "", "01", "I--", "DIST PAULISTA"},
        {"02", "", "02", "-AE", "PAULISTA PR"},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCodigoEmpresa, c.digitado);
        EXPECT_EQ(dialogos.textos(), *c.mensagem ? QStringList({QString::fromUtf8(c.mensagem)}) : QStringList()) << c.digitado;
        EXPECT_EQ(t.txtCodigoEmpresa->text(), c.fica) << c.digitado;
        EXPECT_EQ(acoes(t), c.acoes) << c.digitado;
        EXPECT_EQ(t.lblDescricao->text(), c.nome) << c.digitado;
        // On success, focus goes to whichever of Incluir or Alterar is enabled.
        if (!*c.mensagem) {
            EXPECT_TRUE((t.cmdIncluir->isEnabled() ? t.cmdIncluir : t.cmdAlterar)->hasFocus()) << c.digitado;
        }
    }
}

TEST_F(PerEmpTest, IncluirAlterarExcluirWithTheirAuditColumns) {
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtCodigoEmpresa, "1");
    // Including company "1 " stores today at midnight with ADMIN as writer. Afterwards every
    // action is off, focus is back on the company, and the grid shows the new row dated
    // dd/MM/yyyy.
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00";
    EXPECT_EQ(valor("SELECT CODIGOEMP || '|' || MATRICULA || '|' || DATAATUAL || '|' || MATRATUAL FROM PERMISSAOVQ"),
              "1 |" + pad("SEPARADOR", 15) + "|" + hoje + "|" + pad("ADMIN", 15));
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_EQ(acoes(t), "---");
    EXPECT_EQ(coluna(t, 0), QStringList({"1 "}));
    EXPECT_EQ(coluna(t, 3), QStringList({QDate::currentDate().toString("dd/MM/yyyy")}));
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());

    // Old audit values are put back so Alterar's new stamp can be seen; Enter reloads the company
    // and arms Alterar and Excluir.
    executa("UPDATE PERMISSAOVQ SET DATAATUAL = '2020-01-01 00:00:00', MATRATUAL = 'OUTRO'");
    enter(t.txtCodigoEmpresa);
    EXPECT_EQ(acoes(t), "-AE");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT DATAATUAL || MATRATUAL FROM PERMISSAOVQ"), hoje + pad("ADMIN", 15));

    enter(t.txtCodigoEmpresa);
    // Excluir asks nothing, and the grid falls back to one empty row.
    t.cmdExcluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << "deleted without a question";
    EXPECT_EQ(conta("SELECT count(*) FROM PERMISSAOVQ"), 0);
    EXPECT_EQ(coluna(t, 0), QStringList({""}));
}

TEST_F(PerEmpTest, GridFollowsEachKeystrokeWithOneLinePerCompany) {
    // SEPARADOR has access to 01 (dated) and 02 (no date); a second user, SEPARA, has access to
    // 01.
    permite("01", "SEPARADOR");
    permite("02", "SEPARADOR", "NULL");
    permite("01", "SEPARA");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(coluna(t, 0), QStringList({""}));
    t.txtMatricula->setFocus();
    // After "SEPARA" the grid shows that user's row and none of SEPARADOR's, so the typed text is
    // compared whole, not as a prefix.
    QTest::keyClicks(t.txtMatricula, "SEPARA");
    EXPECT_EQ(coluna(t, 0), QStringList({"01"})) << "the partial text is looked up as it stands";
    QTest::keyClicks(t.txtMatricula, "DOR");
    EXPECT_EQ(coluna(t, 0), QStringList({"01", "02"})) << "two units of 01 make one line";
    EXPECT_EQ(coluna(t, 1), QStringList({"DIST PAULISTA", "PAULISTA PR"}));
    // A missing date shows ten spaces and its hidden sort key all zeros; the key column has width
    // 0.
    EXPECT_EQ(coluna(t, 3), QStringList({"01/11/2026", QString(10, ' ')}));
    EXPECT_EQ(coluna(t, 4), QStringList({"20261101", "00000000"}));
    EXPECT_EQ(t.grdconsulta->ColWidth(4), 0);

    // "Data" sorts by its hidden key, newest first on the first click.
    t.OrdenaGrade(3);
    EXPECT_EQ(coluna(t, 0), QStringList({"01", "02"}));
    // The second click reverses the order, putting 02 with its all-zero key first.
    t.OrdenaGrade(3);
    EXPECT_EQ(coluna(t, 0), QStringList({"02", "01"}));

    // A quote typed into the number cannot open the list to other users.
    QTest::keyClicks(t.txtMatricula, "' OR '1'='1");
    EXPECT_EQ(coluna(t, 0), QStringList({""}));
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(PerEmpTest, F2OffersActiveUsersAndTheChoiceIsChecked) {
    permite("02", "SEPARADOR");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    // The F2 list holds only active users, so INATIVO is absent; double-clicking grid row 2 picks
    // SEPARADOR.
    bool aberta = false;
    teste::quandoAbrir<frmGridAll>(
        [](frmGridAll* d) {
            EXPECT_EQ(d->windowTitle(), "Selecione uma Matrícula");
            EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({pad("ADMIN", 15), pad("SEPARADOR", 15)}));
            teste::duploClique(d->grdconsulta, 2, 0);
        },
        &aberta);
    QTest::keyClick(t.txtMatricula, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    // The pick is then checked: the name appears and focus moves to the company, which is waited
    // for.
    EXPECT_TRUE(esperaAte([&] { return t.txtCodigoEmpresa->hasFocus(); }));
    EXPECT_EQ(t.lblNomeUsuario->text(), "João Carlos Conceição");
    EXPECT_EQ(coluna(t, 0), QStringList({"02"}));
}

TEST_F(PerEmpTest, DoubleClickLoadsTheCompany) {
    permite("02", "SEPARADOR");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    // Double-clicking grid row 1 loads that row's company, arming Alterar and Excluir.
    t.DuploCliqueGrade(1);
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "02");
    EXPECT_EQ(t.lblDescricao->text(), "PAULISTA PR");
    EXPECT_EQ(acoes(t), "-AE");
}

TEST_F(PerEmpTest, RefusedDeleteAndLockedWriteLoseNothing) {
    permite("01", "SEPARADOR");
    // USOPERM references the access row by foreign key, so deleting it fails with the
    // associated-records message and the row stays.
    executa("CREATE TABLE USOPERM (EMP CHAR(2) COLLATE RTRIM, MAT CHAR(15) COLLATE RTRIM, "
            "FOREIGN KEY (EMP, MAT) REFERENCES PERMISSAOVQ (CODIGOEMP, MATRICULA))");
    executa("INSERT INTO USOPERM VALUES ('01', '" + pad("SEPARADOR", 15) + "')");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtCodigoEmpresa, "01");
    t.cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Permissão não pode ser excluída, há registros associados a ela"}));
    EXPECT_EQ(conta("SELECT count(*) FROM PERMISSAOVQ"), 1);
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());

    dialogos.limpa();
    informa(t.txtCodigoEmpresa, "02");
    // Another connection holds an open write transaction on PERMISSAOVQ. The new row for 02 is
    // refused with the lock message, the table keeps one row, and the grid still lists 01.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE PERMISSAOVQ SET MATRATUAL = 'X'");
    t.cmdIncluir->click();
    outra->rollback();
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(conta("SELECT count(*) FROM PERMISSAOVQ"), 1);
    EXPECT_EQ(coluna(t, 0), QStringList({"01"}));
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
}

TEST_F(PerEmpTest, KeyLabelsStayRedUntilTheirOwnBoxGetsTheFocus) {
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    // Compares the label's text colour with pure red.
    auto vermelho = [](QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); };
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtCodigoEmpresa, "01");
    // After Incluir both key labels are red. Only the number box taking focus clears its own
    // label, and Limpar clears both.
    t.cmdIncluir->click();
    ASSERT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_TRUE(vermelho(t.lblMatricula));
    EXPECT_TRUE(vermelho(t.lblCodigoEmpresa)) << "the company box getting the focus leaves its label as it was";
    t.txtMatricula->setFocus();
    EXPECT_FALSE(vermelho(t.lblMatricula));
    EXPECT_TRUE(vermelho(t.lblCodigoEmpresa));
    t.cmdLimpar->click();
    EXPECT_FALSE(vermelho(t.lblMatricula));
    EXPECT_FALSE(vermelho(t.lblCodigoEmpresa));
}

TEST_F(PerEmpTest, LimparEmptiesEverything) {
    permite("01", "SEPARADOR");
    frmTabVQPerEmp t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtMatricula, "SEPARADOR");
    informa(t.txtCodigoEmpresa, "01");
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtMatricula->text(), "");
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "");
    EXPECT_EQ(t.lblNomeUsuario->text(), "");
    EXPECT_EQ(t.lblDescricao->text(), "");
    EXPECT_EQ(acoes(t), "---");
    EXPECT_EQ(coluna(t, 0), QStringList({""}));
    EXPECT_TRUE(t.txtMatricula->hasFocus());
}

} // namespace
