#pragma once
// SQL text of the configured dialect: literals for dates, date-times and
// numbers, the quoting of values from outside, the server clock, and the few
// functions whose spelling differs between servers. A further dialect is one
// more branch here, never a change in a screen.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace core {

// Dialect names as the configuration files hold them.
inline constexpr const char* kSqlServer = "SQLSERVER";
inline constexpr const char* kSybaseSrv = "SYBASESRV";
inline constexpr const char* kSybaseAny = "SYBASEANY";
inline constexpr const char* kOracle = "ORACLE";
inline constexpr const char* kSqlite = "SQLITE";

bool dialetoMicrosoft(); // SQLSERVER or SYBASESRV: SUBSTRING and "+"
QString sqlSubstring(const QString& expressao, int inicio, int tamanho);
QString sqlConcatena(const QString& a, const QString& b);

// --- Values from outside ---------------------------------------------------
// Every apostrophe becomes one blank; the caller's variable changes too.
QString TrocaApostrofos(QString& texto);
// Blank-padded (or cut) on the right to `largura`.
QString completaBrancos(const QString& texto, int largura);
// The quoting helper: the value made safe for a text literal (apostrophes to
// blanks, backslashes doubled where the server treats them as escapes), padded
// to `largura` when given, between apostrophes.
QString literalTexto(const QString& valor, int largura = -1);
// The same value without the surrounding apostrophes, for LIKE patterns.
QString textoSeguro(const QString& valor, int largura = -1);
// Folder paths written into and read from the database: apostrophes doubled
// (the path is kept), backslashes doubled on SYBASEANY only.
QString literalCaminho(const QString& caminho);
QString caminhoLido(const QString& armazenado);

// --- Dates and numbers ------------------------------------------------------
QString FormataDataSQL(const QString& dataDDMMYYYY);
QString FormataDataHoraSQL(const QString& dataHoraDDMMYYYYHHMMSS);
QDateTime ObtemDataHoraServidor();

QString FormataNumeroSQL2_13(const QString& valor);
QString FormataNumeroSQL2_13(double valor);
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
