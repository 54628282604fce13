#include "core/Globais.h"
#include "core/Inicio.h"
#include "core/Sql.h"
#include "support/BancoTeste.h"

using namespace core;
using teste::pad;

namespace {

class Inicio : public teste::BancoTeste {
protected:
    void parametros() {
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora Exemplo   ', 'PARAM 07MATRIZ  ')");
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA) VALUES ('" + pad("ANA", 15) + "', 'S')");
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA) VALUES ('" + pad("BETO", 15) + "', 'N')");
    }
};

TEST(LinhaComando, FixedColumns) {
    limpaValoresLogin();
    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99" + "MODULO01" + "ANA");
    EXPECT_EQ(gArquivoConfiguracao, QString("DEMO.INI").leftJustified(20));
    EXPECT_EQ(gCodigoEmpresa, "99");
    EXPECT_EQ(gChamadaModulo, "MODULO01");
    EXPECT_EQ(gMatricula, pad("ANA", 15));

    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99");
    EXPECT_EQ(gChamadaModulo, "") << "22 characters: no calling module";
    EXPECT_EQ(gMatricula, QString(15, ' '));
    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99MOD");
    EXPECT_EQ(gChamadaModulo, "MOD");
}

TEST_F(Inicio, LoaderTakesCompanyFromTheParameterRow) {
    parametros();
    gCodigoEmpresa = "99";
    gMatricula = pad("ANA", 15);
    ASSERT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Carregado);
    EXPECT_EQ(gNomeEmpresa, "Distribuidora Exemplo");
    EXPECT_EQ(gCodigoEmpresa, "07");
    EXPECT_FALSE(gAcessoRestrito);
    EXPECT_EQ(gAmbTelas, "S");
    EXPECT_EQ(gResAjustada, "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQAMB"), 0) << "no preferences row is written here";

    executa("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('07', '" + pad("ANA", 15) + "', '1       ')");
    executa("INSERT INTO PARAMVQAMB VALUES ('" + pad("ANA", 15) + "', 'N', 'N')");
    ASSERT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Carregado);
    EXPECT_TRUE(gAcessoRestrito);
    EXPECT_EQ(gAmbTelas, "N");
    EXPECT_EQ(gResAjustada, "N");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Inicio, LoaderRefusesInactiveOrUnknownUsers) {
    parametros();
    for (const char* m : {"BETO", "", "NINGUEM", "x' OR '1'='1"}) {
        dialogos.limpa();
        gMatricula = pad(m, 15);
        EXPECT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::SemPermissao) << m;
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        EXPECT_EQ(dialogos.mensagens[0].texto, "Verifique parâmetros de conexão e permissão de acesso.");
        EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
    }
}

TEST_F(Inicio, LoaderErrorShowsTheBoxWithItsContext) {
    parametros();
    executa("DROP TABLE PARAMVQAMB");
    gMatricula = pad("ANA", 15);
    EXPECT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Erro);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  1\r"));
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith("  Erro verificando permissão de acesso. \r"));
}

TEST_F(Inicio, VersionStampInsertsThenUpdates) {
    EXPECT_EQ(textoVersao(), "1.5 Rev. 3");
    gCodigoEmpresa = "07";
    GravaVersaoAplicativo("ORV/VQ");
    EXPECT_EQ(valor("SELECT CODIGOEMP || '|' || CODIGO || '|' || NUMERO FROM DOCNUMERO"), "07|ORV/VQ    |1.5 Rev. 3");
    executa("UPDATE DOCNUMERO SET NUMERO = '1.4 Rev. 9'");
    GravaVersaoAplicativo("ORV/VQ");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 1);
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), "1.5 Rev. 3");
    // A failure is rolled back without a word.
    executa("DROP TABLE DOCNUMERO");
    GravaVersaoAplicativo("ORV/VQ");
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_FALSE(core::gBancoDados().inTransaction());
}

} // namespace
