/*
 * Tests GravaFreteNotas, which stores an accepted CT-e record as one freight row per found invoice
 * in InfoDadosNFCTE and its expense components in InfoDadosDespNFCTE. registro builds records with
 * given totals, components and invoice values. The fixture reads stored rows back as short texts
 * for comparison. The cases cover apportionment by invoice value, column padding, apostrophes in
 * file values and reimports. They also cover undoing a failing CT-e, two stations storing the same
 * CT-e, the query plans of the key lookups, receipt-date ranges and the SQL text per dialect.
 */
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "freight/BaseImportacao.h"
#include "freight/Frete.h"
#include "freight/GravaFrete.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace teste;
using frete::RegistroCTe;

namespace {

// Stored as every row's import date, 2024-03-15 08:30:05.
const QDateTime kProcessamento(QDate(2024, 3, 15), QTime(8, 30, 5));
const QString kCaminho = QStringLiteral("/dados/cte/CTE4321.XML");

// An invoice the CT-e lists, with the product value its share is weighed by.
struct Nota {
    int numero; // 0: not found
    double valor;
};

// Builds an accepted record for the main unit with taker 0; only the totals, components and
// invoices vary.
RegistroCTe registro(double total, double receber, const std::vector<std::pair<QString, double>>& componentes,
                     const std::vector<Nota>& notas) {
    RegistroCTe r;
    r.tomador = "0";
    r.chaveCTe = cteBase().chave;
    r.empresa = "01";
    r.unidade = "MATRIZ  ";
    r.cnpjTomador = kCnpjMatriz;
    r.cnpjTransp = kCnpjTransp;
    r.cpfTransp = "00000000000";
    r.nomeTransp = "Transportadora Rápido Sul Ltda.";
    r.natOper = "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE";
    r.numCTe = "4321";
    r.observacao = "Entrega agendada";
    r.dataRecebto = "14/03/2024";
    r.total = total;
    r.receber = receber;
    for (const auto& [nome, valor] : componentes)
        r.componentes.push_back({nome, valor});
    for (const Nota& n : notas) {
        frete::ReferenciaNF ref;
        // A not-found reference still gets a key, that of invoice 29999, but no type, number or
        // value.
        ref.chave = chaveNota(n.numero ? n.numero : 29999);
        if (n.numero) {
            ref.tipoNota = "S";
            ref.numNota = QStringLiteral("%1").arg(n.numero, 10, 10, QLatin1Char('0'));
            ref.valor = n.valor;
        }
        r.referencias.push_back(ref);
    }
    r.encontrado = true;
    return r;
}

class GravaFrete : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Every stored row gets this padded registration as MATR_IMPORTACAO.
        core::gMatricula = pad("SEPARADOR", 15);
    }

    bool grava(const RegistroCTe& r) { return frete::GravaFreteNotas(r, kCaminho, kProcessamento, log.sink()); }

    // Returns the first column of each row as text, in the statement's order.
    QStringList linhas(const QString& sql) {
        QStringList l;
        for (plat::Recordset rs = core::gBancoDados().openRecordset(sql); !rs.eof(); rs.moveNext())
            l << rs.field(0).toString();
        return l;
    }
    QStringList fretes() {
        // One line per freight row: invoice, freight and billed freight, each with two decimals,
        // ordered by invoice number.
        return linhas("SELECT TRIM(NUM_NOTA) || ' ' || printf('%.2f', VALOR_FRETE) || ' ' || printf('%.2f', VALOR_FAT_FRETE) "
                      "FROM InfoDadosNFCTE ORDER BY NUM_NOTA");
    }
    QStringList componentes() {
        // Ordering by rowid keeps each invoice's components in insertion order, so the order they
        // are written in is checked too.
        return linhas("SELECT TRIM(NUM_NOTA) || ' ' || TRIM(TIPO_DESPESA) || ' ' || printf('%.2f', VALOR_DESPESA) "
                      "FROM InfoDadosDespNFCTE ORDER BY NUM_NOTA, rowid");
    }

    LogMemoria log;
};

