/*
 * Tests the lookup services of ModVQ and Parceiros against the suite's test database: text
 * filters, partner names and addresses copied into the session globals (gRua, gCidade, gCep and
 * the rest), postal code formatting, the fallback each lookup returns when no row exists and the
 * message box each shows when its table is missing. It also covers the ParceirosLidos cache and
 * lidoUmaVez, the program ending on a failed status check, and the print folder. The Cadastros
 * fixture fills fixed-width columns with blank-padded values, so most expected texts are padded to
 * their column's width. dialogos records every box, and contaInstrucoes counts the statements that
 * name a given table.
 */
#include "core/servicos/Sessao.h"
#include "core/aplicacao/mdiMain.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "support/BancoTeste.h"

#include <functional>

using namespace core;
using teste::pad;

namespace {

// Customer C-00001 with a main and a numbered delivery address, carrier T-00012, two company
// statuses, one company and unit, a default-unit parameter, a unit code, a route, a state, a
// location, and two users, one of them inactive.
class Cadastros : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Main addresses live in SUPAEMPR; CEP 1310100 has seven digits so the zero fill can be
        // seen.
        parceiro("C", "00001", "MERC. SILVA", "Mercado Silva Ltda.", "01", "012345678000195", "Rua das Flores", "1310100", "São Paulo", "SP");
        parceiro("T", "00012", "RAPIDO SUL", "Transportadora Rápido Sul Ltda.", "02", "098765432000110", "Av. Brasil", "80010000",
                 "Curitiba", "PR");
        // Delivery address 01 of C-00001 carries its own CGC, so a test can tell it from the main
        // address.
        executa("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, AENDR_RUA_AV, AENDR_NRO, "
                "AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO) VALUES ('C', '00001', '01', "
                "'012345678000276', '           ', 'Rod. Anhanguera km 104                  ', '0     ', 'Galpão 3            ', "
                "'Jardim Nova Mercedes          ', '13052000', 'Campinas                      ', 'SP')");
        // Status 02 is marked 'S', the one VerificaEmpresaInativa reports as inactive.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')");
        executa("INSERT INTO VIEWEMPUNIDS VALUES ('01', 'MATRIZ  ', " + q(pad("Distribuidora Paulista Ltda.", 55)) + ", " +
                q(pad("DIST PAULISTA", 20)) + ", 'O', '90001')");
        // The parameter row from which BuscaUnidadePadrao reads the default unit, "MATRIZ  ".
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora Paulista', 'PARAM 01MATRIZ  ')");
        executa("INSERT INTO GRLATABS VALUES ('UNMD', " + q(pad("CX", 15)) + ", 'Caixa', 'CX')");
        executa("INSERT INTO GRLAROTA VALUES (" + q(pad("SPCAP-N", 10)) + ", " + q(pad("São Paulo Capital - Zona Norte", 80)) + ", " +
                q(pad("SP CAP NORTE", 20)) + ")");
        executa("INSERT INTO GRLAUFED VALUES ('SP', " + q(pad("São Paulo", 15)) + ", 'São Paulo')");
        executa("INSERT INTO GRLALOCA VALUES ('01', 'MATRIZ  ', " + q(pad("A-01-01", 10)) + ", " + q(pad("Rua A, Prédio 01", 80)) +
                ", 'N', 'A', 'S')");
        // ANA is active and RUI is not, for VerificaMatricula.
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES (" + q(pad("ANA", 15)) +
                ", 'Ana Lima', 'S'), (" + q(pad("RUI", 15)) + ", 'Rui Costa', 'N')");
    }
    // Wraps a text in apostrophes without doubling any inside it, so only texts without an
    // apostrophe can go through it.
    static QString q(const QString& t) { return "'" + t + "'"; }
    // Inserts a partner's main address with every text padded to its column width, number 120 and
    // a blank CPF.
    void parceiro(const char* tipo, const char* codigo, const char* abrev, const char* razao, const char* status, const char* cgc,
                  const char* rua, const char* cep, const char* cidade, const char* uf) {
        executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC, "
                        "AEMPR_CPF, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO) "
                        "VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '           ', '%7', '120   ', '                    ', "
                        "'Centro                        ', '%8', '%9', '%10')")
                    .arg(tipo, codigo, pad(QString::fromUtf8(abrev), 20), pad(QString::fromUtf8(razao), 55), status, cgc,
                         pad(QString::fromUtf8(rua), 40), cep, pad(QString::fromUtf8(cidade), 30), uf));
    }
};

