// The share-out of a CT-e over its invoices as plain figures: worked examples
// whose shares were counted by hand (by product value, the last invoice found
// and an invoice's last component taking what the division left), and,
// whatever the product values, shares that add up to the CT-e's figures and
// components that add up to their invoice's share.

#include "freight/RateioFrete.h"

#include <gtest/gtest.h>

#include <numeric>

using frete::RegistroCTe;

namespace {

// Builds a record from plain figures. Each value of zero or more becomes a found invoice of type
// S, numbered by its 1-based position among all references, not-found ones included, so values
// {-1, 100, -1, 300} give found invoices "2" and "4", as the expectations below use.
RegistroCTe cte(double total, double receber, const std::vector<double>& componentes, const std::vector<double>& valores) {
    RegistroCTe r;
    r.total = total;
    r.receber = receber;
    // Components are named C0, C1, ... after the count already pushed, so each name shows its
    // position.
    for (double c : componentes)
        r.componentes.push_back({QStringLiteral("C%1").arg(r.componentes.size()), c});
    for (double v : valores) {
        frete::ReferenciaNF n;
        // A negative value stands for an invoice that was not found.
        if (v >= 0) {
            n.tipoNota = QStringLiteral("S");
            n.numNota = QString::number(r.referencias.size() + 1);
            n.valor = v;
        }
        r.referencias.push_back(n);
    }
    return r;
}

// Expected parts are listed in the order of the invoices found. In the first case, values 100 and
// 300 give invoice 1 a quarter: 50 × 0.25 = 12.5 of freight, 40 × 0.25 = 10 to receive, and
// components 7.5 and 5; invoice 2 takes 37.5, 30, 22.5 and 15.
TEST(RateioFrete, EachInvoiceTakesItsShareByProductValue) {
    struct Parte {
        const char* nota;
        double frete, receber;
        std::vector<double> componentes;
    };
    struct Caso {
        const char* nome;
        double total, receber;
        std::vector<double> componentes, valores;
        std::vector<Parte> partes;
    };
    const double terco = 100.0 / 3;
    // In the last two cases invoice 1's share is 12.5. With {30, 10, 0} the zero component is
    // dropped, and 10, the last valid one, gets 12.5 − 7.5 = 5 instead of 2.5. With {60, 10} the
    // first is already 15, above 12.5, so the last gets 0, not −2.5.
    const Caso casos[] = {
        {"a quarter and three quarters", 50, 40, {30, 20}, {100, 300},
         {{"1", 12.5, 10, {7.5, 5}}, {"2", 37.5, 30, {22.5, 15}}}},
        {"three equal values, a third each", 100, 100, {100}, {250, 250, 250},
         {{"1", terco, terco, {terco}}, {"2", terco, terco, {terco}}, {"3", terco, terco, {terco}}}},
        {"a zero value that is not the last gets nothing", 40, 20, {40}, {0, 100, 300},
         {{"1", 0, 0, {0}}, {"2", 10, 5, {10}}, {"3", 30, 15, {30}}}},
        {"no product values: the last invoice found takes it all", 60, 45, {40, 20}, {0, 0, 0},
         {{"1", 0, 0, {0, 0}}, {"2", 0, 0, {0, 0}}, {"3", 60, 45, {40, 20}}}},
        {"invoices not found take no share", 50, 40, {30, 20}, {-1, 100, -1, 300},
         {{"2", 12.5, 10, {7.5, 5}}, {"4", 37.5, 30, {22.5, 15}}}},
        {"components short of the total: the last valid one takes the rest", 50, 50, {30, 10, 0}, {100, 300},
         {{"1", 12.5, 12.5, {7.5, 5}}, {"2", 37.5, 37.5, {22.5, 15}}}},
        {"components above the total: the last one stops at zero", 50, 50, {60, 10}, {100, 300},
         {{"1", 12.5, 12.5, {15, 0}}, {"2", 37.5, 37.5, {45, 0}}}},
    };
    for (const Caso& c : casos) {
        const RegistroCTe r = cte(c.total, c.receber, c.componentes, c.valores);
        const std::vector<frete::ParteNota> partes = frete::rateiaFrete(r);
        // ASSERT ends the whole test on a count mismatch, because the loop below indexes both
        // lists with the same i.
        ASSERT_EQ(partes.size(), c.partes.size()) << c.nome;
        for (size_t i = 0; i < partes.size(); ++i) {
            const frete::ParteNota& p = partes[i];
            const Parte& e = c.partes[i];
            // nota points into r.referencias, so r has to outlive partes; here both last for the
            // iteration.
            EXPECT_EQ(p.nota->numNota, QString::fromLatin1(e.nota)) << c.nome;
            EXPECT_NEAR(p.frete, e.frete, 1e-9) << c.nome << " invoice " << e.nota;
            EXPECT_NEAR(p.receber, e.receber, 1e-9) << c.nome << " invoice " << e.nota;
            ASSERT_EQ(p.componentes.size(), e.componentes.size()) << c.nome << " invoice " << e.nota;
            for (size_t k = 0; k < e.componentes.size(); ++k)
                EXPECT_NEAR(p.componentes[k].second, e.componentes[k], 1e-9)
                    << c.nome << " invoice " << e.nota << " component " << k;
        }
    }
}

// Checks only sums, so it holds for any product values: freight shares must add up to total,
// amounts to receive to receber, and each invoice's components to its freight share, with no share
// negative.
TEST(RateioFrete, SharesAddUpToTheCTeAndComponentsToTheirInvoicesShare) {
    struct Caso {
        const char* nome;
        double total, receber;
        std::vector<double> componentes, valores;
        size_t partes;
    };
    const Caso casos[] = {
        {"three equal values", 100, 100, {100}, {250, 250, 250}, 3},
        {"values that divide badly", 1234.57, 999.99, {1000.01, 234.56}, {3, 7, 11, 13}, 4},
        {"a zero value first", 90, 60, {90}, {0, 100, 100}, 3},
        {"invoices not found are left out", 50, 40, {30, 20}, {-1, 300, -1, 100}, 2},
        {"hundreds of invoices", 98765.43, 98765.43, {50000, 48765.43}, std::vector<double>(700, 17.31), 700},
    };
    for (const Caso& c : casos) {
        const RegistroCTe r = cte(c.total, c.receber, c.componentes, c.valores);
        const std::vector<frete::ParteNota> partes = frete::rateiaFrete(r);
        ASSERT_EQ(partes.size(), c.partes) << c.nome;
        double frete = 0, receber = 0;
        for (const frete::ParteNota& p : partes) {
            // Each part has to refer to a reference notaEncontrada accepts; the entries built from
            // -1 must yield no part.
            EXPECT_TRUE(frete::notaEncontrada(*p.nota)) << c.nome;
            EXPECT_GE(p.frete, 0) << c.nome;
            frete += p.frete;
            receber += p.receber;
            double componentes = 0;
            for (const auto& [componente, valor] : p.componentes)
                componentes += valor;
            EXPECT_NEAR(componentes, p.frete, 1e-9) << c.nome << " invoice " << qPrintable(p.nota->numNota);
        }
        // The tolerance stays an absolute 1e-9 even for a total near 98765 split 700 ways, so the
        // shares must add back almost exactly, not merely to the cent.
        EXPECT_NEAR(frete, c.total, 1e-9) << c.nome;
        EXPECT_NEAR(receber, c.receber, 1e-9) << c.nome;
    }
}

// With one invoice found, the figures must pass exactly, hence EXPECT_EQ. Of the components {100,
// 0, 50} plus a 7 named with two spaces, only 100 and 50 remain, in their order.
TEST(RateioFrete, OneInvoiceFoundTakesTheFiguresAsTheyAreAndInvalidComponentsAreLeftOut) {
    RegistroCTe r = cte(150, 120, {100, 0, 50}, {-1, 500});
    r.componentes.push_back({QStringLiteral("  "), 7});
    const std::vector<frete::ParteNota> partes = frete::rateiaFrete(r);
    ASSERT_EQ(partes.size(), 1u);
    // Compares addresses: the part points at the second reference itself, since the first, built
    // from -1, is not found.
    EXPECT_EQ(partes[0].nota, &r.referencias[1]);
    EXPECT_EQ(partes[0].frete, 150);
    EXPECT_EQ(partes[0].receber, 120);
    ASSERT_EQ(partes[0].componentes.size(), 2u);
    EXPECT_EQ(partes[0].componentes[0].second, 100);
    EXPECT_EQ(partes[0].componentes[1].second, 50);
}

} // namespace
