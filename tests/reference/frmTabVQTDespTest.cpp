/*
 * Drives the freight expense type screen frmTabVQTDesp against a test database through the
 * TelaTeste fixture. It checks inserts, changes and deletes on DespesasVQ with their audit
 * columns, key and name checks, wrapping Anterior/Próximo steps, heading sorts, and refusals from
 * the database and from other stations. TDespTest seeds rows with despesa and reads them back with
 * registro and nome. acoes and padraoHabilitado reduce button states to values that assertions can
 * compare. Each test builds its own screen and activates it with ativaJanela before sending input,
 * and messages the screen raises collect in dialogos, which limpa clears between cases.
 */
#include "reference/frmTabVQTDesp.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using referencia::frmTabVQTDesp;
using namespace teste;

namespace {

// Helpers that read and write DespesasVQ directly, outside the screen, so assertions can compare
// what the screen stored with what was typed.
class TDespTest : public TelaTeste {
protected:
    // Inserts a row straight into DespesasVQ with the code padded to 2, the name to 50 and the
    // user to 15, the widths the screen's own rows show; the date gets a midnight time.
    void despesa(const char* codigo, const char* nome, const char* inativa = "N", const char* data = "2026-01-10",
                 const char* usuario = "ADMIN") {
        executa(QString("INSERT INTO DespesasVQ VALUES ('%1', '%2', '%3', '%4 00:00:00', '%5')")
                    .arg(pad(QString::fromUtf8(codigo), 2), pad(QString::fromUtf8(nome), 50), inativa, data, pad(usuario, 15)));
    }
    // Nome|Inativa|CodigoMatricula|written today (1) of one type.
    QString registro(const QString& codigo) {
        // The last field compares DataAtual with today's date at midnight, so it is 1 only for
        // rows written today; callers pass the code as stored, padded, e.g. "a ".
        return valor("SELECT Nome || '|' || Inativa || '|' || CodigoMatricula || '|' || "
                     "(DataAtual = date('now', 'localtime') || ' 00:00:00') FROM DespesasVQ WHERE Codigo = '" + codigo + "'");
    }
    // The name comes back padded to 50, as the comparisons with pad(..., 50) expect.
    QString nome(const char* codigo) { return valor(QString("SELECT Nome FROM DespesasVQ WHERE Codigo = '%1'").arg(codigo)); }
    // One letter per action, Incluir, Alterar, Excluir, or "-" when disabled, so "I--" means only
    // Incluir is armed.
    static QString acoes(const frmTabVQTDesp& t) {
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
    // True only when Limpar, Fim, Anterior and Próximo are all enabled; checked after writes and
    // refusals to show these buttons are back on.
    static bool padraoHabilitado(const frmTabVQTDesp& t) {
        return t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled() && t.cmdProximo->isEnabled();
    }
    // Only the exact colour 255,0,0 counts as red; any other shade reads as false.
    static bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
};

// Takes one record through insert, change and delete, checking Inativa, CodigoMatricula and
// DataAtual at each write.
TEST_F(TDespTest, InsertChangeAndDeleteWithTheAuditColumns) {
    frmTabVQTDesp t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Tipos de Despesas de frete - ADMIN (")) << t.windowTitle().toStdString();
    EXPECT_TRUE(t.windowFlags().testFlag(Qt::CustomizeWindowHint)) << "the main window gives it no close box";
    // An empty table: the heading and one empty row, which loads nothing.
    EXPECT_EQ(linhas(*t.grdconsulta, 0), QStringList({"Despesa|Descrição|Inativa|Ult. Alteração", ""}));
    // Double-clicking the empty row or the first heading must load nothing and arm no action.
    duploClique(t.grdconsulta, 1);
    duploCliqueCabecalho(t.grdconsulta, 0);
    EXPECT_EQ(acoes(t), "---");
    EXPECT_TRUE(t.txtCodigo->text().isEmpty());

    // A one-character key is padded to the field width of 2; with no record for it only Incluir is
    // armed and the key label turns red.
    informa(t.txtCodigo, "a");
    EXPECT_EQ(t.txtCodigo->text(), "a ") << "shown padded";
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_TRUE(vermelho(t.lblCodigo));
    EXPECT_TRUE(t.txtDescricao->hasFocus());
    // The apostrophe typed here is stored as a space, as the expected "D água" shows.
    digita(t.txtDescricao, "D'água, pedágio");
    enter(t.txtDescricao);
    ASSERT_TRUE(t.cmdIncluir->hasFocus()) << "the check box is left out of the Enter chain";
    // After the insert the focus returns to the key, the label loses its red and all three actions
    // are disarmed.
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(registro("a "), pad("D água, pedágio", 50) + "|N|" + pad("ADMIN", 15) + "|1");
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_FALSE(vermelho(t.lblCodigo));
    EXPECT_EQ(acoes(t), "---");
    EXPECT_TRUE(padraoHabilitado(t));
    EXPECT_EQ(t.txtDescricao->text(), pad("D água, pedágio", 50)) << "the boxes keep what was written";

    // A change by another user, blocked: the grid shows who and when.
    core::gMatricula = pad("SUPERVISOR", 15);
    // With gMatricula set to SUPERVISOR, re-entering the stored key arms Alterar and Excluir, and
    // the change writes that user into CodigoMatricula along with today's date.
    informa(t.txtCodigo, "a");
    EXPECT_EQ(acoes(t), "-AE");
    t.chkInativa->setChecked(true);
    t.cmdAlterar->click();
    EXPECT_EQ(registro("a "), pad("D água, pedágio", 50) + "|S|" + pad("SUPERVISOR", 15) + "|1");
    // The grid shows the date as dd/MM/yyyy and keeps a yyyyMMdd copy in a last column.
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(linhas(*t.grdconsulta),
              QStringList({"a |D água, pedágio|S|SUPERVISOR|" + hoje + "|" + QDate::currentDate().toString("yyyyMMdd")}));

    // Excluir asks nothing; the boxes keep the deleted record.
    informa(t.txtCodigo, "a");
    // Excluir deletes at once, and the grid is left with the single empty row of an empty table.
    t.cmdExcluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(conta("SELECT count(*) FROM DespesasVQ"), 0);
    EXPECT_EQ(t.txtCodigo->text(), "a ");
    EXPECT_TRUE(t.chkInativa->isChecked());
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({""}));
}

// Covers the F2 lookup, the blank-key message on Enter, the write-time checks, quotes in keys and
// names, and loading by double-click.
TEST_F(TDespTest, KeyAndNameChecks) {
    despesa("01", "Pedágio");
    frmTabVQTDesp t;
    ASSERT_TRUE(ativaJanela(&t));
    // The lookup on the key box must list only the seeded code "01".
    const Consulta f2 = consultaF2(t.txtCodigo);
    EXPECT_EQ(f2.titulo, "Selecione uma Despesa de frete");
    EXPECT_EQ(f2.codigos, QStringList({"01"}));
    // Waits for the screen to be active again after the lookup before more input is sent.
    ASSERT_TRUE(esperaAtiva(&t));

    // Enter in a blank key: the message, no read, the focus stays.
    informa(t.txtCodigo, "1");
    // "1" is a new key and arms Incluir alone; the blank key that follows must give its message,
    // load nothing and keep the focus.
    ASSERT_EQ(acoes(t), "I--");
    informa(t.txtCodigo, "  ");
    EXPECT_EQ(dialogos.textos(), QStringList({"Código inválido, não pode estar em branco."}));
    EXPECT_TRUE(t.txtCodigo->hasFocus());

    // The write's check: a blank key is refused before the name is looked at,
    // a blank name where it is typed.
    const struct {
        const char* codigo;
        const char* nome;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {"7", "   ", "Descrição inválida, não pode estar em branco", t.txtDescricao},
        {" ", "   ", "Código inválido, não pode estar em branco.", t.txtCodigo},
    };
    // Each case arms Incluir with key "7", then overwrites the boxes without Enter, so only the
    // write's own check can stop them. In the second case both boxes are blank and the key message
    // wins, with focus on the key box. The count stays 1, the seeded "01".
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCodigo, "7");
        ASSERT_EQ(acoes(t), "I--");
        t.txtCodigo->setText(QString::fromLatin1(c.codigo));
        t.txtDescricao->setText(QString::fromLatin1(c.nome));
        t.cmdIncluir->click();
        EXPECT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(c.mensagem)})) << c.codigo;
        EXPECT_TRUE(c.foco->hasFocus()) << c.codigo;
        EXPECT_TRUE(padraoHabilitado(t)) << c.codigo;
        EXPECT_EQ(conta("SELECT count(*) FROM DespesasVQ"), 1);
    }

    // Hostile text stays text.
    dialogos.limpa();
    // A lone quote in the key becomes a space, so the box holds a blank key of width 2.
    informa(t.txtCodigo, "'");
    EXPECT_EQ(t.txtCodigo->text(), "  ");
    informa(t.txtCodigo, "9");
    // The quote in the name also turns into a space, so the whole text lands in Nome padded to 50
    // and both rows remain.
    digita(t.txtDescricao, "x'); DELETE FROM DespesasVQ; --");
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(valor("SELECT Nome FROM DespesasVQ WHERE Codigo = '9 '"), pad("x ); DELETE FROM DespesasVQ; --", 50));
    EXPECT_EQ(conta("SELECT count(*) FROM DespesasVQ"), 2);

    // A double-click loads the row and arms the change.
    duploClique(t.grdconsulta, 1);
    // Row 1 is "01"; the double-click fills the boxes with the name unpadded, arms Alterar and
    // Excluir and moves the focus to the description.
    EXPECT_EQ(t.txtCodigo->text(), "01");
    EXPECT_EQ(t.txtDescricao->text(), "Pedágio");
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_TRUE(t.txtDescricao->hasFocus());
}

