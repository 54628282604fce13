/*
 * Exercises the session layer: the password codec and its character rule, the login window
 * MDIMainLog with its connection list and attempt count, and the password change dialog frmAltSen.
 * It also covers the station's InfoConex row, the notices text, the hand-over back to a calling
 * module and the menu catalogue load. The Sessao fixture points the program folder at a scratch
 * folder and inserts a parameter row and three users. Tests drive windows through their members
 * while scripted dialogs collect every box. TearDown deletes the main and login window singletons
 * and clears the injected addresses and launcher.
 */
#include "core/servicos/Conexao.h"
#include "core/aplicacao/frmAltSen.h"
#include "core/aplicacao/frmSobre.h"
#include "core/aplicacao/Inicio.h"
#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/MDIMainLog.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Configuracao.h"
#include "core/servicos/Senha.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "support/BancoTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace core;
using teste::pad;

namespace {

// srand(11) makes the 300 random passwords the same on every run; each is 8 characters taken from
// the first 36 of kAlfabetoSenha.
TEST(Senha, CodecRoundTripsAndUpperCases) {
    srand(11);
    for (int i = 0; i < 300; ++i) {
        QString s;
        for (int k = 0; k < 8; ++k)
            s += kAlfabetoSenha[rand() % 36];
        // Mode "1" encodes and "2" decodes, so decoding the code returns the original.
        const QString c = CodificaSenha(s, "1");
        EXPECT_EQ(c.size(), 8);
        EXPECT_EQ(CodificaSenha(c, "2"), s);
    }
    // Lower case is encoded as upper case, so both give the same code.
    EXPECT_EQ(CodificaSenha("abcd1234", "1"), CodificaSenha("ABCD1234", "1"));
    EXPECT_NE(CodificaSenha("ABCD1234", "1"), "ABCD1234");
    // A short password is padded with blanks, each becoming two.
    EXPECT_EQ(CodificaSenha("AB", "1").mid(2), QString(12, ' '));
}

// Only invalid passwords show a box. All blanks asks for a password to be registered, and a hyphen
// or a leading blank asks to check it. Lower case with trailing blanks passes silently, hence
// three texts.
TEST(Senha, CharacterRule) {
    plat::DialogosRoteirizados dlg;
    EXPECT_TRUE(VerificaSenhaInvalida("        "));
    EXPECT_TRUE(VerificaSenhaInvalida("AB-12345"));
    EXPECT_TRUE(VerificaSenhaInvalida(" AB12345"));
    EXPECT_FALSE(VerificaSenhaInvalida("ab12cd  "));
    EXPECT_EQ(dlg.textos(), QStringList({"Senha não cadastrada. Favor cadastrar a sua senha.", "Verifique a senha digitada.",
                                         "Verifique a senha digitada."}));
}

class Sessao : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // gNomeCopiaUnica gets this process's id, so concurrent runs use different names.
        gNomeCopiaUnica = QStringLiteral("expedicao-teste-%1").arg(QCoreApplication::applicationPid());
        plat::definePastaPrograma(pasta.path());
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora Exemplo', 'PARAM 07MATRIZ  ')");
        // ANA is active and renewed today, BETO is inactive, and CAIO is active with an all-zero
        // renewal date, which login treats as expired.
        usuario("ANA", "S", "ABCD1234", hoje());
        usuario("BETO", "N", "ABCD1234", hoje());
        usuario("CAIO", "S", "ABCD1234", "00000000");
    }
    void TearDown() override {
        delete mdiMain::instancia();
        delete MDIMainLog::instancia();
        plat::definePastaPrograma(QString());
        plat::defineEnderecosIPv4(nullptr);
        plat::defineIniciadorProgramas(nullptr);
        BancoTeste::TearDown();
    }
    // Today shifted by months, then by days, in yyyyMMdd, the stored renewal format.
    static QString hoje(int meses = 0, int dias = 0) {
        return QDate::currentDate().addMonths(meses).addDays(dias).toString("yyyyMMdd");
    }
    void usuario(const char* m, const char* ativo, const char* senha, const QString& renova) {
        // The matrícula is padded to 15 and the password stored encoded with mode "1".
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_STS_ATIVA, AMATR_SENHA, AMATR_RENOVA) VALUES ('" + pad(m, 15) +
                "', '" + ativo + "', " + literalTexto(CodificaSenha(senha, "1")) + ", '" + renova + "')");
    }
    void arquivo(const QString& nome, const QString& conexaoArq) {
        // Connection files are written into the program folder set in SetUp.
        ASSERT_TRUE(plat::gravaLinhas1252(pasta.filePath(nome), linhasConfiguracao("SQLITE", conexaoArq, ".", "")));
    }
    // A login window connected through the only connection file.
    MDIMainLog* conecta() {
        // The shared database is closed first, so the login window must connect through the file.
        core::gBancoDados().close();
        arquivo("TESTE.INI", conexao);
        auto* l = new MDIMainLog;
        l->show();
        // With a single file listed, atualizaLista opens it at once, which the l->conectado()
        // checks after conecta rely on.
        l->atualizaLista();
        return l;
    }
    bool entra(MDIMainLog* l, const QString& nome, const QString& senha) {
        l->txtNome->setText(nome);
        l->enterNome();
        l->txtSenha->setText(senha);
        l->enterSenha();
        // Success means the program did not end, a main window exists and the login window is
        // hidden.
        return !l->encerrado() && mdiMain::instancia() && !l->isVisible();
    }
};

