/*
 * Turns database and user texts into display forms (one-line, unaccented, punctuated tax numbers,
 * month names) and tests folder paths; each function stands alone and none shares state with
 * another.
 */
#include "core/servicos/Texto.h"

#include <QFileInfo>

namespace core {

// Gives a 1-based position, 0 when the text is not found; an empty search text gives 1.
int LocalizaTexto(const QString& procurado, const QString& texto) {
    return static_cast<int>(texto.indexOf(procurado, 0, Qt::CaseSensitive)) + 1;
}

// Every character below 32, such as tab, carriage return and line feed, becomes a blank, in the
// caller's variable as well as in the result.
QString LimpaQuebrasLinha(QString& texto) {
    for (auto& c : texto)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return texto;
}

QString RemoveAcentos(QString& texto) {
    static const QString de = QStringLiteral(
        "ãõñÃÕÑáéíóúÁÉÍÓÚâêîôûÂÊÎÔÛàèìòùÀÈÌÒÙäëïöüÄËÏÖÜçÇ~´^`¨");
    static const QString para = QStringLiteral(
        "aonAONaeiouAEIOUaeiouAEIOUaeiouAEIOUaeiouAEIOUcC     ");
    for (auto& c : texto) {
        const auto i = de.indexOf(c);
        if (i >= 0)
            c = para[i];
    }
    return texto;
}

// Skips the first character: of a 15-character text, characters 2 to 15 are split into groups of
// 2, 3, 3, 4 and 2.
QString FormataCNPJ(const QString& c) {
    return c.mid(1, 2) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('/') +
           c.mid(9, 4) + QLatin1Char('-') + c.mid(13, 2);
}

QString FormataCPF(const QString& c) { return c.left(9) + QLatin1Char('-') + c.mid(9, 2); }

QString ObtemNomeMes(const QDate& data) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (!data.isValid())
        return QString();
    return QString::fromUtf8(nomes[data.month() - 1]);
}

namespace {
bool terminaEmSeparador(const QString& c) {
    return c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'));
}
} // namespace

// A folder written with a final separator exists but is not usable as a
// path: the directory listing answers "." for it.
bool VerificaCaminhoInvalido(const QString& caminho) {
    if (caminho.trimmed().isEmpty() || terminaEmSeparador(caminho))
        return true;
    return !QFileInfo::exists(caminho);
}

bool ExisteCaminho(const QString& caminho) {
    if (caminho.trimmed().isEmpty())
        return false;
    // Unlike VerificaCaminhoInvalido, a path ending in a separator counts here when it names a
    // directory.
    if (terminaEmSeparador(caminho))
        return QFileInfo(caminho).isDir();
    return QFileInfo::exists(caminho);
}

// Cuts only spaces; a trailing tab or line break stays.
QString aparaDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

} // namespace core
