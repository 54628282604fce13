// The delivery occurrence screen: the write rules with their messages, the
// writes by the full key, a locked row and a refused delete, browsing with
// its wrap-arounds, the remembered folder, the grid's double-clicks and sort,
// attachments through a recording opener, the child mode of the delivery
// detail, and hostile text.

#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "delivery/BaseEntrega.h"
#include "delivery/frmMovVQNftAco.h"
#include "delivery/OcorrenciaEntrega.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace teste;
using entrega::frmMovVQNftAco;

namespace {

// Users: JOSE is active and ANTIGO inactive. Statuses EN and AU are active, GR inactive. Invoices
// 1 to 3 exist, but only 1 and 2 are confirmed. The attachment folder's name has an apostrophe and
// an accent. The document opener only records paths.
class Ocorrencias : public BaseEntrega {
protected:
    void SetUp() override {
        BaseEntrega::SetUp();
        usuario("ADMIN", "Administrador");
        usuario("JOSE", "José", "S");
        usuario("ANTIGO", "Antigo", "N");
        executa("INSERT INTO StatusEnv (Codigo, Descricao, ATIVO) VALUES ('EN', 'ENTREGUE', 'S'), ('AU', 'AUSENTE', 'S'), "
                "('GR', 'GREVE', 'N')");
        for (int n : {1, 2, 3})
            nota(n, "20240301", "00001", "00001", 10);
        confirmada(1, "00001", "2024-03-05 00:00:00");
        confirmada(2, "00001", "2024-03-05 00:00:00");
        // A folder whose name holds an apostrophe, with a document in it.
        pastaAnexos = anexos.filePath("d'Ávila");
        QDir().mkpath(pastaAnexos);
        documento = pastaAnexos + "/nf 1.pdf";
        QFile f(documento);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        // The recorder keeps every path the screen asks to open and reports success, so no real
        // viewer starts.
        plat::defineAbridorDocumentos([this](const QString& c) {
            abertos << c;
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it is cleared before the fixture goes away.
        plat::defineAbridorDocumentos({});
        BaseEntrega::TearDown();
    }
    frmMovVQNftAco* abreMenu() { return abre<frmMovVQNftAco>("mnuMovVqNftAco"); }

    // The key typed through the Enter chain, up to the hour's lookup.
    void chave(frmMovVQNftAco* t, const char* nf, const char* data, const char* hora) {
        informa(t->txtEmpresa, "01");
        informa(t->txtUnidade, "MATRIZ");
        informa(t->txtNF, QString::fromLatin1(nf));
        informa(t->txtDataIni, QString::fromLatin1(data));
        informa(t->txtInicio, QString::fromLatin1(hora));
    }
    // dados sets the record's boxes directly, without Enter, so no lookup runs before the write
    // button.
    void dados(frmMovVQNftAco* t, const QString& anexo = QString()) {
        t->txtStatus->setText("EN");
        t->txtResponsavel->setText("JOSE");
        t->txtContato->setText("Maria");
        t->txtAssunto->setText("Entrega");
        t->txtHistorico->setText("Recebido na portaria");
        t->txtArqLog->setText(anexo);
    }
    // Button summary: a letter for each enabled button, "-" otherwise. For example, "I--" means
    // only Incluir is enabled.
    QString botoes(frmMovVQNftAco* t) {
        return QString(t->cmdIncluir->isEnabled() ? "I" : "-") + (t->cmdAlterar->isEnabled() ? "A" : "-") +
               (t->cmdExcluir->isEnabled() ? "E" : "-");
    }
    int ocorrencias() { return conta("SELECT COUNT(*) FROM InfoEnvioNFh"); }

    QTemporaryDir anexos;
    QString pastaAnexos;
    QString documento;
    QStringList abertos;
};

TEST_F(Ocorrencias, EveryWriteRuleRefusesWithItsMessage) {
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    // The hour "930" is read back as "0930". With no occurrence at that minute, only Incluir is
    // armed.
    chave(t, "1", "10032024", "930");
    EXPECT_EQ(t->txtInicio->text(), "0930");
    EXPECT_EQ(botoes(t), "I--");
    EXPECT_TRUE(t->txtStatus->hasFocus());

    // Tomorrow as ddMMyyyy is always a future date.
    const QString amanha = QDate::currentDate().addDays(1).toString("ddMMyyyy");
    struct Caso {
        QLineEdit* caixa;
        QString texto;
        QString mensagem;
    };
    // Each case spoils one box. The over-long path is the folder plus "/" plus 81 − folder length
    // − 1 x's, which makes exactly 81 characters, one more than fits.
    const Caso casos[] = {
        {t->txtEmpresa, "02", "Não existem registros de Notas Fiscais entregues na Empresa informada, verifique e corrija"},
        {t->txtUnidade, "FILIAL", "Não existem registros de Notas Fiscais entregues na Empresa/Unidade informada, verifique e corrija"},
        {t->txtNF, "3", "Não existe registro de entrega para a Empresa/Unidade/Nota Fiscal informada, verifique e corrija"},
        {t->txtDataIni, amanha, "Data futura. Corrija e tente novamente."},
        {t->txtDataIni, "31022024", "Data inválida. Corrija e tente novamente."},
        {t->txtInicio, "2400", "Hora inválida. Corrija e tente novamente."},
        {t->txtStatus, "GR", "Status inválido ou inativo, verifique e corrija."},
        {t->txtStatus, "", "Código de status inválido, não pode ser brancos."},
        {t->txtResponsavel, "ANTIGO", "Matrícula não cadastrada ou inativada. Verifique e corrija"},
        {t->txtArqLog, pastaAnexos + "/" + QString(81 - pastaAnexos.size() - 1, 'x'), "Tamanho do caminho do anexo excede o permitido. Verifique e corrija"},
        {t->txtArqLog, pastaAnexos + "/nao existe.pdf", "Anexo inválido. Verifique e corrija"},
    };
    // Incluir is enabled by hand before every click, so each case reaches the write checks.
    // Nothing may be stored for any case.
    for (const Caso& c : casos) {
        const QString antes = c.caixa->text();
        dados(t);
        c.caixa->setText(c.texto);
        t->cmdIncluir->setEnabled(true);
        t->cmdIncluir->click();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.caixa->objectName().toStdString();
        EXPECT_EQ(ocorrencias(), 0);
        // Key boxes get their earlier text back so the next case starts from a valid key. dados
        // refills the other boxes anyway.
        if (c.caixa != t->txtStatus && c.caixa != t->txtResponsavel && c.caixa != t->txtArqLog)
            c.caixa->setText(antes);
    }
    // The hour is a number up to 2399: 0975 passes.
    t->txtInicio->setText("0975");
    dados(t, documento);
    t->cmdIncluir->setEnabled(true);
    t->cmdIncluir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // MATRICULA holds the responsible person typed in. MATRCAD holds the session user who
    // registered the row.
    EXPECT_EQ(valor("SELECT HORA || '|' || STATUS || '|' || trim(MATRICULA) || '|' || trim(MATRCAD) || '|' || trim(CONTATO) FROM InfoEnvioNFh"),
              "0975|EN|JOSE|ADMIN|Maria");
    // The path is stored exactly as chosen, its apostrophe included.
    EXPECT_EQ(valor("SELECT rtrim(DOCUMENTO) FROM InfoEnvioNFh"), documento);
    // The day is stored at midnight; the minute lives in HORA.
    EXPECT_EQ(valor("SELECT REGISTRO FROM InfoEnvioNFh"), "2024-03-10 00:00:00");
    // The folder is remembered for the user.
    EXPECT_EQ(core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoOcorrencias).trimmed(), pastaAnexos + "/");
    EXPECT_TRUE(t->txtInicio->hasFocus());
    EXPECT_EQ(coluna(t->grdconsulta, 7), QStringList{documento});
}

// The rows start with another registration user and moment. The change must leave both untouched,
// and a delete must remove only the row of the exact minute.
TEST_F(Ocorrencias, ChangeKeepsTheRegistrationAndDeleteTakesTheFullKeyOnly) {
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    ocorrencia(1, "2024-03-10 00:00:00", "1015");
    executa("UPDATE InfoEnvioNFh SET DATACAD = '2024-03-10 11:00:00', MATRCAD = 'OUTRO'");
    chave(t, "1", "10032024", "0930");
    EXPECT_EQ(botoes(t), "-AE");
    EXPECT_EQ(t->lblNomeStatus->text(), "ENTREGUE");
    // The grid lists the invoice's occurrences with the latest hour first.
    EXPECT_EQ(coluna(t->grdconsulta, 1), (QStringList{"10:15", "09:30"}));
    t->txtContato->setText("Outro contato");
    t->txtResponsavel->setText("JOSE");
    t->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(valor("SELECT trim(CONTATO) || '|' || trim(MATRCAD) || '|' || DATACAD FROM InfoEnvioNFh WHERE HORA = '0930'"),
              "Outro contato|OUTRO|2024-03-10 11:00:00");
    // The 10:15 row keeps its blank contact.
    EXPECT_EQ(valor("SELECT trim(CONTATO) FROM InfoEnvioNFh WHERE HORA = '1015'"), "");

    informa(t->txtInicio, "1015");
    EXPECT_EQ(botoes(t), "-AE");
    // After the delete, focus moves back to the date box and every write button turns off.
    t->cmdExcluir->click();
    EXPECT_EQ(valor("SELECT group_concat(HORA) FROM InfoEnvioNFh"), "0930");
    EXPECT_TRUE(t->txtDataIni->hasFocus());
    EXPECT_EQ(botoes(t), "---");
}

// The row is referenced by its full key from a new table, so the delete is refused with its
// message. Afterwards the other connection's open transaction locks the row. The change and the
// delete then both get the lock message, the delete's with a trailing period.
TEST_F(Ocorrencias, LockedRowAndRefusedDeleteChangeNothing) {
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    executa("CREATE TABLE USOOCOR (EMPRESA CHAR(2) COLLATE RTRIM, UNIDADE CHAR(8) COLLATE RTRIM, TIPO_NOTA CHAR(1) COLLATE RTRIM, "
            "NUM_NOTA CHAR(10) COLLATE RTRIM, REGISTRO DATETIME, HORA CHAR(4) COLLATE RTRIM, FOREIGN KEY (EMPRESA, UNIDADE, TIPO_NOTA, "
            "NUM_NOTA, REGISTRO, HORA) REFERENCES InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA))");
    executa("INSERT INTO USOOCOR SELECT EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA FROM InfoEnvioNFh");
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    chave(t, "1", "10032024", "0930");
    t->cmdExcluir->click();
    EXPECT_EQ(mensagens(), QStringList{"Ocorrência da Entrega da Nota Fiscal não pode ser excluída, há registros associados a ele."});
    EXPECT_EQ(ocorrencias(), 1);
    EXPECT_TRUE(t->txtDataIni->hasFocus());

    informa(t->txtInicio, "0930");
    t->txtContato->setText("Novo");
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE InfoEnvioNFh SET CONTATO = 'Outra estação'");
    t->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    t->cmdExcluir->setEnabled(true);
    t->cmdExcluir->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado + "."});
    outra->rollback();
    // The blank contact shows that neither write reached the row.
    EXPECT_EQ(valor("SELECT trim(CONTATO) FROM InfoEnvioNFh"), "");
    EXPECT_TRUE(t->cmdLimpar->isEnabled());
}