TEST_F(Sessao, LoginWithTheRightPasswordOpensTheMainWindow) {
    MDIMainLog* l = conecta();
    ASSERT_TRUE(l->conectado());
    // Once connected, the file list is disabled and the name box enabled.
    EXPECT_FALSE(l->flConexao->isEnabled());
    EXPECT_TRUE(l->txtNome->isEnabled());
    // The name's hint stays when the name box is left; the password's goes.
    const struct {
        QLineEdit* caixa;
        const char* dica;
        const char* depois;
    } dicas[] = {{l->txtNome, "Informe o seu nome/matrícula (até 15 caracteres)", "Informe o seu nome/matrícula (até 15 caracteres)"},
                 {l->txtSenha, "Informe a sua senha (até 8 caracteres)", ""}};
    for (const auto& d : dicas) {
        QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason), fora(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d.caixa, &dentro);
        EXPECT_EQ(l->lblComentario->text(), QString::fromUtf8(d.dica));
        QCoreApplication::sendEvent(d.caixa, &fora);
        EXPECT_EQ(l->lblComentario->text(), QString::fromUtf8(d.depois));
    }
    // A lower-case password is accepted, as the codec upper-cases it.
    EXPECT_TRUE(entra(l, "ANA", "abcd1234")) << qPrintable(dialogos.textos().join("|"));
    EXPECT_EQ(gMatricula, pad("ANA", 15));
    EXPECT_EQ(gChamadaModulo, "ChamadaModulo");
    EXPECT_EQ(gCodigoEmpresa, "07");
    EXPECT_TRUE(mdiMain::instancia()->item("mnuVolta")->isEnabled());
    // Login also writes the document number row and one InfoConex row for this station.
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), "1.5 Rev. 3");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 1);
}

