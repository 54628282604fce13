// The invoice freight screens' logic without widgets: the statements find
// exactly the rows of the key typed (an apostrophe in it included), and the
// texts and key states the screens show.

#include "freight/DespesasFrete.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace frete;

namespace {

class DespesasFrete : public teste::BancoTeste {};

TEST_F(DespesasFrete, StatementsFindTheRowsOfTheKeyTypedAndNoOther) {
    // Company, unit and key are padded to 2, 8 and 44 characters.
    const auto linha = [this](const char* emp, const char* un, const char* nf, const char* manual, const char* chave) {
        executa(QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE) "
                               "VALUES ('%1', '%2', 'S', '%3', '%4', '%5')")
                    .arg(teste::pad(emp, 2), teste::pad(un, 8), QLatin1String(nf), QLatin1String(manual), teste::pad(chave, 44)));
    };
    linha("01", "MATRIZ", "0000000001", "S", "A");
    linha("01", "MATRIZ", "0000000001", "N", "A");
    linha("01", "MATRIZ", "0000000002", "S", "B");
    linha("01", "FILIAL", "0000000001", "S", "C");
    linha("02", "MATRIZ", "0000000001", "S", "D");
    // Rows A, one typed and one imported, match this invoice on company, unit and number; rows B,
    // C and D differ in invoice, unit and company.
    const NotaCte n{QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("0000000001"), QStringLiteral("S"), QStringLiteral("A")};
    const auto total = [this](const QString& sql) { return conta(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql)); };
    // Each level narrows by one more field: level 1 keeps company 01 (A, A, B and C, so 4), level
    // 2 adds unit MATRIZ (3), and level 3 adds the invoice (2).
    EXPECT_EQ(total(sqlFretesDaNota(n, 1)), 4);
    EXPECT_EQ(total(sqlFretesDaNota(n, 2)), 3);
    EXPECT_EQ(total(sqlFretesDaNota(n, 3)), 2);
    // The CT-e condition adds the typed flag and the key, leaving only the typed row A.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE") + condicaoCte(n)), 1);
    NotaCte hostil = n;
    hostil.chave = QStringLiteral("A' OR 'x' = 'x");
    // A key with quotes is compared as text and matches no row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE") + condicaoCte(hostil)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE") + condicaoCte({n.empresa, n.unidade, n.nf, "N", n.chave})), 1);
}

TEST(DespesasFreteTextos, DescriptionKeysAndStates) {
    // Date 20240310 becomes 10/03/2024, the customer becomes type-code plus the trimmed name, and
    // the parts are joined with no separator.
    EXPECT_EQ(descricaoNota(QStringLiteral("20240310 "), QStringLiteral("C"), QStringLiteral("00002"), QStringLiteral("MERCADO SJ   ")),
              QString::fromUtf8("Emissão: 10/03/2024Cliente: C-00002 MERCADO SJ"));
    // Without a stored row the CT-e is new; with one, S marks it as typed and N as imported.
    EXPECT_EQ(estadoCte(false, QString()), EstadoCte::Novo);
    EXPECT_EQ(estadoCte(true, QStringLiteral("S")), EstadoCte::Digitado);
    EXPECT_EQ(estadoCte(true, QStringLiteral("N")), EstadoCte::Importado);
    // The CPF is used unless it is all zeros or blank, in which case the CNPJ is used.
    EXPECT_EQ(documentoTransportadora(QStringLiteral("12345678901"), QStringLiteral("012345678000195")), QStringLiteral("12345678901"));
    EXPECT_EQ(documentoTransportadora(QStringLiteral("00000000000"), QStringLiteral("012345678000195")), QStringLiteral("012345678000195"));
    EXPECT_EQ(documentoTransportadora(QStringLiteral("   "), QStringLiteral("012345678000195")), QStringLiteral("012345678000195"));
    // The path is kept up to its last slash; without a slash the result is empty.
    EXPECT_EQ(pastaDe(QStringLiteral("/srv/anexos/cte.pdf")), QStringLiteral("/srv/anexos/"));
    EXPECT_EQ(pastaDe(QStringLiteral("cte.pdf")), QString());
    // Apostrophes become spaces and the text is padded to the width given.
    EXPECT_EQ(textoGravado(QStringLiteral("d'agua"), 8), QStringLiteral("d agua  "));
}

} // namespace
