// The picking filters: filling, the order of the checks, their messages and
// the box each failure focuses.

#include "picking/FiltrosSeparacao.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

using namespace separacao;

namespace {

// Accepts only these two codes, each padded to five characters, so a currency reaches it already
// filled: "US$" typed comes in as "US$  " and passes, while "XYZ" or a blank code does not.
bool moedaConhecida(const QString& m) { return m == QStringLiteral("R$   ") || m == QStringLiteral("US$  "); }

// Every test starts from the defaults built for currency "R$"; ValidaParametros then fills them in
// place, which is why "R$" is read back as "R$   ".
Caixas padrao() { return filtrosPadrao(QStringLiteral("R$")); }

// The defaults give no failure, and each box comes back at its filled width: numeric bounds
// zero-padded, text bounds blank or all Z, and an empty date left empty because a blank date is
// allowed.
TEST(FiltrosSeparacao, DefaultsPassAndComeOutFilled) {
    Caixas c = padrao();
    // An empty optional means every check passed; the call also writes the filled values back into
    // c, which the loop below reads.
    EXPECT_FALSE(ValidaParametros(c, moedaConhecida));
    const struct {
        const char* caixa;
        const char* valor;
    } esperados[] = {
        {"txtEmpresaInicial", "00"},        {"txtUnidadeInicial", "        "},
        {"txtPedidoInicial", "0000000000"}, {"txtRotaInicial", "          "},
        {"txtProdutoInicial", "                "}, {"txtProdutoFinal", "ZZZZZZZZZZZZZZZZ"},
        {"txtTipoEmpresaInicial", "T"},     {"txtCódigoEmpresaFinal", "99999"},
        {"txtMoeda", "R$   "},              {"txtInicial", ""},
    };
    // Each box name is streamed into the failure so a mismatch names its box; names are decoded as
    // UTF-8 because some, like txtCódigoEmpresaFinal, carry accents.
    for (const auto& e : esperados)
        EXPECT_EQ(c.value(QString::fromUtf8(e.caixa)), QString::fromUtf8(e.valor)) << e.caixa;
}

TEST(FiltrosSeparacao, FillsTypedValuesAndWritesThemBack) {
    Caixas c = padrao();
    // Codes are zero-padded on the left to five characters: "12" comes back as "00012".
    c[QStringLiteral("txtCódigoEmpresaInicial")] = QStringLiteral("12");
    c[QStringLiteral("txtCódigoEmpresaFinal")] = QStringLiteral("1234567");  // the last characters stay
    c[QStringLiteral("txtPedidoFinal")] = QStringLiteral("104577");
    c[QStringLiteral("txtProdutoFinal")] = QStringLiteral("x' OR '1'='1");    // apostrophes become blanks
    // A six-digit date widens its year to four digits, "010226" to "01022026", and the slashes of
    // "01/03/2026" are dropped.
    c[QStringLiteral("txtInicial")] = QStringLiteral("010226");
    c[QStringLiteral("txtFinal")] = QStringLiteral("01/03/2026");
    c[QStringLiteral("txtMoeda")] = QStringLiteral("US$");
    EXPECT_FALSE(ValidaParametros(c, moedaConhecida));
    EXPECT_EQ(c.value(QStringLiteral("txtCódigoEmpresaInicial")), QStringLiteral("00012"));
    EXPECT_EQ(c.value(QStringLiteral("txtCódigoEmpresaFinal")), QStringLiteral("34567"));
    EXPECT_EQ(c.value(QStringLiteral("txtPedidoFinal")), QStringLiteral("0000104577"));
    // The twelve-character text has each apostrophe turned into a blank and is then padded with
    // four blanks to the product width of 16.
    EXPECT_EQ(c.value(QStringLiteral("txtProdutoFinal")), QStringLiteral("x  OR  1 = 1    "));
    EXPECT_EQ(c.value(QStringLiteral("txtInicial")), QStringLiteral("01022026"));
    EXPECT_EQ(c.value(QStringLiteral("txtFinal")), QStringLiteral("01032026"));
    // dataBanco turns the filled ddmmyyyy into yyyymmdd: "01032026" becomes "20260301".
    EXPECT_EQ(dataBanco(c.value(QStringLiteral("txtFinal"))), QStringLiteral("20260301"));
    EXPECT_EQ(c.value(QStringLiteral("txtMoeda")), QStringLiteral("US$  "));
}

TEST(FiltrosSeparacao, RefusesTheFirstBadFilterWithItsMessageAndBox) {
    const struct {
        std::vector<std::pair<const char*, const char*>> caixas;
        const char* mensagem; // empty: passes
        const char* foco;
    } casos[] = {
        // Ranges compare filled texts: "5 " is above "10".
        {{{"txtEmpresaInicial", "5"}, {"txtEmpresaFinal", "10"}}, "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {{{"txtEmpresaInicial", "03"}, {"txtEmpresaFinal", "03"}}, "", ""},
        {{{"txtUnidadeInicial", "Z"}, {"txtUnidadeFinal", "A"}}, "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {{{"txtInicial", "31022026"}}, "Data inválida, formato incorreto", "txtInicial"},
        {{{"txtFinal", "3102"}}, "Data inválida, formato incorreto", "txtFinal"},
        {{{"txtInicial", "10022026"}, {"txtFinal", "09022026"}}, "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {{{"txtInicial", "10022026"}, {"txtFinal", ""}}, "", ""},
        {{{"txtInicial", ""}, {"txtFinal", "09022026"}}, "", ""},
        {{{"txtTipoEmpresaInicial", "U"}}, "Tipo de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {{{"txtCódigoEmpresaInicial", "500"}, {"txtCódigoEmpresaFinal", "40"}},
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {{{"txtPedidoInicial", "2"}, {"txtPedidoFinal", "1"}}, "Pedido inicial deve ser menor ou igual a final.", "txtPedidoInicial"},
        {{{"txtRotaInicial", "SUL"}, {"txtRotaFinal", "RJ"}}, "Rota de Entrega inicial deve ser menor ou igual a final.", "txtRotaInicial"},
        {{{"txtProdutoInicial", "B"}, {"txtProdutoFinal", "A"}},
         "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", "txtProdutoFinal"},
        {{{"txtEntregaInicial", "290226"}}, "Data inválida, formato incorreto", "txtEntregaInicial"},
        {{{"txtEntregaInicial", "02032026"}, {"txtEntregaFinal", "01032026"}},
         "Data de entrega Final deve ser maior ou igual a data de entrega inicial", "txtEntregaFinal"},
        {{{"txtMoeda", "   "}}, "Moeda inválida, não pode estar em branco", "txtMoeda"},
        {{{"txtMoeda", "XYZ"}}, "Moeda não cadastrada. Verifique e corrija", "txtMoeda"},
        // The first failure in the order of the checks wins.
        {{{"txtProdutoInicial", "B"}, {"txtProdutoFinal", "A"}, {"txtUnidadeInicial", "Z"}, {"txtUnidadeFinal", "A"}},
         "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {{{"txtMoeda", ""}, {"txtInicial", "99999999"}}, "Data inválida, formato incorreto", "txtInicial"},
    };
    for (const auto& c : casos) {
        // Each case starts from fresh defaults, so only the boxes it lists differ.
        Caixas cx = padrao();
        QString rotulo;
        for (const auto& [caixa, valor] : c.caixas) {
            cx[QString::fromUtf8(caixa)] = QString::fromUtf8(valor);
            rotulo += QString::fromUtf8(caixa) + QLatin1Char('=') + QString::fromUtf8(valor) + QLatin1Char(' ');
        }
        // The cases share one loop, so every assertion carries the boxes and values of its case to
        // say which one failed.
        SCOPED_TRACE(rotulo.toStdString());
        const auto falha = ValidaParametros(cx, moedaConhecida);
        // An empty mensagem means the case must pass; ASSERT ends the test at the first mismatch,
        // so the dereferences below only run when a failure was expected and returned.
        ASSERT_EQ(falha.has_value(), *c.mensagem != 0);
        if (falha) {
            EXPECT_EQ(falha->mensagem, QString::fromUtf8(c.mensagem));
            // The focused box is not always the one changed: a carrier type failure focuses
            // txtCódigoEmpresaInicial and a product range failure focuses txtProdutoFinal.
            EXPECT_EQ(falha->foco, QString::fromUtf8(c.foco));
        }
    }
}

} // namespace
