/*
 * Checks the configuration scrambler and the configuration file it feeds. CodificaConfiguracao
 * encodes in mode 1 and decodes in mode 2. LeArquivoConfiguracao reads key=value lines into
 * globals such as gServidorSQL and gStringConexao, and frmConfiguracao edits and rewrites such a
 * file so that the same reader accepts it. The editor tests also cover its one-time resizing on
 * first activation and how Enter moves between its boxes. Files are written in Windows-1252
 * through the platform helpers.
 */
#include "core/servicos/Configuracao.h"
#include "core/aplicacao/frmConfiguracao.h"
#include "core/servicos/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "support/Janelas.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace core;

namespace {

// Full-length wrappers around the scrambler: mode 1 encodes and mode 2 restores.
QString codifica(const QString& t) { return CodificaConfiguracao(t, static_cast<int>(t.size()), 1); }
QString decodifica(const QString& t) { return CodificaConfiguracao(t, static_cast<int>(t.size()), 2); }

TEST(Scrambler, RoundTripsEveryPrintableText) {
    QString todos;
    // All printable ASCII characters, codes 32 to 126.
    for (char16_t c = 32; c <= 126; ++c)
        todos += QChar(c);
    const QString casos[] = {
        todos,
        "DRIVER=SQLite3;Database=/x y/z.db;Timeout=5000;FKSupport=1",
        "a=b==c  ",
        "   ",
        " x",
        "aaaaaaaaaaaaaaaa",
        "Conexão ç é",
        "",
    };
    // Each case must keep its length, come back unchanged and contain no CR or LF, so an encoded
    // value fits on one line of the file.
    for (const QString& c : casos) {
        const QString s = codifica(c);
        EXPECT_EQ(s.size(), c.size());
        EXPECT_EQ(decodifica(s), c) << qPrintable(c);
        for (QChar ch : s)
            EXPECT_FALSE(ch == QLatin1Char('\r') || ch == QLatin1Char('\n'));
    }
    // Random texts, including many repeats that switch tables.
    srand(7);
    for (int i = 0; i < 500; ++i) {
        QString t;
        const int n = rand() % 40;
        for (int k = 0; k < n; ++k)
            t += QChar(static_cast<char16_t>(32 + rand() % (i % 2 ? 5 : 95)));
        EXPECT_EQ(decodifica(codifica(t)), t) << qPrintable(t);
    }
}

TEST(Scrambler, SecondOccurrenceSwitchesTheTable) {
    const QString s = codifica("AAA");
    EXPECT_EQ(s[0], s[1]) << "the first two A are substituted through the same table";
    EXPECT_NE(s[1], s[2]) << "the third A goes through the other table";
    EXPECT_NE(codifica("SQLSERVER"), "SQLSERVER");
    // A character outside printable ASCII passes through unchanged.
    EXPECT_EQ(codifica("é"), "é");
    // The length argument sets the output size: a short input grows to 5, and a long one is cut to
    // 3, giving the prefix of its full encoding.
    EXPECT_EQ(CodificaConfiguracao("ab", 5, 1).size(), 5);
    EXPECT_EQ(CodificaConfiguracao("abcdef", 3, 1), codifica("abcdef").left(3));
}

TEST(ConfigurationFile, ReaderRules) {
    QTemporaryDir d;
    const QString arq = d.filePath("X.INI");
    // The globals start cleared, and gRotinasEspecificas gets a sentinel that shows an absent key
    // leaves its value alone.
    limpaValoresLogin();
    gRotinasEspecificas = "antes";
    // Only exact key constants count, and a line without "=" is skipped. A repeated key keeps its
    // last value, and that value keeps any "=" after the first.
    const QStringList linhas = {
        kChaveServidor + "=" + codifica("ORACLE"),
        "string de conexão=" + codifica("ignorada"),
        "String de Conexao=" + codifica("sem acento"),
        "sem igual",
        kChaveConexao + "=" + codifica("primeira"),
        kChaveConexao + "=" + codifica("DSN=x;PWD=a=b"),
        kChaveSeparador + "=" + codifica(","),
    };
    ASSERT_TRUE(plat::gravaLinhas1252(arq, linhas));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bruto = f.readAll();
    // The file is 8-bit, so the accented letter is a single byte, and lines end in CRLF.
    EXPECT_TRUE(bruto.contains("String de Conex\xe3o=")) << "8-bit file";
    EXPECT_TRUE(bruto.endsWith("\r\n"));

    EXPECT_EQ(LeArquivoConfiguracao(arq), LeituraConfiguracao::Lida);
    EXPECT_EQ(gServidorSQL, "ORACLE");
    EXPECT_EQ(gStringConexao, "DSN=x;PWD=a=b");
    EXPECT_EQ(gSeparadorDecimal, ",");
    EXPECT_EQ(gRotinasEspecificas, "antes") << "a missing key leaves its value";

    QFile vazio(d.filePath("V.INI"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    // An empty file and a missing file give distinct results, and neither changes the values read
    // before.
    EXPECT_EQ(LeArquivoConfiguracao(d.filePath("V.INI")), LeituraConfiguracao::Vazia);
    EXPECT_EQ(LeArquivoConfiguracao(d.filePath("NADA.INI")), LeituraConfiguracao::Ilegivel);
    EXPECT_EQ(gServidorSQL, "ORACLE");
}

// The editor rewrites a file that LeArquivoConfiguracao then reads back with the new values.
TEST(ConfigurationEditor, WritesWhatStartUpReads) {
    plat::DialogosRoteirizados dlg;
    QTemporaryDir d;
    const QString arq = d.filePath("BASE.ini");
    // The four lines hold server, connection string, decimal separator and routines, in that
    // order.
    ASSERT_TRUE(plat::gravaLinhas1252(arq, linhasConfiguracao("SQLSERVER", "DSN=velho", ".", "")));

    frmConfiguracao f;
    f.show();
    EXPECT_FALSE(f.cmdAltera->isEnabled()) << "only files that exist are changed";
    f.mudaPasta(d.path());
    ASSERT_EQ(f.FileLocal->count(), 1);
    f.carregaArquivo(f.FileLocal->item(0)->text());
    EXPECT_EQ(f.txtServidor->text(), "SQLSERVER");
    EXPECT_EQ(f.txtConexao->text(), "DSN=velho");
    ASSERT_TRUE(f.cmdAltera->isEnabled());

    // An empty decimal separator is refused with a message, and the button stays enabled.
    f.txtIndicativo->clear();
    QTest::mouseClick(f.cmdAltera, Qt::LeftButton);
    ASSERT_EQ(dlg.mensagens.size(), 1u);
    EXPECT_EQ(dlg.mensagens[0].texto, "Informe o símbolo de separação decimal do Banco de Dados.");
    EXPECT_TRUE(f.cmdAltera->isEnabled());

    f.txtIndicativo->setText(",");
    // A trailing blank in the connection string survives the round trip.
    f.txtConexao->setText("DRIVER=SQLite3;Database=/tmp/a b.db ");
    f.txtRotEsp->setText("ROTX");
    QTest::mouseClick(f.cmdAltera, Qt::LeftButton);
    EXPECT_FALSE(f.cmdAltera->isEnabled()) << "a second change needs the file loaded again";
    EXPECT_EQ(dlg.mensagens.size(), 1u);

    limpaValoresLogin();
    ASSERT_EQ(LeArquivoConfiguracao(arq), LeituraConfiguracao::Lida);
    EXPECT_EQ(gServidorSQL, "SQLSERVER");
    EXPECT_EQ(gStringConexao, "DRIVER=SQLite3;Database=/tmp/a b.db ");
    EXPECT_EQ(gSeparadorDecimal, ",");
    EXPECT_EQ(gRotinasEspecificas, "ROTX");
    QStringList linhas;
    plat::leLinhas1252(arq, &linhas);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith(kChaveServidor + "="));
    EXPECT_TRUE(linhas[3].startsWith(kChaveRotinas + "="));
}

// With gResAjustada set and a 1280x1024 display, the first activation scales the width by 1.25 and
// the height by 1.29; a later activation keeps that size.
TEST(ConfigurationEditor, StretchesToTheDisplayOnceOnItsFirstActivation) {
    gResAjustada = "S";
    plat::defineTamanhoTela(QSize(1280, 1024));
    frmConfiguracao f;
    const QSize desenho = f.size();
    ASSERT_TRUE(ativaJanela(&f));
    EXPECT_EQ(f.size(), QSize(qRound(desenho.width() * 1.25), qRound(desenho.height() * 1.29)));
    const QSize uma = f.size();
    f.hide();
    ASSERT_TRUE(ativaJanela(&f));
    EXPECT_EQ(f.size(), uma);
    // Resets the display override so later tests see the real screen.
    plat::defineTamanhoTela(QSize());
}

// Enter in an empty box keeps the focus there; in a filled box it moves on, and the comment label
// describes the next box.
TEST(ConfigurationEditor, EnterMovesOnlyFromFilledBoxes) {
    frmConfiguracao f;
    ASSERT_TRUE(ativaJanela(&f));
    f.txtServidor->setFocus();
    QTest::keyClick(f.txtServidor, Qt::Key_Return);
    EXPECT_TRUE(f.txtServidor->hasFocus());
    f.txtServidor->setText("ORACLE");
    QTest::keyClick(f.txtServidor, Qt::Key_Return);
    EXPECT_TRUE(f.txtConexao->hasFocus());
    EXPECT_EQ(f.lblComentario->text(), "Informe o string de conexão para o Banco de Dados.");
}

} // namespace
