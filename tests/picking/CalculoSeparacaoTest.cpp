// The pick list on real rows: whole packages, oldest stock first, the
// shortage message, and which selected lines count at all.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "picking/CalculoSeparacao.h"
#include "tests/picking/Pedidos.h"

#include <gtest/gtest.h>

using namespace teste;
using separacao::CalculaSeparacao;

namespace {

// Bounds wide enough to take every company and unit the tests write: companies "00" to "99", and
// units from an empty name padded to eight characters up to "ZZZZZZZZ".
const separacao::FaixaEmpresaUnidade kTudo{QStringLiteral("00"), QStringLiteral("99"), pad(QString(), 8),
                                           QStringLiteral("ZZZZZZZZ")};

// Reads back the two pick tables that CalculaSeparacao fills. Items, stock and order lines come
// from the PedidosTeste helpers item, estoque and linha.
class CalculoSeparacao : public PedidosTeste {
protected:
    // The -1 defaults and existe = false stay as they are when the item has no row, so a test can
    // check absence rather than a zero quantity.
    struct ItemSeparado {
        double quantidade = -1;
        double volumes = -1;
        QString mensagem;
        bool existe = false;
    };

    // Fetches the summary row of one item in one unit. Unit and code are padded to 8 and 16
    // characters so the equality in the WHERE matches the fixed-width stored values.
    ItemSeparado separado(const QString& codigo, const QString& unidade = QStringLiteral("MATRIZ")) {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT QUANTIDADE, VOLUMES, MENSAGEM, MATR_VER, DATA_VER FROM AuxVOrvVQPed WHERE UNIDADE = '%1' AND COD_ITEM = '%2'")
                .arg(pad(unidade, 8), pad(codigo, 16)));
        ItemSeparado r;
        // No row means the item was not counted; the caller sees existe false.
        if (rs.eof())
            return r;
        r.existe = true;
        r.quantidade = rs.field(0).toDouble();
        r.volumes = rs.field(1).toDouble();
        r.mensagem = rs.field(2).toString();
        // Every summary row must carry the session's matricula and an eight-character date.
        EXPECT_EQ(rs.field(3).toString(), core::gMatricula);
        EXPECT_EQ(rs.field(4).toString().size(), 8);
        // A second row for the same unit and item would be a duplicate, so the cursor must be at
        // the end after one step.
        rs.moveNext();
        EXPECT_TRUE(rs.eof()) << "one row per company, unit and item";
        return r;
    }

    // "LOCAL/LOTE=QTD" in the order written.
    QStringList alocacoes(const QString& codigo, const QString& unidade = QStringLiteral("MATRIZ")) {
        // ORDER BY rowid returns rows in insertion order, which is the order CalculaSeparacao
        // allocated them.
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT LOCALORIGEM, LOTE, QTD_LOCAL_LOTE, LOCALEXP FROM AuxVDOrvVQPed WHERE UNIDADE = '%1' AND COD_ITEM = '%2' "
                           "ORDER BY rowid")
                .arg(pad(unidade, 8), pad(codigo, 16)));
        QStringList r;
        for (; !rs.eof(); rs.moveNext()) {
            // QString::number drops a zero fraction, so 10.0 prints as "10" and 7.5 as "7.5". This
            // matches how the tests write expected values.
            r << QStringLiteral("%1/%2=%3").arg(rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(),
                                                 QString::number(rs.field(2).toDouble()));
            // The destination location is left blank, ten spaces, on every allocation row.
            EXPECT_EQ(rs.field(3).toString(), QString(10, QLatin1Char(' ')));
        }
        return r;
    }

    // Enough stock in one old lot that rounding alone decides.
    void estoqueFarto(const QString& codigo, const QString& unidade = QStringLiteral("MATRIZ")) {
        // A single lot of 100000 units dated 20250101 in A1, so stock never runs short and only
        // package rounding shapes the result.
        estoque(codigo, QStringLiteral("A1"), QStringLiteral("FARTO"), 100000, QStringLiteral("20250101"), unidade);
    }
};

// MENSAGEM is an 80-column field, so an empty text becomes 80 blanks and means "no problem".
QString msg(const QString& t) { return t.leftJustified(80, QLatin1Char(' ')); }

