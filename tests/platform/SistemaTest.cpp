/*
 * Tests three platform helpers: a named lock that lets only one copy hold it, Windows-1252 text
 * conversion and CRLF line files, and splitting stored paths into folder and name on either
 * separator.
 */
#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CopiaUnica, SecondCopyIsRefusedUntilTheFirstEnds) {
    // The process id in the name keeps two test runs on one machine from competing for the same
    // lock.
    const QString nome = QStringLiteral("expedicao-teste-%1").arg(QCoreApplication::applicationPid());
    auto primeira = std::make_unique<plat::CopiaUnica>(nome);
    ASSERT_TRUE(primeira->adquire());
    // Asking again on the holder must not be refused by its own lock.
    EXPECT_TRUE(primeira->adquire()) << "asking again keeps the lock";
    // A second object under the same name acts as another copy and is refused while the first
    // holds the lock.
    plat::CopiaUnica segunda(nome);
    EXPECT_FALSE(segunda.adquire());
    // The lock is released by destroying its holder; the unique_ptr lets the test end the first
    // copy midway.
    primeira.reset();
    EXPECT_TRUE(segunda.adquire());
}

TEST(Texto1252, RoundTripAndLineEnds) {
    const QString t = QStringLiteral("String de Conexão € “x” ç");
    EXPECT_EQ(plat::para1252(t), QByteArray("String de Conex\xe3o \x80 \x93x\x94 \xe7"));
    EXPECT_EQ(plat::de1252(plat::para1252(t)), t);
    // A character the code page lacks becomes a single "?" instead of failing the conversion.
    EXPECT_EQ(plat::para1252(QStringLiteral("日")), QByteArray("?"));

    QTemporaryDir d;
    const QString arq = d.filePath("a.ini");
    // The trailing empty string checks that an empty last line is still written; the expected
    // bytes show every line, the last included, ended by CRLF.
    ASSERT_TRUE(plat::gravaLinhas1252(arq, {"a=1", "b=ã", ""}));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a=1\r\nb=\xe3\r\n\r\n"));
    QStringList linhas;
    ASSERT_TRUE(plat::leLinhas1252(arq, &linhas));
    // Reading back splits on CRLF, keeps the empty line and leaves no line-end characters in the
    // text.
    EXPECT_EQ(linhas, QStringList({"a=1", "b=ã", ""}));
    QString erro;
    // A write into a folder that does not exist fails and fills the optional error text.
    EXPECT_FALSE(plat::gravaLinhas1252(d.filePath("nao/existe/x.ini"), {"a"}, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace

namespace {

// Stored paths come from Windows stations as well as from this one.
TEST(CaminhoArmazenado, FolderAndNameOfEitherSeparator) {
    // Each case gives a stored path, its folder with the trailing separator kept, and its name.
    const struct {
        const char* caminho;
        const char* pasta;
        const char* nome;
    } casos[] = {
        {"C:\\ANEXOS\\nf 10.pdf", "C:\\ANEXOS\\", "nf 10.pdf"},
        {"\\\\srv\\dados\\a.xml", "\\\\srv\\dados\\", "a.xml"},
        {"/home/u/a.pdf", "/home/u/", "a.pdf"},
        {"C:/misto\\sub/a.txt", "C:/misto\\sub/", "a.txt"},
        {"a.pdf", "", "a.pdf"},
        {"C:\\ANEXOS\\", "C:\\ANEXOS\\", ""},
        {"", "", ""},
    };
    // Each check streams the path, so a failing case names itself.
    for (const auto& c : casos) {
        EXPECT_EQ(plat::pastaDoCaminho(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.pasta)) << c.caminho;
        EXPECT_EQ(plat::nomeDoCaminho(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.nome)) << c.caminho;
    }
}

} // namespace
