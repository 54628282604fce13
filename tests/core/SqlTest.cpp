/*
 * Tests the SQL text builders against each dialect named in gServidorSQL and each decimal mark in
 * gSeparadorDecimal, then runs the generated text on the embedded SQLite database that the
 * BancoTeste fixture opens. Every builder reads those two globals, so the pure tests set them
 * before each call, and some tests leave them changed for whatever runs next. The fixture tests
 * check several things on real rows: dates and moments, quoted text and engine functions. They
 * also check how a second station's write lock and a reader's snapshot interact with gBancoDados
 * transactions, and when ObtemDataHoraServidor falls back to the local clock.
 */
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "support/BancoTeste.h"
#include "support/QtGTest.h"

#include <QDateTime>

using namespace core;

namespace {

// One row of the dialect table: the dialect name and the expected date and date-time literals,
// where an empty expectation means the builder returns empty text for that dialect.
struct Dialeto {
    const char* nome;
    const char* data;
    const char* dataHora;
};

TEST(SqlLiterals, DatesAndTimestampsPerDialect) {
    // Inputs are DDMMYYYY and DDMMYYYYHHMMSS. SQLITE turns a bare date into midnight of that day,
    // and ACCESS, SQLBASE and an unknown name give empty text where the table shows it.
    const Dialeto casos[] = {
        {"ORACLE", "TO_DATE('25122023','DDMMYYYY')", "TO_DATE('05012024 081502','DDMMYYYY HH24MISS')"},
        {"SQLSERVER", "'2023/12/25'", "'2024/01/05 08:15:02'"},
        {"SYBASESRV", "'2023/12/25'", "'2024/01/05 08:15:02'"},
        {"SYBASEANY", "DATE ('2023/12/25')", "DATETIME ('2024/01/05 08:15:02')"},
        {"SQLITE", "'2023-12-25 00:00:00'", "'2024-01-05 08:15:02'"},
        {"ACCESS", "#12/25/2023#", ""},
        {"SQLBASE", "12/25/2023", ""},
        {"OUTRO", "", ""},
    };
    for (const auto& c : casos) {
        gServidorSQL = QString::fromLatin1(c.nome);
        // The dialect name is streamed after each check so that a failure names its row.
        EXPECT_EQ(FormataDataSQL("25122023"), QString::fromLatin1(c.data)) << c.nome;
        EXPECT_EQ(FormataDataHoraSQL("05012024081502"), QString::fromLatin1(c.dataHora)) << c.nome;
    }
    gServidorSQL = "SQLSERVER";
    // A DD/MM/YYYY date gives the same literal as its bare digits.
    EXPECT_EQ(FormataDataSQL("25/12/2023"), "'2023/12/25'");
    // The 31st of February, seven digits, letters and empty text all throw plat::Erro rather than
    // build a literal.
    for (const char* invalida : {"31022023", "2512202", "ab122023", ""})
        EXPECT_THROW(FormataDataSQL(QString::fromLatin1(invalida)), plat::Erro) << invalida;
    // Hour 25 in the time part is refused the same way.
    EXPECT_THROW(FormataDataHoraSQL("05012024251502"), plat::Erro);
}

TEST(SqlDialects, FunctionsPerDialect) {
    struct Caso {
        const char* nome;
        const char* substring;
        const char* concatena;
        const char* maiusculas;
        const char* semFinal;
        const char* chaveMes;
    };
    // SQLSERVER and SYBASESRV concatenate with +, the others with ||. For sqlSemFinal only
    // SQLSERVER guards the length with CASE, so a code shorter than the cut gives a length of 0
    // rather than a negative one.
    const Caso casos[] = {
        {"SQLSERVER", "SUBSTRING(A.X,3,2)", "A.X + A.Y", "UPPER(A.X)",
         "SUBSTRING(OPCAO.FUNCAO, 1, CASE WHEN LEN(RTRIM(OPCAO.FUNCAO)) > 2 THEN LEN(RTRIM(OPCAO.FUNCAO)) - 2 ELSE 0 END)",
         "CONVERT(CHAR(6),T.D,112)"},
        {"SYBASESRV", "SUBSTRING(A.X,3,2)", "A.X + A.Y", "UPPER(A.X)",
         "SUBSTR(OPCAO.FUNCAO, 1, LENGTH(TRIM(OPCAO.FUNCAO)) - 2)", "CAST(DATEFORMAT(T.D,'YYYYMM') AS CHAR(6))"},
        {"SYBASEANY", "SUBSTR(A.X,3,2)", "A.X || A.Y", "UCASE(A.X)",
         "SUBSTR(OPCAO.FUNCAO, 1, LENGTH(TRIM(OPCAO.FUNCAO)) - 2)", "CAST(DATEFORMAT(T.D,'YYYYMM') AS CHAR(6))"},
        {"ORACLE", "SUBSTR(A.X,3,2)", "A.X || A.Y", "UPPER(A.X)",
         "SUBSTR(OPCAO.FUNCAO, 1, LENGTH(TRIM(OPCAO.FUNCAO)) - 2)", "TO_CHAR(T.D,'YYYYMM')"},
        {"SQLITE", "SUBSTR(A.X,3,2)", "A.X || A.Y", "UPPER(A.X)",
         "SUBSTR(OPCAO.FUNCAO, 1, LENGTH(TRIM(OPCAO.FUNCAO)) - 2)", "strftime('%Y%m',T.D)"},
    };
    for (const auto& c : casos) {
        gServidorSQL = QString::fromLatin1(c.nome);
        EXPECT_EQ(sqlSubstring("A.X", 3, 2), QString::fromLatin1(c.substring)) << c.nome;
        EXPECT_EQ(sqlConcatena("A.X", "A.Y"), QString::fromLatin1(c.concatena)) << c.nome;
        EXPECT_EQ(sqlMaiusculas("A.X"), QString::fromLatin1(c.maiusculas)) << c.nome;
        EXPECT_EQ(sqlSemFinal("OPCAO.FUNCAO", 2), QString::fromLatin1(c.semFinal)) << c.nome;
        EXPECT_EQ(sqlChaveMes("T.D"), QString::fromLatin1(c.chaveMes)) << c.nome;
        // Only ORACLE needs a FROM clause for a one-row SELECT, and every other dialect gets empty
        // text.
        EXPECT_EQ(sqlDeUmaLinha(), gServidorSQL == "ORACLE" ? " FROM DUAL" : "") << c.nome;
    }
    // Cleared so that later tests do not inherit the last dialect of the table.
    gServidorSQL.clear();
}

TEST(SqlLiterals, NumberMembersFollowTheDecimalMark) {
    struct Caso {
        const char* entrada;
        const char* ponto;
        const char* virgula;
    };
    // Each entry reads the same input under both marks. The last dot or comma is the decimal
    // point, thousands dots are dropped, surrounding blanks are ignored, and empty, non-numeric or
    // negative text gives zero. For example, 2,455 rounds up to 2.46.
    const Caso casos2[] = {
        {"1.5", "1.50", "1,50"},         {"1234,5", "1234.50", "1234,50"}, {"1.234,56", "1234.56", "1234,56"},
        {"", "0.00", "0,00"},            {"12a", "0.00", "0,00"},          {"-3", "0.00", "0,00"},
        {"2,455", "2.46", "2,46"},       {" 7 ", "7.00", "7,00"},          {"9999999999,994", "9999999999.99", "9999999999,99"},
    };
    for (const auto& c : casos2) {
        gSeparadorDecimal = ".";
        EXPECT_EQ(FormataNumeroSQL2_13(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.ponto)) << c.entrada;
        gSeparadorDecimal = ",";
        EXPECT_EQ(FormataNumeroSQL2_13(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.virgula)) << c.entrada;
    }
    gSeparadorDecimal = ".";
    // The double overload rounds to two places too, so 0.1 + 0.2 comes out as 0.30.
    EXPECT_EQ(FormataNumeroSQL2_13(2.456), "2.46");
    EXPECT_EQ(FormataNumeroSQL2_13(0.1 + 0.2), "0.30");
    EXPECT_EQ(FormataNumeroSQL2_13(1.005), "1.01"); // decimal, not binary, rounding
    // The 3_12 and 3_18 variants write three decimals, padding 1.5 to 1.500.
    EXPECT_EQ(FormataNumeroSQL3_12("1.5"), "1.500");
    EXPECT_EQ(FormataNumeroSQL3_12("1.25"), "1.250");
    EXPECT_EQ(FormataNumeroSQL3_18("1.234,500"), "1234.500");
    gSeparadorDecimal = ",";
    EXPECT_EQ(FormataNumeroSQL3_18("1.234,500"), "1234,500");
    // Text with a "." that does not end in exactly N decimals, and numbers too
    // wide for the literal, are refused instead of sent wrong.
    EXPECT_THROW(FormataNumeroSQL2_13("1.234,5"), plat::Erro);
    // Eleven integer digits overflow the two-decimal literal and nine overflow the 3_12 one, while
    // eight still fit.
    EXPECT_THROW(FormataNumeroSQL2_13("99999999999"), plat::Erro);
    EXPECT_THROW(FormataNumeroSQL3_12("999999999"), plat::Erro);
    // The comma mark set above is still in force, hence 99999999,000.
    EXPECT_EQ(FormataNumeroSQL3_12("99999999"), "99999999,000");
}

TEST(SqlLiterals, ValueAndNumberConversion) {
    // ConverteValor returns a double rounded to four places and reads either mark. ConverteNumero
    // returns a QVariant that stays as the original text when the input uses the mark that is not
    // configured.
    gSeparadorDecimal = ".";
    EXPECT_DOUBLE_EQ(ConverteValor("12.50"), 12.5);
    EXPECT_DOUBLE_EQ(ConverteValor("1.234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(ConverteValor(""), 0.0);
    EXPECT_DOUBLE_EQ(ConverteValor("3.14159"), 3.1416);
    // Spaces and trailing letters are ignored, so " 12 .5kg" reads as 12.5.
    EXPECT_DOUBLE_EQ(ConverteValor(" 12 .5kg"), 12.5);
    EXPECT_DOUBLE_EQ(ConverteNumero("12.5").toDouble(), 12.5);
    EXPECT_EQ(ConverteNumero("1,5").toString(), "1,5");
    gSeparadorDecimal = ",";
    EXPECT_EQ(ConverteNumero("12.5").typeId(), QMetaType::QString);
    EXPECT_EQ(ConverteNumero("12.5").toString(), "12.5");
    EXPECT_DOUBLE_EQ(ConverteValor("1.234,50"), 1234.5);
    // Under the comma mark, empty text is refused rather than read as zero.
    EXPECT_THROW(ConverteValor(""), plat::Erro);
}

TEST(SqlLiterals, TwoDigitYears) {
    // Two-digit years 00 to 89 become 20xx and 90 to 99 become 19xx, so 89 gives 2089 and 90 gives
    // 1990. Eight-digit and empty dates pass through unchanged.
    const char* casos[][2] = {{"010189", "01012089"}, {"010125", "01012025"}, {"311299", "31121999"},
                              {"010190", "01011990"}, {"01012025", "01012025"}, {"", ""}};
    for (const auto& c : casos) {
        QString d = QString::fromLatin1(c[0]);
        EXPECT_EQ(CompletaAnoData(d), QString::fromLatin1(c[1]));
        EXPECT_EQ(d, QString::fromLatin1(c[1])) << "the caller's variable changes too";
    }
}

TEST(SqlQuoting, HostileTextNeverLeavesTheLiteral) {
    // Under SQLSERVER, literalTexto replaces each apostrophe with a space, pads the text to the
    // given width with spaces and cuts longer text, so the quote is not closed early.
    gServidorSQL = "SQLSERVER";
    EXPECT_EQ(literalTexto("x' OR '1'='1"), "'x  OR  1 = 1'");
    EXPECT_EQ(literalTexto("D'AVILA", 10), "'D AVILA   '");
    EXPECT_EQ(literalTexto("ABCDEFGHIJKL", 5), "'ABCDE'");
    EXPECT_EQ(literalTexto("\\'"), "'\\ '");
    // SYBASEANY also doubles each backslash, and caminhoLido undoes the doubling when a path is
    // read back.
    gServidorSQL = "SYBASEANY";
    EXPECT_EQ(literalTexto("C:\\'x"), "'C:\\\\ x'");
    // literalCaminho keeps apostrophes by doubling them instead of blanking them, so the path is
    // stored as written.
    EXPECT_EQ(literalCaminho("C:\\Pasta d'Água\\"), "'C:\\\\Pasta d''Água\\\\'");
    EXPECT_EQ(caminhoLido("C:\\\\Pasta\\\\"), "C:\\Pasta\\");
    // Cut to the column as stored: a doubled backslash takes two places and is
    // never split, nor is a character outside the basic plane.
    EXPECT_EQ(literalCaminho("C:\\ab", 5), "'C:\\\\a'");
    EXPECT_EQ(literalCaminho("ab\\c", 3), "'ab '");
    EXPECT_EQ(literalCaminho(QString::fromUtf8("ab\U0001F600"), 3), "'ab '");
    // Under SQLSERVER backslashes stay single. A network path keeps its leading pair, caminhoLido
    // leaves it alone, and ab\c cut to 3 ends in the backslash.
    gServidorSQL = "SQLSERVER";
    EXPECT_EQ(literalCaminho("\\\\servidor\\d'x"), "'\\\\servidor\\d''x'");
    EXPECT_EQ(caminhoLido("\\\\servidor\\x"), "\\\\servidor\\x");
    EXPECT_EQ(literalCaminho("ab\\c", 3), "'ab\\'");
    // A doubled apostrophe takes one stored place: d'x is three characters, so two spaces pad it
    // to width 5.
    EXPECT_EQ(literalCaminho("d'x", 5), "'d''x  '");
    // literalLike keeps % and _ as wildcards and blanks the apostrophe as literalTexto does.
    EXPECT_EQ(literalLike("%D'AVILA_"), "'%D AVILA_'");
    gServidorSQL = "SYBASEANY";
    EXPECT_EQ(literalLike("%C:\\'%"), "'%C:\\\\ %'");
    // TrocaApostrofos changes the caller's string in place as well as returning it.
    QString t = "''";
    EXPECT_EQ(TrocaApostrofos(t), "  ");
    EXPECT_EQ(t, "  ");
}

// Fixture tests against the database BancoTeste opens, using its helpers executa, conta and valor
// to run statements.
class SqlNoBanco : public teste::BancoTeste {};

TEST_F(SqlNoBanco, SqliteLiteralsCompareDaysAndMoments) {
    executa("CREATE TABLE M (D DATETIME)");
    // Both literals are text in the same layout, so the day literal, midnight of 5 January, sorts
    // before the moment at 08:15:02 and the range holds it.
    executa("INSERT INTO M VALUES (" + FormataDataHoraSQL("05012024081502") + ")");
    // A range that starts on the day of a moment includes it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM M WHERE D >= " + FormataDataSQL("05012024") +
                    " AND D <= " + FormataDataHoraSQL("05012024235959")),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM M WHERE D >= " + FormataDataSQL("06012024")), 0);
    const QString hostil = "x' OR '1'='1";
    // Padded to 15 both on insert and in the WHERE, the blanked text matches the stored row, while
    // a different text matches nothing.
    executa("INSERT INTO GRLAMATR (AMATR_MATRICULA) VALUES (" + literalTexto(hostil, 15) + ")");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA = " + literalTexto(hostil, 15)), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA = " + literalTexto("x", 15)), 0);
}

