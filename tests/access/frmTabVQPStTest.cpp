/*
 * Exercises the form that sets which document statuses each function may reach, per company and
 * unit pair. The fixture registers four pairs and gives ADMIN access to companies 01 and 02 only.
 * permite seeds status rows and linhas reads a pair's rows back. The static helpers read the
 * form's state as short strings (marcas, legendas, acoes) or drive it (escolhe, marca). Each test
 * builds and activates the form, works it through its public widgets, then checks dialogs, stored
 * rows, focus and grid.
 */
#include "access/frmTabVQPSt.h"
#include "core/servicos/BancoDados.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core;
using acesso::frmTabVQPSt;
using namespace teste;

namespace {

class PStTest : public teste::TelaTeste {
protected:
    // Seeds a GRLATABS row and four company/unit pairs, two of them in company 01, and gives ADMIN
    // access to 01 and 02; company 03 gets no access, and the replication tests rely on that.
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO GRLATABS VALUES ('PDRA', '" + pad("PARAM-SIS", 15) + "', 'Distribuidora', 'PARAM 01MATRIZ  ')");
        empresa("01", "MATRIZ", "DIST PAULISTA");
        empresa("01", "CDCAMPIN", "DIST PAULISTA");
        empresa("02", "CURITIBA", "PAULISTA PR");
        empresa("03", "RECIFE", "NORDESTE");
        // ADMIN's access rows for 01 and 02 decide which pairs a write reaches; RECIFE in 03 has
        // none.
        for (const char* e : {"01", "02"})
            executa(QStringLiteral("INSERT INTO PERMISSAOVQ VALUES ('%1', '%2', NULL, NULL)").arg(e, pad("ADMIN", 15)));
    }
    // Inserts one status row for a pair, with each key padded to its column width (2, 8, 3, 5 and
    // 1), a fixed old date and the user OUTRO, so rows the form writes stand apart by their audit
    // columns.
    void permite(const char* emp, const char* uni, const char* doc, const char* fun, const char* status) {
        executa(QStringLiteral("INSERT INTO PermStatusVQ VALUES ('%1', '%2', '%3', '%4', '%5', '2020-01-01 00:00:00', '%6')")
                    .arg(pad(emp, 2), pad(uni, 8), pad(doc, 3), pad(fun, 5), pad(status, 1), pad("OUTRO", 15)));
    }
    // The rows of one pair: "DOC/FUNC/status".
    QStringList linhas(const char* emp, const char* uni) {
        QStringList l;
        // The unit is padded to 8 to match stored values, and ordering by all three columns makes
        // the list comparable to a fixed expectation.
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT DOCUMENTO, FUNCAO, STATUS FROM PermStatusVQ WHERE CODIGOEMP = '%1' AND CODIGOUNIDADE = '%2' "
                           "ORDER BY 1, 2, 3")
                .arg(emp, pad(uni, 8)));
        // The document keeps its padding and the status is read raw, so document OE with a blank
        // status reads "OE /CONOE/ ".
        for (; !rs.eof(); rs.moveNext())
            l << rs.text("DOCUMENTO") + "/" + rs.text("FUNCAO").trimmed() + "/" + rs.text("STATUS");
        return l;
    }
    // One character per status box: '.' hidden, 'X' ticked, '-' unticked; "XXX." means three
    // shown, ticked boxes and a hidden fourth.
    static QString marcas(frmTabVQPSt& t) {
        QString s;
        for (QCheckBox* c : t.chkStatus)
            s += !c->isVisible() ? "." : c->isChecked() ? "X" : "-";
        return s;
    }
    // Captions of the shown boxes only, in box order.
    static QStringList legendas(frmTabVQPSt& t) {
        QStringList l;
        for (QCheckBox* c : t.chkStatus)
            if (c->isVisible())
                l << c->text();
        return l;
    }
    static QString acoes(frmTabVQPSt& t) {
        return QString("%1%2").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-");
    }
    // Clicks a document option by index, selects the function by its displayed text and presses
    // Enter so the form validates it and loads its status rows.
    static void escolhe(frmTabVQPSt& t, int documento, const QString& funcao) {
        t.optDocumento[documento]->click();
        t.txtFuncao->setCurrentIndex(t.txtFuncao->findText(funcao));
        enter(t.txtFuncao);
    }
    // Sets all four boxes, hidden ones included, from a pattern such as "X--X"; the pattern needs
    // at least four characters.
    static void marca(frmTabVQPSt& t, const char* caixas) {
        for (int i = 0; i < 4; ++i)
            t.chkStatus[i]->setChecked(caixas[i] == 'X');
    }
};