TEST_F(CalculoSeparacao, RoundsUpToWholePackages) {
    const struct {
        const char* item;
        std::vector<double> selecionadas;
        double embalagem; // below 0: no row of the item in the unit
        double quantidade;
        double volumes;
    } casos[] = {
        {"SOMA", {5, 20}, 12, 36, 3},     // two lines summed, then rounded
        {"EXATO", {24}, 12, 24, 2},       // an exact multiple stays
        {"UM-A-MAIS", {13}, 12, 24, 2},   // one unit over takes a whole package
        {"POUCO", {5}, 12, 12, 1},        // less than a package is one package
        {"IGUAL", {12}, 12, 12, 1},
        {"FRACAO", {6}, 2.5, 7.5, 3},     // a package size with decimals
        {"SEM-VITM", {13.5}, -1, 13.5, 13.5},
        {"EMB-ZERO", {13.5}, 0, 13.5, 13.5},
    };
    // Numbers the order lines P1, P2, … across all cases, so every line has its own order.
    int n = 0;
    for (const auto& c : casos) {
        const QString codigo = QString::fromLatin1(c.item);
        item(codigo, c.embalagem);
        estoqueFarto(codigo);
        for (double q : c.selecionadas)
            linha({QStringLiteral("P%1").arg(++n), codigo, q});
    }
    // All items run in one call, so resumo.itens counts one per item, not one per line.
    const auto resumo = CalculaSeparacao(kTudo);
    EXPECT_EQ(resumo.itens, int(std::size(casos)));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        const ItemSeparado r = separado(QString::fromLatin1(c.item));
        EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
        EXPECT_DOUBLE_EQ(r.volumes, c.volumes);
        EXPECT_EQ(r.mensagem, QString(80, QLatin1Char(' ')));
        // The single allocation equals the rounded quantity. QString::arg(double) prints it in the
        // same short form as alocacoes.
        EXPECT_EQ(alocacoes(QString::fromLatin1(c.item)), QStringList{QStringLiteral("A1/FARTO=%1").arg(c.quantidade)});
    }
}

TEST_F(CalculoSeparacao, TakesTheOldestStockFirstAcrossLocationsAndLots) {
    struct Estoque {
        const char* local;
        const char* lote;
        double quantidade;
        const char* entrada;
    };
    const struct {
        const char* item;
        double selecionada; // package size 12
        std::vector<Estoque> estoque;
        QStringList esperado;
        QString mensagem;
    } casos[] = {
        // 25 rounded to 36: the oldest lot used up, an empty one met on
        // the way, the rest from the newest.
        {"EXEMPLO", 25, {{"A2", "L3", 30, "20260301"}, {"A1", "L1", 10, "20250101"}, {"A1", "L2", 0, "20250601"}},
         {"A1/L1=10", "A1/L2=0", "A2/L3=26"}, msg(QString())},
        {"CURTO", 25, {{"A1", "L1", 10, "20250101"}, {"A2", "L2", 20, "20250201"}}, {"A1/L1=10", "A2/L2=20"},
         msg(QStringLiteral("ESTOQUE INSUFICIENTE. QUANTIDADE FALTANTE 6,000"))},
        // Same entry date: by lot, then by location; reaching the quantity
        // exactly ends the allocation before the last row.
        {"EMPATE", 12, {{"A2", "L1", 5, "20250101"}, {"A1", "L1", 7, "20250101"}, {"A1", "L0", 0, "20250101"}, {"A1", "L9", 9, "20250101"}},
         {"A1/L0=0", "A1/L1=7", "A2/L1=5"}, msg(QString())},
        // Stock in blocked, inactive or non-generic locations is not picked.
        {"FORA", 12, {{"BLOQ", "L1", 100, "20250101"}, {"INAT", "L1", 100, "20250101"}, {"GEN", "L1", 100, "20250101"}}, {},
         msg(QStringLiteral("PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE 12,000"))},
        // A negative row is no stock: it neither allocates nor lowers the sum.
        {"NEGATIVO", 12, {{"A1", "L1", 10, "20250101"}, {"A1", "L2", -4, "20250201"}, {"A1", "L3", 10, "20250301"}},
         {"A1/L1=10", "A1/L3=2"}, msg(QString())},
        {"SO-NEGATIVO", 12, {{"A1", "L1", -3, "20250101"}}, {},
         msg(QStringLiteral("PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE 12,000"))},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString codigo = QString::fromLatin1(c.item);
        // Every case here uses a package of 12, so 25 selected rounds to 36 and 12 stays 12.
        item(codigo, 12);
        for (const Estoque& e : c.estoque)
            estoque(codigo, QString::fromLatin1(e.local), QString::fromLatin1(e.lote), e.quantidade, QString::fromLatin1(e.entrada));
        linha({QStringLiteral("P%1").arg(++n), codigo, c.selecionada});
    }
    // The summary is not checked here; only the per-item rows matter.
    CalculaSeparacao(kTudo);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(alocacoes(QString::fromLatin1(c.item)), c.esperado);
        EXPECT_EQ(separado(QString::fromLatin1(c.item)).mensagem, c.mensagem);
    }
}