// TrocaApostrofos turns each apostrophe into a blank and RemoveEComercial drops every ampersand,
// doubled ones too; both change the caller's string as well as returning it.
TEST(FiltrosTexto, ApostrophesBlankedAmpersandsCut) {
    const char* apostrofos[][2] = {{"D'AVILA", "D AVILA"}, {"''", "  "}, {"x' OR '1'='1", "x  OR  1 = 1"}, {"", ""}};
    for (const auto& c : apostrofos) {
        QString t = c[0];
        EXPECT_EQ(TrocaApostrofos(t), c[1]);
        EXPECT_EQ(t, c[1]) << "the caller's variable changes too";
    }
    const char* ecomerciais[][2] = {{"&Consultar", "Consultar"}, {"A&&B", "AB"}, {"Gera Arq.&", "Gera Arq."}, {"sem", "sem"}};
    for (const auto& c : ecomerciais) {
        QString t = c[0];
        EXPECT_EQ(RemoveEComercial(t), c[1]);
        EXPECT_EQ(t, c[1]);
    }
}

TEST_F(Cadastros, PartnerNames) {
    // Type R gives the legal name and A the short one, trimmed; a partner of another type or an
    // unknown code gives an empty text.
    EXPECT_EQ(BuscaNomeParceiro("C", "00001", "R"), "Mercado Silva Ltda.");
    EXPECT_EQ(BuscaNomeParceiro("C", "00001", "A"), "MERC. SILVA");
    EXPECT_EQ(BuscaNomeParceiro("T", "00001", "A"), "");
    EXPECT_EQ(BuscaNomeParceiro("C", "x' OR '1'='1", "A"), "");
    // Even with the tables gone the name comes back empty and no box is shown.
    executa("DROP TABLE SUPAENDR");
    executa("DROP TABLE SUPAEMPR");
    EXPECT_EQ(BuscaNomeParceiro("C", "00001", "R"), "");
    EXPECT_TRUE(dialogos.mensagens.empty()) << "the partner name never shows a box";
}

TEST_F(Cadastros, AddressNumberedElseMainAndTheBlockIsEmptiedFirst) {
    // A numbered address that exists is used, its texts left padded as stored.
    ASSERT_TRUE(BuscaEndereco("C", "00001", "01"));
    EXPECT_EQ(gRua, pad("Rod. Anhanguera km 104", 40)) << "values as read, not trimmed";
    EXPECT_EQ(gCidade, pad("Campinas", 30));
    // The stored CGC has 15 digits and only the last 14 are kept: 012345678000276 gives
    // 12345678000276.
    EXPECT_EQ(gCgc, "12345678000276") << "the last 14 of the stored 15";
    EXPECT_EQ(gComplemento, pad("Galpão 3", 20));

    // A delivery address that does not exist: the main address stands in.
    ASSERT_TRUE(BuscaEndereco("C", "00001", "03"));
    EXPECT_EQ(gRua, pad("Rua das Flores", 40));
    EXPECT_EQ(gCep, "01310100") << "zero-padded to 8";
    EXPECT_EQ(gUf, "SP");
    EXPECT_EQ(gCgc, "12345678000195");
    // Number 00 reads the main address directly.
    ASSERT_TRUE(BuscaEndereco("T", "00012", "00"));
    EXPECT_EQ(gCep, "80010000");
    EXPECT_EQ(gCidade, pad("Curitiba", 30));

    // An unknown partner returns false and leaves every address global empty, though the call
    // before had filled them.
    EXPECT_FALSE(BuscaEndereco("C", "99999", "01"));
    for (const QString* v : {&gCgc, &gCpf, &gRua, &gNumero, &gComplemento, &gBairro, &gCep, &gCidade, &gUf})
        EXPECT_TRUE(v->isEmpty());
    // A code containing apostrophes finds no row and shows no box.
    EXPECT_FALSE(BuscaEndereco("C", "x' OR '1'='1", "00"));
    EXPECT_TRUE(dialogos.mensagens.empty());
}