// On an empty table Anterior shows "ZZ" and Próximo shows "  ". With rows, the steps wrap at both
// ends and a key set without Enter still serves as the starting point.
TEST_F(TDespTest, StepsWrapAroundAndReachKeysPastTheWrapValue) {
    frmTabVQTDesp t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        bool anterior;
        const char* chave;
    } vazia[] = {{true, "ZZ"}, {false, "  "}};
    for (const auto& v : vazia) {
        (v.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigo->text(), v.chave) << "an empty table keeps the wrap value";
        EXPECT_TRUE(t.txtDescricao->text().isEmpty());
    }

    // In byte order "ZZ" and lower-case or accented keys sort last.
    for (const char* c : {"01", "05", "ZZ", "zz", "Éx"})
        despesa(c, c);
    // Worked byte order of the seeded keys: "01" < "05" < "ZZ" < "zz" < "Éx". Anterior from "01"
    // wraps to "Éx" and Próximo from "Éx" wraps to "01". Próximo from the unstored keys "0" and
    // "'" reaches the first stored key above them, "01".
    const struct {
        const char* de;
        bool anterior;
        const char* para;
    } passos[] = {{"01", true, "Éx"}, {"Éx", true, "zz"}, {"zz", true, "ZZ"}, {"ZZ", true, "05"},
                  {"Éx", false, "01"}, {"0", false, "01"}, {"'", false, "01"}};
    for (const auto& p : passos) {
        t.txtCodigo->setText(QString::fromUtf8(p.de));
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        // Each row's name equals its code, so the description must show the same text unpadded.
        EXPECT_EQ(t.txtCodigo->text(), pad(QString::fromUtf8(p.para), 2)) << p.de << (p.anterior ? " Anterior" : " Próximo");
        EXPECT_EQ(t.txtDescricao->text(), QString::fromUtf8(p.para));
        EXPECT_EQ(acoes(t), "---") << "armed only after Enter";
        EXPECT_TRUE(t.txtCodigo->hasFocus());
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
}