TEST_F(SqlNoBanco, FunctionsOfTheEngineRunOnRealRows) {
    // COLLATE RTRIM makes trailing blanks in C irrelevant to comparisons. ORDER BY D returns the
    // 31 December row first.
    executa("CREATE TABLE M (C CHAR(8) COLLATE RTRIM, D DATETIME)");
    executa("INSERT INTO M VALUES ('1.2.3   ', " + FormataDataHoraSQL("05012024081502") + ")");
    executa("INSERT INTO M VALUES ('9', " + FormataDataSQL("31122023") + ")");
    // Take the row '1.2.3   ' as an example. The trimmed length of 5 minus 2 keeps 1.2, the month
    // key is 202401, and SUBSTR(C,3,1) is 2, which joined to 'a' and upper-cased gives A2. For '9'
    // the cut is empty and position 3 lies past the end, giving |202312|A.
    const QString sql = "SELECT " + sqlSemFinal("C", 2) + " || '|' || " + sqlChaveMes("D") + " || '|' || " +
                        sqlMaiusculas(sqlConcatena("'a'", sqlSubstring("C", 3, 1))) + " FROM M ORDER BY D";
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    ASSERT_FALSE(rs.eof());
    // A code shorter than the cut gives an empty text.
    EXPECT_EQ(rs.field(0).toString(), "|202312|A");
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toString(), "1.2|202401|A2");
    // A hostile pattern matches itself, never every row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM M WHERE C LIKE " + literalLike("x' OR '1'='1")), 0);
    // In LIKE a dot is literal and _ stands for any one character, so 1._% matches 1.2.3 but not
    // 9.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM M WHERE C LIKE " + literalLike("1._%")), 1);
}

