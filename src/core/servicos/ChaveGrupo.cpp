/*
 * Appends one key part, its trailing blanks dropped unless exact, then a 0x1f separator that ends
 * it.
 */
#include "core/servicos/ChaveGrupo.h"

namespace core {

void juntaChave(QString& chave, const QString& valor, bool exata) {
    qsizetype n = valor.size();
    while (!exata && n > 0 && valor.at(n - 1) == QLatin1Char(' '))
        --n;
    chave += QStringView(valor).first(n);
    chave += QChar(0x1f);
}

} // namespace core
