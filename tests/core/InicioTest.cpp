/*
 * Tests the program's start: reading the fixed-column command line, loading a user's session
 * parameters, stamping the application version into DOCNUMERO, and the whole start through Main
 * and through the login window. The fixtures seed the parameter row in GRLATABS and users in
 * GRLAMATR, and each test then reads the globals and the boxes gathered in dialogos. MainRoad
 * points the program folder at the test folder, writes an INI file there and starts from a command
 * line that names it. Each failure case then checks the single box shown, the exit code, that no
 * main window exists and that the database stays closed.
 */
#include "core/servicos/BancoDados.h"
#include "core/aplicacao/Inicio.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "support/BancoTeste.h"

using namespace core;
using teste::pad;

namespace {

class Inicio : public teste::BancoTeste {
protected:
    void parametros() {
        // The company name is stored with trailing spaces, and the loader is expected to return it
        // trimmed.
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora Exemplo   ', 'PARAM 07MATRIZ  ')");
        // ANA is active ('S') and BETO inactive ('N'); both keys are padded to the 15 columns of
        // the login field.
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA) VALUES ('" + pad("ANA", 15) + "', 'S')");
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA) VALUES ('" + pad("BETO", 15) + "', 'N')");
    }
};

// The line is read by position: 20 characters of configuration file name, 2 of company code, 8 of
// calling module, then the login key, which is padded to 15.
TEST(LinhaComando, FixedColumns) {
    limpaValoresLogin();
    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99" + "MODULO01" + "ANA");
    EXPECT_EQ(gArquivoConfiguracao, QString("DEMO.INI").leftJustified(20));
    EXPECT_EQ(gCodigoEmpresa, "99");
    EXPECT_EQ(gChamadaModulo, "MODULO01");
    EXPECT_EQ(gMatricula, pad("ANA", 15));

    // A line of 20 + 2 = 22 characters stops before the module column, so the module is empty and
    // the login key is 15 spaces.
    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99");
    EXPECT_EQ(gChamadaModulo, "") << "22 characters: no calling module";
    EXPECT_EQ(gMatricula, QString(15, ' '));
    // A module column cut short after 3 characters is taken as it stands, giving "MOD".
    leLinhaComando(QString("DEMO.INI").leftJustified(20) + "99MOD");
    EXPECT_EQ(gChamadaModulo, "MOD");
}

TEST_F(Inicio, LoaderTakesCompanyFromTheParameterRow) {
    parametros();
    // The "99" set here stands in for a command-line value; the load must replace it with the code
    // read from the parameter row.
    gCodigoEmpresa = "99";
    gMatricula = pad("ANA", 15);
    // With no AUTORIZAMATVQ row and no PARAMVQAMB row for ANA, the user is not restricted and both
    // screen flags come out as "S".
    ASSERT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Carregado);
    EXPECT_EQ(gNomeEmpresa, "Distribuidora Exemplo");
    EXPECT_EQ(gCodigoEmpresa, "07");
    EXPECT_FALSE(gAcessoRestrito);
    EXPECT_EQ(gAmbTelas, "S");
    EXPECT_EQ(gResAjustada, "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMVQAMB"), 0) << "no preferences row is written here";

    // One authorization row for ANA under company 07 makes the next load report restricted access,
    // and the preferences row turns both screen flags to "N".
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
    // An inactive user, an empty key, an unknown key and a key holding quotes all get the same
    // answer and the same single OK-only box.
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
    // Dropping PARAMVQAMB makes the load fail on the database, which is reported as Erro rather
    // than as a refusal.
    executa("DROP TABLE PARAMVQAMB");
    gMatricula = pad("ANA", 15);
    EXPECT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Erro);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    // The box starts with the error number, carries the engine's text with its code in
    // parentheses, and ends with the step that failed.
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(QStringLiteral("Error #  %1\r").arg(plat::ErroMotorBanco)));
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("no such table: PARAMVQAMB (1)"));
    EXPECT_TRUE(dialogos.mensagens[0].texto.endsWith("  Erro verificando permissão de acesso. \r"));
}

