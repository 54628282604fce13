#include "core/grade/Auxiliares.h"

namespace core {

QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

ColunaGrade coluna(const QString& titulo, plat::Alinhamento alinhamento, Medida medida) {
    ColunaGrade c;
    c.titulos = {titulo};
    c.alinhamento = alinhamento;
    c.medida = medida;
    return c;
}

ColunaGrade coluna(const QString& topo, const QString& titulo, plat::Alinhamento alinhamento, Medida medida) {
    ColunaGrade c = coluna(titulo, alinhamento, medida);
    c.titulos.prepend(topo);
    return c;
}

} // namespace core
