/*
 * Checks the currency services against the suite's test database: the default currency read from
 * GRLATABS, whether a code exists in GRLAMOED, the rate of a day from GRLACOTA and conversion
 * between two currencies. Codes are stored blank-padded to five characters, and lookups accept
 * them padded or not. The fixture's dialogos records every message box, so each test also checks
 * that lookups stay silent, or that each failure reports once.
 */
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "support/BancoTeste.h"

using namespace core;
using teste::pad;

namespace {

class Moedas : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA          ', 'Moeda padrão', 'R$   ')");
        executa("INSERT INTO GRLAMOED VALUES ('R$   ', 'Real'), ('US$  ', 'Dólar'), ('EUR  ', 'Euro'), ('IENE ', 'Iene')");
        cotacao("US$", "20240102", "5.1");
        // Two rates on the same day: the lookup takes the higher, 5.3.
        cotacao("US$", "20240102", "5.3");
        cotacao("US$", "20240110", "5.0");
        cotacao("EUR", "20240102", "5.3");
        cotacao("EUR", "20240105", "5.2");
    }
    void cotacao(const char* moeda, const char* data, const char* valor) {
        // The code is padded to five before it is stored, as the other tables hold it.
        executa(QString("INSERT INTO GRLACOTA VALUES ('%1', '%2', %3)").arg(pad(moeda, 5), data, valor));
    }
};

TEST_F(Moedas, DefaultCurrencyAndTheCheckThatOneExists) {
    EXPECT_EQ(BuscaMoedaPadrao(), "R$   ");
    EXPECT_TRUE(VerificaMoeda("US$"));
    EXPECT_TRUE(VerificaMoeda("US$  "));
    EXPECT_FALSE(VerificaMoeda("GBP"));
    EXPECT_FALSE(VerificaMoeda("x' OR '1'='1"));
    executa("DELETE FROM GRLATABS");
    // Without the parameter row the default is five blanks, and no box is shown.
    EXPECT_EQ(BuscaMoedaPadrao(), "     ");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Moedas, RateOfTheLatestDateOnOrBeforeTheDay) {
    const struct {
        const char* moeda;
        const char* data;
        double taxa;
    } casos[] = {
        {"US$", "20240105", 5.3},   // the 2nd, highest of its two rows
        {"US$", "20240102", 5.3},   // on the day itself
        {"US$", "20240131", 5.0},
        {"US$", "20240101", 1.0},   // before the first rate
        {"US$  ", "20240110", 5.0}, // padded code
        {"IENE", "20240105", 1.0},  // a currency without rates
        {"R$", "20240105", 1.0},
    };
    // A day before any rate, a currency without rates and the default currency all give 1.0.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(BuscaCotacao(c.moeda, c.data), c.taxa) << c.moeda << " " << c.data;
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Moedas, ConversionMultipliesBySourceAndDividesByTarget) {
    cotacao("GBP", "20240102", "1");
    cotacao("JPY", "20240102", "5.2");
    const struct {
        const char* destino;
        const char* origem;
        double valor;
        const char* data;
        double esperado;
    } casos[] = {
        {"JPY", "GBP", 520, "20240105", 100},        // 520 × 1 ÷ 5.2
        {"R$", "US$", 100, "20240105", 530},         // target without rates counts as 1
        {"US$", "EUR", 100, "20240105", 98.1132},    // 100 × 5.2 ÷ 5.3, four decimals
        {"US$", "EUR", 100, "20240103", 100},        // both 5.3 that day
        {"IENE", "R$", 77.5, "20240105", 77.5},      // neither has a rate
    };
    // The result is valor × rate of origem ÷ rate of destino, rounded to four decimals: 100 × 5.2
    // ÷ 5.3 = 98.11320… gives 98.1132; a currency without a rate counts as 1.
    for (const auto& c : casos)
        EXPECT_NEAR(ConverteMoeda(c.destino, c.origem, c.valor, c.data), c.esperado, 1e-9) << c.destino << " <- " << c.origem;
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Moedas, SameCurrencyReadsNoRate) {
    const long long antes = gBancoDados().statementCount();
    // Codes that match once trailing blanks are ignored convert without a single database
    // statement.
    EXPECT_DOUBLE_EQ(ConverteMoeda("USD", "USD  ", 123.45, "20240105"), 123.45);
    EXPECT_EQ(gBancoDados().statementCount(), antes);
}

TEST_F(Moedas, AnUnreadableDateOrAFailingDatabaseKeepsRateOneAndSaysSo) {
    // A date unlike the eight-digit ones, and the text with apostrophes, both give 1.0 with one
    // box each.
    EXPECT_DOUBLE_EQ(BuscaCotacao("US$", "2024-01-05"), 1.0);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith("  Erro na obtenção da cotação da moeda: US$ \r"));

    dialogos.limpa();
    EXPECT_DOUBLE_EQ(BuscaCotacao("US$", "x' OR '1'='1"), 1.0);
    EXPECT_EQ(dialogos.mensagens.size(), 1u);

    dialogos.limpa();
    executa("DROP TABLE GRLACOTA");
    // With GRLACOTA gone both rates fail, each with its own box, and 10 × 1 ÷ 1 = 10.
    EXPECT_DOUBLE_EQ(ConverteMoeda("R$", "US$", 10, "20240105"), 10);
    EXPECT_EQ(dialogos.mensagens.size(), 2u) << "each rate reports its own failure";
    executa("DROP TABLE GRLAMOED");
    executa("DROP TABLE GRLATABS");
    dialogos.limpa();
    // With every table gone the check says no and the default is blanks, each failure with its own
    // box.
    EXPECT_FALSE(VerificaMoeda("US$"));
    EXPECT_EQ(BuscaMoedaPadrao(), "     ");
    ASSERT_EQ(dialogos.mensagens.size(), 2u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith("  Erro na verificação da Moeda: US$ \r"));
    EXPECT_TRUE(dialogos.mensagens[1].texto.endsWith("  Erro obtendo moeda padrão \r"));
}

} // namespace
