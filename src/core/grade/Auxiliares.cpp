/*
 * Small shared helpers: digit extraction, date and number text, input checks, and builders of
 * ColunaGrade. The builders take and return columns by value, so calls chain, such as
 * coluna(...).ordenaPor(...) inside colunaData and colunaNumero. Each builder sets only the fields
 * it names and keeps the rest from ColunaGrade's defaults.
 */
#include "core/grade/Auxiliares.h"

#include "core/servicos/Sql.h"

namespace core {

// QChar::isDigit accepts any Unicode decimal digit, not only 0 to 9.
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
    // Two-line heading: the top line comes first, then the title.
    c.titulos.prepend(topo);
    return c;
}

std::vector<ColunaGrade> comOcultas(std::vector<ColunaGrade> c, size_t total) {
    // A vector already at or past `total` is returned unchanged, never cut.
    while (c.size() < total) {
        ColunaGrade o;
        o.titulos = {QString()};
        o.oculta = true;
        c.push_back(o);
    }
    return c;
}

// Nothing is checked. Example: "1234" gives "//1234", because mid past the end returns empty text.
QString dataBarras(const QString& d) { return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4); }

QString dataBarrasLida(const QString& texto) {
    const QString d = texto.trimmed();
    return d.size() == 8 ? dataBarras(d) : d;
}

// Every '.' in formataNumero's text is removed.
QString chaveNumero(double valor, int decimais) { return formataNumero(valor, decimais).remove(QLatin1Char('.')); }

QStringList figurasMostradas(std::initializer_list<Figura> figuras) {
    QStringList t;
    for (const Figura& f : figuras)
        t << formataNumero(f.valor, f.decimais);
    return t;
}

QStringList figurasChaves(std::initializer_list<Figura> figuras) {
    QStringList t;
    for (const Figura& f : figuras)
        t << chaveNumero(f.valor, f.decimais);
    return t;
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

bool numeroValido(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return false;
    try {
        numeroLocale(texto.trimmed());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool horaValida(const QString& hhmm) {
    if (hhmm.size() != 4)
        return false;
    for (QChar c : hhmm)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Example: "2360" fails on minutes and "2400" on hours, while "0959" passes.
    return hhmm.left(2).toInt() < 24 && hhmm.right(2).toInt() <= 59;
}

ColunaGrade lidaDe(ColunaGrade c, const QString& campo) {
    c.campo = campo;
    return c;
}

ColunaGrade calculadaPor(ColunaGrade c, std::function<QString(const plat::Recordset&)> valor) {
    c.valor = std::move(valor);
    return c;
}

std::vector<ColunaGrade> completaComOcultas(std::vector<ColunaGrade> c, size_t total, int linhasTitulo) {
    while (c.size() < total)
        c.push_back(colunaOculta(linhasTitulo));
    return c;
}

} // namespace core