// Whatever the stored form, the CEP comes back as eight digits with leading zeros, and FormataCep
// puts a hyphen after the fifth: 1310100 gives 01310100 and then 01310-100.
TEST_F(Cadastros, PostalCodesZeroFilledToEightDigitsWhateverTheirBlanks) {
    const struct {
        const char* lido;
        const char* cep;
        const char* mostrado;
    } casos[] = {
        {"1310100", "01310100", "01310-100"},
        // A 7-digit code in the suite's CHAR(8) keeps a trailing blank.
        {"4802981 ", "04802981", "04802-981"},
        {"80010000", "80010000", "80010-000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lido);
        // Each case rewrites the main address's CEP and reads it back through number 00.
        executa(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_CEP = '%1' WHERE AEMPR_CODIGO = '00001'").arg(c.lido));
        ASSERT_TRUE(BuscaEndereco("C", "00001", "00"));
        EXPECT_EQ(gCep, c.cep);
        EXPECT_EQ(FormataCep(gCep), c.mostrado);
    }
}

TEST_F(Cadastros, FallbacksWhenNoRowExists) {
    // Fallbacks differ by lookup: an empty text for company names and states, 80 blanks for
    // locations and users, and one blank for a missing table code.
    const QString oitenta(80, ' ');
    const struct {
        const char* caso;
        std::function<QString()> busca;
        QString esperado;
    } casos[] = {
        {"company legal name", [] { return BuscaNomeEmpresa("R", "01"); }, pad("Distribuidora Paulista Ltda.", 55)},
        {"company short name", [] { return BuscaNomeEmpresa("A", "1"); }, ""},
        {"company short name padded key", [] { return BuscaNomeEmpresa("A", "01"); }, pad("DIST PAULISTA", 20)},
        {"company missing", [] { return BuscaNomeEmpresa("R", "77"); }, ""},
        {"default unit", [] { return BuscaUnidadePadrao(); }, "MATRIZ  "},
        {"state", [] { return BuscaSiglaUF("SP"); }, pad("São Paulo", 15)},
        {"state missing", [] { return BuscaSiglaUF("XX"); }, ""},
        {"location", [] { return BuscaDescricaoLocal("01", "MATRIZ", "A-01-01"); }, pad("Rua A, Prédio 01", 80)},
        {"location missing", [] { return BuscaDescricaoLocal("01", "MATRIZ", "Z-99"); }, oitenta},
        {"route description", [] { return BuscaDescricaoTabela("ROTA", "SPCAP-N", "N"); }, pad("São Paulo Capital - Zona Norte", 80)},
        {"route short", [] { return BuscaDescricaoTabela("ROTA", "SPCAP-N", "A"); }, pad("SP CAP NORTE", 20)},
        {"generic code", [] { return BuscaDescricaoTabela("UNMD", "CX", "N"); }, "Caixa"},
        {"generic code missing", [] { return BuscaDescricaoTabela("UNMD", "ZZ", "N"); }, " "},
        {"route missing", [] { return BuscaDescricaoTabela("ROTA", "NENHUMA", "N"); }, " "},
        {"user name", [] { return ObtemNomeUsuario("RUI"); }, "Rui Costa"},
        {"user missing", [] { return ObtemNomeUsuario("NINGUEM"); }, oitenta},
        {"hostile user", [] { return ObtemNomeUsuario("x' OR '1'='1"); }, oitenta},
    };
    // Company keys are not padded by the lookup: "1" finds nothing while "01" finds the row.
    for (const auto& c : casos)
        EXPECT_EQ(c.busca(), c.esperado) << c.caso;
    // A user must exist and be active; an unknown company counts as active.
    EXPECT_TRUE(VerificaMatricula("ANA"));
    EXPECT_FALSE(VerificaMatricula("RUI")) << "inactive";
    EXPECT_FALSE(VerificaMatricula("NINGUEM"));
    EXPECT_FALSE(VerificaEmpresaInativa("01"));
    EXPECT_TRUE(VerificaEmpresaInativa("02"));
    EXPECT_FALSE(VerificaEmpresaInativa("99"));
    EXPECT_TRUE(dialogos.mensagens.empty());
}

// Without the PDRA row the default unit is empty and one OK-only box asks for the parameter to be
// checked.
TEST_F(Cadastros, DefaultUnitMissingWarnsAndReturnsEmpty) {
    executa("DELETE FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'");
    EXPECT_EQ(BuscaUnidadePadrao(), "");
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, "Verifique parâmetro de Unidade do aplicativo TARM");
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
}

TEST_F(Cadastros, DatabaseErrorsShowTheBoxWithTheLookupsContextAndTheFallback) {
    // Every table the lookups use is dropped, so each lookup fails in the database.
    for (const char* t : {"SUPAENDR", "SUPAEMPR", "VIEWEMPUNIDS", "GRLAUFED", "GRLALOCA", "GRLAROTA", "GRLATABS", "GRLAMATR", "PARAMVQIMP"})
        executa(QString("DROP TABLE ") + t);
    const QString oitenta(80, ' ');
    const struct {
        std::function<QString()> busca;
        QString esperado;
        const char* contexto;
    } casos[] = {
        {[] { return BuscaEndereco("C", "00001", "00") ? "T" : "F"; }, "F", "Erro obtendo endereço da empresa: C-00001"},
        {[] { return BuscaNomeEmpresa("R", "01"); }, "", "Erro obtendo nome da empresa: 01"},
        {[] { return BuscaUnidadePadrao(); }, "", "Erro obtendo a Unidade do aplicativo TARM"},
        {[] { return BuscaSiglaUF("SP"); }, "", "Erro obtendo UF: SP"},
        {[] { return BuscaDescricaoLocal("01", "MATRIZ", "A"); }, oitenta, "Erro verificando a Empresa/Unidade/Local: 01/MATRIZ/A"},
        {[] { return BuscaDescricaoTabela("ROTA", "X", "N"); }, "", "Erro obtendo informações para tabela: ROTA"},
        {[] { return VerificaMatricula("ANA") ? "T" : "F"; }, "F", "Erro na verificação da matrícula do usuário"},
        {[] { return ObtemNomeUsuario("ANA"); }, oitenta, "Erro obtendo nome do usuário: ANA"},
        {[] { return BuscaDiretorioImpressao() ? "T" : "F"; }, "F", "Erro obtendo diretorio padrão de impressão"},
    };
    // Each failure shows one box that starts with "Error #  " and ends with two blanks, the
    // lookup's context, a blank and a carriage return, and the lookup still returns its usual
    // fallback.
    for (const auto& c : casos) {
        dialogos.limpa();
        EXPECT_EQ(c.busca(), c.esperado) << c.contexto;
        ASSERT_EQ(dialogos.mensagens.size(), 1u) << c.contexto;
        EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  ")) << c.contexto;
        EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith(QString("  ") + QString::fromUtf8(c.contexto) + " \r"))
            << dialogos.mensagens[0].texto.toStdString();
    }
}

