// The demo database made again, as deleting build/bin/demo.db and running
// `make demo` does: beside the files the earlier one left.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the expedicao-demo program found beside the test binary, with the folder as its only
// argument. Success needs all three: it finishes within 120000 ms (two minutes), it exits normally
// rather than crashing, and its exit code is 0.
bool geraDemo(const QString& pasta) {
    QProcess p;
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("expedicao-demo")), {pasta});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Counts the regular files under CTe/importados at any depth.
int importados(const QString& pasta) {
    int n = 0;
    for (QDirIterator it(QDir(pasta).filePath(QStringLiteral("CTe/importados")), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

TEST(Demo, ADeletedDatabaseIsMadeAgainWithItsOwnImportedFiles) {
    QTemporaryDir pasta;
    ASSERT_TRUE(geraDemo(pasta.path()));
    const int primeiros = importados(pasta.path());
    ASSERT_GT(primeiros, 0);
    // Only demo.db is removed, so the second run finds the imported files the first run left
    // behind.
    ASSERT_TRUE(QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("demo.db"))));

    ASSERT_TRUE(geraDemo(pasta.path()));
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("demo.db"))));
    // The second run must leave no demo.db.novo behind. The imported count must also match the
    // first run's, so the leftover files are not added a second time.
    EXPECT_FALSE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("demo.db.novo"))));
    EXPECT_EQ(importados(pasta.path()), primeiros);
}

} // namespace