TEST_F(Sessao, ThreeFailuresEndTheProgramAndTheCounterIsNeverReset) {
    MDIMainLog* l = conecta();
    EXPECT_FALSE(entra(l, "ANA", "ERRADA11"));
    EXPECT_FALSE(entra(l, "ANA", "ERRADA22"));
    // Two failures so far; the success that follows does not reset them.
    EXPECT_EQ(l->tentativas(), 2);
    EXPECT_TRUE(entra(l, "ANA", "ABCD1234"));
    // Back through "&Volta", the next failure is the third.
    mdiMain::instancia()->Volta();
    EXPECT_TRUE(l->isVisible());
    dialogos.limpa();
    // The third failure overall ends the program with two boxes: the invalid password, then the
    // critical "Sinto muito!!!" box.
    EXPECT_FALSE(entra(l, "ANA", "ERRADA33"));
    EXPECT_TRUE(l->encerrado());
    EXPECT_EQ(dialogos.textos(), QStringList({"Senha inválida do usuário ", "Usuário não autorizado, número de tentativas excedido."}));
    EXPECT_EQ(dialogos.mensagens.back().titulo, "Sinto muito!!!");
    EXPECT_EQ(dialogos.mensagens.back().flags, plat::vbCritical);
}

TEST_F(Sessao, InactiveUnknownAndExpiredUsers) {
    MDIMainLog* l = conecta();
    // CAIO's all-zero renewal date counts as expired.
    EXPECT_FALSE(entra(l, "CAIO", "ABCD1234"));
    EXPECT_EQ(dialogos.textos().last(), "Senha expirou e deverá ser alterada ");
    // Exactly three months back still passes on that day.
    executa("UPDATE GRLAMATR SET AMATR_RENOVA = '" + hoje(-3) + "' WHERE AMATR_MATRICULA = '" + pad("CAIO", 15) + "'");
    EXPECT_TRUE(entra(l, "CAIO", "ABCD1234")) << "valid on the day three months later";
    // Deleted so that the next entra can tell whether a new main window opens.
    delete mdiMain::instancia();

    MDIMainLog* l2 = conecta();
    // Three months and one day back: expired.
    executa("UPDATE GRLAMATR SET AMATR_RENOVA = '" + hoje(-3, -1) + "' WHERE AMATR_MATRICULA = '" + pad("ANA", 15) + "'");
    EXPECT_FALSE(entra(l2, "ANA", "ABCD1234"));
    EXPECT_EQ(dialogos.textos().last(), "Senha expirou e deverá ser alterada ");

    dialogos.limpa();
    // BETO, inactive, gets the connection-and-permission box and the program ends.
    EXPECT_FALSE(entra(l2, "BETO", "ABCD1234"));
    EXPECT_EQ(dialogos.textos(), QStringList({"Verifique parâmetros de conexão e permissão de acesso."}));
    EXPECT_TRUE(l2->encerrado());
}

TEST_F(Sessao, ConnectionListRules) {
    // With the database closed and no files in the folder, the list is empty and the program ends.
    core::gBancoDados().close();
    MDIMainLog l;
    l.show();
    l.atualizaLista();
    EXPECT_EQ(dialogos.textos(), QStringList({"Não existem opções de Conexão. Contacte o Suporte do Aplicativo"}));
    EXPECT_TRUE(l.encerrado());

    // Three files: two with the normal connection, and ZETA.INI with the reserved string "ORVVQ".
    arquivo("ALFA.INI", conexao);
    arquivo("meio.ini", conexao);
    arquivo("ZETA.INI", "ORVVQ");
    MDIMainLog l2;
    l2.show();
    l2.atualizaLista();
    ASSERT_EQ(l2.flConexao->count(), 3);
    const struct {
        char tecla;
        const char* arquivo;
    } teclas[] = {{'m', "meio.ini"}, {'A', "ALFA.INI"}, {'n', "ZETA.INI"}, {'b', "meio.ini"}};
    for (const auto& t : teclas) {
        l2.teclaLista(QChar(t.tecla));
        EXPECT_EQ(l2.flConexao->currentItem()->text(), t.arquivo) << t.tecla;
    }
    // Keys that type no character move in the list and open nothing.
    dialogos.limpa();
    // Shift alone changes nothing; Down then moves from meio.ini to ZETA.INI without opening it.
    QTest::keyClick(l2.flConexao, Qt::Key_Shift);
    QTest::keyClick(l2.flConexao, Qt::Key_Down);
    EXPECT_EQ(l2.flConexao->currentItem()->text(), "ZETA.INI");
    EXPECT_TRUE(l2.flConexao->isEnabled());
    EXPECT_FALSE(l2.mnuConfig->isEnabled());
    EXPECT_TRUE(dialogos.mensagens.empty());
    // The reserved connect string opens the configuration mode only.
    l2.teclaLista('z');
    // abreConexao on ZETA.INI enables only the configuration menu and locks the list and the name
    // box.
    l2.abreConexao();
    EXPECT_TRUE(l2.mnuConfig->isEnabled());
    EXPECT_FALSE(l2.flConexao->isEnabled());
    EXPECT_FALSE(l2.txtNome->isEnabled());
    EXPECT_FALSE(l2.conectado());
}

