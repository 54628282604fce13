/*
 * Exercises the delivery status screen, which keeps StatusEnv rows of a two-character code, a
 * 30-character description and an active flag shown inverted as the Inativo box. The fixture seeds
 * statuses and InfoEnvioNFh occurrences that point at them, reads a row back as
 * "description|flag", and summarises the three write buttons. The tests cover insert and change
 * through focus moves, the refusal to delete a status that has occurrences, a write that meets
 * another station's lock, and wrap-around stepping.
 */
#include "reference/frmTabVQSto.h"
#include "core/servicos/BancoDados.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using referencia::frmTabVQSto;
using namespace teste;

namespace {

class StoTest : public TelaTeste {
protected:
    void status(const char* codigo, const char* descricao, const char* ativo = "S") {
        // Code padded to 2 and description padded to 30, the widths the screen stores.
        executa(QString("INSERT INTO StatusEnv VALUES ('%1', '%2', '%3')")
                    .arg(pad(codigo, 2), pad(QString::fromUtf8(descricao), 30), ativo));
    }
    void ocorrencia(const char* status, const char* hora) {
        // Only HORA and STATUS vary, so each call adds another occurrence on the same note and
        // keeps that status in use.
        executa(QString("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS) "
                        "VALUES ('01', 'MATRIZ  ', 'S', '0000010001', '2026-12-01 00:00:00', '%1', '%2')")
                    .arg(hora, pad(status, 2)));
    }
    QString registro(const char* codigo) {
        return valor(QString("SELECT Descricao || '|' || ATIVO FROM StatusEnv WHERE Codigo = '%1'").arg(pad(codigo, 2)));
    }
    static QString acoes(const frmTabVQSto& t) {
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
};

TEST_F(StoTest, InsertChangeAndClearWithTheInactiveBox) {
    frmTabVQSto t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Status de Ocorrência de Entrega de NFe - ADMIN (")) << t.windowTitle().toStdString();
    EXPECT_EQ(linhas(*t.grdconsulta, 0), QStringList({"Status|Descrição|Ativo", ""}));

    // A blank description is stored as blanks; ticked means inactive.
    informa(t.txtCodigo, "E");
    // A one-letter code is padded to its two-character width when confirmed.
    EXPECT_EQ(t.txtCodigo->text(), "E ");
    EXPECT_EQ(acoes(t), "I--");
    enter(t.txtDescricao);
    ASSERT_TRUE(t.chkInativo->hasFocus());
    QTest::keyClick(t.chkInativo, Qt::Key_Space);
    EXPECT_TRUE(t.chkInativo->isChecked());
    EXPECT_TRUE(t.cmdIncluir->hasFocus()) << "a change of the box moves on";
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    // A ticked box stores ATIVO as "N", and the empty description is stored as 30 blanks.
    EXPECT_EQ(registro("E"), pad("", 30) + "|N");
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"E ||N"}));

    // Loading a record sets the box without moving the focus; Enter in the
    // box moves on without changing it.
    informa(t.txtCodigo, "E");
    EXPECT_TRUE(t.chkInativo->isChecked());
    EXPECT_TRUE(t.txtDescricao->hasFocus());
    digita(t.txtDescricao, "Entregue a'o porteiro");
    enter(t.txtDescricao);
    enter(t.chkInativo);
    EXPECT_TRUE(t.chkInativo->isChecked());
    EXPECT_TRUE(t.cmdAlterar->hasFocus());
    t.chkInativo->setChecked(false);
    t.cmdAlterar->click();
    // The apostrophe is stored as a blank.
    EXPECT_EQ(registro("E"), pad("Entregue a o porteiro", 30) + "|S");
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"E |Entregue a o porteiro|S"}));

    // Limpar with the box ticked.
    duploClique(t.grdconsulta, 1);
    EXPECT_EQ(acoes(t), "-AE");
    t.chkInativo->setChecked(true);
    t.cmdLimpar->click();
    EXPECT_FALSE(t.chkInativo->isChecked());
    EXPECT_TRUE(t.txtCodigo->text().isEmpty() && t.txtDescricao->text().isEmpty());
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    // With no code in the box, no action is enabled.
    EXPECT_EQ(acoes(t), "---");

    // The key is checked before anything else.
    informa(t.txtCodigo, " ");
    EXPECT_EQ(dialogos.textos(), QStringList({"Código de status inválido, verifique e corrija."}));
}

// The in-use check runs before any write, so it answers even while another station holds a lock,
// and it leaves no transaction open. A status with no occurrences does reach the write and is told
// the row is locked. After the rollback the delete goes through, the grid reloads, and the boxes
// keep the deleted record.
TEST_F(StoTest, AStatusInUseIsNotDeletedAndNoWriteIsTried) {
    status("AU", "Cliente ausente");
    status("EN", "Entregue");
    status("GR", "Greve", "N");
    ocorrencia("AU", "0930");
    ocorrencia("AU", "1415");
    frmTabVQSto t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"AU|Cliente ausente|S", "EN|Entregue|S", "GR|Greve|N"}));

    // Another station holds the database for writing: only a write would
    // meet its lock.
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE StatusEnv SET ATIVO = 'S' WHERE Codigo = 'GR'");
    informa(t.txtCodigo, "AU");
    t.cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Status não pode ser excluído, há registros associados a ele."}));
    EXPECT_FALSE(core::gBancoDados().inTransaction());
    dialogos.limpa();
    informa(t.txtCodigo, "EN");
    t.cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({core::kMsgRegistroBloqueado})) << "no full stop";
    outra->rollback();

    dialogos.limpa();
    informa(t.txtCodigo, "EN");
    t.cmdExcluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(coluna(t.grdconsulta, 0), QStringList({"AU", "GR"}));
    EXPECT_EQ(t.txtDescricao->text(), "Entregue") << "the boxes keep the deleted record";
    EXPECT_TRUE(t.cmdAnterior->isEnabled() && t.cmdFim->isEnabled());
}

// Stepping wraps: next from the last code GR goes to AU, and previous from AU goes to GR. A code
// that is not stored, such as "B", steps from its place in the order, so previous lands on AU. The
// Inativo box follows GR's stored "N".
TEST_F(StoTest, StepsWrapBothWays) {
    status("AU", "Cliente ausente");
    status("EN", "Entregue");
    status("GR", "Greve", "N");
    frmTabVQSto t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* de;
        bool anterior;
        const char* para;
        bool inativo;
    } passos[] = {{"GR", false, "AU", false}, {"AU", true, "GR", true}, {"B", true, "AU", false}, {"EN", false, "GR", true}};
    for (const auto& p : passos) {
        t.txtCodigo->setText(p.de);
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigo->text(), p.para) << p.de;
        EXPECT_EQ(t.chkInativo->isChecked(), p.inativo) << p.de;
        EXPECT_EQ(acoes(t), "---");
        EXPECT_TRUE(t.txtCodigo->hasFocus()) << "loading the box moves no focus";
    }
}

} // namespace
