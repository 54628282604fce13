/*
 * Drives the date-picker dialog through keys, mouse clicks and the F2 key of a date field. It
 * checks the date the dialog holds, its month caption, which day is bold, where it opens and what
 * it writes back to the calling screen. The fixture seeds one parameter row and builds each dialog
 * on the shared TelaConsultas screen with abre, which sets the date before showing it. The F2
 * tests instead register a quandoAbrir callback that acts inside the dialog once the field opens
 * it, and tela.enters collects one "field=text" entry per Enter the screen receives.
 */
#include "TelaConsultas.h"

#include "core/dialogos/frmCalendar.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "support/BancoTeste.h"

#include <QLabel>

using namespace core;
using teste::TelaConsultas;
using teste::quandoAbrir;

namespace {

class Calendario : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        gResAjustada = "N";
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora', 'PARAM 01MATRIZ  ')");
    }
    // Parents the dialog to tela, so the screen owns it; each call builds a fresh dialog with its
    // date set before it is shown.
    frmCalendar* abre(const QDate& d) {
        auto* c = new frmCalendar(&tela);
        c->defineData(d);
        c->show();
        return c;
    }
    TelaConsultas tela;
};

TEST_F(Calendario, KeysMoveTheFrame) {
    // PageDown and PageUp move a month and clamp the day to that month's last day: 31 Jan 2023
    // gives 28 Feb, and 2024, a leap year, gives 29 Feb. Up and Down move seven days across month
    // and year ends, so 28 Dec 2024 gives 4 Jan 2025. Left and Right move one day, and a letter
    // key leaves the date alone.
    const struct {
        QDate de;
        Qt::Key tecla;
        QDate para;
    } casos[] = {
        {{2023, 1, 31}, Qt::Key_PageDown, {2023, 2, 28}},
        {{2024, 1, 31}, Qt::Key_PageDown, {2024, 2, 29}},
        {{2024, 3, 31}, Qt::Key_PageUp, {2024, 2, 29}},
        {{2024, 8, 3}, Qt::Key_Up, {2024, 7, 27}},
        {{2023, 3, 3}, Qt::Key_Up, {2023, 2, 24}},
        {{2024, 12, 28}, Qt::Key_Down, {2025, 1, 4}},
        {{2024, 3, 1}, Qt::Key_Left, {2024, 2, 29}},
        {{2024, 12, 31}, Qt::Key_Right, {2025, 1, 1}},
        {{2024, 5, 10}, Qt::Key_A, {2024, 5, 10}},
    };
    for (const auto& c : casos) {
        frmCalendar* cal = abre(c.de);
        QTest::keyClick(cal->picMonth, c.tecla);
        EXPECT_EQ(cal->dataAtual(), c.para) << c.de.toString("dd/MM/yyyy").toStdString() << " key " << c.tecla;
        // The caption is the Brazilian Portuguese name of the new month plus its year, so it
        // follows the frame into a new year.
        EXPECT_EQ(cal->lblMonth->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(c.para.month()) + " " +
                                             QString::number(c.para.year()));
        // Moving the frame must not close the dialog.
        EXPECT_TRUE(cal->isVisible());
        cal->close();
    }
}

TEST_F(Calendario, SixWeeksFromSundayAndTheMouse) {
    // July 2023 starts on a Saturday: its 30th and 31st take the sixth row.
    frmCalendar* cal = abre(QDate(2023, 7, 15));
    // The cell geometry below is read from the shown widget, so the test waits until it is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cal));
    // Cells run Sunday to Saturday from the top-left corner. Day 1 falls in column 6 of row 0, and
    // Monday the 31st falls in column 1 of row 5, which must still fit inside picMonth.
    const QRect primeiro = cal->celula(1);
    EXPECT_EQ(primeiro.x(), 6 * primeiro.width());
    EXPECT_EQ(primeiro.y(), 0);
    EXPECT_EQ(cal->celula(30).y(), 5 * primeiro.height());
    EXPECT_EQ(cal->celula(31).x(), primeiro.width());
    EXPECT_LE(cal->celula(31).bottom(), cal->picMonth->height());

    // This point is two pixels into the Tuesday column of row 0, before the 1st, where no day is
    // drawn.
    const QPoint antesDoPrimeiro(primeiro.width() * 2 + 2, primeiro.height() / 2);
    QTest::mouseClick(cal->picMonth, Qt::LeftButton, Qt::NoModifier, antesDoPrimeiro);
    EXPECT_EQ(cal->dataAtual(), QDate(2023, 7, 15)) << "an empty cell changes nothing";
    // Two columns right of the 31st is the empty Wednesday after the month's end.
    QTest::mouseClick(cal->picMonth, Qt::LeftButton, Qt::NoModifier, cal->celula(31).center() + QPoint(primeiro.width() * 2, 0));
    EXPECT_EQ(cal->dataAtual(), QDate(2023, 7, 15));
    QTest::mouseClick(cal->picMonth, Qt::RightButton, Qt::NoModifier, cal->celula(20).center());
    EXPECT_EQ(cal->dataAtual(), QDate(2023, 7, 20)) << "any button moves the frame";

    // The arrows move whole months and keep the day, so 20 July becomes 20 June.
    QTest::mouseClick(cal->lblPrev, Qt::LeftButton);
    EXPECT_EQ(cal->dataAtual(), QDate(2023, 6, 20));
    QTest::mouseClick(cal->lblNext, Qt::LeftButton);
    // The single click on lblNext brings the date back to 20 July, and the double-click adds only
    // one more month, to 20 August.
    QTest::mouseDClick(cal->lblNext, Qt::LeftButton);
    EXPECT_EQ(cal->dataAtual(), QDate(2023, 8, 20)) << "a double-click moves one month further";
    cal->close();
}