// Another station holding the write lock refuses a write transaction when it
// begins, after the busy wait, never part-way once it has read: nothing of it
// has run, and the action can be tried again.
TEST_F(SqlNoBanco, EmbeddedEngineTakesTheWriteLockWhenAWriteTransactionBegins) {
    executa("INSERT INTO DOCNUMERO VALUES ('01', 'X', 'A')");
    // A second connection to the same database, standing for another station.
    auto outra = outraEstacao();
    outra->beginTrans();
    // This uncommitted UPDATE holds the write lock until the rollback below.
    outra->execute("UPDATE DOCNUMERO SET NUMERO = 'B'");
    try {
        // The plat::Transacao constructor itself must throw DbError, so control never reaches the
        // FAIL.
        plat::Transacao t(gBancoDados());
        FAIL() << "expected 3158 when the transaction begins";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.numero, plat::ErroRegistroBloqueado);
    }
    // The refusal leaves no transaction open on the main connection.
    EXPECT_FALSE(gBancoDados().inTransaction());
    outra->rollback();

    // Begun, it holds the lock from its first statement, a read: the other
    // station waits for it now.
    {
        // With the other station rolled back, the transaction starts, and its first statement, a
        // read, already holds the lock.
        plat::Transacao t(gBancoDados());
        EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), "A");
        // The other station's write is refused while this transaction is open.
        EXPECT_THROW(outra->execute("UPDATE DOCNUMERO SET NUMERO = 'B'"), plat::DbError);
        executa("UPDATE DOCNUMERO SET NUMERO = 'C'");
        t.commit();
    }
    EXPECT_EQ(valor("SELECT NUMERO FROM DOCNUMERO"), "C");
    // After the commit the lock is free, and the other station's UPDATE changes the one row.
    EXPECT_EQ(outra->execute("UPDATE DOCNUMERO SET NUMERO = 'D'"), 1);
}