// With nothing stored, Anterior fills the key boxes with the highest values and Proximo with the
// lowest.
TEST_F(Ocorrencias, BrowsingSkipsWithdrawnConfirmationsAndWrapsOnce) {
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    // Nothing at all: the boxes stay at the far end.
    t->cmdAnterior->click();
    EXPECT_EQ(t->txtEmpresa->text() + t->txtUnidade->text() + t->txtNF->text(), "99ZZZZZZZZ9999999999");
    t->cmdProximo->click();
    EXPECT_EQ(t->txtEmpresa->text() + t->txtUnidade->text() + t->txtNF->text(), "00        0000000000");

    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    ocorrencia(1, "2024-03-11 00:00:00", "0800");
    ocorrencia(2, "2024-03-09 00:00:00", "1500");
    // Invoice 3 was never confirmed, so browsing passes over its occurrence.
    ocorrencia(3, "2024-03-09 00:00:00", "1600"); // its confirmation is gone
    const auto onde = [t] { return t->txtNF->text().right(1) + "@" + t->txtDataIni->text() + " " + t->txtInicio->text(); };
    // Going forward lands on an invoice's earliest occurrence; going back lands on its latest.
    // Past either end it wraps once to the other end.
    t->cmdProximo->click();
    EXPECT_EQ(onde(), "1@10032024 0930") << "the earliest of the lowest invoice";
    t->cmdProximo->click();
    EXPECT_EQ(onde(), "2@09032024 1500");
    t->cmdProximo->click();
    EXPECT_EQ(onde(), "1@10032024 0930") << "past the highest, back to the lowest";
    t->cmdAnterior->click();
    EXPECT_EQ(onde(), "2@09032024 1500") << "before the lowest, the highest";
    t->cmdAnterior->click();
    EXPECT_EQ(onde(), "1@11032024 0800") << "the latest of the next lower invoice";
    // Browsing only shows a row. The buttons stay off until Enter on the hour looks the row up.
    EXPECT_EQ(botoes(t), "---");
    EXPECT_TRUE(t->txtInicio->hasFocus());
    EXPECT_EQ(coluna(t->grdconsulta, 0), (QStringList{"11/03/2024", "10/03/2024"}));
    // Enter on the hour arms the changes.
    enter(t->txtInicio);
    EXPECT_EQ(botoes(t), "-AE");
}