TEST_F(Inicio, VersionStampInsertsThenUpdates) {
    EXPECT_EQ(textoVersao(), "1.5 Rev. 3");
    gCodigoEmpresa = "07";
    GravaVersaoAplicativo("ORV/VQ");
    // The code is padded to 10 characters ("ORV/VQ" plus four spaces), and the number comes from
    // textoVersao.
    EXPECT_EQ(valor("SELECT CODIGOEMP || '|' || CODIGO || '|' || NUMERO FROM DOCNUMERO"), "07|ORV/VQ    |1.5 Rev. 3");
    executa("UPDATE DOCNUMERO SET NUMERO = '1.4 Rev. 9'");
    // A second call on an existing row overwrites its older number instead of adding a row, so one
    // row remains.
    GravaVersaoAplicativo("ORV/VQ");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 1);
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), "1.5 Rev. 3");
    // A failure is rolled back without a word.
    executa("DROP TABLE DOCNUMERO");
    GravaVersaoAplicativo("ORV/VQ");
    EXPECT_TRUE(dialogos.mensagens.empty());
    // After the failed write no transaction may stay open, or it would hold later statements on
    // this connection.
    EXPECT_FALSE(core::gBancoDados().inTransaction());
}

} // namespace

#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/MDIMainLog.h"
#include "core/servicos/Configuracao.h"
#include "db/Esquema.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// Runs Main and the login window against files written into the test folder, starting from a
// closed database.
class MainRoad : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The tests write their INI files into pasta and name them bare on the command line, so
        // the program folder has to be that folder.
        plat::definePastaPrograma(pasta.path());
        // Test programs run side by side: each holds its own running-copy lock.
        gNomeCopiaUnica = QStringLiteral("expedicao-teste-%1").arg(QCoreApplication::applicationPid());
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora Exemplo', 'PARAM 07MATRIZ  ')");
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA) VALUES ('" + pad("ANA", 15) + "', 'S')");
        // Closing the connection makes every start open its own from the written INI file, and
        // lets a refused start be checked to leave it closed.
        core::gBancoDados().close();
        limpaValoresLogin();
    }
    void TearDown() override {
        // A main window left by a successful start is deleted here, so the next test can expect
        // instancia() to be null.
        if (auto* w = mdiMain::instancia())
            delete w;
        plat::definePastaPrograma(QString());
        BancoTeste::TearDown();
    }
    static QString linha(const QString& arquivo, const QString& matricula) {
        // Builds the same fixed columns as the LinhaComando test, always with company 99 and
        // module MODULO01.
        return arquivo.leftJustified(20) + "99" + "MODULO01" + matricula;
    }
    // The one box of a database file the program cannot use: why, the file,
    // the connection check, and none of the engine's words.
    static void esperaMensagemConexao(const QStringList& textos, const Inutilizavel& c) {
        ASSERT_EQ(textos.size(), 1) << c.caso << ": " << qPrintable(textos.join("|"));
        const QString& t = textos[0];
        EXPECT_TRUE(t.contains(c.arquivo + " " + QString::fromUtf8(c.motivo))) << c.caso << ": " << qPrintable(t);
        EXPECT_TRUE(t.endsWith("\rVerifique parâmetros de conexão e permissão de acesso.")) << c.caso << ": " << qPrintable(t);
        // Any of these engine or driver phrases in the box would mean the raw error was shown
        // instead of the program's message.
        for (const char* motor : {"no such table", "not a database", "malformed", "readonly", "connect failed", "HY000", "S1000"})
            EXPECT_FALSE(t.contains(motor, Qt::CaseInsensitive)) << c.caso << ": " << qPrintable(t);
    }
};