TEST_F(Calendario, TodayIsBoldOnlyInTheServersMonth) {
    const QDate hoje = ObtemDataHoraServidor().date();
    frmCalendar* cal = abre(hoje);
    EXPECT_TRUE(cal->negrito(hoje.day()));
    // Picks a day in the same month, the day before or the 2nd when today is the 1st, so only the
    // day differs.
    EXPECT_FALSE(cal->negrito(hoje.addDays(hoje.day() > 1 ? -1 : 1).day()));
    QTest::keyClick(cal->picMonth, Qt::Key_PageDown);
    // The same day number in the next month is plain, and so is today's month a year earlier, so
    // the bold needs both month and year to match today.
    EXPECT_FALSE(cal->negrito(hoje.day()));
    cal->close();
    cal = abre(hoje.addYears(-1));
    EXPECT_FALSE(cal->negrito(hoje.day())) << "the same month a year earlier";
    cal->close();
}

TEST_F(Calendario, OpensBelowTheCallingFieldAThousandTwipsLower) {
    tela.move(200, 150);
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtDataIni->setFocus();
    // The dialog is built but never shown: its left edge takes the field's x, and its top sits 67
    // pixels below the field's bottom with the screen's y of 150 added.
    frmCalendar c(&tela);
    const QRect campo = tela.txtDataIni->geometry();
    EXPECT_EQ(c.pos(), QPoint(campo.x(), 150 + campo.y() + campo.height() + 67)); // 1000 twips
}

TEST_F(Calendario, F2OnAnEmptyDateBoxStartsFromTheServersDate) {
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtDataIni->setFocus();
    // The empty field starts the calendar at the server date; Right moves one day and Return
    // confirms, so the field receives tomorrow as dd/MM/yyyy.
    quandoAbrir<frmCalendar>([](frmCalendar* c) {
        EXPECT_EQ(c->windowTitle(), "Calendário");
        EXPECT_TRUE(esperaAte([c] { return c->picMonth->hasFocus(); }));
        QTest::keyClick(c->picMonth, Qt::Key_Right);
        QTest::keyClick(c->picMonth, Qt::Key_Return);
    });
    QTest::keyClick(tela.txtDataIni, Qt::Key_F2);
    const QString amanha = ObtemDataHoraServidor().date().addDays(1).toString("dd/MM/yyyy");
    EXPECT_EQ(tela.txtDataIni->text(), amanha);
    // Confirming sends the field exactly one Enter, and that Enter moves the focus on to
    // txtTipoEmpresaInicial.
    EXPECT_TRUE(esperaAte([&] { return tela.txtTipoEmpresaInicial->hasFocus(); }));
    EXPECT_TRUE(esperaOcioso());
    EXPECT_EQ(tela.enters, QStringList({"txtDataIni=" + amanha}));
}

TEST_F(Calendario, ChoicesEscapeAndTheCloseBox) {
    ASSERT_TRUE(ativaJanela(&tela));
    // Each case types a text, opens the calendar with F2, acts inside it and checks the field and
    // the Enter list. An eight-digit "05022024" opens at 5 February 2024, and "050224" reads its
    // two-digit year as 2024.
    const struct {
        const char* caso;
        QString texto;
        std::function<void(frmCalendar*)> acao;
        QString resultado;
        bool enter;
    } casos[] = {
        {"double-click on a day", "05022024",
         [](frmCalendar* c) {
             // The press of the double-click moves the frame, the double-click confirms.
             QTest::mouseClick(c->picMonth, Qt::LeftButton, Qt::NoModifier, c->celula(20).center());
             QTest::mouseDClick(c->picMonth, Qt::LeftButton, Qt::NoModifier, c->celula(20).center());
         },
         "20/02/2024", true},
        {"two-digit year", "050224", [](frmCalendar* c) { QTest::keyClick(c->picMonth, Qt::Key_Enter); }, "05/02/2024", true},
        {"Esc keeps the text but still sends Enter", "05/02/2024",
         [](frmCalendar* c) {
             // Down moves the frame a week, but Esc drops that move, so the field keeps its text.
             QTest::keyClick(c->picMonth, Qt::Key_Down);
             QTest::keyClick(c->picMonth, Qt::Key_Escape);
         },
         "05/02/2024", true},
        {"the close box sends nothing", "05022024", [](frmCalendar* c) { c->close(); }, "05022024", false},
    };
    for (const auto& c : casos) {
        // The list is cleared per case, so each expectation sees only that case's Enter.
        tela.enters.clear();
        tela.txtDataIni->setText(c.texto);
        tela.txtDataIni->setFocus();
        bool aberto = false;
        quandoAbrir<frmCalendar>(c.acao, &aberto);
        QTest::keyClick(tela.txtDataIni, Qt::Key_F2);
        EXPECT_TRUE(aberto) << c.caso;
        EXPECT_EQ(tela.txtDataIni->text(), c.resultado) << c.caso;
        EXPECT_TRUE(esperaOcioso());
        EXPECT_EQ(tela.enters, c.enter ? QStringList({"txtDataIni=" + c.resultado}) : QStringList()) << c.caso;
    }
}

TEST_F(Calendario, AnInvalidDateOpensNothing) {
    ASSERT_TRUE(ativaJanela(&tela));
    // 31 February does not exist, so F2 shows no calendar, leaves the text as typed and keeps the
    // focus in the field.
    tela.txtDataIni->setText("31022024");
    tela.txtDataIni->setFocus();
    QTest::keyClick(tela.txtDataIni, Qt::Key_F2);
    EXPECT_EQ(tela.txtDataIni->text(), "31022024");
    EXPECT_TRUE(tela.txtDataIni->hasFocus());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmCalendar*>(w) && w->isVisible());
}

} // namespace