TEST_F(Ocorrencias, GridDoubleClicksSortAndAttachments) {
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    ocorrencia(1, "2024-03-11 00:00:00", "0800");
    // literalCaminho builds the path's SQL literal, limited to 80 characters.
    executa("UPDATE InfoEnvioNFh SET DOCUMENTO = " + core::literalCaminho(documento, 80) + " WHERE HORA = '0930'");
    executa("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS) "
            "VALUES ('01', 'MATRIZ  ', 'S', '" + nf(1) + "', '2024-03-12 00:00:00', '1000', 'ZZ')"); // status unknown: not listed
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    informa(t->txtEmpresa, "01");
    informa(t->txtUnidade, "MATRIZ");
    informa(t->txtNF, "1");
    // Entering the number fills the grid and moves focus to the date, the next key box.
    EXPECT_EQ(coluna(t->grdconsulta, 0), (QStringList{"11/03/2024", "10/03/2024"}));
    EXPECT_TRUE(t->txtDataIni->hasFocus());

    // The attachment cell opens the document and loads nothing.
    duploClique(t->grdconsulta, 2, 7);
    EXPECT_EQ(abertos, QStringList{documento});
    EXPECT_EQ(t->txtInicio->text(), "");
    // Another cell copies the row without reading the database.
    duploClique(t->grdconsulta, 2, 4);
    EXPECT_EQ(t->txtDataIni->text(), "10032024");
    EXPECT_EQ(t->txtInicio->text(), "0930");
    EXPECT_EQ(t->txtArqLog->text(), documento);
    EXPECT_EQ(t->pastaInicial(), pastaAnexos + "/");
    EXPECT_EQ(botoes(t), "-AE");

    // Oldest first after two clicks; the order survives a write.
    cliqueCabecalho(t->grdconsulta, 0);
    EXPECT_EQ(coluna(t->grdconsulta, 0).first(), "11/03/2024");
    cliqueCabecalho(t->grdconsulta, 0);
    EXPECT_EQ(coluna(t->grdconsulta, 0).first(), "10/03/2024");
    t->txtResponsavel->setText("JOSE");
    t->cmdAlterar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // After the change, the grid refills in the oldest-first order chosen before.
    EXPECT_EQ(coluna(t->grdconsulta, 0), (QStringList{"10/03/2024", "11/03/2024"}));
    // One flag for the whole grid: after an ascending sort another column
    // sorts descending.
    cliqueCabecalho(t->grdconsulta, 1);
    EXPECT_EQ(coluna(t->grdconsulta, 1), (QStringList{"09:30", "08:00"}));

    // Limpar leaves one blank grid row and empties the key. Double-clicking that blank row arms
    // only Incluir.
    t->cmdLimpar->click();
    EXPECT_EQ(coluna(t->grdconsulta, 0), QStringList{""});
    EXPECT_TRUE(t->txtEmpresa->text().isEmpty());
    EXPECT_TRUE(t->txtEmpresa->hasFocus());
    // The blank row arms Incluir alone.
    duploClique(t->grdconsulta, 1, 0);
    EXPECT_EQ(botoes(t), "I--");
}

