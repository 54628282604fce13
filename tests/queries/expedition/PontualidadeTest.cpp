// The on-time rule without a screen: the days between promise and receipt,
// when they count as late, and a customer's average.

#include "queries/expedition/Pontualidade.h"

#include "support/QtGTest.h"

#include <gtest/gtest.h>

using namespace consultaexp;

namespace {

QDate d(int dia) { return QDate(2024, 3, dia); }

TEST(Pontualidade, DaysFromThePromiseToTheReceipt) {
    struct Caso {
        QDate prevista, recebida;
        bool valida;
        qint64 dias;
        bool atrasada;
    };
    const Caso casos[] = {
        {d(10), d(7), true, 3, false},    // early
        {d(10), d(10), true, 0, false},   // on the day
        {d(5), d(11), true, -6, true},    // late
        {d(29), QDate(2024, 3, 1), true, 28, false}, // across February of a leap year
        {QDate(), d(10), false, 0, false},           // a promise that is no date counts nothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.prevista.toString(Qt::ISODate) + QStringLiteral(" / ") + c.recebida.toString(Qt::ISODate)).toStdString());
        const Pontualidade p = pontualidade(c.prevista, c.recebida);
        EXPECT_EQ(p.valida, c.valida);
        EXPECT_EQ(p.dias, c.dias);
        EXPECT_EQ(p.atrasada(), c.atrasada);
    }
}

TEST(Pontualidade, AnAverageFromTwoPromisesThatAreDates) {
    MediaPontualidade atrasada;
    for (qint64 dias : {3, -6})
        atrasada.soma({true, dias});
    EXPECT_TRUE(atrasada.mostra());
    EXPECT_DOUBLE_EQ(atrasada.media(), -1.5);
    EXPECT_TRUE(atrasada.atrasada());

    MediaPontualidade empatada;
    for (qint64 dias : {2, -2})
        empatada.soma({true, dias});
    EXPECT_DOUBLE_EQ(empatada.media(), 0.0);
    EXPECT_FALSE(empatada.atrasada()) << "early and late that cancel out are on time";

    // A promise that is no date is left out of the count: one date is no average.
    MediaPontualidade uma;
    uma.soma({true, -4});
    uma.soma(pontualidade(QDate(), d(10)));
    EXPECT_FALSE(uma.mostra());
}

TEST(Pontualidade, ThePrintoutPutsALateOneBetweenParentheses) {
    EXPECT_EQ(otdImpresso(QStringLiteral("6"), true), "(6)");
    EXPECT_EQ(otdImpresso(QStringLiteral("0,33"), true), "(0,33)");
    EXPECT_EQ(otdImpresso(QStringLiteral("2"), false), "2");
}

} // namespace