// With no status rows the form opens on document 0 with three boxes ticked and the fourth hidden.
// No action is enabled, there is no delete button, and the grid holds the heading plus one blank
// row.
TEST_F(PStTest, OpensOnSalesOrdersWithTheFirstThreeBoxesTicked) {
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Permissão para status de Documentos - ADMIN (Distribuidora Paulista de Alimentos Ltda.) - "));
    EXPECT_EQ(t.unidade(), "MATRIZ  ");
    EXPECT_TRUE(t.optDocumento[0]->isChecked());
    EXPECT_TRUE(t.optDocumento[0]->hasFocus());
    EXPECT_EQ(legendas(t), QStringList({"Novo", "Liberado", "Suspenso"}));
    EXPECT_EQ(marcas(t), "XXX.");
    EXPECT_EQ(acoes(t), "--");
    EXPECT_EQ(t.findChild<QPushButton*>("cmdExcluir"), nullptr);
    EXPECT_EQ(t.grdconsulta->Rows(), 2);
}

TEST_F(PStTest, EachDocumentHasItsBoxesAndFunctions) {
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    // Documents are visited as 1, 2, 0, so each case starts from the previous case's ticks. From
    // "XXX.", document 1 hides the third box and drops its tick ("XX.."). Document 2 shows all
    // four, with the third and fourth unticked ("XX--"). Back on document 0 the fourth hides again
    // ("XX-.").
    const struct {
        int opcao;
        QStringList caixas;
        QStringList funcoes;
        const char* marcas;
    } casos[] = {
        {1, {"Impressa", "Confirmada"}, {"Romaneio de NFF", "Consulta de NFF"}, "XX.."},
        {2, {"Nova", "Impressa", "Liberada", "Confirmada"}, {"Consulta de OE"}, "XX--"},
        {0, {"Novo", "Liberado", "Suspenso"}, {"Separação de Pedidos", "Consulta de Pedidos"}, "XX-."},
    };
    for (const auto& c : casos) {
        t.optDocumento[c.opcao]->click();
        EXPECT_EQ(legendas(t), c.caixas) << c.opcao;
        QStringList funcoes;
        for (int i = 0; i < t.txtFuncao->count(); ++i)
            funcoes << t.txtFuncao->itemText(i);
        EXPECT_EQ(funcoes, c.funcoes) << c.opcao;
        EXPECT_EQ(marcas(t), c.marcas) << "hidden boxes lose their ticks, shown ones keep them";
        EXPECT_EQ(t.txtFuncao->currentText(), "");
        EXPECT_TRUE(t.txtFuncao->hasFocus());
    }
    // The option already chosen, clicked again, starts its document over.
    t.txtFuncao->setCurrentIndex(1);
    t.optDocumento[0]->setFocus();
    // The function chosen at index 1 is cleared by clicking the checked option, and focus returns
    // to the function box.
    QTest::mouseClick(t.optDocumento[0], Qt::LeftButton);
    EXPECT_TRUE(t.optDocumento[0]->isChecked());
    EXPECT_EQ(t.txtFuncao->currentText(), "");
    EXPECT_TRUE(t.txtFuncao->hasFocus());
}

// Only CONPV has a stored row at MATRIZ, so Separação de Pedidos is new (Incluir) while Consulta
// de Pedidos loads its row (Alterar).
TEST_F(PStTest, FunctionCheck) {
    permite("01", "MATRIZ", "PED", "CONPV", "L");
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    t.txtFuncao->setFocus();
    enter(t.txtFuncao);
    EXPECT_EQ(dialogos.textos(), QStringList({"Função deverá ser informada"}));
    dialogos.limpa();
    // A partial name is refused; the text must match a list entry whole.
    t.txtFuncao->setEditText("Separação");
    enter(t.txtFuncao);
    EXPECT_EQ(dialogos.textos(), QStringList({"Função inválida, verifique e corrija"}));
    EXPECT_TRUE(t.txtFuncao->hasFocus());
    dialogos.limpa();

    // A valid function with no stored rows keeps the current ticks and sends focus to the first
    // box.
    t.txtFuncao->setEditText("Separação de Pedidos");
    enter(t.txtFuncao);
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(acoes(t), "I-");
    EXPECT_EQ(marcas(t), "XXX.") << "a new function keeps the ticks shown";
    EXPECT_TRUE(t.chkStatus[0]->hasFocus());

    // The stored status L ticks only the second box and clears the others.
    escolhe(t, 0, "Consulta de Pedidos");
    EXPECT_EQ(acoes(t), "-A");
    EXPECT_EQ(marcas(t), "-X-.");
}