TEST_F(Ocorrencias, ChildModeKeepsTheInvoiceAndHandsTheCallerBack) {
    ocorrencia(2, "2024-03-10 00:00:00", "0930");
    // A stand-in of the delivery detail, opened from the main window.
    auto* chamador = abre<frmMovVQNftAco>("mnuMovVqNftAco");
    ASSERT_NE(chamador, nullptr);
    // abreComoFilha opens a second screen with the invoice fixed and disables the caller until it
    // closes. It also places the new screen's window where the caller's window is.
    frmMovVQNftAco* t = frmMovVQNftAco::abreComoFilha(chamador, "01", pad("MATRIZ", 8), nf(2));
    ASSERT_TRUE(esperaAtiva(t));
    EXPECT_FALSE(chamador->isEnabled());
    EXPECT_TRUE(t->txtNF->isReadOnly());
    EXPECT_TRUE(esperaAte([t] { return t->txtDataIni->hasFocus(); }));
    EXPECT_EQ(coluna(t->grdconsulta, 1), QStringList{"09:30"});
    EXPECT_EQ(t->parentWidget()->pos(), chamador->parentWidget()->pos());

    // Browsing does nothing; Limpar keeps the invoice.
    t->cmdProximo->click();
    EXPECT_EQ(t->txtNF->text(), nf(2));
    t->cmdLimpar->click();
    EXPECT_EQ(t->txtNF->text(), nf(2));
    EXPECT_TRUE(t->txtDataIni->hasFocus());
    EXPECT_EQ(coluna(t->grdconsulta, 1), QStringList{"09:30"});

    // Closing the child re-enables the caller and leaves the caller's PChave empty.
    t->close();
    EXPECT_TRUE(esperaAte([chamador] { return chamador->isEnabled(); }));
    EXPECT_TRUE(chamador->PChave->text().isEmpty()) << "nothing is written back";
}

