// The exit date's writes on a real database: the header and the fiscal
// register together, a delivery confirmed meanwhile, an invoice without a
// register row, a register row held by another station, and the transport
// note's layout.

#include "core/servicos/MostraErro.h"
#include "dispatch/BaseSaida.h"
#include "dispatch/SaidaNota.h"

using namespace teste;
using despacho::NotaSaida;

namespace {

// Each test starts from four invoices built by BaseSaida: register rows exist only for 1, 3 and 4.
// saidas(n) reports "header date/register date", and the part after the slash is empty when the
// invoice has no register row.
class SaidaNota : public BaseSaida {
protected:
    void SetUp() override {
        BaseSaida::SetUp();
        // 1 and 3 have register rows, 2 has none, 4 is confirmed by another
        // station once the writes have been planned.
        nota({.numero = 1});
        nota({.numero = 2});
        nota({.numero = 3});
        nota({.numero = 4});
        registro(1);
        registro(3);
        registro(4);
    }
    // Key of invoice n in the shape the dispatch functions take. The padded values, such as
    // "MATRIZ  ", "55 " and "1  ", keep their spaces exactly as written.
    static NotaSaida chave(int n) { return {"01", "MATRIZ  ", nf(n), "55 ", "1  "}; }
    static std::vector<NotaSaida> todas() { return {chave(1), chave(2), chave(3), chave(4)}; }
    // Sets an exit date straight into both tables, bypassing the code under test, to give each
    // case its starting state. For invoice 2 the second UPDATE matches no row, because it has no
    // register row.
    void saiu(int n, const char* data) {
        executa(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '%1' WHERE ANFCD_NUM_NOTA = '%2'").arg(data, nf(n)));
        executa(QStringLiteral("UPDATE LVFARSHD SET ARSHD_DATA_SAI = '%1' WHERE ARSHD_NUM_NF = '%2'").arg(data, nf(n)));
    }
};

TEST_F(SaidaNota, SetAllWritesBothTablesAndLeavesADeliveredInvoiceAlone) {
    // Another station records invoice 4 as sent before the call, so the batch has to leave it
    // untouched (checked below as "00000000/00000000").
    outraEstacao()->execute("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) VALUES ('01', 'MATRIZ  ', 'S', '" + nf(4) + "')");
    // Invoice 3 left yesterday at another station: today's date overwrites it.
    saiu(3, "20240309");
    // The batch reports success even though invoice 4 is skipped.
    EXPECT_TRUE(despacho::DefineSaidas(todas(), "20240310"));
    EXPECT_EQ(saidas(1), "20240310/20240310");
    // Invoice 2 gets only its header date; the empty part after the slash shows that no register
    // row appeared.
    EXPECT_EQ(saidas(2), "20240310/");
    EXPECT_EQ(saidas(3), "20240310/20240310");
    EXPECT_EQ(saidas(4), "00000000/00000000");
    // Skipping the sent invoice raises no message.
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LVFARSHD"), 3) << "no register row is created";
}

TEST_F(SaidaNota, ClearAllReadsTheRegistersKeyFromTheHeader) {
    for (int n = 1; n <= 4; ++n)
        saiu(n, "20240309");
    // Invoice 4 is marked as sent again, so it keeps 20240309 while 1 to 3 are cleared.
    outraEstacao()->execute("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) VALUES ('01', 'MATRIZ  ', 'S', '" + nf(4) + "')");
    // The grid carries no fiscal type or series: the header gives them.
    std::vector<NotaSaida> notas = todas();
    // With type and series blanked, the register rows of 1 and 3 are still found and cleared at
    // the checks below, which shows the key comes from the header row.
    for (NotaSaida& n : notas)
        n.tipoNf = n.serieNf = QString();
    EXPECT_TRUE(despacho::RetiraSaidas(notas));
    EXPECT_EQ(saidas(1), "00000000/00000000");
    EXPECT_EQ(saidas(2), "00000000/");
    EXPECT_EQ(saidas(3), "00000000/00000000");
    EXPECT_EQ(saidas(4), "20240309/20240309");
    // An invoice whose header is gone leaves the register alone.
    executa("DELETE FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(4) + "'");
    // With both its header row and its sent mark gone, invoice 4 still reports Feita, while its
    // register keeps the old date.
    executa("DELETE FROM InfoEnvioNF");
    EXPECT_EQ(despacho::RetiraSaida(chave(4)), despacho::Escrita::Feita);
    EXPECT_EQ(saidaRegistro(4), "20240309");
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(SaidaNota, AHeldRegisterRowKeepsTheInvoiceWholeAndTheRunGoesOn) {
    // Each case runs one batch function, starting from the date in antes and expecting the date in
    // depois.
    const struct {
        const char* caso;
        std::function<bool(std::vector<NotaSaida>)> corre;
        const char* antes;
        const char* depois;
    } casos[] = {
        {"set", [](std::vector<NotaSaida> n) { return despacho::DefineSaidas(n, "20240310"); }, "00000000", "20240310"},
        {"clear", [](std::vector<NotaSaida> n) { return despacho::RetiraSaidas(n); }, "20240309", "00000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (int n = 1; n <= 3; ++n)
            saiu(n, c.antes);
        // The register is held from outside before the batch runs.
        travaRegistroAteAviso();
        // Invoice 1 meets the held register; 2 and 3 follow once it is free.
        EXPECT_TRUE(c.corre({chave(1), chave(2), chave(3)}));
        // Exactly one message is expected, for invoice 1 only.
        EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
        // The header of invoice 1 did not change either, so a blocked register never leaves a
        // half-written invoice.
        EXPECT_EQ(saidas(1), QString("%1/%1").arg(c.antes)) << "header and register as they were";
        EXPECT_EQ(saidas(2), QString("%1/").arg(c.depois));
        EXPECT_EQ(saidas(3), QString("%1/%1").arg(c.depois));
    }
}

// The single save writes even on an invoice already confirmed by confirmada(1), unlike the batch.
TEST_F(SaidaNota, TheSingleSaveWritesCarrierDateAndNoteWithoutGuard) {
    confirmada(1);
    EXPECT_EQ(despacho::GravaSaida(chave(1), "00002", "20240308", despacho::notaTransporteGravada({"ABC1234", "SP", "Frágil"})),
              despacho::Escrita::Feita);
    EXPECT_EQ(saidas(1), "20240308/20240308");
    // The concatenated columns are carrier, transport type and note. The note is 8 + 2 + 45 = 55
    // characters: "ABC1234 " (8), "SP" (2), then "Frágil" (6) plus 39 spaces.
    EXPECT_EQ(valor("SELECT ANFCD_TRANSP || '|' || ANFCD_TIPO_TRANSP || '|' || ANFCD_OBS_TRNS FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" +
                    nf(1) + "'"),
              "00002|T|ABC1234 SPFrágil" + QString(39, ' '));
    // No date clears both tables.
    EXPECT_EQ(despacho::GravaSaida(chave(1), "00002", despacho::kSemSaida, despacho::notaTransporteGravada({})), despacho::Escrita::Feita);
    EXPECT_EQ(saidas(1), "00000000/00000000");
    EXPECT_EQ(valor("SELECT ANFCD_OBS_TRNS FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(1) + "'"), QString(55, ' '));

    travaRegistroAteAviso();
    // While the register is held, the save returns Bloqueada and the header keeps carrier "00002",
    // so nothing of this call is written.
    EXPECT_EQ(despacho::GravaSaida(chave(1), "00001", "20240307", despacho::notaTransporteGravada({"X", "", ""})),
              despacho::Escrita::Bloqueada);
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(saidas(1), "00000000/00000000");
    EXPECT_EQ(valor("SELECT ANFCD_TRANSP FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(1) + "'"), "00002");
}

// The stored note is fixed-width: plate 8, state 2, text 45, total 55. Reading slices it back,
// trimming plate and text but keeping the state's two characters, so an empty note reads back as
// uf "  ".
TEST(NotaTransporte, WrittenWholeAndReadBySlicing) {
    const struct {
        despacho::NotaTransporte nota;
        QString gravada;
        despacho::NotaTransporte lida;
    } casos[] = {
        {{"ABC1234", "SP", "Conferir"}, "ABC1234 SPConferir" + QString(37, ' '), {"ABC1234", "SP", "Conferir"}},
        {{}, QString(55, ' '), {"", "  ", ""}},
        // Too long parts are cut; apostrophes and control characters blank.
        {{"ABCD12345", "SPX", QString(50, 'x')}, "ABCD1234SP" + QString(45, 'x'), {"ABCD1234", "SP", QString(45, 'x')}},
        {{"O'K", "S'", "a\tb'c\nd"}, "O K     S a b c d" + QString(38, ' '), {"O K", "S ", "a b c d"}},
    };
    for (const auto& c : casos) {
        // Worked example from the last case: "O'K" becomes "O K" padded to 8; "S'" becomes "S ";
        // "a\tb'c\nd" becomes "a b c d" (7 characters) plus 38 spaces to reach 45.
        const QString g = despacho::notaTransporteGravada(c.nota);
        EXPECT_EQ(g, c.gravada);
        const despacho::NotaTransporte l = despacho::notaTransporteLida(g);
        EXPECT_EQ(l.placa, c.lida.placa);
        EXPECT_EQ(l.uf, c.lida.uf);
        EXPECT_EQ(l.texto, c.lida.texto);
    }
}

TEST(SaidaNotaSql, TypedValuesReachTheStatementsQuoted) {
    // Every key field holds quote or comment fragments, so each builder is run with hostile input
    // in all of its parts.
    const NotaSaida n{"0'", "x' OR '1'='1", ";--", "\\'", "1"};
    for (const QString& sql : {despacho::sqlSaidaCabecalho(n, "2024'0310"), despacho::sqlSaidaRegistro(n, "x"),
                               despacho::sqlGravaCabecalho(n, "1' --", "20240310", "a'b"), despacho::sqlGravaRegistro(n, "20240310")}) {
        // None of the injected fragments survives verbatim in any of the four statements.
        EXPECT_FALSE(sql.contains("'1'='1")) << sql.toStdString();
        EXPECT_FALSE(sql.contains("a'b")) << sql.toStdString();
        EXPECT_FALSE(sql.contains("1' --")) << sql.toStdString();
    }
    // Only a date of eight digits reaches the statements.
    EXPECT_TRUE(despacho::sqlSaidaCabecalho(n, "x").contains("ANFCD_DATA_ENT_SAI = '00000000'"));
}

} // namespace
