/*
 * Checks the demo data generator db::geraDemo: its CNPJ and CPF check digits, the volume and
 * validity of the partners it inserts, and that the shared lookup functions find its rows.
 * documentoValido recomputes the mod-11 digits on its own, so the generator is never checked
 * against itself.
 */
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "db/demo/Cadastros.h"
#include "db/Esquema.h"
#include "support/BancoTeste.h"

#include <QDate>

using namespace core;

namespace {

// Mod-11 check of a whole document, written independently of the generator:
// each check digit is verified against the digits before it.
bool documentoValido(const QString& digitos, int pesoInicialCpf) {
    const int n = int(digitos.size());
    // The last two digits are check digits, and each one is computed over every digit before it,
    // including the first check digit.
    for (int fim = n - 2; fim < n; ++fim) {
        int soma = 0;
        for (int i = 0; i < fim; ++i) {
            // CPF weights count down from fim+1 to 2, while CNPJ weights cycle from 2 to 9
            // starting at the right. For CNPJ 112223330001 the weighted sum is 102.
            const int peso = pesoInicialCpf > 0 ? fim + 1 - i : 2 + (fim - 1 - i) % 8;
            soma += digitos[i].digitValue() * peso;
        }
        const int resto = soma % 11;
        // Remainders 0 and 1 give digit 0; otherwise the digit is 11 minus the remainder. For
        // example, 102 % 11 = 3, so the digit is 8.
        const int esperado = resto < 2 ? 0 : 11 - resto;
        if (digitos[fim].digitValue() != esperado)
            return false;
    }
    return true;
}

TEST(DocumentosDemo, CheckDigitsOfKnownDocuments) {
    EXPECT_EQ(db::digitosCNPJ("112223330001"), "81");
    EXPECT_EQ(db::digitosCPF("111444777"), "35");
    EXPECT_EQ(db::digitosCPF("123456789"), "09");
    EXPECT_TRUE(documentoValido("11222333000181", 0));
    EXPECT_FALSE(documentoValido("11222333000182", 0));
    EXPECT_TRUE(documentoValido("11144477735", 1));
}

class DemoCadastros : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Each test starts from freshly generated demo data.
        db::geraDemo(gBancoDados());
    }
};

TEST_F(DemoCadastros, PartnersAreRealisticAndTheirDocumentsValid) {
    EXPECT_GE(conta("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"), 200);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO = 'T'"), 20);
    EXPECT_GE(conta("SELECT COUNT(*) FROM CEP"), 3000);
    EXPECT_GT(conta("SELECT COUNT(*) FROM SUPAENDR"), 20);
    // The CGC_CPF flag decides the check: F means a CPF, and anything else means a CNPJ stored in
    // 15 characters with a leading zero that the check skips.
    plat::Recordset rs = gBancoDados().openRecordset(
        "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF FROM SUPAEMPR");
    int cnpjs = 0, cpfs = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString chave = rs.text("AEMPR_TIPO") + rs.text("AEMPR_CODIGO");
        if (rs.text("AEMPR_CGC_CPF") == "F") {
            ++cpfs;
            EXPECT_TRUE(documentoValido(rs.text("AEMPR_CPF"), 1)) << chave.toStdString();
        } else {
            ++cnpjs;
            const QString cgc = rs.text("AEMPR_CGC");
            EXPECT_EQ(cgc.size(), 15);
            EXPECT_TRUE(cgc.startsWith('0'));
            EXPECT_TRUE(documentoValido(cgc.mid(1), 0)) << chave.toStdString();
        }
    }
    EXPECT_GT(cnpjs, 200);
    EXPECT_GT(cpfs, 20);
    // Every partner lives on a street of the postal-code directory.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO <> 'O' AND CAST(AEMPR_CEP AS INTEGER) NOT IN (SELECT CEP FROM CEP)"), 0);
}

// Lookups return padded values: the unit comes back padded to 8 and the currency code to 5.
TEST_F(DemoCadastros, TheSharedLookupsFindTheDemoRows) {
    EXPECT_EQ(BuscaNomeParceiro("T", "00001", "R"), "Transportadora Rápido Sul Ltda.");
    ASSERT_TRUE(BuscaEndereco("C", "00001", "00"));
    EXPECT_EQ(gCep.size(), 8);
    EXPECT_EQ(BuscaUnidadePadrao(), "MATRIZ  ");
    EXPECT_EQ(BuscaNomeEmpresa("A", "01").trimmed(), "DIST PAULISTA");
    EXPECT_EQ(BuscaMoedaPadrao(), "R$   ");
    EXPECT_TRUE(BuscaDiretorioImpressao());
    // Two currencies with a rate on every working day.
    const QString ontem = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    EXPECT_GT(BuscaCotacao("US$", ontem), 4.0);
    EXPECT_GT(BuscaCotacao("EUR", ontem), 4.0);
    // More than 250 distinct US$ quote dates are present.
    EXPECT_GT(conta("SELECT COUNT(DISTINCT ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = 'US$  '"), 250);
    EXPECT_TRUE(dialogos.mensagens.empty());
}

} // namespace
