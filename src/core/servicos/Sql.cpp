/*
 * Writes SQL each supported database server accepts and converts numbers and dates between locale
 * text, doubles and SQL literals. dialeto() picks the kDialetos row whose name equals
 * gServidorSQL, falling back to the nameless last row; every sql* helper and the date literals
 * read their pieces from that row. Text literals go through textoSeguro, which blanks apostrophes,
 * pads or cuts to a width and doubles backslashes where the row says so; literalExato and
 * literalCaminho double apostrophes instead. Numbers are rounded as digit strings (Decimal) so
 * that rounding is decimal, with double shortcuts used where both routes agree.
 */
#include "core/servicos/Sql.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/FormatosGerais.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Erro.h"

#include <QDate>
#include <QSet>
#include <QLocale>
#include <cmath>
#include <iterator>

namespace core {

namespace {

// The four servers of the installed base, the embedded engine, and two names
// only the date literal knows. The last row stands for any other name.
const Dialeto kDialetos[] = {
    {kOracle, "TO_DATE('", "ddMMyyyy", "','DDMMYYYY')", "TO_DATE('", "ddMMyyyy HHmmss", "','DDMMYYYY HH24MISS')",
     " DISTINCT SYSDATE as Agora ", " || ", "SUBSTR", "UPPER", "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)",
     "TO_CHAR(%1,'YYYYMM')", false, " FROM DUAL", "LPAD(TO_CHAR({e}), {n}, '0')", "Trim"},
    // SUBSTRING refuses a negative length here: a text shorter than the cut
    // gives an empty text instead of an error.
    {kSqlServer, "'", "yyyy/MM/dd", "'", "'", "yyyy/MM/dd HH:mm:ss", "'", " DISTINCT GETDATE() as Agora ", " + ",
     "SUBSTRING", "UPPER", "SUBSTRING(%1, 1, CASE WHEN LEN(RTRIM(%1)) > %2 THEN LEN(RTRIM(%1)) - %2 ELSE 0 END)",
     "CONVERT(CHAR(6),%1,112)", false, nullptr, "RIGHT(REPLICATE('0', {n}) + CONVERT(VARCHAR({n}), {e}), {n})", "RTrim", "SUBSTRING"},
    // The cut of a final part is written as on the other servers here, unlike
    // the plain substring.
    {kSybaseSrv, "'", "yyyy/MM/dd", "'", "'", "yyyy/MM/dd HH:mm:ss", "'", " DISTINCT GETDATE() as Agora ", " + ",
     "SUBSTRING", "UPPER", "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "CAST(DATEFORMAT(%1,'YYYYMM') AS CHAR(6))", false,
     nullptr, "RIGHT(REPLICATE('0', {n}) + CONVERT(VARCHAR({n}), {e}), {n})", "RTrim", "SUBSTR", true},
    {kSybaseAny, "DATE ('", "yyyy/MM/dd", "')", "DATETIME ('", "yyyy/MM/dd HH:mm:ss", "')", " DISTINCT NOW(*) as Agora ",
     " || ", "SUBSTR", "UCASE", "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "CAST(DATEFORMAT(%1,'YYYYMM') AS CHAR(6))",
     true, nullptr, "RIGHT(REPEAT('0', {n}) || CAST({e} AS VARCHAR({n})), {n})", "Trim", "SUBSTR", true},
    // ISO literals so that the engine's date functions read stored values; a
    // day is its midnight, as the servers convert a date for a date-time
    // column, so that a range starting today includes today's moments.
    // A database file shared by stations: in write-ahead-log mode a station
    // that reads never holds up one that writes, nor the other way round.
    {kSqlite, "'", "yyyy-MM-dd", " 00:00:00'", "'", "yyyy-MM-dd HH:mm:ss", "'",
     " DISTINCT datetime('now','localtime') as Agora ", " || ", "SUBSTR", "UPPER",
     "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "strftime('%Y%m',%1)", false, nullptr, "printf('%0{n}d', {e})", "Trim",
     "SUBSTR", false, "BEGIN IMMEDIATE", "PRAGMA journal_mode = WAL", "SAVEPOINT %1", "ROLLBACK TO %1", "RELEASE %1"},
    {"SQLBASE", "", "MM/dd/yyyy", "", "", "", "", "", " || ", "SUBSTR", "UPPER",
     "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "", false},
    {"ACCESS", "#", "MM/dd/yyyy", "#", "", "", "", "", " || ", "SUBSTR", "UPPER",
     "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "", false, nullptr, "Format({e}, String({n}, '0'))", "Trim"},
    {nullptr, "", "", "", "", "", "", "", " || ", "SUBSTR", "UPPER", "SUBSTR(%1, 1, LENGTH(TRIM(%1)) - %2)", "", false},
};

// Every %1 is replaced, so the cut-final patterns, which use the expression twice, receive it
// twice.
QString aplica(const char* padrao, const QString& expressao) {
    return QString::fromLatin1(padrao).replace(QStringLiteral("%1"), expressao);
}

// A literal of the row's form; no form gives an empty text.
QString literalData(const char* prefixo, const char* formato, const char* sufixo, const QDateTime& dh) {
    // A row with an empty format has no literal of that kind and gives an empty text, not an
    // error.
    if (!*formato)
        return QString();
    return QString::fromLatin1(prefixo) + dh.toString(QString::fromLatin1(formato)) + QString::fromLatin1(sufixo);
}

bool soDigitos(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Reads "DDMMYYYY", "DD/MM/YYYY" or with a time "HHMMSS" / "HH:MM:SS" after it.
QDateTime leDataHora(const QString& texto, bool comHora) {
    QString d = texto.trimmed();
    d.remove(QLatin1Char('/'));
    d.remove(QLatin1Char(':'));
    d.remove(QLatin1Char(' '));
    // Once the separators are removed, exactly 8 digits (DDMMYYYY) or 14 (plus HHMMSS) are
    // accepted; any other length or a non-digit throws the conversion error.
    const int esperado = comHora ? 14 : 8;
    if (d.size() != esperado || !soDigitos(d))
        throw plat::erroConversao(texto);
    // The day comes from characters 0-1, the month from 2-3 and the year from 4-7; the time, when
    // asked for, comes from 8-13.
    const QDate data(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.mid(0, 2).toInt());
    QTime hora(0, 0, 0);
    if (comHora)
        hora = QTime(d.mid(8, 2).toInt(), d.mid(10, 2).toInt(), d.mid(12, 2).toInt());
    // An impossible day or time, such as month 13, also throws rather than wrapping.
    if (!data.isValid() || !hora.isValid())
        throw plat::erroConversao(texto);
    return QDateTime(data, hora);
}

// A decimal number held as its digits: integer part and fraction, no sign.
struct Decimal {
    QString inteiro;
    QString fracao;
};

// Text in the locale notation to digits: "." thousands are ignored, one ","
// is the decimal mark. A minus sign is accepted only where asked.
bool leDecimal(const QString& texto, Decimal* out, bool* negativo) {
    QString t = texto.trimmed();
    *negativo = false;
    // Only one leading sign is read, and blanks may follow it.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        *negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    // Every "." is dropped wherever it stands, so "1.2,5" reads as 12,5. Only the first "," splits
    // the number; a second one makes the fraction fail soDigitos.
    t.remove(QLatin1Char('.'));
    const int virgula = static_cast<int>(t.indexOf(QLatin1Char(',')));
    QString inteiro = virgula < 0 ? t : t.left(virgula);
    QString fracao = virgula < 0 ? QString() : t.mid(virgula + 1);
    // A lone "," or sign is refused, while ",5" passes because the empty integer part becomes "0"
    // below.
    if ((inteiro.isEmpty() && fracao.isEmpty()) || !soDigitos(inteiro) || !soDigitos(fracao))
        return false;
    // Leading zeros are stripped but one digit is kept: "007" becomes "7" and "000" becomes "0".
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    out->inteiro = inteiro;
    out->fracao = fracao;
    return true;
}

// Rounds half away from zero (or half to even) to `casas` decimals, in digits.
Decimal arredonda(Decimal v, int casas, bool paraPar = false) {
    // A fraction no longer than casas is only zero-padded: fraction "5" at 2 places becomes "50".
    if (v.fracao.size() <= casas) {
        v.fracao = v.fracao.leftJustified(casas, QLatin1Char('0'));
        return v;
    }
    const QString resto = v.fracao.mid(casas);
    QString digitos = v.inteiro + v.fracao.left(casas);
    // Only when every digit after a 5 is zero and paraPar is set does the kept digit's parity
    // decide. For example, 2,345 to 2 places goes up to 2,35, but 2,3450 with paraPar gives 2,34
    // because 4 is even.
    bool sobe = resto[0] > QLatin1Char('5');
    if (resto[0] == QLatin1Char('5')) {
        const bool exato = resto.mid(1).count(QLatin1Char('0')) == resto.size() - 1;
        if (!exato || !paraPar)
            sobe = true;
        else
            sobe = (digitos.back().digitValue() % 2) == 1;
    }
    if (sobe) {
        // The carry runs right to left over integer and fraction digits together. For 9,99 to 1
        // place the digits are "99" and the next digit is 9, so they become "00", a "1" is
        // prepended, and the result is 10,0.
        int i = static_cast<int>(digitos.size()) - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    Decimal r;
    r.inteiro = digitos.left(digitos.size() - casas);
    r.fracao = digitos.right(casas);
    if (r.inteiro.isEmpty())
        r.inteiro = QStringLiteral("0");
    return r;
}

QString formataNumeroSQL(const QString& valor, int casas, int largura) {
    QString t = valor.trimmed();
    // Any character other than ASCII digits, "," and "." (a sign included) turns the whole value
    // into 0.
    bool valido = !t.isEmpty();
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char('.'))
            valido = false;
    if (!valido)
        t = QStringLiteral("0");
    const int ponto = static_cast<int>(t.indexOf(QLatin1Char('.')));
    // A "." is treated as the decimal point. Its 1 to casas-1 following digits are padded to
    // casas, then the character casas+1 from the end becomes ",". For example, at 2 places "12.5"
    // becomes "12.50", and position 2 is set to give "12,50".
    if (ponto >= 0) {
        const QString depois = t.mid(ponto + 1);
        if (depois.size() >= 1 && depois.size() <= casas - 1 && soDigitos(depois))
            t += QString(casas - depois.size(), QLatin1Char('0'));
        const int pos = static_cast<int>(t.size()) - casas - 1;
        // A text too short to hold the mark at that position is refused.
        if (pos < 0)
            throw plat::erroConversao(valor);
        t[pos] = QLatin1Char(',');
    }
    Decimal d;
    bool negativo = false;
    if (!leDecimal(t, &d, &negativo))
        throw plat::erroConversao(valor);
    d = arredonda(d, casas);
    // A number wider than its literal is refused rather than sent truncated.
    if (d.inteiro.size() > largura - casas - 1)
        throw plat::erroConversao(valor);
    // The mark is "." only when gSeparadorDecimal is exactly "."; no sign is ever written, because
    // a sign made the value 0 above.
    const QString marca = gSeparadorDecimal == QLatin1String(".") ? QStringLiteral(".") : QStringLiteral(",");
    return d.inteiro + marca + d.fracao;
}

// Reads like a numeric scan with "." as the decimal point: blanks skipped, the
// scan stops at the first character that cannot continue the number.
double valPonto(const QString& texto) {
    // Spaces and tabs anywhere are removed first, so "1 2.5" reads as 12.5.
    QString t;
    for (QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            t += c;
    QString num;
    bool ponto = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A sign is accepted only in first position. A second "." or any other character ends the
        // number: "3.5.1" gives 3.5, and "abc" or "-" alone gives 0.
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            num += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            num += c;
        } else if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            num += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

// The usual value straight: scaled to four places and rounded to the
// nearest, the quotient as exact as the digits' reading. Next to a half (where
// the digit route's first rounding, to 15 significant digits, may cross it)
// and past the values whose 15 digits hold four places, the digit route
// decides.
bool quatroCasasDireto(double v, double& r) {
    // NaN, infinities and magnitudes of 1e10 or more go to the digit route.
    if (!std::isfinite(v) || std::fabs(v) >= 1e10)
        return false;
    const double escalado = std::fabs(v) * 1e4;
    const double piso = std::floor(escalado);
    const double resto = escalado - piso;
    // A scaled fractional part strictly within 0.1 of a half goes to the digit route.
    if (std::fabs(resto - 0.5) < 0.1)
        return false;
    // For example, 1.23458 scales to 12345.8, rounds to 12346 and returns 1.2346; copysign gives
    // -1.2346 for the negative value.
    r = std::copysign((resto > 0.5 ? piso + 1 : piso) / 1e4, v);
    return true;
}

double quatroCasas(double v) {
    double r;
    return quatroCasasDireto(v, r) ? r : converteValorDigitos(v);
}

} // namespace

double converteValorDigitos(double v) {
    Decimal d;
    bool negativo = false;
    // Works on the value's locale text (15 significant digits) rounded half to even at 4 places;
    // if that text does not parse, as with NaN, v is returned unchanged.
    if (!leDecimal(textoLocale(v), &d, &negativo))
        return v;
    d = arredonda(d, 4, true);
    const double r = (d.inteiro + QLatin1Char('.') + d.fracao).toDouble();
    return negativo ? -r : r;
}

bool dialetoAceito(const QString& nome) {
    for (const char* aceito : kDialetosAceitos)
        if (nome == QLatin1String(aceito))
            return true;
    return false;
}

const Dialeto& dialeto() {
    // The first match wins, and the null name of the last row ends the search, so an unknown
    // gServidorSQL gets the generic pieces.
    for (const Dialeto& d : kDialetos)
        if (!d.nome || gServidorSQL == QLatin1String(d.nome))
            return d;
    return kDialetos[std::size(kDialetos) - 1];
}

QString sqlSubstring(const QString& expressao, int inicio, int tamanho) {
    return QStringLiteral("%1(%2,%3,%4)")
        .arg(QString::fromLatin1(dialeto().substring), expressao)
        .arg(inicio)
        .arg(tamanho);
}

QString sqlConcatena(const QString& a, const QString& b) { return a + QString::fromLatin1(dialeto().concatena) + b; }

QString sqlMaiusculas(const QString& expressao) {
    return QString::fromLatin1(dialeto().maiusculas) + QLatin1Char('(') + expressao + QLatin1Char(')');
}

// On the generic pattern, sqlSemFinal("C", 2) gives SUBSTR(C, 1, LENGTH(TRIM(C)) - 2): the text
// without its last two non-blank characters.
QString sqlSemFinal(const QString& expressao, int n) {
    return aplica(dialeto().semFinal, expressao).replace(QStringLiteral("%2"), QString::number(n));
}

QString sqlChaveMes(const QString& expressaoDataHora) { return aplica(dialeto().chaveMes, expressaoDataHora); }

// Like sqlSubstring, but uses the row's variant function and puts a blank after each comma.
QString sqlSubstringVariante(const QString& expressao, int inicio, int tamanho) {
    return QStringLiteral("%1(%2, %3, %4)")
        .arg(QString::fromLatin1(dialeto().substringVariante), expressao)
        .arg(inicio)
        .arg(tamanho);
}

QString sqlAgrupaColuna(const QString& expressao, const QString& apelido) {
    // Rows with agrupaPorApelido group by the select alias; the others must repeat the expression.
    return dialeto().agrupaPorApelido ? apelido : expressao;
}

// {n} is replaced before {e}, so an expression that itself contains "{n}" is inserted untouched.
QString sqlZerosEsquerda(const QString& expressaoNumero, int n) {
    return QString::fromLatin1(dialeto().zerosEsquerda)
        .replace(QStringLiteral("{n}"), QString::number(n))
        .replace(QStringLiteral("{e}"), expressaoNumero);
}

QString sqlAparaTexto(const QString& expressao) {
    return QString::fromLatin1(dialeto().apara) + QLatin1Char('(') + expressao + QLatin1Char(')');
}

QStringList emBlocos(const QStringList& valores, const std::function<void(const QString& lista)>& le) {
    constexpr int kPorInstrucao = 400;
    QStringList unicos;
    QSet<QString> vistos;
    for (const QString& v : valores) {
        // Values are deduplicated by their text without trailing blanks, keeping the first
        // spelling. A value that textoSeguro would change (an apostrophe, or a backslash on a row
        // that escapes it) is dropped and never returned.
        const QString chave = aparaDireita(v);
        if (textoSeguro(v) == v && !vistos.contains(chave)) {
            vistos.insert(chave);
            unicos << v;
        }
    }
    QStringList lidos;
    // At 400 values per statement, 1000 distinct codes make statements of 400, 400 and 200.
    for (qsizetype de = 0; de < unicos.size(); de += kPorInstrucao) {
        const QStringList bloco = unicos.mid(de, kPorInstrucao);
        QStringList literais;
        for (const QString& v : bloco)
            literais << literalTexto(v);
        try {
            le(QStringLiteral("IN (") + literais.join(QLatin1Char(',')) + QLatin1Char(')'));
            // Only blocks whose le call returned normally are listed. A plat::Erro skips its
            // block, while any other exception propagates to the caller.
            lidos << bloco;
        } catch (const plat::Erro&) {
            // Read alone when reached.
        }
    }
    return lidos;
}

// Rows without a single-row source give an empty text.
QString sqlDeUmaLinha() { return QString::fromLatin1(dialeto().deUmaLinha ? dialeto().deUmaLinha : ""); }

QString TrocaApostrofos(QString& texto) {
    // Each apostrophe becomes one blank in the caller's variable too, so the length is kept.
    texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    return texto;
}

QString completaBrancos(const QString& texto, int largura) {
    // Pads with blanks to largura and cuts a longer text down to it.
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

QString textoSeguro(const QString& valor, int largura) {
    QString t = valor;
    TrocaApostrofos(t);
    if (largura >= 0)
        t = completaBrancos(t, largura);
    // Backslashes are doubled after padding, so the literal is longer than largura by one for each
    // backslash.
    if (dialeto().barraEscapa)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return t;
}

QString literalLike(const QString& padrao) { return QLatin1Char('\'') + textoSeguro(padrao) + QLatin1Char('\''); }

QString literalTexto(const QString& valor, int largura) {
    return QLatin1Char('\'') + textoSeguro(valor, largura) + QLatin1Char('\'');
}

QString literalExato(const QString& valor, int largura) {
    QString t = largura >= 0 ? completaBrancos(valor, largura) : valor;
    // Unlike literalTexto, apostrophes are kept by doubling them, so the text reaches the database
    // exactly.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (dialeto().barraEscapa)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString literalCaminho(const QString& caminho, int largura) {
    QString t = caminho;
    if (largura >= 0) {
        const bool barra = dialeto().barraEscapa;
        int n = 0, ocupado = 0;
        // The cut counts a backslash as two on rows that escape, so the escaped text fills exactly
        // largura. With largura 4, "a\b\c" keeps "a\b" (cost 4) and adds no blanks.
        for (; n < caminho.size(); ++n) {
            const int custo = barra && caminho.at(n) == QLatin1Char('\\') ? 2 : 1;
            if (ocupado + custo > largura)
                break;
            ocupado += custo;
        }
        // A cut that would leave a lone high surrogate drops it and pads one more blank instead.
        if (n > 0 && n < caminho.size() && caminho.at(n - 1).isHighSurrogate())
            --n, --ocupado;
        t = caminho.left(n) + QString(largura - ocupado, QLatin1Char(' '));
    }
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (dialeto().barraEscapa)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString caminhoLido(const QString& armazenado) {
    QString t = armazenado;
    // Undoes the backslash doubling that literalCaminho adds on rows that escape.
    if (dialeto().barraEscapa)
        t.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return t;
}

QString FormataDataSQL(const QString& data) {
    const Dialeto& d = dialeto();
    // Bad text throws the conversion error from leDataHora before any dialect piece is used.
    return literalData(d.dataPrefixo, d.dataFormato, d.dataSufixo, leDataHora(data, false));
}

QString FormataDataHoraSQL(const QString& dataHora) {
    const Dialeto& d = dialeto();
    return literalData(d.horaPrefixo, d.horaFormato, d.horaSufixo, leDataHora(dataHora, true));
}

QDateTime ObtemDataHoraServidor() {
    const QString expressao = QString::fromLatin1(dialeto().relogio);
    // The clock expression carries its own DISTINCT and its alias Agora, and it is read against
    // the PDRA parameter row so that one row comes back.
    const QString sql = QStringLiteral("SELECT ") + expressao + QStringLiteral("  FROM GRLATABS ") +
                        QStringLiteral(" WHERE ATABS_TABELA = 'PDRA' ") +
                        QStringLiteral("  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' ");
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sql);
        if (!rs.eof()) {
            const QString t = rs.text(QStringLiteral("Agora")).trimmed();
            // Reads the text as an ISO date-time, else as a date alone. An unreadable value, a
            // missing row or any std::exception falls back to the station's clock.
            QDateTime dh = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dh.isValid())
                dh = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
            if (dh.isValid())
                return dh;
        }
    } catch (const std::exception&) {
        // The station's clock stands in, without a word.
    }
    return QDateTime::currentDateTime();
}

// The suffix gives decimals and width, so 2_13 means 2 decimals in 13 characters; the double
// overloads go through textoLocale first.
QString FormataNumeroSQL2_13(const QString& v) { return formataNumeroSQL(v, 2, 13); }
QString FormataNumeroSQL2_13(double v) { return formataNumeroSQL(textoLocale(v), 2, 13); }
QString FormataNumeroSQL2_18(const QString& v) { return formataNumeroSQL(v, 2, 18); }
QString FormataNumeroSQL3_12(const QString& v) { return formataNumeroSQL(v, 3, 12); }
QString FormataNumeroSQL3_12(double v) { return formataNumeroSQL(textoLocale(v), 3, 12); }
QString FormataNumeroSQL3_18(const QString& v) { return formataNumeroSQL(v, 3, 18); }
QString FormataNumeroSQL3_18(double v) { return formataNumeroSQL(textoLocale(v), 3, 18); }

double numeroLocale(const QString& texto) {
    Decimal d;
    bool negativo = false;
    if (!leDecimal(texto, &d, &negativo))
        throw plat::erroConversao(texto);
    // An empty fraction becomes "0", so "12" reads as 12.0.
    const double v = (d.inteiro + QLatin1Char('.') + (d.fracao.isEmpty() ? QStringLiteral("0") : d.fracao)).toDouble();
    return negativo ? -v : v;
}

double numeroDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString)
        return numeroLocale(valor.toString());
    return valor.toDouble();
}

QString textoLocale(double valor) {
    // Fixed notation at 10 decimals is trimmed of trailing zeros, then replaced by the
    // 15-significant-digit form whenever that form has no exponent. So 0.1+0.2 gives 0,3 rather
    // than its binary tail.
    QString t = QString::number(valor, 'f', 10);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // Binary floating point: keep 15 significant digits as a number prints.
    const QString g = QString::number(valor, 'g', 15);
    if (!g.contains(QLatin1Char('e')))
        t = g;
    // The point becomes ","; no thousands marks are written here.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

namespace {

// The pattern's text straight from the value, for the usual case: the value
// scaled to its decimals and rounded half away from zero. The general path
// rounds twice (to 15 significant digits, then to the decimals); both agree
// unless the scaled value lies next to a half, where the general path decides.
bool formataDireto(double valor, int decimais, QString& r) {
    static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    // Only 0 to 6 decimals and finite values take the direct route; the kPotencias table covers
    // exactly those.
    if (decimais < 0 || decimais >= int(std::size(kPotencias)) || !std::isfinite(valor))
        return false;
    const double escalado = std::fabs(valor) * kPotencias[decimais];
    if (escalado >= 1e15)
        return false;
    const double inteiro = std::floor(escalado);
    const double resto = escalado - inteiro;
    // Room for the first rounding: 15 significant digits, or 10 decimals for
    // the smallest values.
    if (std::fabs(resto - 0.5) <= escalado * 1e-13 + kPotencias[decimais] * 1e-9)
        return false;
    auto n = static_cast<unsigned long long>(inteiro) + (resto > 0.5 ? 1 : 0);
    const bool zero = n == 0;
    // Digits from the right: the decimals, then the integer in groups of three.
    char16_t buf[48];
    int i = int(std::size(buf));
    // For example, -1234.5 at 2 decimals gives n = 123450, written as "-1.234,50"; -0.001 at 2
    // decimals gives n = 0 and prints "0,00" with no sign.
    for (int k = 0; k < decimais; ++k, n /= 10)
        buf[--i] = char16_t(u'0' + n % 10);
    if (decimais > 0)
        buf[--i] = u',';
    int grupo = 0;
    do {
        if (grupo == 3) {
            buf[--i] = u'.';
            grupo = 0;
        }
        buf[--i] = char16_t(u'0' + n % 10);
        n /= 10;
        ++grupo;
    } while (n > 0);
    if (valor < 0 && !zero)
        buf[--i] = u'-';
    r = QString(reinterpret_cast<const QChar*>(buf + i), int(std::size(buf)) - i);
    return true;
}

} // namespace

QString formataNumero(double valor, int decimais) {
    if (QString r; formataDireto(valor, decimais, r))
        return r;
    return formataNumeroDigitos(valor, decimais);
}

QString formataNumeroDigitos(double valor, int decimais) {
    Decimal d;
    bool negativo = false;
    leDecimal(textoLocale(valor), &d, &negativo);
    d = arredonda(d, decimais);
    QString inteiro;
    const int n = static_cast<int>(d.inteiro.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes before each group of three digits counted from the right, so 1234567 becomes
        // 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            inteiro += QLatin1Char('.');
        inteiro += d.inteiro[i];
    }
    QString r = inteiro;
    if (decimais > 0)
        r += QLatin1Char(',') + d.fracao;
    // A value that rounds to zero prints without a minus sign.
    const bool zero = d.inteiro == QLatin1String("0") && d.fracao.count(QLatin1Char('0')) == d.fracao.size();
    return (negativo && !zero ? QStringLiteral("-") : QString()) + r;
}

double ConverteValor(const QString& valor) {
    // Any separator other than "." means the text is read in locale notation. With ".", the last
    // "." or "," found from the end decides: "1234.5" is read as point notation and "1.234,5" as
    // locale notation, both giving 1234.5.
    if (gSeparadorDecimal != QLatin1String("."))
        return quatroCasas(numeroLocale(valor));
    for (int i = static_cast<int>(valor.size()) - 1; i >= 0; --i) {
        if (valor[i] == QLatin1Char('.'))
            return quatroCasas(valPonto(valor));
        if (valor[i] == QLatin1Char(','))
            return quatroCasas(numeroLocale(valor));
    }
    return quatroCasas(valPonto(valor));
}

double ConverteValor(double valor) { return quatroCasas(valor); }

QVariant ConverteNumero(const QString& valor) {
    // With locale notation the text itself is returned, not a number; only point notation becomes
    // a double.
    if (gSeparadorDecimal != QLatin1String("."))
        return valor;
    for (int i = static_cast<int>(valor.size()) - 1; i >= 0; --i) {
        if (valor[i] == QLatin1Char('.'))
            return valPonto(valor);
        if (valor[i] == QLatin1Char(','))
            return valor;
    }
    return valPonto(valor);
}

QVariant ConverteNumero(double valor) { return valor; }

QString CompletaAnoData(QString& data) {
    // Only a 6-character DDMMYY value changes, and the caller's text changes too: a year below
    // "90" becomes 20YY, otherwise 19YY ("89" gives 2089 and "95" gives 1995).
    if (data.size() == 6) {
        const QString aa = data.mid(4, 2);
        data = data.left(4) + (aa < QLatin1String("90") ? QStringLiteral("20") : QStringLiteral("19")) + aa;
    }
    return data;
}

} // namespace core
