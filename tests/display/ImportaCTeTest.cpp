// The CT-e import screen worked with the keyboard alone: opened from the
// menu on the folder the clerk used last, the title box ticked with its
// notice, "&Processar" pressed by Enter; the demo folder's files end in the
// dated folders and their freight rows in the database.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int contaLinhas(ProgramaReal& p, const char* tabela) {
    return p.banco().openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).field(0).toInt();
}

TEST(ImportaCTeReal, TheDemoFolderImportedFromTheMenuByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString pasta = QDir(p.pasta()).filePath("CTe");
    const int arquivos = QDir(pasta).entryList({"*.xml", "*.XML"}, QDir::Files).size();
    ASSERT_GT(arquivos, 5) << "the demo leaves CT-e files to import";
    p.banco().execute(QStringLiteral("INSERT INTO PARAMIMPINTVQ VALUES ('ADMIN          ', 'MOVRETXML ', '%1')").arg(pasta));
    const int antes = contaLinhas(p, "InfoDadosNFCTE");

    // 2-. &Movimento, 2.8-. Despesas de Frete, its first item.
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < 7; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQFr_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("Drive1")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQFreteXML");

    for (const char* proximo : {"Dir1", "File1", "chkGeraCPA"}) {
        p.tecla("Tab");
        ASSERT_TRUE(p.esperaFoco(proximo)) << p.ultimo();
    }
    // Ticking the title box tells what it needs.
    p.tecla("space");
    QString aviso;
    ASSERT_TRUE(p.esperaMensagem(&aviso)) << p.ultimo();
    EXPECT_TRUE(aviso.contains("Esta opção só poderá ser usada")) << aviso.toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("chkGeraCPA")) << p.ultimo();
    // Alt+P presses "&Processar", not a menu.
    p.tecla("alt+p");
    ASSERT_TRUE(p.espera([&] { return QDir(pasta).entryList({"*.xml", "*.XML"}, QDir::Files).isEmpty() && p.habilitado("cmdProcessar"); },
                         60000))
        << p.ultimo();
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "") << "no error box";
    EXPECT_GT(contaLinhas(p, "InfoDadosNFCTE"), antes);
    const QStringList ok = QDir(pasta).entryList({"ok2*"}, QDir::Dirs), erro = QDir(pasta).entryList({"erro2*"}, QDir::Dirs);
    ASSERT_EQ(ok.size(), 1);
    ASSERT_EQ(erro.size(), 1);
    EXPECT_EQ(QDir(pasta + "/" + ok[0]).entryList(QDir::Files).size() + QDir(pasta + "/" + erro[0]).entryList(QDir::Files).size(), arquivos);
    EXPECT_GE(QDir(pasta + "/" + erro[0]).entryList(QDir::Files).size(), 4) << "the files the import refuses";

    // The log as the clerk sees it.
    const QImage tela = p.captura();
    EXPECT_FALSE(tela.isNull());
    if (const QByteArray destino = qgetenv("EXPEDICAO_CAPTURA"); !destino.isEmpty())
        tela.save(QString::fromLocal8Bit(destino));
    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
}

// The clerk clicks the main window's close button while Processar shows the
// box of another station's lock: the window manager's close reaches the
// program under the modal box, which the toolkit drops. It is honoured once
// the batch has returned, and the program ends, as the same click does when
// no box is up.
TEST(ImportaCTeReal, TheMainWindowClosedUnderTheLockBoxEndsTheProgramOnceTheBatchHasReturned) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString pasta = QDir(p.pasta()).filePath("CTe");
    const int arquivos = QDir(pasta).entryList({"*.xml", "*.XML"}, QDir::Files).size();
    ASSERT_GT(arquivos, 5);
    p.banco().execute(QStringLiteral("INSERT INTO PARAMIMPINTVQ VALUES ('ADMIN          ', 'MOVRETXML ', '%1')").arg(pasta));
    ASSERT_TRUE(p.pergunta("aciona mnuMovVQFreteXML").value("ok").toBool());
    ASSERT_TRUE(p.esperaFoco("Drive1")) << p.ultimo();

    // Another station holds the database's write lock.
    p.banco().beginTrans();
    p.banco().execute(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('OUTRA', 'x')"));
    p.tecla("alt+p");
    QString caixa;
    ASSERT_TRUE(p.esperaMensagem(&caixa, 60000)) << p.ultimo();
    EXPECT_TRUE(caixa.contains("bloqueado")) << caixa.toStdString();

    p.fechaPeloGerente("mdiMain");
    ASSERT_TRUE(p.espera([&] { return p.pedidosFecho("mdiMain") > 0; })) << "the window manager's close reached the program";
    EXPECT_FALSE(p.terminou());
    EXPECT_EQ(p.janelas().value("classeModal").toString(), "QMessageBox") << "asked while the box is up";

    // The other station lets go; the box answered, the batch goes on to its
    // end, and then the program ends.
    p.banco().rollback();
    p.tecla("Return");
    EXPECT_TRUE(p.esperaFim(60000)) << "the program stayed open after the batch";
    EXPECT_LT(QDir(pasta).entryList({"*.xml", "*.XML"}, QDir::Files).size(), arquivos) << "the batch went on after the box";
}

} // namespace
