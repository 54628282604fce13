// The confirmation record's statements on a real database: one row per
// invoice whoever confirms, the delivery day stored at midnight, withdrawals
// that keep confirmations with occurrences, the observation as stored.

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "delivery/BaseEntrega.h"
#include "delivery/ConfirmacaoEntrega.h"

using namespace teste;
using entrega::NotaEntrega;

namespace {

// Two invoices of company 01 in status K: invoice 1 has customer and carrier 00001 with 10 of item
// A, and invoice 2 has 00002 with 20 of A. Neither is confirmed yet.
class Confirmacao : public BaseEntrega {
protected:
    void SetUp() override {
        BaseEntrega::SetUp();
        nota(1, "20240301", "00001", "00001", 10);
        nota(2, "20240302", "00002", "00002", 20);
    }
    // Builds the key the confirmation statements take: company, unit padded to 8 and number padded
    // by nf. For example, chave(1) holds "01", "MATRIZ  " and "0000000001".
    static NotaEntrega chave(int n) { return {"01", pad("MATRIZ", 8), nf(n)}; }
};

// The first confirmation copies the carrier from the invoice and truncates the delivery day to
// midnight. It also stores the session registration padded to 15 and the full moment; with no
// observation given, the observation is 255 blanks.
TEST_F(Confirmacao, SecondConfirmationInsertsNothingAndTheDayReadsBackAtMidnight) {
    const QDateTime agora(QDate(2024, 3, 12), QTime(15, 47, 33));
    executa(entrega::sqlConfirma(chave(1), agora));
    EXPECT_EQ(valor("SELECT TIPO_TRANSP || TRANSP || '|' || DATA_ENTREGA || '|' || MATR_CONFIRMACAO || '|' || DATA_CONFIRMACAO "
                    "FROM InfoEnvioNF"),
              "T00001|2024-03-12 00:00:00|ADMIN          |2024-03-12 15:47:33");
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM InfoEnvioNF"), QString(255, ' '));

    // Another station confirms the same invoice later: nothing changes.
    core::gMatricula = pad("OUTRO", 15);
    // execute returns the affected row count, so 0 shows that the second connection's statement
    // skips an invoice already confirmed, even with another registration and a later moment.
    auto outra = outraEstacao();
    EXPECT_EQ(outra->execute(entrega::sqlConfirma(chave(1), agora.addDays(1))), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 1);
    EXPECT_EQ(valor("SELECT trim(MATR_CONFIRMACAO) || DATA_CONFIRMACAO FROM InfoEnvioNF"), "ADMIN2024-03-12 15:47:33");

    // The day compares with the range bounds of that day as a moment does.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF WHERE DATA_ENTREGA >= " + core::FormataDataHoraSQL("12032024000000") +
                    " AND DATA_ENTREGA <= " + core::FormataDataHoraSQL("12032024235959")),
              1);
    // Reading back: the stored text becomes 12 March at 00:00.
    EXPECT_EQ(entrega::momentoLido(valor("SELECT DATA_ENTREGA FROM InfoEnvioNF")), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
}

// momentoLido accepts a bare date, or a date with minutes, seconds or milliseconds. Empty text
// gives an invalid QDateTime.
TEST_F(Confirmacao, MomentsReadAlikeWithOrWithoutTheTime) {
    const struct {
        const char* lido;
        QDateTime esperado;
    } casos[] = {
        {"2024-03-12", QDateTime(QDate(2024, 3, 12), QTime(0, 0))},
        {"2024-03-12 00:00:00", QDateTime(QDate(2024, 3, 12), QTime(0, 0))},
        {"2024-03-12 09:05:07.000", QDateTime(QDate(2024, 3, 12), QTime(9, 5, 7))},
        {"2024-03-12 09:05", QDateTime(QDate(2024, 3, 12), QTime(9, 5))},
        {"", QDateTime()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(entrega::momentoLido(QString::fromLatin1(c.lido)), c.esperado) << c.lido;
}

// Both invoices are confirmed, but only invoice 2 has an occurrence. Withdrawing both leaves
// invoice 2's confirmation and its occurrence row.
TEST_F(Confirmacao, WithdrawalKeepsAConfirmationWithOccurrences) {
    confirmada(1, "00001", "2024-03-10 00:00:00");
    confirmada(2, "00002", "2024-03-10 00:00:00");
    ocorrencia(2);
    for (int n : {1, 2})
        executa(entrega::sqlRetiraConfirmacao(chave(n)));
    EXPECT_EQ(valor("SELECT group_concat(NUM_NOTA) FROM InfoEnvioNF"), nf(2));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNFh"), 1);
}

// The key's number holds apostrophes and an OR clause. Neither statement may touch the two
// confirmed rows or add one.
TEST_F(Confirmacao, HostileKeysTouchNoOtherRow) {
    confirmada(1, "00001", "2024-03-10 00:00:00");
    confirmada(2, "00002", "2024-03-10 00:00:00");
    const NotaEntrega hostil{"01", pad("MATRIZ", 8), "x' OR '1'='1"};
    executa(entrega::sqlRetiraConfirmacao(hostil));
    executa(entrega::sqlConfirma(hostil, QDateTime::currentDateTime()));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 2);
}

TEST_F(Confirmacao, ObservationIsStoredWithBlanksForApostrophesAndLineBreaks) {
    // Each apostrophe, CR, LF and tab becomes one blank: "\r\n" gives two blanks. The stored text
    // is then padded to 255.
    const QString gravada = entrega::observacaoGravada("Cliente d'Ávila\r\nrecebeu\tbem");
    EXPECT_EQ(gravada.size(), 255);
    EXPECT_EQ(entrega::observacaoLida(gravada), "Cliente d Ávila  recebeu bem");
    // Longer text is cut to 255.
    EXPECT_EQ(entrega::observacaoGravada(QString(300, 'x')).size(), 255);
}

} // namespace