// What a fill reads once: a found partner's address comes back into the
// globals after another partner's; a missing row or a failed read is read
// again, its error box shown each time as without the cache.
TEST_F(Cadastros, PartnersReadOnceAFillKeepNeitherMissingRowsNorFailedReads) {
    // A fresh cache for one fill; leituras returns, for SUPAEMPR and GRLALOCA in that order, how
    // many statements naming each ran during the action.
    ParceirosLidos p;
    const auto leituras = [](const std::function<void()>& acao) {
        return teste::contaInstrucoes({"FROM SUPAEMPR", "FROM GRLALOCA"}, acao);
    };
    // The first address of C-00001 costs one SUPAEMPR statement.
    EXPECT_EQ(leituras([&] { p.endereco("C", "00001", "01"); }), (std::vector<int>{1, 0}));
    p.endereco("T", "00012", "00");
    EXPECT_EQ(gCidade.trimmed(), "Curitiba");
    // Asked again after T-00012's address, the cache puts C-00001's address back into the globals
    // without reading.
    EXPECT_EQ(leituras([&] { p.endereco("C", "00001", "01"); }), (std::vector<int>{0, 0}));
    EXPECT_EQ(gCidade.trimmed(), "Campinas");
    EXPECT_EQ(gCep, "13052000");
    EXPECT_EQ(gCgc, "12345678000276");
    // A name costs one read the first time and none after.
    EXPECT_EQ(leituras([&] { EXPECT_EQ(p.nome("T", "00012", "A"), "RAPIDO SUL"); }), (std::vector<int>{1, 0}));
    EXPECT_EQ(leituras([&] { EXPECT_EQ(p.nome("T", "00012", "A"), "RAPIDO SUL"); }), (std::vector<int>{0, 0}));
    // A missing partner is read again on every call, by address, name and document alike, and the
    // address call still empties the globals.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(leituras([&] { p.endereco("C", "99999", "00"); }), (std::vector<int>{1, 0})) << vez;
        EXPECT_TRUE(gCidade.isEmpty());
        EXPECT_EQ(leituras([&] { EXPECT_EQ(p.nome("C", "99999", "A"), ""); }), (std::vector<int>{1, 0})) << vez;
        EXPECT_EQ(leituras([&] { EXPECT_EQ(p.documento("C", "99999"), ""); }), (std::vector<int>{1, 0})) << vez;
    }

    QHash<QString, QString> locais;
    const QString oitenta(80, ' ');
    // lidoUmaVez keeps results in the given hash under the location code; a found location is read
    // once, while a missing one returns the 80-blank fallback and is read again each time.
    const auto local = [&](const char* l) {
        return lidoUmaVez(locais, l, [l] { return BuscaDescricaoLocal("01", "MATRIZ", l); }, oitenta);
    };
    EXPECT_EQ(local("A-01-01").trimmed(), "Rua A, Prédio 01");
    EXPECT_EQ(leituras([&] { local("A-01-01"); }), (std::vector<int>{0, 0}));
    EXPECT_EQ(leituras([&] { local("Z"); }), (std::vector<int>{0, 1}));
    EXPECT_EQ(leituras([&] { EXPECT_EQ(local("Z"), oitenta); }), (std::vector<int>{0, 1}));

    executa("DROP TABLE SUPAENDR");
    executa("DROP TABLE GRLALOCA");
    dialogos.limpa();
    // With the tables gone a new cache fails on every call and shows a box each time, so two
    // passes give four boxes, address then location.
    ParceirosLidos outra;
    for (int vez = 0; vez < 2; ++vez) {
        outra.endereco("C", "00001", "01");
        EXPECT_TRUE(gCidade.isEmpty());
        local("B");
    }
    ASSERT_EQ(dialogos.mensagens.size(), 4u);
    for (int i : {0, 2})
        EXPECT_TRUE(dialogos.mensagens[size_t(i)].texto.contains("Erro obtendo endereço da empresa: C-00001")) << i;
    for (int i : {1, 3})
        EXPECT_TRUE(dialogos.mensagens[size_t(i)].texto.contains("Erro verificando a Empresa/Unidade/Local: 01/MATRIZ/B")) << i;
}

