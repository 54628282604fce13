/*
 * Drives three parameter screens through their buttons and boxes, then checks both the widgets and
 * the rows left in PARAMVQIMP, PARAMVQCB and PARAMVQIMPEMAIL. frmTabVQImp keeps one print folder,
 * frmTabVqImpEmail keeps two folders, and frmTabVQCB keeps a bar-code font, a size and two
 * characters. Each test reads the button state through acoes, the boxes shown through mensagens or
 * icones, and the database through valor and conta. Several tests switch core::gServidorSQL to
 * SYBASEANY to see backslashes doubled on write, so the fixture puts SQLite back after every test.
 */
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "reference/frmTabVQCB.h"
#include "reference/frmTabVQImp.h"
#include "reference/frmTabVqImpEmail.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace teste;
using referencia::frmTabVQCB;
using referencia::frmTabVQImp;
using referencia::frmTabVqImpEmail;

namespace {

// Text expected whenever a folder is refused, whether it is blank, missing or too long for its
// 80-character column.
const char* kInvalido = "Diretorio inválido";

// Incluir, Alterar, Excluir as "IAE", a dash for each disabled one.
QString acoes(const core::FrameParametros& t) {
    // A screen with no stored row reads "I--"; once a row is stored it reads "-AE", since only
    // Alterar and Excluir then apply.
    return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                 t.cmdExcluir->isEnabled() ? "E" : "-");
}

class ParametrosTest : public TelaTeste {
protected:
    void TearDown() override {
        // Some tests switch the dialect to SYBASEANY, and restoring it here keeps that switch out
        // of the next test even when an assertion ends a test early.
        core::gServidorSQL = QStringLiteral("SQLITE");
        TelaTeste::TearDown();
    }
    // A folder that exists under the test's directory.
    QString cria(const QString& nome) {
        const QString p = pasta.filePath(nome);
        // mkpath also creates missing parents and succeeds when the folder is already there.
        EXPECT_TRUE(QDir().mkpath(p));
        return p;
    }
    // The icon of each box shown since the last call.
    std::vector<int> icones() {
        std::vector<int> r;
        // Reads the collected boxes without clearing them, so a later mensagens() call in the same
        // step still sees the same boxes.
        for (const plat::Mensagem& m : dialogos.mensagens)
            r.push_back(m.icone());
        return r;
    }
};

// Walks the single row through insert, change, reload and delete, with the folder stored padded to
// 80. The global print folder changes only on Alterar and Excluir: it still holds "antes" after
// Incluir, holds b after Alterar, and is empty after Excluir.
TEST_F(ParametrosTest, PrintFolderButtonsFollowTheStoredRowThroughEveryWrite) {
    const QString a = cria("etiquetas"), b = cria("outra");
    core::gDiretorioImpressao = "antes";
    frmTabVQImp t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Parâmetros para Impressão - ADMIN ("));
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_TRUE(t.txtLocalAnexos->hasFocus());

    informa(t.txtLocalAnexos, a);
    // The folder passed its check, so focus has moved on to the button that stores it.
    EXPECT_TRUE(t.cmdIncluir->hasFocus());
    t.cmdIncluir->click();
    EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMVQIMP"), pad(a, 80));
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_EQ(core::gDiretorioImpressao, "antes");
    EXPECT_TRUE(t.txtLocalAnexos->hasFocus());

    informa(t.txtLocalAnexos, b);
    EXPECT_TRUE(t.cmdAlterar->hasFocus());
    t.cmdAlterar->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQIMP"), 1);
    EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMVQIMP"), pad(b, 80));
    EXPECT_EQ(core::gDiretorioImpressao, b);

    // Typed but not saved: Limpar reloads the stored row, so the box shows b padded to 80 and the
    // edit is lost.
    digita(t.txtLocalAnexos, a);
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtLocalAnexos->text(), pad(b, 80));
    EXPECT_EQ(acoes(t), "-AE");

    t.cmdExcluir->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQIMP"), 0);
    EXPECT_EQ(t.txtLocalAnexos->text(), "");
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_EQ(core::gDiretorioImpressao, "");
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ParametrosTest, PrintFolderIsRefusedUnlessItExistsAndFitsItsColumn) {
    // The folder names below are sized against this prefix so that each full path lands on an
    // exact length.
    const QString base = pasta.path() + "/";
    // Exactly 80 characters, one of them a backslash that SYBASEANY doubles.
    const QString justa = cria(QString("a\\b").leftJustified(80 - int(base.size()), 'x'));
    // One character past the column, so it is refused on every dialect.
    const QString longa = cria(QString("c").leftJustified(81 - int(base.size()), 'x'));
    const QString comum = cria("a\\b");
    struct Caso {
        QString texto;
        const char* dialeto;
        QString gravado; // "" refused
    };
    // A refused case expects exactly one kInvalido box and no row. An accepted case expects the
    // stored text, which for justa is already 80 long and gets no padding.
    const Caso casos[] = {
        {"", core::kSqlite, ""},
        {"   ", core::kSqlite, ""},
        {base + "nao-existe", core::kSqlite, ""},
        {"C:\\Expedicao\\Etiquetas", core::kSqlite, ""},
        {longa, core::kSqlite, ""},
        {justa, core::kSqlite, justa},
        {justa, core::kSybaseAny, ""},
        {comum, core::kSqlite, pad(comum, 80)},
        {comum, core::kSybaseAny, pad(QString(comum).replace("\\", "\\\\"), 80)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 on %2").arg(c.texto, c.dialeto).toStdString());
        // Each case starts with no row, so Incluir is the action under test.
        executa("DELETE FROM PARAMVQIMP");
        frmTabVQImp t;
        // Set after the screen is built, so only the check and the write see this dialect.
        core::gServidorSQL = c.dialeto;
        digita(t.txtLocalAnexos, c.texto);
        t.cmdIncluir->click();
        if (c.gravado.isEmpty()) {
            EXPECT_EQ(mensagens(), QStringList{kInvalido});
            EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQIMP"), 0);
            EXPECT_EQ(acoes(t), "I--");
        } else {
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMVQIMP"), c.gravado);
            // Read back with single backslashes whatever the dialect wrote.
            EXPECT_EQ(t.txtLocalAnexos->text().trimmed(), c.texto);
        }
        // Reset inside the loop so that the next screen loads under SQLite.
        core::gServidorSQL = core::kSqlite;
    }
}

// Only SYBASEANY reads a pair of backslashes back as one. The same stored text shows as
// "\\servidor\etiquetas" under SQLite and as "\servidor\etiquetas" once Limpar reloads it under
// SYBASEANY.
TEST_F(ParametrosTest, FolderWithDoubledBackslashesIsReadAsStoredOutsideSybaseAny) {
    executa(QString("INSERT INTO PARAMVQIMP VALUES ('%1')").arg(pad("\\\\servidor\\etiquetas", 80)));
    frmTabVQImp t;
    EXPECT_EQ(t.txtLocalAnexos->text().trimmed(), "\\\\servidor\\etiquetas");
    core::gServidorSQL = core::kSybaseAny;
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtLocalAnexos->text().trimmed(), "\\servidor\\etiquetas");
}