// ADMIN works on 01 and 02, so writing at MATRIZ also rewrites CDCAMPIN and CURITIBA, dropping
// CURITIBA's own PED row, and leaves RECIFE alone.
TEST_F(PStTest, WriteReplicatesToThePairsTheAdministratorWorksOn) {
    permite("02", "CURITIBA", "PED", "SEPPV", "S");
    permite("03", "RECIFE", "PED", "SEPPV", "S");
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    escolhe(t, 2, "Consulta de OE");
    // On document OE the first and fourth boxes give the statuses stored as blank and F, one row
    // each.
    marca(t, "X--X");
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    const QStringList esperado({"OE /CONOE/ ", "OE /CONOE/F"});
    EXPECT_EQ(linhas("01", "MATRIZ"), esperado);
    EXPECT_EQ(linhas("01", "CDCAMPIN"), esperado);
    EXPECT_EQ(linhas("02", "CURITIBA"), esperado) << "the target holds exactly the source's rows";
    EXPECT_EQ(linhas("03", "RECIFE"), QStringList({"PED/SEPPV/S"})) << "a company out of reach keeps its own";
    // Every row written, source and copies alike, carries ADMIN and today's date at midnight.
    EXPECT_EQ(conta("SELECT count(*) FROM PermStatusVQ WHERE CODIGOEMP <> '03' AND (CODIGOMATRICULA <> '" + pad("ADMIN", 15) +
                    "' OR DATAATUAL <> '" + QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00')"),
              0);

    // After the write, focus returns to the function box with both actions off, and the grid is
    // reloaded with the two new rows.
    EXPECT_TRUE(t.txtFuncao->hasFocus());
    EXPECT_EQ(acoes(t), "--");
    ASSERT_EQ(t.grdconsulta->Rows(), 3);
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), "Consulta de OE");
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 1), " ");
    EXPECT_EQ(t.grdconsulta->TextMatrix(2, 1), "F");
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 5), "0");
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled());

    // Alterar with no box ticked takes the function away everywhere.
    t.DuploCliqueGrade(1);
    // Double-clicking grid row 1 reloads that function with its ticks and arms Alterar.
    EXPECT_EQ(marcas(t), "X--X");
    EXPECT_EQ(acoes(t), "-A");
    marca(t, "----");
    t.cmdAlterar->click();
    // Both pairs of company 01 end with no rows, while RECIFE keeps its own.
    for (const char* p : {"MATRIZ", "CDCAMPIN"})
        EXPECT_EQ(linhas("01", p), QStringList()) << p;
    EXPECT_EQ(linhas("03", "RECIFE"), QStringList({"PED/SEPPV/S"}));
}

// Each pair starts with ROMNF at status I; the new choice ticks only the second box, stored as K.
TEST_F(PStTest, ReplicationStoppedPartWayKeepsEveryPairsPermissions) {
    for (const char* u : {"MATRIZ", "CDCAMPIN"})
        permite("01", u, "NFS", "ROMNF", "I");
    permite("02", "CURITIBA", "NFS", "ROMNF", "I");
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    escolhe(t, 1, "Romaneio de NFF");
    marca(t, "-X--");
    // The first target pair's rows go, then its copy meets a lock.
    auto trava = falhaAoInserir("PermStatusVQ", "NEW.CODIGOUNIDADE = 'CDCAMPIN'");
    t.cmdAlterar->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    // The source's change stays written, CDCAMPIN's deletion is undone along with its failed copy,
    // CURITIBA keeps its row, and no transaction is left open.
    EXPECT_EQ(linhas("01", "MATRIZ"), QStringList({"NFS/ROMNF/K"})) << "the source's own change was made";
    EXPECT_EQ(linhas("01", "CDCAMPIN"), QStringList({"NFS/ROMNF/I"}));
    EXPECT_EQ(linhas("02", "CURITIBA"), QStringList({"NFS/ROMNF/I"}));
    EXPECT_FALSE(gBancoDados().inTransaction());
    EXPECT_TRUE(t.txtFuncao->hasFocus());
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled() && t.cmdProximo->isEnabled());
}