TEST_F(MainRoad, CommandLineStartOpensTheMainWindow) {
    ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"),
                                      linhasConfiguracao("SQLITE", conexao, ".", "")));
    // A start that opens the main window returns -1, while every failed start below returns 1.
    EXPECT_EQ(Main(linha("TESTE.INI", "ANA")), -1);
    EXPECT_TRUE(dialogos.mensagens.empty());
    ASSERT_NE(mdiMain::instancia(), nullptr);
    EXPECT_EQ(gCodigoEmpresa, "07");
    EXPECT_EQ(gChamadaModulo, "MODULO01");
    // The version is stamped under company 07, the code taken from the parameter row, not the 99
    // on the command line.
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO WHERE CODIGOEMP = '07' AND CODIGO = 'ORV/VQ'"), "1.5 Rev. 3");
    EXPECT_TRUE(mdiMain::instancia()->item("mnuVolta")->isEnabled());
}

TEST_F(MainRoad, UnusableConfigurationEndsWithAMessage) {
    // A missing file: a clear message, a non-zero exit, nothing written.
    EXPECT_EQ(Main(linha("FALTA.INI", "ANA")), 1);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("FALTA.INI"));

    // A database that cannot be opened: the driver's words, never the password.
    dialogos.limpa();
    ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("RUIM.INI"),
                                      linhasConfiguracao("SQLITE", "DRIVER=Nenhum;PWD=Segredo9", ".", "")));
    EXPECT_EQ(Main(linha("RUIM.INI", "ANA")), 1);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_FALSE(dialogos.mensagens[0].texto.contains("Segredo9"));
    // A start that fails before the login must leave no main window behind.
    EXPECT_EQ(mdiMain::instancia(), nullptr);
}

TEST_F(MainRoad, UnusableDatabaseFileEndsWithTheConnectionMessageAndCreatesNothing) {
    for (const auto& c : bancosInutilizaveis()) {
        dialogos.limpa();
        ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"), linhasConfiguracao("SQLITE", c.conexao, ".", "")));
        EXPECT_EQ(Main(linha("TESTE.INI", "ANA")), 1) << c.caso;
        esperaMensagemConexao(dialogos.textos(), c);
        EXPECT_EQ(mdiMain::instancia(), nullptr) << c.caso;
        EXPECT_FALSE(core::gBancoDados().isOpen()) << c.caso;
    }
    // Trying all the cases must not have created falta.db in the folder.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("falta.db")));
}

TEST_F(MainRoad, UnusableDatabaseFileIsToldAtTheLoginAndNothingOpens) {
    for (const auto& c : bancosInutilizaveis()) {
        dialogos.limpa();
        ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"), linhasConfiguracao("SQLITE", c.conexao, ".", "")));
        MDIMainLog l;
        l.show();
        // atualizaLista is where the login window opens the connection, so that is where the box
        // for an unusable file must appear.
        l.atualizaLista();
        esperaMensagemConexao(dialogos.textos(), c);
        EXPECT_FALSE(l.conectado()) << c.caso;
        EXPECT_FALSE(l.txtNome->isEnabled()) << c.caso;
        EXPECT_FALSE(core::gBancoDados().isOpen()) << c.caso;
    }
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("falta.db")));
}

// A connection that failed is told by its box; the hint that it is being
// made does not stay behind it.
TEST_F(MainRoad, AFailedConnectionLeavesNoWaitingHint) {
    // Each case pairs a connection value with the ending of the last box expected; an empty value
    // gives "Arquivo inválido" instead of the connection message.
    const struct {
        const char* caso;
        QString conexao;
        const char* mensagem;
    } casos[] = {
        {"unusable database", bancosInutilizaveis().front().conexao, "Verifique parâmetros de conexão e permissão de acesso."},
        {"no connection named", QString(), "Arquivo inválido"},
    };
    for (const auto& c : casos) {
        limpaValoresLogin();
        dialogos.limpa();
        ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"), linhasConfiguracao("SQLITE", c.conexao, ".", "")));
        MDIMainLog l;
        l.show();
        l.atualizaLista();
        ASSERT_FALSE(dialogos.textos().isEmpty()) << c.caso;
        EXPECT_TRUE(dialogos.textos().last().endsWith(QString::fromUtf8(c.mensagem))) << c.caso << ": " << qPrintable(dialogos.textos().join("|"));
        EXPECT_FALSE(l.conectado()) << c.caso;
        // An empty comment label shows that the waiting hint was cleared once the connection
        // failed.
        EXPECT_EQ(l.lblComentario->text(), QString()) << c.caso;
    }
}

