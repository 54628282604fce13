#include "core/ExportaGrade.h"

#include "core/Texto.h"
#include "platform/Grade.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

enum class Classe { ComoEsta, Direita, Esquerda };

Classe classe(int linha, int coluna, int a, int a1) {
    if ((linha == 0 && coluna == 0) || (coluna == 0 && a <= 5) || (linha == 0 && a == 0))
        return Classe::ComoEsta;
    if (a >= 6 || (a == 0 && a1 >= 6))
        return Classe::Direita;
    return Classe::Esquerda;
}

} // namespace

namespace {

// UTF-8 to Windows-1252 for texts of ASCII and Latin-1 letters (U+00A0 to
// U+00FF have the same numbers in both), written at `p`; false for any other
// character, which goes through the full conversion.
bool latin1Rapido(std::string_view t, char* p, qsizetype* n) {
    const auto* u = reinterpret_cast<const unsigned char*>(t.data());
    const auto* fim = u + t.size();
    char* q = p;
    while (u < fim) {
        const unsigned c = *u++;
        if (c < 0x80) {
            *q++ = char(c);
        } else if ((c == 0xC2 || c == 0xC3) && u < fim && (*u & 0xC0) == 0x80) {
            const unsigned ponto = ((c & 0x1F) << 6) | (*u++ & 0x3F);
            if (ponto < 0xA0)
                return false;
            *q++ = char(ponto);
        } else {
            return false;
        }
    }
    *n = q - p;
    return true;
}

// The output grows in one buffer written through a pointer.
struct Saida {
    QByteArray& b;
    qsizetype n;
    explicit Saida(QByteArray& bytes) : b(bytes), n(bytes.size()) {}
    char* cabe(qsizetype mais) {
        if (n + mais > b.size())
            b.resize(std::max(n + mais, b.size() * 2 + 4096));
        return b.data() + n;
    }
    void poe(char c) { *cabe(1) = c, ++n; }
    void poe(const char* p, qsizetype k) {
        std::memcpy(cabe(k), p, size_t(k));
        n += k;
    }
    void brancos(qsizetype k) {
        if (k > 0) {
            std::memset(cabe(k), ' ', size_t(k));
            n += k;
        }
    }
    void fecha() { b.resize(n); }
};

} // namespace

QByteArray conteudoExportacao(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo) {
    QByteArray bytes;
    const QByteArray delimitador = plat::para1252(o.delimitador);
    if (o.delimitado && arquivo.toUpper().contains(QStringLiteral(".CSV")))
        bytes += "sep=" + delimitador + "\r\n";
    const int linhas = g.Rows(), colunas = g.Cols();
    struct Coluna {
        int indice, w, alinha1;
    };
    std::vector<Coluna> visiveis;
    qsizetype porLinha = 2;
    for (int c = 0; c < colunas; ++c)
        if (g.ColWidth(c) > 0) {
            visiveis.push_back({c, g.ColWidth(c) / 100 + 4, linhas > 1 ? g.alinhamentoDe(1, c) : 0});
            porLinha += o.delimitado ? 12 + delimitador.size() : visiveis.back().w + 1;
        }
    bytes.reserve(bytes.size() + qsizetype(linhas) * porLinha);
    Saida saida(bytes);
    QString t;
    QByteArray convertido;
    for (int l = 0; l < linhas; ++l) {
        for (const Coluna& col : visiveis) {
            const int w = col.w;
            const Classe k = classe(l, col.indice, g.alinhamentoDe(l, col.indice), col.alinha1);
            const std::string_view utf8 = g.textoUtf8(l, col.indice);
            // The text's Windows-1252 bytes, one a character.
            const char* v = nullptr;
            qsizetype n = 0;
            char* livre = saida.cabe(qsizetype(utf8.size()) * 2 + w + delimitador.size() + 2);
            // Written past what will be kept, then moved into place.
            char* rascunho = livre + w + 1;
            if (!(o.semAcentos && k != Classe::ComoEsta) && latin1Rapido(utf8, rascunho, &n)) {
                v = rascunho;
            } else {
                t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
                if (o.semAcentos && k != Classe::ComoEsta)
                    RemoveAcentos(t);
                convertido.clear();
                plat::acrescenta1252(convertido, t);
                v = convertido.constData();
                n = convertido.size();
            }
            if (o.delimitado) {
                if (k == Classe::Esquerda)
                    saida.poe(' ');
                std::memmove(saida.b.data() + saida.n, v, size_t(n));
                saida.n += n;
                saida.poe(delimitador.constData(), delimitador.size());
            } else if (k == Classe::Direita) {
                if (n > w) {
                    v += n - w;
                    n = w;
                }
                const qsizetype brancos = w - n;
                std::memmove(saida.b.data() + saida.n + brancos, v, size_t(n));
                std::memset(saida.b.data() + saida.n, ' ', size_t(brancos));
                saida.n += w;
            } else {
                if (k == Classe::Esquerda)
                    saida.poe(' ');
                if (n > w)
                    n = w;
                std::memmove(saida.b.data() + saida.n, v, size_t(n));
                saida.n += n;
                saida.brancos(w - n);
            }
        }
        saida.poe("\r\n", 2);
        // A long grid must not freeze the window.
        if ((l & 0x3FFF) == 0x3FFF)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    saida.fecha();
    return bytes;
}

bool exportaGrade(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo, QString* erro) {
    const QByteArray bytes = conteudoExportacao(g, o, arquivo);
    // Written beside the target and put in its place whole, so that a failed
    // write never leaves half a file; not forced to the disk, as no other
    // program's file is.
    QTemporaryFile f(arquivo + QStringLiteral(".XXXXXX"));
    f.setAutoRemove(true);
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    // A new file as the system makes one for the user, a replaced one as it was.
    f.setPermissions(QFile::exists(arquivo) ? QFile::permissions(arquivo)
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther);
    f.close();
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    f.setAutoRemove(false);
    return true;
}

} // namespace core