// The font must match an installed family, case included. Trailing blanks are trimmed (11 letters
// plus 69 blanks fill 80), an apostrophe becomes a blank before the check, and an all-blank box
// asks for a name. Acceptance moves focus to the size box; a refusal keeps focus on the font box
// with the text as typed.
TEST_F(ParametrosTest, BarCodeFontMustBeAnInstalledFamilyLetterForLetter) {
    frmTabVQCB t;
    ASSERT_TRUE(ativaJanela(&t));
    struct Caso {
        QString texto;
        QString mensagem; // "" accepted
        QString fica;     // the box after the check
    };
    const Caso casos[] = {
        {"DejaVu Sans", "", "DejaVu Sans"},
        {"DejaVu Sans" + QString(69, ' '), "", "DejaVu Sans"},
        {"dejavu sans", "Nome de fonte inválido", "dejavu sans"},
        {"Fonte Que Ninguem Instalou", "Nome de fonte inválido", "Fonte Que Ninguem Instalou"},
        {"DejaVu'Sans", "", "DejaVu Sans"},
        {"   ", "Nome da fonte deverá ser informado", "   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        informa(t.txtFonteCB, c.texto);
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(t.txtFonteCB->text(), c.fica);
        EXPECT_TRUE((c.mensagem.isEmpty() ? static_cast<QWidget*>(t.txtTamanho) : t.txtFonteCB)->hasFocus());
    }
}

// Accepted sizes are zero-filled to two digits, so "5" becomes "05" and focus moves to the first
// character box. A sign, a comma, letters, an empty box or a trailing letter raise one exclamation
// box and keep focus on the size.
TEST_F(ParametrosTest, BarCodeSizeTakesOneOrTwoDigitsOnly) {
    frmTabVQCB t;
    ASSERT_TRUE(ativaJanela(&t));
    const std::pair<QString, QString> casos[] = {
        {"5", "05"}, {"12", "12"}, {"-5", ""}, {",5", ""}, {"a", ""}, {"", ""}, {"5a", ""},
    };
    for (const auto& [texto, fica] : casos) {
        SCOPED_TRACE(texto.toStdString());
        informa(t.txtTamanho, texto);
        if (fica.isEmpty()) {
            EXPECT_EQ(icones(), std::vector<int>{plat::vbExclamation});
            EXPECT_EQ(mensagens(), QStringList{"Número inválido. Corrija e tente novamente."});
            EXPECT_TRUE(t.txtTamanho->hasFocus());
        } else {
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(t.txtTamanho->text(), fica);
            EXPECT_TRUE(t.txtCaraterIni->hasFocus());
        }
    }
}

// Shows the stored layout: the font padded to 80, the size as two digits ("9" stored as "09") and
// each empty character as one blank. On the change below, an apostrophe typed as the first
// character is stored as a blank, giving "14| |*".
TEST_F(ParametrosTest, BarCodeParametersWrittenPaddedAndReadBack) {
    frmTabVQCB t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(acoes(t), "I--");
    digita(t.txtFonteCB, "DejaVu Sans");
    digita(t.txtTamanho, "9");
    t.cmdIncluir->click();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(valor("SELECT FONTECB || '|' || TAMANHO || '|' || DGINICIAL || '|' || DGFINAL FROM PARAMVQCB"),
              pad("DejaVu Sans", 80) + "|09| | ");
    EXPECT_EQ(acoes(t), "-AE");

    digita(t.txtTamanho, "14");
    digita(t.txtCaraterIni, "'");
    digita(t.txtCaraterFin, "*");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT TAMANHO || '|' || DGINICIAL || '|' || DGFINAL FROM PARAMVQCB"), "14| |*");
    EXPECT_EQ(t.txtFonteCB->text(), pad("DejaVu Sans", 80));

    // Nothing is written when a check fails, and the stored row stays.
    digita(t.txtFonteCB, "dejavu sans");
    // A failed font check stops the change, and an empty size then fails on its own. Limpar still
    // showing TAMANHO 14 proves that neither attempt wrote.
    t.cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{"Nome de fonte inválido"});
    digita(t.txtFonteCB, "DejaVu Sans");
    digita(t.txtTamanho, "");
    t.cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{"Número inválido. Corrija e tente novamente."});
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtTamanho->text(), "14");

    t.cmdExcluir->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQCB"), 0);
    EXPECT_EQ(t.txtFonteCB->text() + t.txtTamanho->text() + t.txtCaraterFin->text(), "");
    EXPECT_EQ(acoes(t), "I--");
}