// Three rows with mixed-case names and users, different Inativa flags and dates that span two
// years.
TEST_F(TDespTest, HeadingClicksShareOneDirectionAndTheDateSortsByItsHiddenKey) {
    despesa("01", "Pedágio", "N", "2026-03-05", "ZELIA");
    despesa("02", "Descarga", "N", "2025-12-31", "ANA");
    despesa("03", "gris", "S", "2026-01-20", "bruno");
    frmTabVQTDesp t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        int coluna;
        const char* codigos;
    } cliques[] = {
        {1, "03|01|02"}, // a text column's first click: descending, case-sensitive
        {4, "01|03|02"}, // the date right after it continues the alternation
        {4, "02|03|01"},
        {3, "02|01|03"}, // ascending: lower case after upper case
        {0, "03|02|01"},
        {2, "02|01|03"},
    };
    // Each string lists the codes top to bottom after that click, with spaces removed; the notes
    // on the cases give the direction each click must produce.
    for (const auto& c : cliques) {
        cliqueCabecalho(t.grdconsulta, c.coluna);
        EXPECT_EQ(coluna(t.grdconsulta, 0).join("|").remove(' '), c.codigos) << "column " << c.coluna;
    }
    // The visible date keeps its dd/MM/yyyy text; after the Inativa sort the two "N" rows, 02 and
    // 01, come ahead of 03 with "S".
    EXPECT_EQ(coluna(t.grdconsulta, 4), QStringList({"31/12/2025", "05/03/2026", "20/01/2026"}));
}