struct Exemplo {
    const char* caso;
    double total, receber;
    std::vector<std::pair<QString, double>> componentes;
    std::vector<Nota> notas;
    QStringList fretes;
    QStringList componentesEsperados;
};

// A share is the invoice's product value over the sum of the found values. For 100 and 300 the
// shares are 0.25 and 0.75: a total of 50 becomes 12.50 and 37.50, 40 becomes 10.00 and 30.00, and
// a component of 30 becomes 7.50 and 22.50.
TEST_F(GravaFrete, WorkedExamplesOfTheApportionment) {
    // Three equal values each get 33.33, summing to 99.99. In the last case the blank and zero
    // components are dropped and GRIS takes 50 − 30 = 20, split as 5.00 and 15.00.
    const Exemplo exemplos[] = {
        {"one invoice takes everything", 150, 120, {{"FRETE PESO", 100}, {"GRIS", 50}}, {{10001, 500}},
         {"0000010001 150.00 120.00"}, {"0000010001 FRETE PESO 100.00", "0000010001 GRIS 50.00"}},
        {"product values 100 and 300", 50, 40, {{"FRETE PESO", 30}, {"GRIS", 20}}, {{10001, 100}, {10002, 300}},
         {"0000010001 12.50 10.00", "0000010002 37.50 30.00"},
         {"0000010001 FRETE PESO 7.50", "0000010001 GRIS 5.00", "0000010002 FRETE PESO 22.50", "0000010002 GRIS 15.00"}},
        {"three equal values", 100, 100, {{"FRETE PESO", 100}}, {{10001, 250}, {10002, 250}, {10003, 250}},
         {"0000010001 33.33 33.33", "0000010002 33.33 33.33", "0000010003 33.33 33.33"},
         {"0000010001 FRETE PESO 33.33", "0000010002 FRETE PESO 33.33", "0000010003 FRETE PESO 33.33"}},
        {"a product value of 0", 90, 60, {{"FRETE PESO", 90}}, {{10001, 0}, {10002, 100}, {10003, 100}},
         {"0000010001 0.00 0.00", "0000010002 45.00 30.00", "0000010003 45.00 30.00"},
         {"0000010001 FRETE PESO 0.00", "0000010002 FRETE PESO 45.00", "0000010003 FRETE PESO 45.00"}},
        {"a product value of 0 on the last invoice", 90, 60, {{"FRETE PESO", 90}}, {{10001, 100}, {10002, 200}, {10003, 0}},
         {"0000010001 30.00 20.00", "0000010002 60.00 40.00", "0000010003 0.00 0.00"},
         {"0000010001 FRETE PESO 30.00", "0000010002 FRETE PESO 60.00", "0000010003 FRETE PESO 0.00"}},
        {"one of several found takes everything", 50, 40, {{"FRETE PESO", 30}, {"GRIS", 20}}, {{0, 0}, {10002, 300}, {0, 0}},
         {"0000010002 50.00 40.00"}, {"0000010002 FRETE PESO 30.00", "0000010002 GRIS 20.00"}},
        {"the last valid component absorbs the rest; blank and zero ones are left out", 50, 40,
         {{"FRETE PESO", 30}, {"", 5}, {"GRIS", 10}, {"PEDAGIO", 0}}, {{10001, 100}, {10002, 300}},
         {"0000010001 12.50 10.00", "0000010002 37.50 30.00"},
         {"0000010001 FRETE PESO 7.50", "0000010001 GRIS 5.00", "0000010002 FRETE PESO 22.50", "0000010002 GRIS 15.00"}},
    };
    // Each example starts from empty tables, since a second store of the same CT-e would be
    // refused.
    for (const Exemplo& e : exemplos) {
        executa("DELETE FROM InfoDadosNFCTE");
        executa("DELETE FROM InfoDadosDespNFCTE");
        EXPECT_TRUE(grava(registro(e.total, e.receber, e.componentes, e.notas))) << e.caso;
        EXPECT_EQ(fretes(), e.fretes) << e.caso;
        EXPECT_EQ(componentes(), e.componentesEsperados) << e.caso;
    }
    EXPECT_TRUE(log.linhas.isEmpty());
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(GravaFrete, RowsAreWrittenColumnByColumnWithTheirPadding) {
    struct Caso {
        const char* emissor;
        QString cnpj;
        QString cnpjGravado;
    };
    // A 14-digit CNPJ is stored left-padded with one zero to 15 characters; an all-zero CNPJ
    // becomes 15 zeros.
    const Caso casos[] = {{"CNPJ issuer", kCnpjTransp, "012345678000195"}, {"CPF issuer", "00000000000000", "000000000000000"}};
    for (const Caso& c : casos) {
        executa("DELETE FROM InfoDadosNFCTE");
        executa("DELETE FROM InfoDadosDespNFCTE");
        RegistroCTe r = registro(150, 120, {{"FRETE PESO", 150}}, {{10001, 10}});
        r.cnpjTransp = c.cnpj;
        // A 70-character name with an apostrophe, stored with a space in its place and cut to 55.
        r.nomeTransp = "Transportes d'Oeste " + QString(50, 'x');
        // 300 characters, of which the column keeps 255.
        r.observacao = QString(300, 'o');
        r.numCTe = "4321";
        // The path's apostrophe is kept in ANEXO, padded to 150, unlike the one in the name.
        ASSERT_TRUE(frete::GravaFreteNotas(r, "/dados/cte/CTE'1.XML", kProcessamento, log.sink())) << c.emissor;
        plat::Recordset rs = core::gBancoDados().openRecordset("SELECT * FROM InfoDadosNFCTE");
        ASSERT_FALSE(rs.eof());
        const std::pair<const char*, QString> colunas[] = {
            {"EMPRESA", "01"},
            {"UNIDADE", "MATRIZ  "},
            {"TIPO_NOTA", "S"},
            {"NUM_NOTA", "0000010001"},
            {"MANUAL", "N"},
            {"CHAVE_CTE", cteBase().chave},
            {"NUM_CTE", "4321      "},
            {"CNPJTRANSP", c.cnpjGravado},
            {"NOMETRANSP", ("Transportes d Oeste " + QString(50, 'x')).left(55)},
            {"NAT_OPER", pad("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE", 50)},
            {"DATA_RECEBTO", "2024-03-14 00:00:00"},
            {"MATR_IMPORTACAO", pad("SEPARADOR", 15)},
            {"DATA_IMPORTACAO", "2024-03-15 08:30:05"},
            {"OBSERVACAO", QString(255, 'o')},
            {"ANEXO", pad("/dados/cte/CTE'1.XML", 150)},
        };
        for (const auto& [coluna, valor] : colunas)
            EXPECT_EQ(rs.text(coluna), valor) << c.emissor << " " << coluna;
        EXPECT_DOUBLE_EQ(rs.field("VALOR_FRETE").toDouble(), 150.0);
        EXPECT_DOUBLE_EQ(rs.field("VALOR_FAT_FRETE").toDouble(), 120.0);
    }
}

TEST_F(GravaFrete, FileValuesNeverReachTheStatementRaw) {
    // A component name, a carrier name and a CT-e number holding apostrophes and statement text.
    RegistroCTe r = registro(10, 10, {{"X' OR '1'='1", 10}}, {{10001, 10}});
    r.nomeTransp = "x'); DELETE FROM InfoDadosNFCTE; --";
    r.numCTe = "\\'";
    ASSERT_TRUE(grava(r));
    // Each apostrophe comes back as a space and the value is padded to its column. The row read
    // back shows the text was stored as a value.
    EXPECT_EQ(valor("SELECT NOMETRANSP FROM InfoDadosNFCTE"), pad("x ); DELETE FROM InfoDadosNFCTE; --", 55));
    EXPECT_EQ(valor("SELECT NUM_CTE FROM InfoDadosNFCTE"), pad("\\ ", 10));
    EXPECT_EQ(valor("SELECT TIPO_DESPESA FROM InfoDadosDespNFCTE"), pad("X  OR  1 = 1", 50));
}

TEST_F(GravaFrete, ReimportSkipsImportedInvoicesAndKeepsTheirShares) {
    const RegistroCTe r = registro(50, 40, {{"FRETE PESO", 30}, {"GRIS", 20}}, {{10001, 100}, {10002, 300}});
    ASSERT_TRUE(grava(r));
    const QStringList todos = fretes();
    // The log line written for each invoice whose share of this CT-e is already stored.
    const QString ja = "CT-e para Nota Fiscal já foi importado: S-%1 CT-e: " + r.chaveCTe;

    // A second store of the same record writes nothing, returns false and logs both invoices.
    EXPECT_FALSE(grava(r)) << "every invoice already imported";
    EXPECT_EQ(log.linhas, QStringList({ja.arg("0000010001"), ja.arg("0000010002")}));
    EXPECT_EQ(fretes(), todos);
    EXPECT_EQ(componentes().size(), 4);

    struct Caso {
        const char* apagada;
        QString nota;
        QString linha;
        QStringList componentes;
    };
    const Caso casos[] = {
        {"first invoice", "0000010001", "0000010001 12.50 10.00", {"0000010001 FRETE PESO 7.50", "0000010001 GRIS 5.00"}},
        {"last invoice", "0000010002", "0000010002 37.50 30.00", {"0000010002 FRETE PESO 22.50", "0000010002 GRIS 15.00"}},
    };
    for (const Caso& c : casos) {
        for (const char* tabela : {"InfoDadosNFCTE", "InfoDadosDespNFCTE"})
            executa(QStringLiteral("DELETE FROM %1 WHERE NUM_NOTA = '%2'").arg(QLatin1String(tabela), c.nota));
        log.linhas.clear();
        EXPECT_TRUE(grava(r)) << c.apagada;
        // The restored invoice gets its proportional share, so all freight rows equal those of the
        // first store.
        EXPECT_EQ(fretes(), todos) << c.apagada << ": its proportional share, not the whole CT-e";
        EXPECT_EQ(linhas("SELECT TRIM(NUM_NOTA) || ' ' || TRIM(TIPO_DESPESA) || ' ' || printf('%.2f', VALOR_DESPESA) "
                         "FROM InfoDadosDespNFCTE WHERE NUM_NOTA = '" + c.nota + "' ORDER BY rowid"),
                  c.componentes)
            << c.apagada;
        // The invoice still stored gives exactly one log line.
        EXPECT_EQ(log.linhas.size(), 1) << c.apagada;
    }
}

TEST_F(GravaFrete, AFailingInsertLeavesNoRowOfTheCTe) {
    struct Caso {
        const char* caso;
        const char* gatilho;
    };
    const Caso casos[] = {
        {"freight row of the second invoice",
         "CREATE TRIGGER falha BEFORE INSERT ON InfoDadosNFCTE WHEN NEW.NUM_NOTA = '0000010002' "
         "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END"},
        {"last component of the second invoice",
         "CREATE TRIGGER falha BEFORE INSERT ON InfoDadosDespNFCTE WHEN NEW.NUM_NOTA = '0000010002' AND NEW.TIPO_DESPESA LIKE 'GRIS%' "
         "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END"},
    };
    // With three invoices, the first invoice's rows are written before the forced failure in
    // either case.
    const RegistroCTe r = registro(50, 40, {{"FRETE PESO", 30}, {"GRIS", 20}}, {{10001, 100}, {10002, 300}, {10003, 100}});
    for (const Caso& c : casos) {
        // The trigger aborts a single insert with its own message, midway through the CT-e.
        executa(c.gatilho);
        dialogos.limpa();
        EXPECT_FALSE(grava(r)) << c.caso;
        // No row of any invoice remains: the whole CT-e is undone together.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 0) << c.caso;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE"), 0) << c.caso;
        ASSERT_EQ(dialogos.mensagens.size(), 1u) << c.caso;
        // The engine's message reaches the single dialog.
        EXPECT_TRUE(dialogos.mensagens[0].texto.contains("falha forçada")) << c.caso;
        // Dropped so the next case, and the final store, run without it.
        executa("DROP TRIGGER falha");
    }
    EXPECT_TRUE(grava(r)) << "nothing half-stored stands in the way of the next import";
    // 3 invoices, each with 2 components.
    EXPECT_EQ(fretes().size(), 3);
    EXPECT_EQ(componentes().size(), 6);
}

TEST_F(GravaFrete, TwoStationsImportingTheSameCTeStoreItOnce) {
    const RegistroCTe r = registro(150, 120, {{"FRETE PESO", 100}, {"GRIS", 50}}, {{10001, 500}});
    // The other station is half-way through the same CT-e: its freight row is
    // written but not committed, so the existence check here finds nothing.
    auto outra = outraEstacao();
    outra->beginTrans();
    // Writes the first invoice's freight row with this CT-e's values, using the same command the
    // import builds.
    outra->execute(frete::comandoFreteNota(r, r.referencias[0], 150, 120, kCaminho, kProcessamento));
    // The open write on the other connection blocks this station's insert, which fails with the
    // lock message in a dialog.
    EXPECT_FALSE(grava(r));
    EXPECT_EQ(dialogos.textos(), QStringList{"Impossível gravar dados, Registro está bloqueado por outro usuário"});
    outra->commitTrans();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE"), 0) << "nothing of this station's attempt";
    // The committed row now makes the CT-e a duplicate: one log line and no new row.
    EXPECT_FALSE(grava(r)) << "once stored, the CT-e is already imported";
    EXPECT_EQ(log.linhas.size(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 1);
}

// The engine's plan for a statement, one step a line.
QString plano(const QString& sql) {
    // EXPLAIN QUERY PLAN is SQLite's; its detail column holds one line per step.
    QStringList passos;
    for (plat::Recordset rs = core::gBancoDados().openRecordset("EXPLAIN QUERY PLAN " + sql); !rs.eof(); rs.moveNext())
        passos << rs.text("detail");
    return passos.join('\n');
}

// The duplicate check and the complement lookup read one CT-e's rows by its
// key, never every row of the unit: an import would slow down with each CT-e
// it stores. The engine has no statistics here, as on a new database.
TEST_F(GravaFrete, LookupsOfStoredRowsGoByTheCTeKey) {
    const RegistroCTe r = registro(50, 40, {{"FRETE PESO", 50}}, {{10001, 100}, {10002, 300}});
    ASSERT_TRUE(grava(r));
    QStringList consultas;
    // Records every statement on InfoDadosNFCTE while the duplicate check and the complement
    // lookup run.
    plat::observaInstrucoes([&](const QString& sql) {
        if (sql.contains(QLatin1String("FROM InfoDadosNFCTE")))
            consultas << sql;
    });
    EXPECT_FALSE(grava(r));
    frete::ReferenciaNF complementada;
    complementada.chave = r.chaveCTe;
    // The complement lookup finds the first invoice the CT-e stored.
    EXPECT_TRUE(frete::ConsultaCTeBanco().BuscaCTeComplementado(r.empresa, r.unidade, complementada));
    plat::observaInstrucoes({});
    EXPECT_EQ(complementada.numNota, "0000010001");
    // Three statements in all must reach the table, and each must be searched by CHAVE_CTE in its
    // plan.
    ASSERT_EQ(consultas.size(), 3);
    for (const QString& sql : consultas)
        EXPECT_TRUE(plano(sql).contains("CHAVE_CTE=?")) << sql.simplified().toStdString() << "\n" << plano(sql).toStdString();
}

// Each invoice a CT-e names is found by its access key, never by reading all
// the unit's invoices: on a large invoice table every reference would cost a
// scan. No statistics, as on a new database.
TEST_F(GravaFrete, TheInvoiceLookupGoesByTheAccessKey) {
    // Runs the import base's commands before the plan is read.
    for (const QString& c : comandosBaseImportacao())
        core::gBancoDados().execute(c);
    QStringList consultas;
    plat::observaInstrucoes([&](const QString& sql) {
        if (sql.contains(QLatin1String("FROM VNDANFCD")))
            consultas << sql;
    });
    frete::ReferenciaNF nota;
    nota.chave = chaveNota(10003);
    // Looks up invoice 10003 of company 01, unit MATRIZ, by its key.
    const bool achou = frete::ConsultaCTeBanco().BuscaNotaFiscalCTe("01", "MATRIZ  ", nota);
    plat::observaInstrucoes({});
    EXPECT_TRUE(achou);
    EXPECT_EQ(nota.numNota, "0000010003");
    ASSERT_EQ(consultas.size(), 1);
    // A single statement, searched by ANFCD_CHAVE_NFE in its plan.
    EXPECT_TRUE(plano(consultas[0]).contains("ANFCD_CHAVE_NFE=?")) << plano(consultas[0]).toStdString();
}

TEST_F(GravaFrete, AReceiptDateFallsInsideItsOwnDay) {
    // Each CT-e gets its own key, 5001 and then 5002, so the second is not taken for the first.
    int numero = 5000;
    for (const char* dia : {"01/03/2024", "31/03/2024"}) {
        RegistroCTe r = registro(10, 10, {{"FRETE PESO", 10}}, {{10001, 10}});
        r.chaveCTe = db::chaveAcesso(35, QDate(2024, 3, 1), kCnpjTransp, 57, 1, ++numero, 1);
        // Stored as that day at 00:00:00.
        r.dataRecebto = dia;
        ASSERT_TRUE(grava(r));
    }
    const auto entre = [&](const char* de, const char* ate) {
        return conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE DATA_RECEBTO BETWEEN " + core::FormataDataHoraSQL(de) + " AND " +
                     core::FormataDataHoraSQL(ate));
    };
    // Range ends are written DDMMYYYYhhmmss, from 00:00:00 to 23:59:59, and converted by
    // FormataDataHoraSQL.
    EXPECT_EQ(entre("01032024000000", "31032024235959"), 2);
    EXPECT_EQ(entre("01032024000000", "01032024235959"), 1) << "the first day of the range";
    EXPECT_EQ(entre("31032024000000", "31032024235959"), 1) << "the last day of the range";
    // A range that leaves out both end days finds neither row.
    EXPECT_EQ(entre("02032024000000", "30032024235959"), 0);
}

TEST(ComandoFreteNota, PathsAndDatesPerDialect) {
    // This test has no database fixture, so it sets the registration and the dialect itself.
    core::gMatricula = teste::pad("SEPARADOR", 15);
    const RegistroCTe r = registro(150, 120, {{"FRETE PESO", 150}}, {{10001, 10}});
    // 16 characters, with two backslashes and an apostrophe.
    const QString caminho = "C:\\CTE\\ARQ'1.XML";
    struct Caso {
        const char* dialeto;
        QString data, anexo;
    };
    // Path plus padding makes 150 characters: 16 + 134, or 18 + 132 for SYBASEANY with its doubled
    // backslashes. In every dialect the apostrophe is doubled inside the literal.
    const Caso casos[] = {
        // The doubled path is what fills the column.
        {"SYBASEANY", "DATE ('2024/03/14'), ", "'C:\\\\CTE\\\\ARQ''1.XML" + QString(132, ' ') + "' ) "},
        {"SQLSERVER", "'2024/03/14', ", "'C:\\CTE\\ARQ''1.XML" + QString(134, ' ') + "' ) "},
        {"SQLITE", "'2024-03-14 00:00:00', ", "'C:\\CTE\\ARQ''1.XML" + QString(134, ' ') + "' ) "},
    };
    for (const Caso& c : casos) {
        // The dialect selects the date syntax and the path quoting of the command.
        core::gServidorSQL = c.dialeto;
        const QString sql = frete::comandoFreteNota(r, r.referencias[0], 150, 120, caminho, kProcessamento);
        EXPECT_TRUE(sql.contains(c.data)) << c.dialeto;
        EXPECT_TRUE(sql.endsWith(c.anexo)) << c.dialeto;
    }
    // Clears the login values set in this test before later tests run.
    core::limpaValoresLogin();
}

} // namespace
