#pragma once
// A fresh SQLite database built from db/ for each test, opened as the
// program's own connection, with the login values of the SQLITE dialect.

#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Observador.h"
#include "support/Janelas.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace teste {

// How many of the statements `acao` runs contain each of the texts.
inline std::vector<int> contaInstrucoes(const QStringList& textos, const std::function<void()>& acao) {
    std::vector<int> contagem(size_t(textos.size()), 0);
    plat::observaInstrucoes([&](const QString& sql) {
        for (qsizetype i = 0; i < textos.size(); ++i)
            contagem[size_t(i)] += sql.contains(textos[i]) ? 1 : 0;
    });
    acao();
    plat::observaInstrucoes({});
    return contagem;
}

class BancoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the program's connection.
    void executa(const QString& sql);
    // First column of the first row, or an empty text.
    QString valor(const QString& sql);
    int conta(const QString& sql);

    // The message boxes shown since the last call.
    QStringList mensagens();

    // A failure part-way through a write, as a station holding a lock
    // causes it: every insert into `tabela` whose new row meets `quando`
    // also writes a row into TRAVA (a table of its own, attached), and a row
    // in TRAVA fails with "row locked" while another connection keeps a
    // second file locked, after the statements before it in the same
    // transaction have run. The lock lasts as long as the returned
    // connection is open.
    std::unique_ptr<plat::Database> falhaAoInserir(const QString& tabela, const QString& quando);

    // A second, independent connection to the same file (another station).
    std::unique_ptr<plat::Database> outraEstacao(int esperaMs = 100);
    // Another station as a real process: the engine's command-line program
    // runs `sql` on this test's file. What it wrote, its errors included,
    // trimmed.
    QString emOutroProcesso(const QString& sql);

    // A database file the program must refuse: the connect string of a
    // connection file naming it, and the words that say why.
    struct Inutilizavel {
        const char* caso;
        QString arquivo;
        QString conexao;
        const char* motivo;
    };
    // Made in `pasta`: a missing file, an empty one, one of garbage bytes,
    // one damaged past a valid header, and this test's database opened for
    // reading only (the tests run as root, whom file permissions do not
    // stop, so the engine's read-only open stands in for a read-only file).
    std::vector<Inutilizavel> bancosInutilizaveis();

    QString arquivo;
    QString conexao;
    QTemporaryDir pasta;
    plat::DialogosRoteirizados dialogos;
};

// Text padded to a column's width, as the suite stores keys.
QString pad(const QString& t, int largura);

} // namespace teste