TEST_F(CalculoSeparacao, ShortageOfALooseItemShowsTheWholeQuantityInTheLocale) {
    item(QStringLiteral("GRANEL"), -1);
    // GRANEL has no package and no stock. Its two lines sum to 1000 + 234.5 = 1234.5, and the
    // message prints that with a dot thousands separator and three decimals after a comma:
    // 1.234,500.
    linha({QStringLiteral("P1"), QStringLiteral("GRANEL"), 1000});
    linha({QStringLiteral("P2"), QStringLiteral("GRANEL"), 234.5});
    CalculaSeparacao(kTudo);
    EXPECT_EQ(separado(QStringLiteral("GRANEL")).mensagem, msg(QStringLiteral("PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE 1.234,500")));
    EXPECT_TRUE(alocacoes(QStringLiteral("GRANEL")).isEmpty());
}

TEST_F(CalculoSeparacao, CountsOnlySelectedLinesThatCanStillBePicked) {
    const struct {
        const char* item;
        Linha linha;
        bool conta;
    } casos[] = {
        {"LIVRE", {QStringLiteral("P1"), {}, 3}, true},
        {"LIBERADA", {QStringLiteral("P2"), {}, 3, 0, QStringLiteral("L")}, true},
        {"PARCIAL", {QStringLiteral("P3"), {}, 10, 7}, true},
        // Changed after the selection: delivered in full, cancelled,
        // excluded, suspended (a status not allowed for picking).
        {"ENTREGUE", {QStringLiteral("P4"), {}, 10, 10}, false},
        {"CANCELADA", {QStringLiteral("P5"), {}, 10, 0, QStringLiteral("C")}, false},
        {"EXCLUIDA", {QStringLiteral("P6"), {}, 10, 0, QStringLiteral("E")}, false},
        {"SUSPENSA", {QStringLiteral("P7"), {}, 10, 0, QStringLiteral("S")}, false},
        {"NAO-SELEC", {QStringLiteral("P8"), {}, 10, 0, QStringLiteral(" "), false}, false},
        // A company the user may not work on.
        {"OUTRA-EMP", {QStringLiteral("P9"), {}, 10, 0, QStringLiteral(" "), true, QStringLiteral("MATRIZ"), QStringLiteral("02")}, false},
    };
    // The case is copied by value so the item code can be filled into its line before inserting.
    for (auto c : casos) {
        c.linha.item = QString::fromLatin1(c.item);
        // A package of 0 turns rounding off, so the test is only about which lines are counted.
        item(c.linha.item, 0);
        estoqueFarto(c.linha.item);
        linha(c.linha);
    }
    CalculaSeparacao(kTudo);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(separado(QString::fromLatin1(c.item)).existe, c.conta);
    }
    EXPECT_DOUBLE_EQ(separado(QStringLiteral("PARCIAL")).quantidade, 3);
    // The selection itself is left as it was.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AUXORVVQPED")), 8);
}

TEST_F(CalculoSeparacao, EachUnitRoundsWithItsOwnPackageAndTakesItsOwnStock) {
    // The same item code has its own package in each unit: 12 in MATRIZ and 5 in FILIAL.
    item(QStringLiteral("X"), 12, QStringLiteral("MATRIZ"));
    item(QStringLiteral("X"), 5, QStringLiteral("FILIAL"));
    estoque(QStringLiteral("X"), QStringLiteral("A1"), QStringLiteral("M1"), 50, QStringLiteral("20250101"), QStringLiteral("MATRIZ"));
    estoque(QStringLiteral("X"), QStringLiteral("A1"), QStringLiteral("F1"), 50, QStringLiteral("20250101"), QStringLiteral("FILIAL"));
    linha({QStringLiteral("P1"), QStringLiteral("X"), 7});
    Linha filial{QStringLiteral("P2"), QStringLiteral("X"), 7};
    filial.unidade = QStringLiteral("FILIAL");
    linha(filial);
    CalculaSeparacao(kTudo);
    // MATRIZ rounds 7 up to one package of 12. FILIAL rounds 7 up to two packages of 5, which is
    // 10.
    EXPECT_DOUBLE_EQ(separado(QStringLiteral("X"), QStringLiteral("MATRIZ")).quantidade, 12);
    EXPECT_DOUBLE_EQ(separado(QStringLiteral("X"), QStringLiteral("FILIAL")).quantidade, 10);
    // FILIAL's 10 come from its own lot F1, never from MATRIZ's M1.
    EXPECT_EQ(alocacoes(QStringLiteral("X"), QStringLiteral("FILIAL")), QStringList{QStringLiteral("A1/F1=10")});
}