// When the row vanishes between load and click, both Alterar and Excluir report
// kMsgRegistroExcluido and fall back to "I--". Alterar keeps the typed size 14 for a later
// Incluir, while Excluir leaves the size box empty.
TEST_F(ParametrosTest, RowDeletedByAnotherStationIsToldNotSavedAsIfItWereThere) {
    frmTabVQCB t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        QPushButton* botao;
        const char* tamanho;
    } casos[] = {
        {t.cmdAlterar, "14"}, // what was typed stays, to be stored by Incluir
        {t.cmdExcluir, ""},   // the screen shows what is stored
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        executa("INSERT INTO PARAMVQCB (FONTECB, TAMANHO, DGINICIAL, DGFINAL) VALUES ('DejaVu Sans', '09', ' ', ' ')");
        // Loads the row just inserted, which enables Alterar and Excluir.
        t.cmdLimpar->click();
        ASSERT_EQ(acoes(t), "-AE");
        digita(t.txtTamanho, "14");
        outraEstacao()->execute("DELETE FROM PARAMVQCB");
        // Discards earlier boxes so the check below sees only the click's message.
        mensagens();
        c.botao->click();
        EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroExcluido});
        EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQCB"), 0);
        EXPECT_EQ(acoes(t), "I--");
        EXPECT_EQ(t.txtTamanho->text(), c.tamanho);
    }
}

// Both e-mail folders go through the same existence check. The e-mail folder is checked first, so
// with both wrong the box and focus point at it; the attachment folder is refused only once the
// first one passes. Under SYBASEANY the backslash in b is stored doubled, yet the box shows it
// single.
TEST_F(ParametrosTest, EmailFoldersBothRequiredTheFirstCheckedFirst) {
    const QString a = cria("emails"), b = cria("anexos\\dia");
    frmTabVqImpEmail t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(acoes(t), "I--");

    digita(t.txtLocalEmails, "");
    digita(t.txtLocalAnexos, "/nao/existe");
    t.cmdIncluir->click();
    EXPECT_EQ(mensagens(), QStringList{kInvalido});
    EXPECT_TRUE(t.txtLocalEmails->hasFocus());
    digita(t.txtLocalEmails, a);
    t.cmdIncluir->click();
    EXPECT_EQ(mensagens(), QStringList{kInvalido});
    EXPECT_TRUE(t.txtLocalAnexos->hasFocus());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQIMPEMAIL"), 0);

    // Both may be the same folder.
    digita(t.txtLocalAnexos, a);
    t.cmdIncluir->click();
    // Both columns are padded to 80 and joined, so the expected text is 160 characters.
    EXPECT_EQ(valor("SELECT LOCALEMAIL || LOCALANEXO FROM PARAMVQIMPEMAIL"), pad(a, 80) + pad(a, 80));
    EXPECT_EQ(acoes(t), "-AE");

    core::gServidorSQL = core::kSybaseAny;
    informa(t.txtLocalEmails, a);
    EXPECT_TRUE(t.txtLocalAnexos->hasFocus());
    informa(t.txtLocalAnexos, b);
    EXPECT_TRUE(t.cmdAlterar->hasFocus());
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMVQIMPEMAIL"), pad(QString(b).replace("\\", "\\\\"), 80));
    EXPECT_EQ(t.txtLocalAnexos->text().trimmed(), b);

    digita(t.txtLocalEmails, "/outra");
    // Reloads the stored e-mail folder over the unsaved "/outra".
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtLocalEmails->text().trimmed(), a);

    t.cmdExcluir->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQIMPEMAIL"), 0);
    EXPECT_EQ(t.txtLocalEmails->text() + t.txtLocalAnexos->text(), "");
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace
