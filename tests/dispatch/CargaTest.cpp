// Load rows: the number rule, the freeze of a load, additions from two
// stations and the removal of the listed invoices.

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "dispatch/Carga.h"
#include "platform/Database.h"
#include "support/BancoTeste.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace teste;
using despacho::Adicao;
using despacho::NotaCarga;

namespace {

// Database-only fixture: load functions are called directly, and messages they would show are read
// back with mensagens().
class Carga : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // AdicionaNota writes this matrícula as MATR_CONFIRMACAO, as the row checked in
        // AdditionWritesTheRowWithTheServerDate shows.
        core::gMatricula = pad("EXPEDIDOR", 15);
    }
    static QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }
    // Key of an invoice in a load: company, unit padded to eight characters, and number.
    static NotaCarga nota(int n) { return {"01", "MATRIZ  ", nf(n)}; }
    // saida is the exit date; "00000000" means the invoice has not left.
    void notaFiscal(int n, const QString& saida = "00000000") {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                               "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_TRANSP, ANFCD_TRANSP) "
                               "VALUES ('01', 'MATRIZ  ', 'S', '%1', '20240102', '%2', 'K', 'T', '00001')")
                    .arg(nf(n), saida));
    }
    void naCarga(int n, const QString& carga, const QString& transp = "00001") {
        executa(QStringLiteral("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                               "VALUES ('01', 'MATRIZ  ', 'S', '%1', 'T', '%2', '%3')")
                    .arg(nf(n), transp, carga));
    }
    // A row in InfoEnvioNF marks the invoice as confirmed, which freezes its load and keeps it
    // through RetiraSelecao.
    void confirmada(int n) {
        executa(QStringLiteral("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP) "
                               "VALUES ('01', 'MATRIZ  ', 'S', '%1', 'T', '00001')").arg(nf(n)));
    }
    int linhasDaCarga(const QString& carga) { return conta("SELECT COUNT(*) FROM InfoSeparaNF WHERE NRO_CARGA = '" + carga + "'"); }
};

// The next number is the highest NRO_CARGA in the table plus one, whatever the carrier: with 41
// (carrier 00002) and 7 it is 42.
TEST_F(Carga, NextNumberIsOneAboveTheHighestOfTheWholeTable) {
    EXPECT_EQ(despacho::GeraNumeroCarga(), "0000000001");
    naCarga(1, "0000000041", "00002");
    naCarga(2, "0000000007");
    EXPECT_EQ(despacho::GeraNumeroCarga(), "0000000042");
    // The highest number comes back once its load is emptied.
    naCarga(3, "0000000042");
    EXPECT_EQ(despacho::GeraNumeroCarga(), "0000000043");
    // Numbers are not reserved: once load 42 has no rows, 42 is generated again.
    executa("DELETE FROM InfoSeparaNF WHERE NRO_CARGA = '0000000042'");
    EXPECT_EQ(despacho::GeraNumeroCarga(), "0000000042");
}

