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

ColunaGrade colunaOculta(int linhasTitulo) {
    ColunaGrade c;
    c.titulos = QStringList(linhasTitulo, QString());
    c.oculta = true;
    c.sentido = SentidoOrdem::Nenhum;
    return c;
}

ColunaGrade colunaData(const QString& titulo, int chave) {
    ColunaGrade c = coluna(titulo, plat::AlinhaCentro).ordenaPor(chave, plat::TipoOrdem::Numero, SentidoOrdem::Inverso);
    c.amostra = QStringLiteral("99/99/9999");
    c.formato = Formato::Data;
    return c;
}

ColunaGrade colunaNumero(const QString& titulo, int decimais, int chave) {
    ColunaGrade c = coluna(titulo, plat::AlinhaDireitaCentro).ordenaPor(chave, plat::TipoOrdem::Numero, SentidoOrdem::Inverso);
    c.formato = Formato::Numero;
    c.decimais = decimais;
    return c;
}

} // namespace core