// Another connection holding an open write transaction makes the first write fail, so not even the
// source pair gets a row.
TEST_F(PStTest, LockedSourceWritesNothing) {
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    escolhe(t, 0, "Separação de Pedidos");
    auto outra = outraEstacao();
    outra->beginTrans();
    // The other connection's write stays pending until it is rolled back after the click.
    outra->execute("INSERT INTO DOCNUMERO VALUES ('01', 'X', 'Y')");
    t.cmdIncluir->click();
    outra->rollback();
    EXPECT_EQ(dialogos.textos(), QStringList({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(conta("SELECT count(*) FROM PermStatusVQ"), 0);
    EXPECT_TRUE(t.txtFuncao->hasFocus());
}

TEST_F(PStTest, AnteriorAndProximoWrapWithinTheDocument) {
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    // With no stored rows for the document, Proximo loads nothing and the form stays on the new
    // function.
    escolhe(t, 1, "Romaneio de NFF");
    t.cmdProximo->click();
    EXPECT_EQ(t.txtFuncao->currentText(), "Romaneio de NFF") << "no permissions: nothing is loaded";
    EXPECT_EQ(acoes(t), "I-");

    // NFS rows for CONNF once and ROMNF twice, plus one PED row that moving through NFS must skip.
    permite("01", "MATRIZ", "NFS", "CONNF", "K");
    permite("01", "MATRIZ", "NFS", "ROMNF", "I");
    permite("01", "MATRIZ", "NFS", "ROMNF", "K");
    permite("01", "MATRIZ", "PED", "SEPPV", "L");
    const struct {
        bool anterior;
        const char* funcao;
        const char* marcas;
    } passos[] = {{false, "CONNF", "-X.."}, {false, "ROMNF", "XX.."}, {false, "CONNF", "-X.."}, {true, "ROMNF", "XX.."},
                  {true, "CONNF", "-X.."}};
    for (const auto& p : passos) {
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.funcao().trimmed(), p.funcao);
        EXPECT_EQ(marcas(t), p.marcas) << p.funcao;
        EXPECT_EQ(acoes(t), "-A") << "armed at once for the function shown";
    }
    EXPECT_EQ(t.txtFuncao->currentText(), "Consulta de NFF");
}

// CONPV is dated 2026-05-02 and SEPPV 2020-01-01. The grid first lists Consulta de Pedidos, and
// sorting the date column puts the 2020 row first.
TEST_F(PStTest, GridSortsDatesOldestFirstAtTheFirstClick) {
    permite("01", "MATRIZ", "PED", "CONPV", "L");
    permite("01", "MATRIZ", "PED", "SEPPV", " ");
    executa("UPDATE PermStatusVQ SET DATAATUAL = '2026-05-02 00:00:00' WHERE FUNCAO = 'CONPV'");
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    plat::Grade& g = *t.grdconsulta;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "Consulta de Pedidos");
    t.OrdenaGrade(2);
    EXPECT_EQ(g.TextMatrix(1, 2), "01/01/2020");
    // Sorting the function column next is ascending too, so Consulta de Pedidos comes first.
    t.OrdenaGrade(0);
    EXPECT_EQ(g.TextMatrix(1, 0), "Consulta de Pedidos") << "the shared toggle is on: ascending";
}

// Every heading reads whole: the status and date columns, measured on "W"
// and "99/99/9999" for their values, widen to their headings too.
TEST_F(PStTest, TheGridsHeadingsAreNeverCut) {
    permite("01", "MATRIZ", "PED", "SEPPV", " ");
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    plat::Grade& g = *t.grdconsulta;
    ASSERT_EQ(g.Rows(), 2);
    // When EXPEDICAO_CAPTURAS names a folder, a picture of the form is saved there.
    if (const QString p = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !p.isEmpty())
        t.grab().save(QDir(p).filePath(QStringLiteral("frmTabVQPSt.png")));
    // Expected width: the text's width with one space on each side, times 15.
    const auto medida = [&t](const QString& texto) { return plat::larguraTexto(t.font(), u' ' + texto + u' ') * 15; };
    EXPECT_EQ(g.TextMatrix(0, 0), "Função");
    EXPECT_EQ(g.TextMatrix(0, 1), "Status");
    EXPECT_EQ(g.TextMatrix(0, 2), "Ult. Atualização");
    EXPECT_EQ(g.TextMatrix(0, 3), "") << "the user column has no heading";
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(g.ColWidth(c), medida(g.TextMatrix(0, c))) << g.TextMatrix(0, c).toStdString();
    // The status and date columns equal their heading widths exactly; the user column has no
    // heading and takes the width of its value OUTRO.
    EXPECT_EQ(g.ColWidth(1), medida("Status"));
    EXPECT_EQ(g.ColWidth(2), medida("Ult. Atualização"));
    EXPECT_EQ(g.ColWidth(3), medida("OUTRO"));
}

TEST_F(PStTest, LimparReturnsToSalesOrders) {
    frmTabVQPSt t;
    ASSERT_TRUE(ativaJanela(&t));
    escolhe(t, 2, "Consulta de OE");
    // Limpar keeps the ticks of boxes still shown on document 0, so "X-X-" becomes "X-X." once the
    // fourth box hides, and the function box falls back to its first entry.
    marca(t, "X-X-");
    t.cmdLimpar->click();
    EXPECT_TRUE(t.optDocumento[0]->isChecked());
    EXPECT_EQ(t.documento(), "PED");
    EXPECT_EQ(t.txtFuncao->currentText(), "Separação de Pedidos");
    EXPECT_EQ(legendas(t), QStringList({"Novo", "Liberado", "Suspenso"}));
    EXPECT_EQ(marcas(t), "X-X.");
    EXPECT_EQ(acoes(t), "--");
    EXPECT_TRUE(t.optDocumento[0]->hasFocus());
}

} // namespace
