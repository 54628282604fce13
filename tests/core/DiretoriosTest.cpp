/*
 * Checks per-user folders kept in PARAMIMPINTVQ through GravaDiretorioUsuario and
 * BuscaDiretorioUsuario, and BuscaDiretorioEmail over PARAMVQIMPEMAIL. A user and option pair keys
 * one row: the first write inserts it, later writes update it, and reads return the value as
 * stored, padded to 150. gServidorSQL picks the dialect, which decides whether backslashes are
 * doubled on write and halved on read. A failed write returns false, shows one message and keeps
 * the earlier value.
 */
#include "core/servicos/Sessao.h"
#include "core/servicos/ModAnxEmail.h"
#include "core/servicos/ModImpIntVQ.h"
#include "support/BancoTeste.h"

using namespace core;
using teste::pad;

namespace {

class Diretorios : public teste::BancoTeste {
protected:
    // Matriculas are padded to 15, as the table stores them.
    QString ana = pad("ANA", 15), rui = pad("RUI", 15);
};

TEST_F(Diretorios, FirstChoiceInsertsNextUpdatesUsersKeepTheirOwn) {
    EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoRetornoXml), "");
    ASSERT_TRUE(GravaDiretorioUsuario(ana, kOpcaoRetornoXml, "/home/ana/cte"));
    ASSERT_TRUE(GravaDiretorioUsuario(rui, kOpcaoRetornoXml, "/home/rui/xml"));
    ASSERT_TRUE(GravaDiretorioUsuario(ana, kOpcaoRetornoXml, "/home/ana/cte/2024"));
    ASSERT_TRUE(GravaDiretorioUsuario(ana, kOpcaoOcorrencias, "/home/ana/anexos"));
    // Four writes leave three rows, because ana's second RetornoXml write updated her first.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMIMPINTVQ"), 3);
    EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoRetornoXml), pad("/home/ana/cte/2024", 150)) << "as stored, blanks included";
    EXPECT_EQ(BuscaDiretorioUsuario(rui, kOpcaoRetornoXml).trimmed(), "/home/rui/xml");
    EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoOcorrencias).trimmed(), "/home/ana/anexos");
    // A missing row reads as empty, without any message.
    EXPECT_EQ(BuscaDiretorioUsuario(rui, kOpcaoDespesasFrete), "");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Diretorios, FolderIsStoredAsChosen) {
    const struct {
        const char* dialeto;
        QString pasta;
        QString armazenada; // as the column holds it, before its padding
        QString lida = {};  // read back, when not the folder cut to 150
    } casos[] = {
        {"SQLITE", "/home/ana/d'avila", "/home/ana/d'avila"},                                // apostrophe kept
        {"SQLITE", "x' OR '1'='1", "x' OR '1'='1"},                                          // hostile text is just a name
        {"SQLITE", "\\\\servidor\\cte", "\\\\servidor\\cte"},                                // a network path as stored
        {"SYBASEANY", "C:\\CTE\\Entrada", "C:\\\\CTE\\\\Entrada"},                           // doubled on that dialect
        {"SQLITE", QString(160, 'p'), QString(150, 'p')},                                    // cut to the column
        {"SYBASEANY", "C:\\" + QString(150, 'p'), "C:\\\\" + QString(146, 'p'), "C:\\" + QString(146, 'p')}, // doubled, then cut
    };
    // Each case writes under its dialect, reads the raw column as SQLITE so that no backslash is
    // halved, then reads back under the dialect.
    for (const auto& c : casos) {
        gServidorSQL = c.dialeto;
        executa("DELETE FROM PARAMIMPINTVQ");
        ASSERT_TRUE(GravaDiretorioUsuario(ana, kOpcaoOcorrencias, c.pasta)) << c.pasta.toStdString();
        gServidorSQL = "SQLITE";
        EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMIMPINTVQ").trimmed(), c.armazenada) << c.pasta.toStdString();
        gServidorSQL = c.dialeto;
        // lida defaults to the folder cut to 150. The last case differs because doubling took four
        // of the 150 characters before the cut, so 146 p remain.
        EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoOcorrencias).trimmed(), c.lida.isNull() ? c.pasta.left(150) : c.lida)
            << c.dialeto;
    }
    // The stored value fills the whole 150-character column, blanks included.
    EXPECT_EQ(valor("SELECT LOCALANEXO FROM PARAMIMPINTVQ").size(), 150);
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Diretorios, AFailedWriteIsReportedAndKeepsTheFolderStoredBefore) {
    ASSERT_TRUE(GravaDiretorioUsuario(ana, kOpcaoRetornoXml, "/home/ana/antes"));
    // Another station holds a write lock on the table.
    auto outra = outraEstacao();
    outra->beginTrans();
    // A no-op update is enough to take the write lock.
    outra->execute("UPDATE PARAMIMPINTVQ SET LOCALANEXO = LOCALANEXO");
    EXPECT_FALSE(GravaDiretorioUsuario(ana, kOpcaoRetornoXml, "/home/ana/depois"));
    // The rollback comes only after the attempt, so the lock is held during it.
    outra->rollback();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, "Impossível gravar dados, Registro está bloqueado por outro usuário");
    EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoRetornoXml).trimmed(), "/home/ana/antes");

    dialogos.limpa();
    // A trigger that aborts every update forces a failure other than a lock.
    executa("CREATE TRIGGER recusa BEFORE UPDATE ON PARAMIMPINTVQ BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    EXPECT_FALSE(GravaDiretorioUsuario(ana, kOpcaoRetornoXml, "/home/ana/depois"));
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  ")) << "any other failure shows the error box";
    EXPECT_EQ(BuscaDiretorioUsuario(ana, kOpcaoRetornoXml).trimmed(), "/home/ana/antes");
}