// The typed text is trimmed and zero-padded to ten digits; anything that is not an existing load
// of the same carrier falls back to the next free number, 42 here.
TEST_F(Carga, TypedNumberIsAcceptedOnlyAsALoadOfTheSameCarrier) {
    naCarga(1, "0000000041");
    struct Caso {
        const char* digitado;
        const char* transp;
        bool silencioso;
        const char* numero;
        QString aviso;
    };
    // In silent mode the same fallback is returned but no message is shown, whichever check fails;
    // "9" is a load that does not exist.
    const Caso casos[] = {
        {"", "00001", false, "0000000042", {}},
        {"41", "00001", false, "0000000041", {}},
        {" 0000000041 ", "00001", false, "0000000041", {}},
        {"41", "00002", false, "0000000042", despacho::kMsgOutraTransportadora},
        {"abc", "00001", false, "0000000042", despacho::kMsgNumeroInvalido},
        {"1' OR '1'='1", "00001", false, "0000000042", despacho::kMsgNumeroInvalido},
        {"42", "00001", false, "0000000042", despacho::kMsgCargaNaoExiste},
        {"-41", "00001", false, "0000000042", despacho::kMsgCargaNaoExiste},
        {"41", "00002", true, "0000000042", {}},
        {"abc", "00001", true, "0000000042", {}},
        {"9", "00001", true, "0000000042", {}},
    };
    for (const Caso& c : casos) {
        // Labels each case with its typed text, carrier and mode, so a failing case can be told
        // apart from the others.
        SCOPED_TRACE(std::string(c.digitado) + " " + c.transp + (c.silencioso ? " silent" : ""));
        EXPECT_EQ(despacho::AceitaNumeroCarga(c.digitado, "T", c.transp, c.silencioso), c.numero);
        EXPECT_EQ(mensagens(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    }
}

// A load is frozen when any of its invoices has an exit date or a confirmation row;
// VerificaNotaEntregue answers for one invoice only.
TEST_F(Carga, LoadFreezesWhenOneInvoiceLeftOrWasConfirmed) {
    notaFiscal(1);
    notaFiscal(2);
    notaFiscal(3, "20240105");
    naCarga(1, "0000000005");
    naCarga(2, "0000000005");
    naCarga(3, "0000000006");
    EXPECT_FALSE(despacho::VerificaCargaEntregue("0000000005"));
    // Load 6 is frozen from the start because its only invoice, 3, left on 20240105.
    EXPECT_TRUE(despacho::VerificaCargaEntregue("0000000006"));
    EXPECT_FALSE(despacho::VerificaNotaEntregue("0000000005", "01", "MATRIZ  ", nf(1)));

    executa("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '20240110' WHERE ANFCD_NUM_NOTA = '" + nf(2) + "'");
    EXPECT_TRUE(despacho::VerificaCargaEntregue("0000000005"));
    EXPECT_FALSE(despacho::VerificaNotaEntregue("0000000005", "01", "MATRIZ  ", nf(1)));
    EXPECT_TRUE(despacho::VerificaNotaEntregue("0000000005", "01", "MATRIZ  ", nf(2)));

    // Clearing every exit date unfreezes load 6; then the confirmation of invoice 1 alone freezes
    // load 5 again.
    executa("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '00000000'");
    confirmada(1);
    EXPECT_TRUE(despacho::VerificaCargaEntregue("0000000005"));
    EXPECT_TRUE(despacho::VerificaNotaEntregue("0000000005", "01", "MATRIZ  ", nf(1)));
    EXPECT_FALSE(despacho::VerificaNotaEntregue("0000000005", "01", "MATRIZ  ", nf(2)));
    EXPECT_FALSE(despacho::VerificaCargaEntregue("0000000006"));
}

// The row gets today's date at midnight, the session matrícula and an observation of 255 blanks.
TEST_F(Carga, AdditionWritesTheRowWithTheServerDate) {
    notaFiscal(1);
    EXPECT_EQ(despacho::AdicionaNota(nota(1), "T", "00001", "0000000001"), Adicao::Inserida);
    EXPECT_EQ(valor("SELECT EMPRESA || '|' || UNIDADE || '|' || TIPO_NOTA || '|' || NUM_NOTA || '|' || TIPO_TRANSP || '|' || "
                    "TRANSP || '|' || NRO_CARGA || '|' || MATR_CONFIRMACAO || '|' || DATA_CONFIRMACAO || '|' || LENGTH(OBSERVACAO) "
                    "FROM InfoSeparaNF"),
              "01|MATRIZ  |S|0000000001|T|00001|0000000001|EXPEDIDOR      |" +
                  QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00|255");
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Carga, TwoStationsWithOneNumberNeverPutTwoCarriersInOneLoad) {
    // outraEstacao gives a second connection to the same database, standing in for another
    // workstation.
    auto outra = outraEstacao();
    // Both stations generated the same number before either added anything.
    const QString numero = despacho::GeraNumeroCarga();
    outra->execute("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                   "VALUES ('01', 'MATRIZ  ', 'S', '" + nf(9) + "', 'T', '00002', '" + numero + "')");

    // The other station's carrier 00002 already holds this number, so carrier 00001 is refused and
    // the load keeps its single row.
    EXPECT_EQ(despacho::AdicionaNota(nota(1), "T", "00001", numero), Adicao::OutraTransportadora);
    EXPECT_EQ(linhasDaCarga(numero), 1);
    EXPECT_TRUE(despacho::CargaDeOutraTransportadora(numero, "T", "00001"));
    EXPECT_FALSE(despacho::CargaDeOutraTransportadora(numero, "T", "00002"));
    // GeraNumeroCarga now returns numero plus one, a load with no rows, which belongs to no
    // carrier.
    EXPECT_FALSE(despacho::CargaDeOutraTransportadora(despacho::GeraNumeroCarga(), "T", "00001")) << "a number nobody started";
    // The same carrier shares the load: numbers are not reserved.
    EXPECT_EQ(despacho::AdicionaNota(nota(2), "T", "00002", numero), Adicao::Inserida);
    EXPECT_EQ(linhasDaCarga(numero), 2);
    // The type counts as much as the code.
    EXPECT_EQ(despacho::AdicionaNota(nota(3), "X", "00002", numero), Adicao::OutraTransportadora);
    // Hostile text is a value, never SQL.
    EXPECT_EQ(despacho::AdicionaNota(nota(4), "T", "00002", "' OR 1=1 --"), Adicao::Inserida);
    // Exactly one row holds the hostile load number, so the text matched no other rows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF WHERE NRO_CARGA = '  OR 1=1 --'"), 1);
    EXPECT_TRUE(mensagens().isEmpty());
}

// Two stations that both list an invoice as a candidate and both add it:
// it goes into the load of the first one only, whether added alone or with
// "all" (the statement itself).
TEST_F(Carga, AnInvoiceTwoStationsAddAtOnceGoesIntoOneLoad) {
    // The other station already put invoice 1 into load 70 for carrier 00002.
    auto outra = outraEstacao();
    outra->execute("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                   "VALUES ('01', 'MATRIZ  ', 'S', '" + nf(1) + "', 'T', '00002', '0000000070')");
    // An invoice already in any load is refused with JaEmCarga, whether the target is another load
    // or the same one.
    EXPECT_EQ(despacho::AdicionaNota(nota(1), "T", "00001", "0000000071"), Adicao::JaEmCarga);
    EXPECT_EQ(despacho::AdicionaNota(nota(1), "T", "00002", "0000000070"), Adicao::JaEmCarga);
    // Run directly, the insert statement itself writes 0 rows for an invoice that is already in a
    // load, so the guard does not rest on a separate check made before it.
    EXPECT_EQ(core::gBancoDados().execute(despacho::sqlAdicionaNota(nota(1), "T", "00001", "0000000071", "'2024-01-01'")), 0);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NRO_CARGA) FROM InfoSeparaNF WHERE NUM_NOTA = '" + nf(1) + "'"), "0000000070");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(despacho::AdicionaNota(nota(2), "T", "00001", "0000000071"), Adicao::Inserida) << "another invoice goes in";
}

// falhaAoInserir makes inserts of invoice "1" into InfoSeparaNF fail until trava is released.
TEST_F(Carga, LockedRowIsToldAndNothingIsWritten) {
    auto trava = falhaAoInserir("InfoSeparaNF", "1");
    EXPECT_EQ(despacho::AdicionaNota(nota(1), "T", "00001", "0000000001"), Adicao::Bloqueada);
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    trava.reset();
    // Counted after the lock is gone, so a row held back by the failed insert would show here.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF"), 0);
}

// Only a confirmation row keeps a listed invoice: invoice 2 is removed although it has left,
// invoice 4 stays because it is not listed.
TEST_F(Carga, RemovalKeepsConfirmedInvoicesOnly) {
    notaFiscal(1);
    notaFiscal(2, "20240110");
    notaFiscal(3);
    notaFiscal(4);
    for (int n = 1; n <= 4; ++n)
        naCarga(n, "0000000003");
    confirmada(3);
    // The hostile key matches no invoice, removes nothing else, and the call still returns true.
    EXPECT_TRUE(despacho::RetiraSelecao({nota(1), nota(2), nota(3), {"01", "MATRIZ  ", "' OR '1'='1"}}));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA) FROM InfoSeparaNF"), nf(3) + "," + nf(4));
}

} // namespace
