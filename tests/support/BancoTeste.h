#pragma once
// A fresh SQLite database built from db/ for each test, opened as the
// program's own connection, with the login values of the SQLITE dialect.

#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "support/QtGTest.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace teste {

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the program's connection.
    void executa(const QString& sql);
    // First column of the first row, or an empty text.
    QString valor(const QString& sql);
    int conta(const QString& sql);

    // A second, independent connection to the same file (another station).
    std::unique_ptr<plat::Database> outraEstacao(int esperaMs = 100);

    QString arquivo;
    QString conexao;
    QTemporaryDir pasta;
    plat::DialogosRoteirizados dialogos;
};

// Text padded to a column's width, as the suite stores keys.
QString pad(const QString& t, int largura);

} // namespace teste
