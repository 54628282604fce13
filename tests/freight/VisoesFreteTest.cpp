// The contract of the two freight views with the reports that read them.

#include "core/servicos/Sql.h"
#include "freight/FreteVisoes.h"

using namespace teste;

namespace {

class VisoesFreteTest : public FreteVisoesTeste {
protected:
    int conta(const QString& de, const QString& onde) {
        return BancoTeste::conta(QStringLiteral("SELECT COUNT(*) FROM ") + de + QStringLiteral(" WHERE ") + onde);
    }
    int conta(const char* de, const QString& onde) { return conta(QString::fromLatin1(de), onde); }
    int conta(const char* de, const char* onde) { return conta(QString::fromLatin1(de), QString::fromLatin1(onde)); }
    // Through the user's companies, as every report reads the views.
    int contaDet(const QString& condicao) {
        return conta(QStringLiteral("VIEWVQDESPTRANSPDET, PERMISSAOVQ"),
                     condicao + QStringLiteral(" AND VIEWVQDESPTRANSPDET.EMPRESA = PERMISSAOVQ.CODIGOEMP"));
    }
};

TEST_F(VisoesFreteTest, ACTeOverThreeInvoicesGivesARowPerInvoiceAndPerComponent) {
    EXPECT_EQ(conta("VIEWVQDESPTRANSPDET", "NUMCTE = '100' AND EMPRESA = '01'"), 3);
    EXPECT_EQ(conta("VIEWVQDESPTRANSP", "NUMCTE = 100 AND EMPRESA = '01'"), 6);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(UF || '/' || TRIM(CIDADE) || '/' || TRIM(ROTA), ';') FROM "
                    "(SELECT * FROM VIEWVQDESPTRANSPDET WHERE NUMCTE = '100' AND EMPRESA = '01' ORDER BY NUM_NOTA)"),
              u("SP/CAMPINAS/ROTA 1;RJ/NITEROI/ROTA 2;SP/SANTA BARBARA D'OESTE/ROTA 1"));
    // The expense view's number is summable; the typed CT-e is there too.
    EXPECT_EQ(valor("SELECT SUM(NUMCTE) FROM VIEWVQDESPTRANSP WHERE EMPRESA = '01' AND NUM_NOTA = '0000000001'"), "400");
    EXPECT_EQ(valor("SELECT TRIM(NOME_CLIENTE) || '|' || TRIM(BAIRRO) FROM VIEWVQDESPTRANSP WHERE NUMCTE = 200"), "MERCADO A|CENTRO");
}

TEST_F(VisoesFreteTest, EachComponentValueAndEachFreightShareOccursOnce) {
    EXPECT_EQ(conta("VIEWVQDESPTRANSP", "1 = 1"), conta("InfoDadosDespNFCTE", "1 = 1"));
    EXPECT_EQ(valor("SELECT SUM(VALOR_DESPESA) FROM VIEWVQDESPTRANSP"), valor("SELECT SUM(VALOR_DESPESA) FROM InfoDadosDespNFCTE"));
    EXPECT_EQ(conta("VIEWVQDESPTRANSPDET", "1 = 1"), conta("InfoDadosNFCTE", "1 = 1"));
    EXPECT_EQ(valor("SELECT SUM(VALOR_FRETE) FROM VIEWVQDESPTRANSPDET"), valor("SELECT SUM(VALOR_FRETE) FROM InfoDadosNFCTE"));
    // A CT-e without components is in the detail view only.
    EXPECT_EQ(conta("VIEWVQDESPTRANSPDET", "NUMCTE = '400'"), 1);
    EXPECT_EQ(conta("VIEWVQDESPTRANSP", "NUMCTE = 400"), 0);
}

TEST_F(VisoesFreteTest, ACarriersRowsAreFoundUnderEveryPrefixOfItsCnpj) {
    const QString cnpj = QStringLiteral("12345678000195");
    for (int n = 1; n <= 14; ++n) {
        const QString like = QStringLiteral("VIEWVQDESPTRANSPDET.TRANSPORTADORA LIKE ") +
                             core::literalLike(QStringLiteral("0") + cnpj.left(n) + QStringLiteral("%"));
        // The root's two establishments (000195 and 000276) part at the twelfth digit.
        EXPECT_EQ(contaDet(like), n <= 11 ? 5 : 4) << n;
    }
    // The company the user may not see yields nothing through either view.
    EXPECT_EQ(contaDet(QStringLiteral("VIEWVQDESPTRANSPDET.EMPRESA = '02'")), 0);
    EXPECT_EQ(conta("VIEWVQDESPTRANSP, PERMISSAOVQ", "VIEWVQDESPTRANSP.EMPRESA = '02' AND VIEWVQDESPTRANSP.EMPRESA = PERMISSAOVQ.CODIGOEMP"), 0);
}

TEST_F(VisoesFreteTest, TheDaysTimestampBoundsHoldTheCTeOfThatDay) {
    const QString de = core::FormataDataHoraSQL(QStringLiteral("10032024000000"));
    const QString ate = core::FormataDataHoraSQL(QStringLiteral("10032024235959"));
    EXPECT_EQ(conta("VIEWVQDESPTRANSPDET", "EMPRESA = '01' AND EMISSAO_CTE >= " + de + " AND EMISSAO_CTE <= " + ate), 3);
    EXPECT_EQ(conta("VIEWVQDESPTRANSP", "EMPRESA = '01' AND EMISSAO_CTE >= " + de + " AND EMISSAO_CTE <= " + ate), 6);
}

} // namespace
