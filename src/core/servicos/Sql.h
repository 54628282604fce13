#pragma once
// SQL text of the configured dialect: literals for dates, date-times and
// numbers, the quoting of values from outside, the server clock, and the few
// functions whose spelling differs between servers. Every difference between
// servers is a column of the dialect table in Sql.cpp: a further dialect is one
// more row there, never a change in a screen.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace core {

// Dialect names as the configuration files hold them.
inline constexpr const char* kSqlServer = "SQLSERVER";
inline constexpr const char* kSybaseSrv = "SYBASESRV";
inline constexpr const char* kSybaseAny = "SYBASEANY";
inline constexpr const char* kOracle = "ORACLE";
inline constexpr const char* kSqlite = "SQLITE";
// The names a connection file may give: the dialects every statement of the
// program has a form for.
inline constexpr const char* kDialetosAceitos[] = {kSqlServer, kSybaseSrv, kSybaseAny, kOracle, kSqlite};
bool dialetoAceito(const QString& nome);

// How one server spells what differs. Patterns take the expression as %1 (and
// a count as %2); an empty pattern means the server has no such form, and the
// statement that needs it fails on the server.
struct Dialeto {
    const char* nome;           // as gServidorSQL holds it; null for any other name
    const char* dataPrefixo;    // date literal: prefix, date format, suffix
    const char* dataFormato;
    const char* dataSufixo;
    const char* horaPrefixo;    // timestamp literal: prefix, date-time format, suffix
    const char* horaFormato;
    const char* horaSufixo;
    const char* relogio;        // select-list expression of the server clock, column Agora
    const char* concatena;      // operator between two texts, blanks included
    const char* substring;      // substring function: (expression, start, length)
    const char* maiusculas;     // upper-case function
    const char* semFinal;       // %1 without its last %2 characters, trailing blanks ignored
    const char* chaveMes;       // 'YYYYMM' text of the date-time %1
    bool barraEscapa;           // a backslash escapes inside a text literal
    const char* deUmaLinha = nullptr; // FROM clause of a SELECT of constants alone; null: none needed
    // The whole number {e} as a text of {n} digits, zero-filled on the left.
    const char* zerosEsquerda = "LPAD({e}, {n}, '0')";
    // The function that cuts the blanks of a text before it is joined to others.
    const char* apara = "Trim";
    // The substring of the few statements where only SQL Server spells it
    // SUBSTRING (Sybase's server takes SUBSTR there too).
    const char* substringVariante = "SUBSTR";
    // GROUP BY names a computed column by its select-list alias, not by the
    // expression.
    bool agrupaPorApelido = false;
    // Begins a write transaction that takes the write lock at once, where the
    // server would take it only at the first write and then refuse, without
    // waiting, a transaction that read first while another station writes.
    // Null: the driver's own begin (the servers wait on their row locks).
    const char* inicioEscrita = nullptr;
    // Run once each connection opens; null: nothing.
    const char* aoConectar = nullptr;
    // A point of the open transaction, named %1: marked, the transaction taken
    // back to it, and let go. With them a run of writes keeps, in one
    // transaction, what came before a part the server refused. Null: each
    // part of such a run is a transaction of its own.
    const char* marcaPonto = nullptr;
    const char* voltaPonto = nullptr;
    const char* liberaPonto = nullptr;
};

// The row of the configured dialect (gServidorSQL).
const Dialeto& dialeto();

QString sqlSubstring(const QString& expressao, int inicio, int tamanho);
QString sqlConcatena(const QString& a, const QString& b);
QString sqlMaiusculas(const QString& expressao);
QString sqlSemFinal(const QString& expressao, int n);
QString sqlChaveMes(const QString& expressaoDataHora);
// The substring of the statements that give SUBSTRING to SQL Server alone.
QString sqlSubstringVariante(const QString& expressao, int inicio, int tamanho);
// What a GROUP BY names for the computed column `expressao` selected AS `apelido`.
QString sqlAgrupaColuna(const QString& expressao, const QString& apelido);
// A whole number as a text of `n` digits, zero-filled on the left: compared as
// text it keeps the numbers' order.
QString sqlZerosEsquerda(const QString& expressaoNumero, int n);
// A text without the blanks that would stand between it and the next piece.
QString sqlAparaTexto(const QString& expressao);
// What follows a SELECT of constants alone (INSERT … SELECT … WHERE NOT EXISTS).
QString sqlDeUmaLinha();

// --- Values from outside ---------------------------------------------------
// Every apostrophe becomes one blank; the caller's variable changes too.
QString TrocaApostrofos(QString& texto);
// Blank-padded (or cut) on the right to `largura`.
QString completaBrancos(const QString& texto, int largura);
// The quoting helper: the value made safe for a text literal (apostrophes to
// blanks, backslashes doubled where the server treats them as escapes), padded
// to `largura` when given, between apostrophes.
QString literalTexto(const QString& valor, int largura = -1);
// The same value without the surrounding apostrophes.
QString textoSeguro(const QString& valor, int largura = -1);
// A value read back from the database or a grid (a name, a city, a stored
// message) put into SQL as it is: padded or cut to `largura` when given, then
// apostrophes doubled and backslashes doubled where they escape, so that the
// column stores exactly the value.
QString literalExato(const QString& valor, int largura = -1);
// A LIKE pattern typed by the user ("%" and "_" kept), as a literal.
QString literalLike(const QString& padrao);
// Folder paths written into and read from the database: apostrophes doubled
// (the path is kept), backslashes doubled where they escape. With a width, the
// path is cut so that what the literal stores fits the column (a doubled
// backslash takes two places, a character is never split) and blank-padded.
QString literalCaminho(const QString& caminho, int largura = -1);
QString caminhoLido(const QString& armazenado);
// Reads of many keys: `le` runs on "IN (…)" lists of the values, a few
// hundred a statement, each value once (trailing blanks aside). A value the
// quoting would change is left to its own statement, which quotes it as it
// always did. Gives the values whose statement read to the end; those of a
// statement that failed are left to be read alone when reached.
QStringList emBlocos(const QStringList& valores, const std::function<void(const QString& lista)>& le);

// --- Dates and numbers ------------------------------------------------------
QString FormataDataSQL(const QString& dataDDMMYYYY);
QString FormataDataHoraSQL(const QString& dataHoraDDMMYYYYHHMMSS);
QDateTime ObtemDataHoraServidor();

QString FormataNumeroSQL2_13(const QString& valor);
QString FormataNumeroSQL2_13(double valor);
// Two decimals with room for 15 integer digits (freight values).
QString FormataNumeroSQL2_18(const QString& valor);
QString FormataNumeroSQL3_12(const QString& valor);
QString FormataNumeroSQL3_12(double valor);
QString FormataNumeroSQL3_18(const QString& valor);
QString FormataNumeroSQL3_18(double valor);

// Currency value with four decimals.
double ConverteValor(const QString& valor);
double ConverteValor(double valor);
// The argument unchanged (a text the caller converts by the locale) or the
// number read with "." as the decimal point.
QVariant ConverteNumero(const QString& valor);
QVariant ConverteNumero(double valor);

QString CompletaAnoData(QString& data);

// Locale notation of the program: "," decimal mark, "." thousands ignored.
// Throws error 13 when the text holds no number.
double numeroLocale(const QString& texto);
// A value from ConverteNumero (or any number or text) as a number.
double numeroDe(const QVariant& valor);
// Text of a number in the locale notation, no thousands separators.
QString textoLocale(double valor);
// "##,###,##0.00"-style formatting with `decimais` places.
QString formataNumero(double valor, int decimais);

} // namespace core