TEST_F(Sessao, ABoxClosingOverTheListDoesNotOpenItsOnlyFileAgain) {
    core::gBancoDados().close();
    // An empty connection string makes the only file invalid.
    arquivo("UNICO.INI", "");
    MDIMainLog l;
    l.show();
    l.atualizaLista();
    EXPECT_EQ(dialogos.textos(), QStringList({"Arquivo inválido"}));
    // Leaves and re-enters the list, both with the given focus reason.
    auto foco = [&](Qt::FocusReason razao) {
        QFocusEvent fora(QEvent::FocusOut, razao);
        QCoreApplication::sendEvent(l.flConexao, &fora);
        QFocusEvent dentro(QEvent::FocusIn, razao);
        QCoreApplication::sendEvent(l.flConexao, &dentro);
    };
    // The box took the focus away and gives it back: the same visit goes on.
    foco(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(dialogos.mensagens.size(), 1u);
    // A new visit lists the files afresh and opens the only one.
    foco(Qt::TabFocusReason);
    EXPECT_EQ(dialogos.textos(), QStringList({"Arquivo inválido", "Arquivo inválido"}));
}

TEST_F(Sessao, PasswordChangeRules) {
    MDIMainLog* l = conecta();
    l->txtNome->setText("ANA");
    l->txtSenha->setText("abcd1234");
    // alteraSenha opens frmAltSen as a top-level window, found by scanning them, and disables the
    // login window.
    l->alteraSenha();
    frmAltSen* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<frmAltSen*>(w))
            d = a;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(l->isEnabled());
    // The password typed at login arrives upper-cased.
    EXPECT_EQ(d->txtSenhaAnterior->text(), "ABCD1234");
    EXPECT_FALSE(d->cmdConfirma->isEnabled());

    d->txtSenhaAnterior->setText("XXXX1111");
    EXPECT_FALSE(d->senhaAnterior(""));
    EXPECT_EQ(dialogos.textos().last(), "Senha atual não confere");
    d->txtSenhaAnterior->setText("ABCD1234");
    EXPECT_TRUE(d->senhaAnterior(""));
    EXPECT_TRUE(d->txtSenhaAtual->isEnabled());

    // Each rejected password leaves Confirma disabled. It needs 8 positions, at least one digit
    // and one letter, and only the 36 allowed characters, and it must differ from the current one,
    // ignoring case.
    const struct {
        const char* nova;
        const char* mensagem;
    } casos[] = {
        {"ABC123", "A senha deverá ser de 8 posições."},
        {"ABCDEFGH", "A senha deverá pelo menos um caráter numérico."},
        {"12345678", "A senha deverá pelo menos um caráter alfabético."},
        {"ABC-1234", "Senha inválida, favor informe a senha de oito(8) posições usando "
                     "(ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789)"},
        {"abcd1234", "A nova senha deverá ser diferente a atual, verifique e corrija"},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        d->txtSenhaAtual->setText(c.nova);
        EXPECT_FALSE(d->senhaNova(""));
        EXPECT_EQ(dialogos.textos().last(), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(d->cmdConfirma->isEnabled());
    }
    // Only the last case, the same password, empties the box; the loop cleared the boxes before
    // it, so one text remains.
    EXPECT_TRUE(d->txtSenhaAtual->text().isEmpty()) << "the same password empties the box";
    EXPECT_EQ(dialogos.textos().size(), 1);

    d->txtSenhaAtual->setText("wxyz9876");
    EXPECT_TRUE(d->senhaNova(""));
    EXPECT_TRUE(d->cmdConfirma->isEnabled());
    d->cmdConfirma->click();
    // Runs the pending deletion of the closed dialog before the login window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l->isEnabled());
    // The new password returns to the login box upper-cased, and the renewal date becomes today.
    EXPECT_EQ(l->txtSenha->text(), "WXYZ9876");
    EXPECT_EQ(valor("SELECT AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = '" + pad("ANA", 15) + "'"), hoje());
    EXPECT_TRUE(entra(l, "ANA", "WXYZ9876"));
}

TEST_F(Sessao, ConnectionRowIsAnUpsertToTheMinute) {
    gMatricula = pad("ANA", 15);
    const QStringList loopback = {"127.0.0.1"};
    plat::defineEnderecosIPv4(&loopback);
    // With only the loopback address, the station's address is empty.
    EXPECT_EQ(ObtemIPEstacao(), "");
    RegistraConexao(ObtemIPEstacao());
    // Both fields are stored padded to 15.
    EXPECT_EQ(valor("SELECT Conexao || '|' || Aplicacao FROM InfoConex"), QString(15, ' ') + "|ORV/VQ         ");
    // DataAtual is kept to the minute, with seconds "00".
    EXPECT_TRUE(valor("SELECT DataAtual FROM InfoConex").endsWith(":00"));

    const QStringList duas = {"10.0.0.5", "127.0.0.1", "192.168.1.9"};
    plat::defineEnderecosIPv4(&duas);
    RegistraConexao(ObtemIPEstacao());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 1);
    EXPECT_EQ(valor("SELECT Conexao FROM InfoConex"), "10.0.0.5       ");
    const unsigned char b[4] = {192, 168, 0, 1};
    // Four bytes are formatted as dotted decimal.
    EXPECT_EQ(FormataEnderecoIP(b), "192.168.0.1");
    RemoveConexao();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 0);
}

