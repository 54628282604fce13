#include "core/servicos/Maiusculas.h"

#include "core/servicos/Sql.h"

namespace core {

namespace {

// The servers whose upper-case function changes ASCII letters only
// ("ação" -> "AçãO"), the very letters their LIKE compares without case;
// every other one folds accented letters too.
const char* const kSoAscii[] = {kSqlite};

bool soAscii() {
    const Dialeto& d = dialeto();
    if (!d.nome)
        return false;
    for (const char* n : kSoAscii)
        if (qstrcmp(d.nome, n) == 0)
            return true;
    return false;
}

} // namespace

QString maiusculasDoServidor(const QString& texto) {
    if (!soAscii())
        return texto.toUpper();
    QString t = texto;
    for (QChar& c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return t;
}

QString sqlColunaParaPadrao(const QString& coluna) { return soAscii() ? coluna : sqlMaiusculas(coluna); }

} // namespace core
