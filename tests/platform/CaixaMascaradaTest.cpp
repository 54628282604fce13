// The masked edit box: what it shows for each value, typing into it, keys and
// clicks inside a value, and a value written with the mask's characters.

#include "platform/CaixaMascarada.h"
#include "support/QtGTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral("##/##/####");

TEST(CaixaMascarada, ShowsTheMaskWithTheValueInItsPlaces) {
    struct Caso {
        const char* valor;
        const char* exibido;
    };
    for (const Caso& c : {Caso{"", "  /  /    "}, Caso{"01", "01/  /    "}, Caso{"010", "01/0 /    "},
                          Caso{"010125", "01/01/25  "}, Caso{"01112026", "01/11/2026"},
                          // Written with the mask's characters, as far as they go.
                          Caso{"01/11/2026", "01/11/2026"}, Caso{"01/11", "01/11/    "},
                          // Not the mask's layout: shown as it stands.
                          Caso{"1/3/2024", "1/3/2024"}, Caso{"011120261", "011120261"}})
        EXPECT_EQ(plat::exibeNaMascara(kData, QString::fromLatin1(c.valor)), QString::fromLatin1(c.exibido)) << c.valor;
    EXPECT_EQ(plat::exibeNaMascara(QStringLiteral("##:##"), QStringLiteral("930")), QStringLiteral("93:0 "));
}

TEST(CaixaMascarada, PositionsOfTheValueAndOfTheShownText) {
    // The cursor after two digits stands past the slash, where the next goes.
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("0111"), 0), 0);
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("0111"), 2), 3);
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("0111"), 4), 6);
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("01112026"), 8), 10);
    // A selection of the first two digits ends right after them.
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("0111"), 2, true), 2);
    EXPECT_EQ(plat::posicaoExibida(kData, QStringLiteral("01/11"), 3), 3);
    for (int exibida = 0; exibida <= 10; ++exibida)
        EXPECT_EQ(plat::posicaoDoValor(kData, QStringLiteral("01112026"), exibida),
                  QList<int>({0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8}).at(exibida))
            << exibida;
    EXPECT_EQ(plat::posicaoDoValor(kData, QStringLiteral("01"), 9), 2);
}

TEST(CaixaMascarada, TypedDigitsFillThePlacesAndNothingElseGoesIn) {
    plat::CaixaMascarada c(kData);
    c.resize(120, 24);
    c.show();
    c.setFocus();
    EXPECT_EQ(plat::textoExibido(&c), "  /  /    ");
    QTest::keyClicks(&c, "01ab 1");
    EXPECT_EQ(c.text(), "011");
    EXPECT_EQ(plat::textoExibido(&c), "01/1 /    ");
    QTest::keyClicks(&c, "12026");
    EXPECT_EQ(c.text(), "01112026");
    EXPECT_EQ(plat::textoExibido(&c), "01/11/2026");
    QTest::keyClicks(&c, "9");
    EXPECT_EQ(c.text(), "01112026") << "no place is left";

    // A digit typed inside the value takes the place of the one there.
    c.setCursorPosition(2);
    QTest::keyClicks(&c, "2");
    EXPECT_EQ(c.text(), "01212026");
    QTest::keyClick(&c, Qt::Key_End);
    QTest::keyClick(&c, Qt::Key_Backspace);
    EXPECT_EQ(plat::textoExibido(&c), "01/21/202 ");

    // A value written with its slashes is edited as its digits.
    c.setText(QStringLiteral("05/03/2024"));
    EXPECT_EQ(plat::textoExibido(&c), "05/03/2024");
    c.setCursorPosition(4);
    QTest::keyClicks(&c, "4");
    EXPECT_EQ(c.text(), "05042024");
    // Past the month's last digit, the next digit goes into the year.
    c.setCursorPosition(4);
    QTest::keyClicks(&c, "1");
    EXPECT_EQ(c.text(), "05041024");
    c.selectAll();
    QTest::keyClick(&c, Qt::Key_Delete);
    EXPECT_EQ(plat::textoExibido(&c), "  /  /    ");
}

TEST(CaixaMascarada, AClickPutsTheCursorAtTheShownPlace) {
    plat::CaixaMascarada c(kData);
    c.resize(160, 24);
    c.setText(QStringLiteral("01112026"));
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    // Right of the last character and left of the first.
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(c.width() - 4, c.height() / 2));
    EXPECT_EQ(c.cursorPosition(), 8);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(1, c.height() / 2));
    EXPECT_EQ(c.cursorPosition(), 0);
    // Between the month and the year: after the fourth digit, not the sixth.
    const QFontMetrics fm = c.fontMetrics();
    int xBarra = -1;
    for (int x = 0; x < c.width() && xBarra < 0; ++x) {
        QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(x, c.height() / 2));
        if (c.cursorPosition() == 4)
            xBarra = x;
    }
    ASSERT_GE(xBarra, 0) << "some click lands between the month and the year";
    EXPECT_GT(xBarra, fm.horizontalAdvance(QStringLiteral("01/11")) - 2);
    QTest::mouseDClick(&c, Qt::LeftButton, {}, QPoint(xBarra, c.height() / 2));
    EXPECT_EQ(c.selectedText(), "01112026");
}

} // namespace