// A dialect the program has no statements for is refused as the connection
// opens, by the start from the command line and at the login alike: one box
// that names the value and the values accepted, never the engine's words.
TEST_F(MainRoad, AnUnknownSqlServerIsRefusedWhenConnecting) {
    const auto esperaRecusa = [&](const QString& servidor) {
        const QStringList textos = dialogos.textos();
        ASSERT_EQ(textos.size(), 1) << qPrintable(servidor.left(60)) << ": " << qPrintable(textos.join("|").left(300));
        // A long value is named by its first 40 characters.
        const QString nome = servidor.size() > 40 ? servidor.left(40) + "…" : servidor;
        EXPECT_EQ(textos[0], "Servidor de Dados SQL desconhecido: \"" + nome +
                                 "\".\rValores aceitos: SQLSERVER, SYBASESRV, SYBASEANY, ORACLE, SQLITE.\r"
                                 "Verifique parâmetros de conexão e permissão de acesso.");
        EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly | plat::vbCritical);
        EXPECT_FALSE(core::gBancoDados().isOpen()) << qPrintable(servidor.left(60));
    };
    // "sqlite" and "SQLITE " are refused, so the name must match exactly in case and spacing; the
    // empty value and the 1048576-character value test the naming of odd values.
    for (const QString& servidor : {QStringLiteral("MYSQL"), QStringLiteral("sqlite"), QStringLiteral("SQLITE "),
                                    QStringLiteral("ACCESS"), QString(), QString(41, QLatin1Char('S')),
                                    QString(1 << 20, QLatin1Char('X'))}) {
        ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"), linhasConfiguracao(servidor, conexao, ".", "")));
        dialogos.limpa();
        EXPECT_EQ(Main(linha("TESTE.INI", "ANA")), 1) << qPrintable(servidor.left(60));
        esperaRecusa(servidor);
        EXPECT_EQ(mdiMain::instancia(), nullptr) << qPrintable(servidor.left(60));

        // The command-line start set the login globals, so they are cleared before the same
        // refusal is tried through the login window.
        limpaValoresLogin();
        dialogos.limpa();
        MDIMainLog l;
        l.show();
        l.atualizaLista();
        esperaRecusa(servidor);
        EXPECT_FALSE(l.conectado()) << qPrintable(servidor.left(60));
        EXPECT_FALSE(l.txtNome->isEnabled()) << qPrintable(servidor.left(60));
        EXPECT_EQ(l.lblComentario->text(), QString()) << qPrintable(servidor.left(60));
    }
    // Each accepted name is taken as it is written.
    for (const char* aceito : kDialetosAceitos)
        EXPECT_TRUE(dialetoAceito(QString::fromLatin1(aceito))) << aceito;
}

TEST_F(MainRoad, UnknownUserEndsTheProgram) {
    ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath("TESTE.INI"),
                                      linhasConfiguracao("SQLITE", conexao, ".", "")));
    // An empty login key leaves the loader no active user, so Main shows the permission box alone
    // and exits with 1.
    EXPECT_EQ(Main(linha("TESTE.INI", "")), 1);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, "Verifique parâmetros de conexão e permissão de acesso.");
    EXPECT_EQ(mdiMain::instancia(), nullptr);
}

} // namespace
