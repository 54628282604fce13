#include "core/servicos/FormatosGerais.h"
#include "core/frames/FrameCadastro.h"
#include "core/frames/FrameConsulta.h"
#include "core/servicos/Sql.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>

namespace {

// The direct route of number formatting gives the general route's text for
// every value: the usual ones, values on and next to a half at the places,
// halves that only the first rounding (to 15 digits) makes, the smallest and
// the largest.
TEST(FormatosDiretos, NumbersGiveTheTextOfTheDigitRoute) {
    const struct {
        double valor;
        int decimais;
        const char* texto;
    } casos[] = {{1200.5, 2, "1.200,50"},       {1200000, 0, "1.200.000"},  {-1234.567, 2, "-1.234,57"}, {-0.004, 2, "0,00"},
                 {0.005, 2, "0,01"},             {2.675, 2, "2,68"},         {-2.5, 0, "-3"},            {0.49999999999999994, 0, "1"},
                 {999999.995, 2, "1.000.000,00"}, {-0.0, 2, "0,00"},          {123.456789, 3, "123,457"},  {1e-12, 2, "0,00"},
                 {12345678901234.5, 0, "12.345.678.901.235"}, {0, 0, "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(core::formataNumero(c.valor, c.decimais), QLatin1String(c.texto));
        EXPECT_EQ(core::formataNumeroDigitos(c.valor, c.decimais), QLatin1String(c.texto));
    }
    std::mt19937_64 g(20261213);
    std::uniform_int_distribution<long long> centavos(-99'999'999'999LL, 99'999'999'999LL);
    std::uniform_real_distribution<double> expoente(-14, 16);
    for (int i = 0; i < 100000; ++i) {
        const int decimais = i % 5;
        double v;
        switch (i % 4) {
        case 0: v = double(centavos(g)) / 100.0; break;                   // money as read
        case 1: v = double(centavos(g) / 10) / 1000.0 + 0.0005; break;   // on a half at three places
        case 2: v = double(centavos(g)) / 1000.0; break;                 // three places
        default: v = std::copysign(std::pow(10.0, expoente(g)), double(centavos(g))); break;
        }
        ASSERT_EQ(core::formataNumero(v, decimais), core::formataNumeroDigitos(v, decimais)) << v << " " << decimais;
    }
}

// Numbers kept to four places (weights, quantities, rates) give the digit
// route's value exactly: usual values, halves at the fourth place (even and
// odd), values next to a half, the largest the direct route takes and beyond.
TEST(FormatosDiretos, NumbersToFourPlacesGiveTheDigitRoutesValue) {
    const struct {
        double valor;
        double quatro;
    } casos[] = {{1.5, 1.5}, {0.25 * 3, 0.75}, {12.34567, 12.3457}, {-12.34563, -12.3456}, {0.00005, 0}, {0.00015, 0.0002},
                 {2.00025, 2.0002}, {-2.00035, -2.0004}, {9999999999.99996, 10000000000}, {1e-9, 0}, {123456789.123449, 123456789.1234}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(core::ConverteValor(c.valor), core::converteValorDigitos(c.valor));
        EXPECT_DOUBLE_EQ(core::ConverteValor(c.valor), c.quatro);
    }
    std::mt19937_64 g(20261214);
    std::uniform_int_distribution<long long> inteiros(-99'999'999'999LL, 99'999'999'999LL);
    std::uniform_real_distribution<double> expoente(-12, 12);
    for (int i = 0; i < 100000; ++i) {
        double v;
        switch (i % 4) {
        case 0: v = double(inteiros(g)) / 1000.0; break;                          // three places
        case 1: v = double(inteiros(g) / 10) / 10000.0 + 0.00005; break;          // on a half at four places
        case 2: v = double(inteiros(g)) / 1e5 * 0.37; break;                      // a product, many places
        default: v = std::copysign(std::pow(10.0, expoente(g)), double(inteiros(g))); break;
        }
        const double direto = core::ConverteValor(v), digitos = core::converteValorDigitos(v);
        ASSERT_EQ(std::memcmp(&direto, &digitos, sizeof direto), 0) << std::setprecision(17) << v << " " << direto << " " << digitos;
    }
}

// The direct route of stored dates gives the date classes' text for the
// stored forms, in every format the screens use; anything else keeps the
// general route.
TEST(FormatosDiretos, StoredDatesGiveTheTextOfTheDateClasses) {
    EXPECT_EQ(core::formataDataBanco(QStringLiteral("20240131"), QStringLiteral("dd/MM/yyyy")), QStringLiteral("31/01/2024"));
    EXPECT_EQ(core::formataDataBanco(QStringLiteral(" 2024-01-31 14:05:09.000 "), QStringLiteral("dd/MM/yyyy HH:mm")),
              QStringLiteral("31/01/2024 14:05"));
    EXPECT_EQ(core::formataDataBanco(QStringLiteral("20240230"), QStringLiteral("dd/MM/yyyy")), QString());
    const QStringList valores = {"20240131", "20240229", "20230229", "00000000", "        ", "", "2024013", "2024-1-31",
                                 "2024-01-31", "2024-01-31 14:05", "2024-01-31 14:05:09", "2024-01-31 14:05:09.123",
                                 "2024-01-31 24:00:00", "2024-01-31 14:05:61", "2024-01-31 14:05:6", "2024-01-31T14:05:09",
                                 "2024/01/31", "0999-01-01", "9999-12-31 23:59:59", "abcdefgh", "2024-13-01", "2024-01-31 14:5"};
    const QStringList formatos = {"dd/MM/yyyy", "dd/MM/yyyy HH:mm", "yyyyMMdd", "yyyyMMdd HHmm", "yyyyMMddHHmmss", "99/99/9999",
                                  "MM/yyyy", "d/M/yy", "dd 'de' MMMM", "HH:mm:ss"};
    for (const QString& v : valores)
        for (const QString& f : formatos)
            EXPECT_EQ(core::formataDataBanco(v, f), core::formataDataBancoGeral(v, f)) << v.toStdString() << " " << f.toStdString();
    // From the driver's bytes: the same, appended, or nothing appended.
    for (const QString& v : valores + QStringList{QString::fromUtf8("2024-01-3\u00e9")})
        for (const QString& f : formatos + QStringList{QString::fromUtf8("dd\u00b7MM")}) {
            QString texto;
            const bool direto = core::formataDataDireta(QStringView(v), f, texto);
            std::string bytes = "x";
            const QByteArray utf8 = v.toUtf8();
            const bool deBytes = core::formataDataDireta(std::string_view(utf8.data(), size_t(utf8.size())), f, bytes);
            EXPECT_EQ(deBytes, direto && f.toLatin1() == f.toUtf8()) << v.toStdString() << " " << f.toStdString();
            EXPECT_EQ(bytes, deBytes ? "x" + texto.toStdString() : "x") << v.toStdString() << " " << f.toStdString();
        }
}

// The record screens' dates (grid cells and sort keys) read the stored forms
// straight and give what the date classes give for every stored text.
TEST(FormatosDiretos, RecordScreenDatesGiveTheTextOfTheDateClasses) {
    const auto pelasClasses = [](const QString& armazenada, const QString& formato) {
        const QString t = armazenada.trimmed();
        QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            d = QDate::fromString(t.left(10), QStringLiteral("yyyy/MM/dd"));
        if (!d.isValid())
            d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d.toString(formato) : QString();
    };
    const QStringList valores = {"20240131", " 20240131 ", "20240131XY", "202401311", "20240229", "20230229", "00000000", "", "  ",
                                 "2024013", "2024-01-31", "2024-01-31 14:05:09", "2024-01-31T14:05", "2024-02-30", "2024-1-31",
                                 "2024/01/31", "2024/02/30", "0999-01-01", "09990101", "9999-12-31", "abcdefgh", "2024-13-01",
                                 "2024-01-3", "20241301"};
    for (const QString& v : valores) {
        EXPECT_EQ(core::FrameCadastro::dataTela(v), pelasClasses(v, QStringLiteral("dd/MM/yyyy"))) << v.toStdString();
        EXPECT_EQ(core::FrameCadastro::dataChave(v), pelasClasses(v, QStringLiteral("yyyyMMdd"))) << v.toStdString();
    }
    EXPECT_EQ(core::FrameCadastro::dataTela(QStringLiteral("2024-01-31 14:05:09")), QStringLiteral("31/01/2024"));
    EXPECT_EQ(core::FrameCadastro::dataChave(QStringLiteral(" 2024/01/31")), QStringLiteral("20240131"));
}

} // namespace
