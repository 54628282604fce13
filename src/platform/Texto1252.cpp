/*
 * Converts between QString and Windows-1252 bytes, one byte per UTF-16 unit, and reads and writes
 * line files in that encoding. The `k80` table covers only 0x80–0x9F. Every other byte maps to the
 * code point of the same value, and the five undefined bytes round-trip as their Latin-1 control
 * characters. Reading splits on CR, LF or CR LF. Writing ends each line with CR LF and goes
 * through `QSaveFile`, refusing paths that `arquivoDoBanco` reports.
 */
#include "platform/Texto1252.h"

#include "platform/ArquivoProtegido.h"

#include <QFile>
#include <QSaveFile>

namespace plat {

namespace {
// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined, read as Latin-1.
const char16_t k80[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

QString de1252(const QByteArray& bytes) {
    QString s;
    // Each byte yields exactly one UTF-16 unit, so the output length equals the input length.
    s.resize(bytes.size());
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && k80[b - 0x80])
            c = k80[b - 0x80];
        out[i] = QChar(c);
    }
    return s;
}

namespace {
char byte1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A control character 0x80–0x9F maps back to its own byte only where that byte is undefined in
    // `k80`. Otherwise the byte stands for another character and is written as "?".
    if (c <= 0x9F)
        return k80[c - 0x80] ? '?' : static_cast<char>(c);
    // Linear search of the 32 entries. A surrogate is never found, so a character outside the
    // Basic Multilingual Plane becomes two "?" bytes.
    for (int k = 0; k < 32; ++k)
        if (k80[k] == c)
            return static_cast<char>(0x80 + k);
    return '?';
}
} // namespace

void acrescenta1252(QByteArray& saida, QStringView texto) {
    const qsizetype inicio = saida.size();
    // Grown once, then filled in place, one byte per unit.
    saida.resize(inicio + texto.size());
    char* p = saida.data() + inicio;
    for (QChar c : texto)
        *p++ = byte1252(c.unicode());
}

QByteArray para1252(const QString& texto) {
    QByteArray out;
    out.resize(texto.size());
    // Follows the same mapping as `byte1252`.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else if (c >= 0x80 && c <= 0x9F) {
            b = k80[c - 0x80] ? '?' : static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (k80[k] == c) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
        }
        out[i] = b;
    }
    return out;
}

bool leLinhas1252(const QString& caminho, QStringList* linhas, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    const QByteArray tudo = f.readAll();
    // Cleared only after the open succeeds, so a failed read leaves the caller's list untouched.
    linhas->clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < tudo.size(); ++i) {
        const char c = tudo[i];
        if (c == '\r' || c == '\n') {
            linhas->append(de1252(tudo.mid(inicio, i - inicio)));
            // CR followed by LF ends one line. For example, "a\r\n\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < tudo.size() && tudo[i + 1] == '\n')
                ++i;
            inicio = i + 1;
        }
    }
    // A final line without an end is still kept. A trailing line end adds no empty line, and an
    // empty file gives an empty list.
    if (inicio < tudo.size())
        linhas->append(de1252(tudo.mid(inicio)));
    return true;
}

bool gravaLinhas1252(const QString& caminho, const QStringList& linhas, QString* erro) {
    // Checked before anything is opened, so a refused file is never touched.
    if (arquivoDoBanco(caminho, erro))
        return false;
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    QByteArray tudo;
    for (const auto& l : linhas) {
        tudo += para1252(l);
        tudo += "\r\n";
    }
    // Without a successful commit, `QSaveFile` discards its temporary copy and the old file stays
    // as it was.
    if (f.write(tudo) != tudo.size() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

} // namespace plat