TEST_F(Sessao, NoticesStopPast1010Characters) {
    gMatricula = pad("ANA", 15);
    EXPECT_EQ(textoNotificacoes(), "");
    executa("INSERT INTO NOTIFICACOES VALUES ('" + pad("ANA", 15) + "', 'Primeiro aviso   ')");
    // Trailing blanks are trimmed and each notice ends in "\n\r": 14 + 2 = 16 for the first, 992 +
    // 2 = 994 for this one.
    executa("INSERT INTO NOTIFICACOES VALUES ('" + pad("ANA", 15) + "', '" + QString(992, 'x') + "')");
    executa("INSERT INTO NOTIFICACOES VALUES ('" + pad("ANA", 15) + "', 'terceiro')");
    executa("INSERT INTO NOTIFICACOES VALUES ('" + pad("ANA", 15) + "', 'quarto')");
    const QString t = textoNotificacoes();
    // 16 + 994 = 1010 exactly: the next notice is still added, then it stops.
    EXPECT_EQ(t, "Primeiro aviso\n\r" + QString(992, 'x') + "\n\rterceiro\n\r");
    // The whole text is shown in one exclamation box.
    MostraNotificacoes();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbExclamation);
}

TEST_F(Sessao, ReturnToTheCallingModuleHandsOverAndEnds) {
    gMatricula = pad("ANA", 15);
    gCodigoEmpresa = "7";
    gArquivoConfiguracao = "CONFIGURACAO_LONGA.INI";
    gServidorSQL = "SQLITE";
    gSeparadorDecimal = ".";
    gChamadaModulo = "MODULO01";
    gStringConexao = QString(70, 'c');
    // Fixed-width fields: the connection string cut to 60, the configuration file name to 15, and
    // the company code zero-padded to 2. Then come the matrícula and server at 15 each, 1 for the
    // decimal separator and the module name: 60 + 15 + 2 + 15 + 15 + 1 + 8 = 116.
    const QString p = montaParametrosVolta();
    EXPECT_EQ(p.size(), 116);
    EXPECT_EQ(p, QString(60, 'c') + "CONFIGURACAO_LO" + "07" + pad("ANA", 15) + pad("SQLITE", 15) + "." + "MODULO01");

    gStringConexao = conexao;
    gCodigoEmpresa = "07";
    QStringList chamados;
    // The launcher is replaced: it records the program and its arguments and starts nothing.
    plat::defineIniciadorProgramas([&](const QString& prog, const QStringList& args) {
        chamados << prog << args;
        return true;
    });
    // Volta starts ORVVQ.EXE from the program folder, so an executable file of that name must
    // exist there.
    QFile exe(pasta.filePath("ORVVQ.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    exe.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    // Building the main window registers this station's InfoConex row.
    auto* w = new mdiMain(true);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 1);
    // Volta passes the 116-character parameter text as the single argument, closes the database
    // and removes the row, with no box.
    w->Volta();
    ASSERT_EQ(chamados.size(), 2);
    EXPECT_EQ(chamados[0], pasta.filePath("ORVVQ.EXE"));
    EXPECT_EQ(chamados[1].size(), 116);
    EXPECT_FALSE(core::gBancoDados().isOpen());
    core::gBancoDados().open(conexao);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 0);
    EXPECT_TRUE(dialogos.mensagens.empty());
}