TEST_F(Cadastros, InactiveStatusCheckEndsTheProgramOnADatabaseError) {
    // The main window is created so the failed status check has a program to end; aoFechar records
    // the closing.
    mdiMain principal(false);
    bool fechou = false;
    principal.aoFechar = [&] { fechou = true; };
    executa("DROP TABLE GRLASTEM");
    EXPECT_FALSE(VerificaEmpresaInativa("01"));
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith("  Erro verificando o status da Empresa \r"));
    // After the box, esperaAte waits until the closing has been recorded.
    EXPECT_TRUE(esperaAte([&] { return fechou; }));
}

TEST_F(Cadastros, PrintFolderIsUndoubledOnlyWhereItWasDoubled) {
    // Without a PARAMVQIMP row the call returns false, leaves the folder empty and shows no box.
    EXPECT_FALSE(BuscaDiretorioImpressao());
    EXPECT_TRUE(gDiretorioImpressao.isEmpty());
    EXPECT_TRUE(dialogos.mensagens.empty());

    // A network path as a Windows station of the suite stores it.
    executa("INSERT INTO PARAMVQIMP VALUES (" + q(pad("\\\\servidor\\etiquetas", 80)) + ")");
    ASSERT_TRUE(BuscaDiretorioImpressao());
    // The folder is kept as stored, only trimmed of the column's padding.
    EXPECT_EQ(gDiretorioImpressao, "\\\\servidor\\etiquetas") << "kept as stored, trimmed";

    // Now every backslash is doubled in the stored text; with gServidorSQL set to SYBASEANY the
    // read halves them back to the form above.
    executa("UPDATE PARAMVQIMP SET LOCALANEXO = " + q(pad("\\\\\\\\servidor\\\\etiquetas", 80)));
    gServidorSQL = "SYBASEANY";
    ASSERT_TRUE(BuscaDiretorioImpressao());
    EXPECT_EQ(gDiretorioImpressao, "\\\\servidor\\etiquetas") << "doubled on SYBASEANY, undoubled when read";
}

} // namespace
