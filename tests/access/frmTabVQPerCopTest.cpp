// The grant copy and the whole-menu grant.

#include "access/frmTabVQPerCop.h"
#include "access/frmTabVQPerMod.h"
#include "core/servicos/BancoDados.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace core;
using acesso::frmTabVQPerCop;
using acesso::frmTabVQPerMod;
using namespace teste;

namespace {

class CopiaTest : public teste::TelaTeste {
protected:
    // Five active users plus PARADO, registered inactive with "N", and eight function codes padded
    // to 8.
    void SetUp() override {
        TelaTeste::SetUp();
        for (const char* u : {"ADMIN", "ALVO1", "ALVO2", "ALVO3", "FONTE"})
            usuario(u, u);
        usuario("PARADO", "PARADO", "N");
        for (const char* f : {"1", "11", "111", "2", "21", "22", "221", "3"})
            executa(QStringLiteral("INSERT INTO ORVVQMENUSEL VALUES ('%1', 'x', 'mnu', 'Expedição')").arg(pad(f, 8)));
    }
    // Adds a grant with the number padded to 15, the code to 8 and the description to 30, dated
    // 2020-01-01 and signed OUTRO, so copied rows stand apart by their audit columns.
    void concede(const char* emp, const char* matricula, const char* codigo, const char* obs = "antes") {
        executa(QStringLiteral("INSERT INTO AUTORIZAMATVQ VALUES ('%1', '%2', '%3', '%4', '2020-01-01 00:00:00', '%5')")
                    .arg(emp, pad(matricula, 15), pad(codigo, 8), pad(obs, 30), pad("OUTRO", 15)));
    }
    // Lists a user's grants in one company as "code:description", trimmed and in text order, so
    // "111" sorts before "21" and "3".
    QStringList grants(const char* emp, const char* matricula) {
        QStringList l;
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT FUNCAO, DESCRICAO FROM AUTORIZAMATVQ WHERE CODIGOEMP = '%1' AND MATRICULA = '%2' ORDER BY FUNCAO")
                .arg(emp, pad(matricula, 15)));
        for (; !rs.eof(); rs.moveNext())
            l << rs.text("FUNCAO").trimmed() + ":" + rs.text("DESCRICAO").trimmed();
        return l;
    }
    // The source's grants in company 01, a target's own row and another
    // company's rows that no copy may touch.
    void cenario() {
        concede("01", "FONTE", "21", "da fonte");
        concede("01", "FONTE", "3", "da fonte");
        concede("01", "ALVO1", "21", "do alvo");
        concede("01", "ALVO1", "111", "do alvo");
        concede("01", "ALVO2", "22", "do alvo");
        concede("02", "ALVO1", "4", "outra empresa");
    }
    // Fills the range and the replace flag, then runs the copy through Incluir.
    void copia(frmTabVQPerCop& t, const char* inicial, const char* final, bool substitui) {
        t.txtMatriculaInicial->setText(QString::fromLatin1(inicial));
        t.txtMatriculaFinal->setText(QString::fromLatin1(final));
        t.chkSubstituir->setChecked(substitui);
        t.cmdIncluir->click();
    }
};