// The main window left while another station holds the database past the
// busy wait, by its close and by "&Volta" to the calling module: no box, the
// program ends, and the row left behind is the one this user's next
// registration updates.
TEST_F(Sessao, LeavingUnderAnotherStationsLockShowsNoBoxAndTheNextRegistrationUpdatesTheRow) {
    gMatricula = pad("ANA", 15);
    gChamadaModulo = "MODULO01";
    QFile exe(pasta.filePath("ORVVQ.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    exe.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    int iniciados = 0;
    plat::defineIniciadorProgramas([&](const QString&, const QStringList&) {
        ++iniciados;
        return true;
    });
    const QStringList antes = {"10.0.0.5"};
    const QStringList depois = {"10.0.0.9"};
    const struct {
        const char* saida;
        std::function<void(mdiMain&)> sai;
    } casos[] = {{"close", [](mdiMain& w) { w.close(); }}, {"Volta", [](mdiMain& w) { w.Volta(); }}};
    for (const auto& c : casos) {
        core::gBancoDados().open(conexao);
        plat::defineEnderecosIPv4(&antes);
        auto w = std::make_unique<mdiMain>(true);
        ASSERT_TRUE(ativaJanela(w.get()));
        ASSERT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 1) << c.saida;
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('OUTRA', 'x')");
        // Leaving must not block on the lock: no box, the window hidden, the database closed.
        c.sai(*w);
        esperaOcioso();
        EXPECT_EQ(dialogos.textos(), QStringList()) << c.saida;
        EXPECT_FALSE(w->isVisible()) << c.saida;
        EXPECT_FALSE(core::gBancoDados().isOpen()) << c.saida;
        // The window is destroyed before the other station rolls back, so the row it could not
        // remove stays.
        w.reset();
        outra->rollback();

        core::gBancoDados().open(conexao);
        EXPECT_EQ(valor("SELECT Conexao FROM InfoConex"), "10.0.0.5       ") << c.saida << ": the row stays";
        plat::defineEnderecosIPv4(&depois);
        RegistraConexao(ObtemIPEstacao());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoConex"), 1) << c.saida;
        EXPECT_EQ(valor("SELECT Conexao FROM InfoConex"), "10.0.0.9       ") << c.saida;
        RemoveConexao();
    }
    EXPECT_EQ(iniciados, 1) << "Volta starts the calling module";
}

TEST_F(Sessao, ReturnWithoutTheLauncherShowsTheBoxAndStillEnds) {
    gMatricula = pad("ANA", 15);
    gChamadaModulo = "MODULO01";
    // No ORVVQ.EXE exists in the folder here.
    auto* w = new mdiMain(true);
    w->show();
    w->Volta();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    // The box starts with error number 53 and says the function is not installed; the window
    // closes anyway.
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  53\r"));
    EXPECT_TRUE(dialogos.mensagens[0].texto.contains("Função não está instalada corretamente"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Sessao, CatalogueLoadWritesEveryGatedItem) {
    // "999" is not a catalogue item, and "28" is one with stale text.
    executa("INSERT INTO ORVVQMENUSEL VALUES ('999     ', 'À mão', 'mnuX', 'Outro')");
    executa("INSERT INTO ORVVQMENUSEL VALUES ('28      ', 'velha', 'mnuVelho', 'Outro')");
    ASSERT_TRUE(CarregaFuncoes());
    // The catalogue's 54 items, "28" among them, plus the kept "999" make 55.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORVVQMENUSEL"), 55);
    // Catalogue texts are padded to 80.
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL WHERE FUNCAO = '28'"), pad("2.8-. Despesas de Frete", 80));
    EXPECT_EQ(valor("SELECT NOME FROM ORVVQMENUSEL WHERE FUNCAO = '111'"), pad("mnuTabVQFun", 80));
    EXPECT_EQ(valor("SELECT DESCRICAO FROM ORVVQMENUSEL WHERE FUNCAO = '999'"), "À mão");
    const QString antes = valor("SELECT group_concat(FUNCAO || DESCRICAO || NOME || MODULO, '|') FROM ORVVQMENUSEL");
    // A second load changes nothing.
    ASSERT_TRUE(CarregaFuncoes());
    EXPECT_EQ(valor("SELECT group_concat(FUNCAO || DESCRICAO || NOME || MODULO, '|') FROM ORVVQMENUSEL"), antes);
}

TEST_F(Sessao, AboutBoxWithoutControlBoxLoadsTheCatalogueOnEnter) {
    gMatricula = pad("ANA", 15);
    auto* s = new frmSobre;
    // No close, minimize or maximize button.
    EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(s->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Enter in txtDescricao loads the catalogue: 54 items into the empty table.
    QTest::keyClick(s->txtDescricao, Qt::Key_Return);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORVVQMENUSEL"), 54);
    delete s;
}

TEST_F(Sessao, ScreenPreferencesRowAndSave) {
    gMatricula = pad("ANA", 15);
    gNomeEmpresa = "Distribuidora Exemplo de Nome Longo";
    auto* t = new frmTabAmb;
    // The title holds the trimmed matrícula and the company name cut to 15 characters,
    // "Distribuidora E".
    EXPECT_TRUE(t->windowTitle().startsWith("Parâmetros para Telas - ANA (Distribuidora E) - "));
    // After the form opens, the row reads "SS" and the box is checked.
    EXPECT_EQ(valor("SELECT AMBTELAS || RESAJUSTADA FROM PARAMVQAMB"), "SS");
    EXPECT_TRUE(t->chkAmbTelas->isChecked());
    t->chkAmbTelas->setChecked(false);
    // Alterar saves AMBTELAS as "N" in both gAmbTelas and the row; RESAJUSTADA keeps "S".
    t->cmdAlterar->click();
    EXPECT_EQ(gAmbTelas, "N");
    EXPECT_EQ(gResAjustada, "S");
    EXPECT_EQ(valor("SELECT AMBTELAS || RESAJUSTADA FROM PARAMVQAMB"), "NS");
}

} // namespace