// Covers three refusals: a delete blocked by a referencing row, writes made while another station
// holds an open transaction, and a key stored by another station between the key check and
// Incluir.
TEST_F(TDespTest, RefusalsFromTheDatabaseAndFromOtherStations) {
    despesa("01", "Pedágio");
    despesa("02", "Descarga");
    // USODESPESA references DespesasVQ, so deleting "01" must be refused with the screen's own
    // message and the row must stay.
    executa("CREATE TABLE USODESPESA (Codigo CHAR(2) COLLATE RTRIM REFERENCES DespesasVQ (Codigo))");
    executa("INSERT INTO USODESPESA VALUES ('01')");
    frmTabVQTDesp t;
    ASSERT_TRUE(ativaJanela(&t));

    // A type other rows refer to stays.
    informa(t.txtCodigo, "01");
    t.cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Despesa de frete não pode ser excluída, há registros associados a ela."}));
    EXPECT_EQ(conta("SELECT count(*) FROM DespesasVQ WHERE Codigo = '01'"), 1);

    // A row another station holds: Excluir's message ends with a full stop.
    const struct {
        QPushButton* botao;
        QString mensagem;
    } bloqueios[] = {{t.cmdAlterar, core::kMsgRegistroBloqueado}, {t.cmdExcluir, core::kMsgRegistroBloqueado + "."}};
    // Another station opens a transaction and updates row "01" while the screen writes row "02".
    // The screen must show the locked-record message, leave "02" as it was and close its own
    // transaction. The rollback after the click clears the way for the next case.
    for (const auto& b : bloqueios) {
        dialogos.limpa();
        informa(t.txtCodigo, "02");
        digita(t.txtDescricao, "Outra");
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("UPDATE DespesasVQ SET Inativa = 'S' WHERE Codigo = '01'");
        b.botao->click();
        outra->rollback();
        EXPECT_EQ(dialogos.textos(), QStringList({b.mensagem})) << b.botao->objectName().toStdString();
        EXPECT_EQ(nome("02"), pad("Descarga", 50));
        EXPECT_FALSE(core::gBancoDados().inTransaction());
        EXPECT_TRUE(padraoHabilitado(t));
    }

    // Another station stores the same key between the check and the write:
    // the screen warns, finds it and offers the change; what was typed stays.
    dialogos.limpa();
    informa(t.txtCodigo, "03");
    ASSERT_EQ(acoes(t), "I--");
    digita(t.txtDescricao, "Reentrega");
    // The other station stores "03" after the screen checked the key and armed Incluir, with a
    // NULL date and user "OUTRO".
    outraEstacao()->execute("INSERT INTO DespesasVQ VALUES ('03', '" + pad("Da outra estação", 50) + "', 'N', NULL, 'OUTRO')");
    // Incluir meets the existing key: the message appears and the other station's name stays,
    // while the screen switches to Alterar/Excluir on the found row and keeps the typed
    // description.
    t.cmdIncluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Registro já cadastrado por outro usuário"}));
    EXPECT_EQ(nome("03"), pad("Da outra estação", 50));
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_EQ(t.txtDescricao->text().trimmed(), "Reentrega");
    EXPECT_TRUE(padraoHabilitado(t));
    EXPECT_TRUE(t.isVisible()) << "the program goes on";
    EXPECT_EQ(coluna(t.grdconsulta, 0).join("|"), "01|02|03");
    // Alterar now overwrites the other station's row with the kept description.
    t.cmdAlterar->click();
    EXPECT_EQ(nome("03"), pad("Reentrega", 50));
}

} // namespace