TEST_F(Diretorios, EmailFolders) {
    // No parameter row: a warning each time a box asks for its folder.
    EXPECT_EQ(BuscaDiretorioEmail("1"), "");
    EXPECT_EQ(BuscaDiretorioEmail("2"), "");
    ASSERT_EQ(dialogos.mensagens.size(), 2u);
    for (const auto& m : dialogos.mensagens) {
        EXPECT_EQ(m.texto, "Verifique os parâmetros de anexos de Email. Corrija e tente novamente.");
        EXPECT_EQ(m.flags, plat::vbOKOnly | plat::vbExclamation);
    }
    dialogos.limpa();
    // With both folders blank, both boxes read empty, and this time no warning appears.
    executa("INSERT INTO PARAMVQIMPEMAIL VALUES (" + QString("'%1', '%2'").arg(pad(" ", 80), pad("", 80)) + ")");
    EXPECT_EQ(BuscaDiretorioEmail("1"), "");
    EXPECT_EQ(BuscaDiretorioEmail("2"), "");
    executa("UPDATE PARAMVQIMPEMAIL SET LOCALEMAIL = '" + pad("/srv/email", 80) + "'");
    // Box 1 reads LOCALEMAIL trimmed, box 2 reads LOCALANEXO, and any other box reads empty.
    EXPECT_EQ(BuscaDiretorioEmail("1"), "/srv/email");
    EXPECT_EQ(BuscaDiretorioEmail("2"), "") << "the attachment folder is blank";
    EXPECT_EQ(BuscaDiretorioEmail("X"), "");
    // Stored with doubled backslashes, which a read under SYBASEANY halves.
    executa("UPDATE PARAMVQIMPEMAIL SET LOCALANEXO = '" + pad("\\\\\\\\srv\\\\anexos", 80) + "'");
    gServidorSQL = "SYBASEANY";
    EXPECT_EQ(BuscaDiretorioEmail("2"), "\\\\srv\\anexos");
    EXPECT_TRUE(dialogos.mensagens.empty());
    gServidorSQL = "SQLITE";
    // Without the table, the read fails and shows the generic error box instead of the warning.
    executa("DROP TABLE PARAMVQIMPEMAIL");
    EXPECT_EQ(BuscaDiretorioEmail("1"), "");
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  "));
}

} // namespace