// Write-ahead log: a station in the middle of a read holds up no writer.
TEST_F(SqlNoBanco, EmbeddedEngineLetsAWriterCommitWhileAnotherStationReads) {
    // The fixture database runs in write-ahead log mode.
    EXPECT_EQ(valor("PRAGMA journal_mode"), "wal");
    auto outra = outraEstacao();
    outra->beginTrans();
    // Reading inside its transaction fixes the other station's snapshot on the empty table.
    EXPECT_TRUE(outra->openRecordset("SELECT * FROM DOCNUMERO").eof());
    executa("INSERT INTO DOCNUMERO VALUES ('01', 'X', 'A')");
    {
        plat::Transacao t(gBancoDados());
        executa("UPDATE DOCNUMERO SET NUMERO = 'B'");
        t.commit();
    }
    EXPECT_TRUE(outra->openRecordset("SELECT * FROM DOCNUMERO").eof()) << "the reader keeps its snapshot";
    outra->rollback();
    // Outside that snapshot, the main connection sees the inserted row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCNUMERO"), 1);
}

TEST_F(SqlNoBanco, ServerClockNeedsTheParameterRow) {
    // Without the parameter row the station's clock stands in, silently.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_GE(ObtemDataHoraServidor(), antes);
    // No message is shown for the missing parameter row.
    EXPECT_TRUE(dialogos.mensagens.empty());

    executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'X', 'PARAM 01')");
    // statementCount shows that reading the server time costs exactly one statement.
    const long long antesConsultas = core::gBancoDados().statementCount();
    const QDateTime servidor = ObtemDataHoraServidor();
    EXPECT_EQ(core::gBancoDados().statementCount(), antesConsultas + 1);
    const QString agora = valor("SELECT datetime('now','localtime')");
    // The result must be within two seconds of SQLite's own local time.
    EXPECT_LE(qAbs(servidor.secsTo(QDateTime::fromString(agora, "yyyy-MM-dd HH:mm:ss"))), 2);

    // Another dialect's expression fails on this server: the fallback again.
    gServidorSQL = "ORACLE";
    EXPECT_GE(ObtemDataHoraServidor(), antes);
    EXPECT_TRUE(dialogos.mensagens.empty());
}

} // namespace
