// A run of single writes tells which of its statements touched no row: the
// statements whose condition another station made false before they ran.

#include "core/servicos/Escritas.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Each test starts from keys a and b, both holding '1', so the conditional inserts on 'a' below
// find their condition already false.
class Escritas : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        executa(QStringLiteral("CREATE TABLE ESCRITA (CHAVE TEXT PRIMARY KEY, VALOR TEXT)"));
        executa(QStringLiteral("INSERT INTO ESCRITA VALUES ('a', '1'), ('b', '1')"));
    }
};

TEST_F(Escritas, StatementsThatTouchedNoRowAreToldByTheirIndex) {
    // The cases run in order and lean on one another: 'a' already exists, so the NOT EXISTS and OR
    // IGNORE inserts on it touch no row; 'e' is inserted by one case and deleted by the last; and
    // 'z' never exists.
    const struct {
        const char* sql;
        bool nenhuma;
    } casos[] = {
        {"INSERT INTO ESCRITA VALUES ('c', '1')", false},
        {"INSERT INTO ESCRITA SELECT 'a', '2' WHERE NOT EXISTS (SELECT * FROM ESCRITA WHERE CHAVE = 'a')", true},
        {"INSERT INTO ESCRITA SELECT 'd', '2' WHERE NOT EXISTS (SELECT * FROM ESCRITA WHERE CHAVE = 'd')", false},
        {"INSERT OR IGNORE INTO ESCRITA VALUES ('a', '3')", true},
        {"INSERT OR IGNORE INTO ESCRITA VALUES ('e', '3')", false},
        {"UPDATE ESCRITA SET VALOR = '4' WHERE CHAVE = 'z'", true},
        {"UPDATE ESCRITA SET VALOR = '4' WHERE CHAVE IN ('a', 'b')", false},
        {"DELETE FROM ESCRITA WHERE CHAVE = 'z'", true},
        {"DELETE FROM ESCRITA WHERE CHAVE = 'e'", false},
    };
    QStringList comandos;
    std::vector<int> esperadas;
    for (const auto& c : casos) {
        // The index is taken before the statement is appended, so it is that statement's place in
        // comandos: the no-row cases land at 1, 3, 5 and 7.
        if (c.nenhuma)
            esperadas.push_back(int(comandos.size()));
        comandos << QString::fromLatin1(c.sql);
    }
    std::vector<int> ditas;
    // semLinhas is called with the index of each statement that touched no row; returning true
    // lets the run go on to the next one.
    EXPECT_TRUE(core::executaLinhas(comandos, {.semLinhas = [&](int i) {
                                                   ditas.push_back(i);
                                                   return true;
                                               }}));
    EXPECT_EQ(ditas, esperadas);
    // a and b both become 4 through the UPDATE on ('a', 'b'), c keeps 1, d holds 2 from its
    // conditional insert, and e, inserted by the OR IGNORE case, is gone after the last DELETE.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(CHAVE || VALOR, ',') FROM (SELECT * FROM ESCRITA ORDER BY 1)")),
              QStringLiteral("a4,b4,c1,d2"));
    EXPECT_TRUE(mensagens().isEmpty());
}

// False from the teller ends the run there; the run still counts as done.
TEST_F(Escritas, FalseFromTheTellerEndsTheRun) {
    const QStringList comandos{QStringLiteral("INSERT INTO ESCRITA VALUES ('c', '1')"),
                               QStringLiteral("UPDATE ESCRITA SET VALOR = '2' WHERE CHAVE = 'z'"),
                               QStringLiteral("INSERT INTO ESCRITA VALUES ('d', '1')")};
    int ditas = 0;
    // The first call comes for index 1, the UPDATE on the missing key 'z'; returning false stops
    // the run before the insert of 'd', so the table holds only a, b and c.
    EXPECT_TRUE(core::executaLinhas(comandos, {.semLinhas = [&](int) {
                                                   ++ditas;
                                                   return false;
                                               }}));
    EXPECT_EQ(ditas, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ESCRITA")), 3) << "the statement after it did not run";
}

} // namespace