TEST_F(CopiaTest, RangeIsCheckedAndMustHoldATarget) {
    cenario();
    // The form takes the source's padded number and its name.
    frmTabVQPerCop t(pad("FONTE", 15), "FONTE");
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(t.windowTitle(), "Copiar Autorizações");
    EXPECT_EQ(t.txtMatriculaFinal->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_FALSE(t.txtCodigo->isEnabled());
    // A reversed range, a range holding only the source, one holding only an inactive user and one
    // with quotes each end in a message, with focus on Fim and every button usable again.
    const struct {
        const char* inicial;
        const char* final;
        const char* mensagem;
    } casos[] = {
        {"B", "A", "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"FONTE", "FONTE", "Não existem usuários com permissão de acesso ao sistema no intervalo informado."},
        {"PARADO", "PARADO", "Não existem usuários com permissão de acesso ao sistema no intervalo informado."},
        {"x' OR '1'='1", "x' OR '1'='1", "Não existem usuários com permissão de acesso ao sistema no intervalo informado."},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        copia(t, c.inicial, c.final, true);
        EXPECT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.inicial;
        EXPECT_TRUE(t.cmdFim->hasFocus());
        EXPECT_TRUE(t.cmdIncluir->isEnabled() && t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
    }
    // Each quote typed becomes a space and the text is padded to 15: "x' OR '1'='1" has 12
    // characters and reads back as "x  OR  1 = 1" plus three spaces.
    EXPECT_EQ(t.txtMatriculaInicial->text(), "x  OR  1 = 1   ");
    EXPECT_EQ(conta("SELECT count(*) FROM AUTORIZAMATVQ"), 6) << "nothing copied";

    // Limpar empties the start, restores the end of all Z's, unticks replace and returns focus to
    // the start.
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtMatriculaInicial->text(), "");
    EXPECT_EQ(t.txtMatriculaFinal->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_FALSE(t.chkSubstituir->isChecked());
    EXPECT_TRUE(t.txtMatriculaInicial->hasFocus());
}

// Merging adds only the codes a target lacks. ALVO1 already had 21, so only 3 is added and its 21
// keeps its own description; ALVO2 gets both 21 and 3.
TEST_F(CopiaTest, MergeAddsOnlyWhatEachTargetLacks) {
    cenario();
    frmTabVQPerCop t(pad("FONTE", 15), "FONTE");
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdIncluir->click(); // the default range: every active user but the source
    EXPECT_TRUE(dialogos.mensagens.empty()) << "no message reports the end";
    EXPECT_EQ(grants("01", "ALVO1"), QStringList({"111:do alvo", "21:do alvo", "3:da fonte"}));
    EXPECT_EQ(grants("01", "ALVO2"), QStringList({"21:da fonte", "22:do alvo", "3:da fonte"}));
    EXPECT_EQ(grants("01", "ADMIN"), QStringList({"21:da fonte", "3:da fonte"}));
    EXPECT_EQ(grants("01", "PARADO"), QStringList()) << "inactive users are no targets";
    EXPECT_EQ(grants("02", "ALVO1"), QStringList({"4:outra empresa"}));
    // A row already there keeps its old date and OUTRO; an added row is stamped with today and
    // ADMIN.
    EXPECT_EQ(valor("SELECT DATAATUAL || MATRATUAL FROM AUTORIZAMATVQ WHERE MATRICULA = 'ALVO1' AND FUNCAO = '21'"),
              "2020-01-01 00:00:00" + pad("OUTRO", 15));
    EXPECT_EQ(valor("SELECT DATAATUAL || MATRATUAL FROM AUTORIZAMATVQ WHERE MATRICULA = 'ALVO1' AND FUNCAO = '3'"),
              QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00" + pad("ADMIN", 15));
}

// Replacing deletes each ranged target's company-01 grants and copies the source's. ALVO3 sorts
// after ALVO2 and is skipped, and company 02 is untouched.
TEST_F(CopiaTest, ReplaceLeavesEachTargetWithTheSourcesGrants) {
    cenario();
    frmTabVQPerCop t(pad("FONTE", 15), "FONTE");
    ASSERT_TRUE(ativaJanela(&t));
    copia(t, "ALVO1", "ALVO2", true);
    EXPECT_TRUE(dialogos.mensagens.empty());
    for (const char* a : {"ALVO1", "ALVO2"})
        EXPECT_EQ(grants("01", a), QStringList({"21:da fonte", "3:da fonte"})) << a;
    EXPECT_EQ(grants("02", "ALVO1"), QStringList({"4:outra empresa"}));
    EXPECT_EQ(grants("01", "ALVO3"), QStringList()) << "outside the range";
}

TEST_F(CopiaTest, ReplaceStoppedPartWayKeepsTheTargetsGrants) {
    cenario();
    // The first target's old grants go, then its new ones meet a file held by
    // another station (SQLite takes that lock when the insert starts, so the
    // failure comes with the first insert).
    auto trava = falhaAoInserir("AUTORIZAMATVQ", "1");
    frmTabVQPerCop t(pad("FONTE", 15), "FONTE");
    ASSERT_TRUE(ativaJanela(&t));
    copia(t, "ALVO1", "ALVO2", true);
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    // With every insert failing, ALVO1's deletion is undone so it keeps 111 and 21, ALVO2 is left
    // as it was, and no transaction stays open.
    EXPECT_EQ(grants("01", "ALVO1"), QStringList({"111:do alvo", "21:do alvo"})) << "never left without grants";
    EXPECT_EQ(grants("01", "ALVO2"), QStringList({"22:do alvo"})) << "the run stops at the failure";
    EXPECT_FALSE(gBancoDados().inTransaction());
    EXPECT_TRUE(t.cmdIncluir->isEnabled() && t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
    EXPECT_TRUE(t.cmdFim->hasFocus());

    // Once the other station lets go, the same copy goes through.
    trava.reset();
    dialogos.limpa();
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(grants("01", "ALVO2"), QStringList({"21:da fonte", "3:da fonte"}));
}

TEST_F(CopiaTest, WholeMenuReplacesThatMenusGrantsOnly) {
    // ALVO1 starts with 1, 21 and a hand-made 299 in company 01, plus 21 in company 02.
    concede("01", "ALVO1", "1", "tabelas");
    concede("01", "ALVO1", "21", "movimento");
    concede("01", "ALVO1", "299", "à mão");
    concede("02", "ALVO1", "21", "outra empresa");
    frmTabVQPerMod t(pad("ALVO1", 15), "ALVO1");
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(t.windowTitle(), "Autorizações por Módulo");
    EXPECT_TRUE(t.OptCopia[1]->isChecked());

    t.OptCopia[2]->setChecked(true);
    // The confirmation is answered No first, so nothing is written and the four rows stay.
    dialogos.responde(plat::vbNo);
    t.cmdIncluir->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    const plat::Mensagem& m = dialogos.mensagens[0];
    EXPECT_EQ(m.texto, "A criação de permissões por módulo substituira as \n\r previamente cadastradas para o módulo.\n\r"
                       "Deseja prosseguir? ");
    EXPECT_EQ(m.titulo, "ATENÇÃO!!!");
    EXPECT_EQ(m.flags, plat::vbYesNo | plat::vbExclamation);
    EXPECT_EQ(conta("SELECT count(*) FROM AUTORIZAMATVQ"), 4) << "No writes nothing";

    dialogos.responde(plat::vbYes);
    t.cmdIncluir->click();
    // Answered Yes, the form drops 21 and 299 and grants 2, 21, 22 and 221 with a fixed
    // description, keeping 1 and company 02's row.
    EXPECT_EQ(grants("01", "ALVO1"),
              QStringList({"1:tabelas", "2:Função incluída opção Módulo.", "21:Função incluída opção Módulo.",
                           "22:Função incluída opção Módulo.", "221:Função incluída opção Módulo."}));
    // The fixed description has 29 characters and is stored padded to 30, hence the trailing
    // space.
    EXPECT_EQ(valor("SELECT DESCRICAO FROM AUTORIZAMATVQ WHERE CODIGOEMP = '01' AND FUNCAO = '2'"), "Função incluída opção Módulo. ");
    EXPECT_EQ(grants("02", "ALVO1"), QStringList({"21:outra empresa"}));
    EXPECT_TRUE(t.cmdFim->hasFocus());
}

TEST_F(CopiaTest, WholeMenuStoppedPartWayKeepsTheUsersGrants) {
    concede("01", "ALVO1", "21", "movimento");
    auto trava = falhaAoInserir("AUTORIZAMATVQ", "1");
    frmTabVQPerMod t(pad("ALVO1", 15), "ALVO1");
    ASSERT_TRUE(ativaJanela(&t));
    t.OptCopia[2]->setChecked(true);
    t.cmdIncluir->click();
    // The confirmation is the first text and the lock message the second; ALVO1 keeps its 21
    // because the removal is undone with the failed insert.
    EXPECT_EQ(dialogos.textos().value(1), "Impossível gravar dados, Registro está bloqueado por outro usuário");
    EXPECT_EQ(grants("01", "ALVO1"), QStringList({"21:movimento"}));
    EXPECT_TRUE(t.cmdIncluir->isEnabled() && t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
}

} // namespace