TEST_F(Ocorrencias, HostileTextInEveryBoxChangesNothing) {
    ocorrencia(1, "2024-03-10 00:00:00", "0930");
    ocorrencia(2, "2024-03-10 00:00:00", "0930");
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    const QString hostil = "1' OR '1'='1";
    // A key box refuses it and disarms the writes.
    for (QLineEdit* c : {t->txtEmpresa, t->txtUnidade, t->txtNF, t->txtDataIni, t->txtInicio}) {
        t->cmdLimpar->click();
        chave(t, "1", "10032024", "0930");
        informa(c, hostil);
        mensagens();
        // A hostile hour reads as its digits, a new minute: only the
        // existing row's writes are tried.
        for (QPushButton* b : {t->cmdAlterar.data(), t->cmdExcluir.data()})
            b->click();
        mensagens();
    }
    // The record's boxes: refused, or stored as text with blanks for the
    // apostrophes, on this occurrence's own row.
    for (QLineEdit* c : {t->txtStatus, t->txtResponsavel, t->txtContato, t->txtAssunto, t->txtHistorico, t->txtArqLog}) {
        t->cmdLimpar->click();
        chave(t, "1", "10032024", "0930");
        dados(t);
        c->setText(hostil);
        t->cmdAlterar->click();
        mensagens();
    }
    // Both occurrences remain. Invoice 2's row is untouched, no stored text holds an apostrophe,
    // and the confirmations are intact.
    EXPECT_EQ(ocorrencias(), 2);
    EXPECT_EQ(valor("SELECT trim(CONTATO) || trim(HISTORICO) FROM InfoEnvioNFh WHERE NUM_NOTA = '" + nf(2) + "'"), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNFh WHERE CONTATO LIKE '%''%' OR ASSUNTO LIKE '%''%' OR HISTORICO LIKE '%''%'"), 0);
    EXPECT_EQ(valor("SELECT trim(ASSUNTO) FROM InfoEnvioNFh WHERE NUM_NOTA = '" + nf(1) + "'"), "Entrega");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 2);
}