TEST_F(CalculoSeparacao, ClearsThePickTablesOfItsRangesOnly) {
    item(QStringLiteral("X"), 0);
    estoqueFarto(QStringLiteral("X"));
    linha({QStringLiteral("P1"), QStringLiteral("X"), 4});
    for (const char* un : {"MATRIZ", "FILIAL"}) {
        // Stale VELHO rows are placed in both units of company 01 in each of the two pick tables.
        executa(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, QUANTIDADE) VALUES ('01', '%1', '%2', 99)")
                    .arg(pad(QString::fromLatin1(un), 8), pad(QStringLiteral("VELHO"), 16)));
        executa(QStringLiteral("INSERT INTO AuxVDOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, QTD_LOCAL_LOTE) VALUES ('01', '%1', '%2', 99)")
                    .arg(pad(QString::fromLatin1(un), 8), pad(QStringLiteral("VELHO"), 16)));
    }
    // Equal lower and upper bounds limit the run to company 01, unit MATRIZ. Only that unit's
    // stale rows should disappear, and X is written in their place.
    CalculaSeparacao({QStringLiteral("01"), QStringLiteral("01"), pad(QStringLiteral("MATRIZ"), 8), pad(QStringLiteral("MATRIZ"), 8)});
    for (const char* tabela : {"AuxVOrvVQPed", "AuxVDOrvVQPed"}) {
        SCOPED_TRACE(tabela);
        // Both tables must end up holding FILIAL's untouched stale row and MATRIZ's new X row.
        EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(trim(UNIDADE) || ':' || trim(COD_ITEM)) FROM (SELECT * FROM %1 ORDER BY 2, 3)")
                            .arg(QString::fromLatin1(tabela))),
                  QStringLiteral("FILIAL:VELHO,MATRIZ:X"));
    }
    // An empty selection leaves the tables of the ranges empty.
    executa(QStringLiteral("DELETE FROM AUXORVVQPED"));
    // With the selection emptied, the full range is cleared and nothing is written, so the summary
    // counts zero items.
    const auto resumo = CalculaSeparacao(kTudo);
    EXPECT_EQ(resumo.itens, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed")) + conta(QStringLiteral("SELECT COUNT(*) FROM AuxVDOrvVQPed")), 0);
}

// Hundreds of items cost a handful of statements, not a few per item, and
// the items on either side of the boundary between two reads keep their
// package and stock.
TEST_F(CalculoSeparacao, ManyItemsTakeAFewStatements) {
    // 450 items means the checked indices 399 and 400 fall on either side of the boundary between
    // reads, and 449 is the last item.
    constexpr int kItens = 450;
    // Codes are zero-padded to four digits, IT0000 to IT0449, so text order matches numeric order.
    const auto codigo = [](int i) { return QStringLiteral("IT%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < kItens; ++i) {
        // 3 units against a package of 5 round to one package of 5, taken from the single lot L1.
        item(codigo(i), 5);
        estoque(codigo(i), QStringLiteral("A1"), QStringLiteral("L1"), 100, QStringLiteral("20250101"));
        linha({QStringLiteral("P%1").arg(i), codigo(i), 3});
    }
    // Counting the database's statements before and after the call bounds the whole run to fewer
    // than 40, however many items there are.
    const long long antes = core::gBancoDados().statementCount();
    const auto resumo = CalculaSeparacao(kTudo);
    EXPECT_LT(core::gBancoDados().statementCount() - antes, 40);
    EXPECT_EQ(resumo.itens, kItens);
    // Each item's plentiful single lot gives exactly one allocation per item.
    EXPECT_EQ(resumo.alocacoes, kItens);
    for (int i : {0, 399, 400, kItens - 1}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(separado(codigo(i)).volumes, 1);
        EXPECT_EQ(alocacoes(codigo(i)), QStringList{QStringLiteral("A1/L1=5")});
    }
}

} // namespace
