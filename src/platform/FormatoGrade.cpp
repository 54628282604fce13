/*
 * Splits a format string on "|" into one heading and alignment per column. A leading "<", "^" or
 * ">" is stripped from the heading and picks left, centre or right, each vertically centred.
 */
#include "platform/FormatoGrade.h"

#include <QStringList>

namespace plat {

std::vector<ColunaFormato> leFormato(const QString& formato) {
    std::vector<ColunaFormato> r;
    // Empty parts are kept, so an empty string still gives one column with an empty heading, and
    // "a||b" gives three columns.
    for (const QString& parte : formato.split(QLatin1Char('|'))) {
        ColunaFormato c;
        c.titulo = parte;
        if (!parte.isEmpty()) {
            const QChar lider = parte.front();
            if (lider == QLatin1Char('<') || lider == QLatin1Char('^') || lider == QLatin1Char('>')) {
                c.titulo = parte.mid(1);
                c.alinhamento = lider == QLatin1Char('<') ? AlinhaEsquerdaCentro
                                : lider == QLatin1Char('^') ? AlinhaCentro
                                                            : AlinhaDireitaCentro;
            }
        }
        r.push_back(c);
    }
    return r;
}

} // namespace plat
