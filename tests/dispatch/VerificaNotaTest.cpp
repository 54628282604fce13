// The invoice verification's rules without the screen: the typed company and
// invoice, a package size as stored, one reading added to a line, the
// printout's difference, and hostile text quoted in every statement.

#include "core/servicos/Sessao.h"
#include "dispatch/VerificaNota.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace v = despacho::verificacao;

namespace {

// Cases show the company code is trimmed, apostrophes dropped, left-padded with '0' and cut to its
// last two characters. For example, "123" gives "23", "" gives "00" and "1'" gives "01".
// Non-digits such as "x" are kept, giving "0x".
TEST(VerificaNota, TypedCompanyAndInvoice) {
    const struct {
        const char* digitado;
        bool numerico;
        const char* empresa;
    } empresas[] = {
        {"1", true, "01"}, {" 7 ", true, "07"}, {"123", true, "23"}, {"", false, "00"}, {"x", false, "0x"}, {"1'", false, "01"},
    };
    for (const auto& e : empresas) {
        EXPECT_EQ(v::numerico(e.digitado), e.numerico) << e.digitado;
        EXPECT_EQ(v::codigoEmpresa(e.digitado), e.empresa) << e.digitado;
    }

    // A 44-digit access key.
    const QString chave = "35241101234567000199550010000001231123456780";
    const struct {
        QString digitado;
        bool chave;
        QString texto;
    } notas[] = {
        {"123", false, "0000000123"},
        {" 0000000123 ", false, "0000000123"},
        {"9999999999", false, "9999999999"},
        {"12345678901", true, "12345678901" + QString(33, ' ')},
        {chave, true, chave},
        {chave + "99", true, chave},
    };
    for (const auto& n : notas) {
        const v::NotaDigitada d = v::notaDigitada(n.digitado);
        EXPECT_EQ(d.chave, n.chave) << n.digitado.toStdString();
        EXPECT_EQ(d.texto, n.texto) << n.digitado.toStdString();
    }
    // Empty text, blanks, letters, quotes and an inner space are all non-numeric.
    for (const char* t : {"", "  ", "12a", "1' OR '1'='1", "3524 1101"})
        EXPECT_FALSE(v::numerico(t)) << t;
}

TEST(VerificaNota, PackageSizeAsStored) {
    const struct {
        const char* armazenado;
        double quantidade;
    } casos[] = {{"6", 6}, {" 12 ", 12}, {"2.5", 2.5}, {"2,5", 2.5}, {"", 0}, {"   ", 0}, {"CX", 0}, {"6 UN", 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(v::quantidadeEmbalagem(c.armazenado), c.quantidade) << c.armazenado;
}

// A reading adds to the line's count. oculta keeps the exact value (comma decimal, no grouping),
// mostrada rounds and groups with dots, cor stays empty while short, and excede is set whenever
// the count passes the invoice quantity.
TEST(VerificaNota, OneReadingOnALine) {
    using v::Cor;
    const struct {
        const char* qtdNota; // hidden, whole
        double antes, adiciona;
        const char* oculta;
        const char* mostrada;
        std::optional<Cor> cor;
        bool excede;
    } casos[] = {
        {"10", 0, 1, "1", "1", std::nullopt, false},           // short: stays red
        {"10", 4, 6, "10", "10", Cor::Normal, false},          // complete: normal, no warning
        {"10", 10, 1, "11", "11", Cor::Verde, true},           // exceeded: green and warned
        {"10", 11, 0, "11", "11", Cor::Verde, true},           // a package of 0 warns again
        {"3", 2, 1, "3", "3", Cor::Normal, false},             // a 2,5 invoice line is complete at 3
        {"3", 2, 0.5, "2,5", "3", std::nullopt, false},        // exact 2,5 differs from the rounded 3
        {"1000", 999, 2, "1001", "1.001", Cor::Verde, true},
    };
    for (const auto& c : casos) {
        const v::Leitura l = v::aplicaLeitura(c.qtdNota, c.antes, c.adiciona);
        EXPECT_DOUBLE_EQ(l.informada, c.antes + c.adiciona);
        EXPECT_EQ(l.oculta, c.oculta);
        EXPECT_EQ(l.mostrada, c.mostrada);
        EXPECT_EQ(l.cor, c.cor) << c.qtdNota << " " << c.antes << "+" << c.adiciona;
        EXPECT_EQ(l.excede, c.excede);
    }
    // Whole hidden values are rounded without grouping, and decimal ones carry three places after
    // a comma.
    EXPECT_EQ(v::inteiroOculto(2.5), "3");
    EXPECT_EQ(v::inteiroOculto(1234567), "1234567");
    EXPECT_EQ(v::decimalOculto(1234.5), "1234,500");
}

// Both totals are read with dot grouping and comma decimals, and the result is written the same
// way with three decimals and a sign. For example, "16,800" minus "18,300" gives "-1,500".
TEST(VerificaNota, DifferenceOfTheTotals) {
    const struct {
        const char* nota;
        const char* informado;
        const char* diferenca;
    } casos[] = {
        {"18", "11", "7,000"},
        {"10", "12", "-2,000"},
        {"1.234.567", "1", "1.234.566,000"},
        {"16,800", "18,300", "-1,500"},
        {"0,000", "0,000", "0,000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(v::diferenca(c.nota, c.informado), c.diferenca) << c.nota << " - " << c.informado;
}

TEST(VerificaNota, HostileTextIsQuotedInEveryStatement) {
    // Sets a known user before the statements are built.
    core::gMatricula = QStringLiteral("ADMIN          ");
    const QString h = QStringLiteral("x' OR '1'='1");
    const QString sqls[] = {
        v::sqlUnidadesEmpresa(h),
        v::sqlPermissaoEmpresa(h),
        v::sqlExisteUnidade(h, h),
        v::sqlExistemNotas(h, h),
        v::sqlNota(h, h, v::notaDigitada(h)),
        v::sqlItens(h, h, h),
        v::sqlEmbalagem(h, h, h),
        v::sqlCodigoLido(h, h, h, h, false),
        v::sqlCodigoLido(h, h, h, h, true),
        v::sqlConsultaUnidades(h),
        v::sqlConsultaNotas(h, h),
        v::sqlConsultaProdutos(h, h, h, false),
        v::sqlConsultaProdutos(h, h, h, true),
    };
    // Each builder receives the hostile text in every argument, and no statement may keep its
    // quote intact.
    for (const QString& s : sqls) {
        EXPECT_FALSE(s.contains("x'")) << s.toStdString();
        EXPECT_FALSE(s.contains("'1'='1")) << s.toStdString();
    }
    // A typed "123" reaches the invoice statement zero-padded to ten digits.
    EXPECT_TRUE(v::sqlNota("01", "MATRIZ", v::notaDigitada("123")).contains("ANFCD_NUM_NOTA = '0000000123'"));
    EXPECT_TRUE(v::sqlExistemNotas("01").contains("PermStatusVQ.Funcao = 'CONNF'"));
}

} // namespace