// The screen found no row at 09:30, so only Incluir is armed. Another station then stores that
// minute.
TEST_F(Ocorrencias, AMinuteStoredMeanwhileByAnotherStationIsToldAndListed) {
    auto* t = abreMenu();
    ASSERT_NE(t, nullptr);
    chave(t, "1", "10032024", "0930");
    ASSERT_EQ(botoes(t), "I--");
    // Another station stores the same minute before this one writes.
    auto outra = outraEstacao();
    outra->execute("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS, MATRICULA, MATRCAD) "
                   "VALUES ('01', 'MATRIZ  ', 'S', '" + nf(1) + "', '2024-03-10 00:00:00', '0930', 'AU', 'ADMIN', 'OUTRA')");
    dados(t);
    t->cmdIncluir->click();
    // Incluir refuses with a message naming the minute and leaves the other station's row as it
    // is. The grid is reloaded and shows that row's status AU.
    EXPECT_EQ(mensagens(), QStringList{"Já existe registro para as 09:30. Corrija e tente novamente."});
    EXPECT_EQ(valor("SELECT trim(MATRCAD) || STATUS FROM InfoEnvioNFh"), "OUTRAAU");
    EXPECT_EQ(coluna(t->grdconsulta, 2), QStringList{"AU"}) << "the list shows the other station's row";
    EXPECT_TRUE(t->cmdLimpar->isEnabled());
}

// Each case clears PARAMIMPINTVQ, stores the folder when one is given and reads it back. Only the
// existing temporary folder reads back; the others read as empty.
TEST_F(Ocorrencias, RememberedFolderMustBeAnExistingAbsoluteFolder) {
    const struct {
        QString gravada;
        QString lida;
    } casos[] = {
        {pastaAnexos + "/", pastaAnexos + "/"},
        {"C:\\ANEXOS\\", ""},
        {anexos.filePath("nao existe") + "/", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        executa("DELETE FROM PARAMIMPINTVQ");
        if (!c.gravada.isEmpty())
            core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoOcorrencias, c.gravada);
        EXPECT_EQ(entrega::pastaAnexosLembrada(), c.lida) << c.gravada.toStdString();
    }
    // A Windows path's folder is taken up to its last backslash.
    entrega::lembraPastaAnexo("C:\\DOCS\\NF\\a.pdf");
    EXPECT_EQ(core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoOcorrencias).trimmed(), "C:\\DOCS\\NF\\");
}

} // namespace
