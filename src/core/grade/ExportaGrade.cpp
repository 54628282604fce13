#include "core/grade/ExportaGrade.h"

#include "core/servicos/Texto.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Grade.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <array>
#include <condition_variable>
#include <cerrno>
#include <exception>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include <sched.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

// Geral: an alignment the tables do not hold, left to the full rules.
enum class Classe : std::uint8_t { ComoEsta, Direita, Esquerda, Geral };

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

// A text copied to `d` and tested for ASCII only in one pass, eight bytes at
// a time (the last word overlapping the one before it): most cells are ASCII,
// and their bytes are the file's bytes. Nothing past the text is read or
// written.
bool copiaAscii(std::string_view t, char* d) {
    const char* s = t.data();
    const size_t n = t.size();
    if (n >= 8) {
        std::uint64_t todos = 0, w;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&w, s + i, 8);
            std::memcpy(d + i, &w, 8);
            todos |= w;
        }
        if (i < n) {
            std::memcpy(&w, s + n - 8, 8);
            std::memcpy(d + n - 8, &w, 8);
            todos |= w;
        }
        return (todos & 0x8080808080808080ULL) == 0;
    }
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(d, &a, 4);
        std::memcpy(d + n - 4, &b, 4);
        return ((a | b) & 0x80808080U) == 0;
    }
    unsigned todos = 0;
    for (size_t i = 0; i < n; ++i) {
        d[i] = s[i];
        todos |= static_cast<unsigned char>(s[i]);
    }
    return (todos & 0x80U) == 0;
}

// The output grows in one buffer written through a raw pointer: the
// QByteArray is touched only to grow it or to hand it over.
struct Saida {
    QByteArray& b;
    char* p = nullptr;
    qsizetype n, cap = 0;
    explicit Saida(QByteArray& bytes) : b(bytes), n(bytes.size()) {
        b.resize(std::max(b.capacity(), n));
        recarrega();
    }
    void recarrega() {
        p = b.data();
        cap = b.size();
    }
    // Room for `mais` bytes at the end.
    char* cabe(qsizetype mais) {
        if (n + mais > cap) {
            b.resize(std::max(n + mais, cap * 2 + 4096));
            recarrega();
        }
        return p + n;
    }
    void fecha() { b.resize(n); }
};

struct Coluna {
    int indice, w, alinha1;
    // The class of the column's cells below the heading, by the cell's own
    // alignment as the grid stores it.
    Classe porAlinhamento[256];
};

// What every piece of the file needs: the visible columns and the delimiter.
struct Plano {
    const plat::Grade& g;
    const OpcoesExportacao& o;
    QByteArray delimitador;
    std::vector<Coluna> visiveis;
    qsizetype porLinha = 2;

    Plano(const plat::Grade& grade, const OpcoesExportacao& opcoes) : g(grade), o(opcoes), delimitador(plat::para1252(opcoes.delimitador)) {
        const int linhas = g.Rows(), colunas = g.Cols();
        for (int c = 0; c < colunas; ++c)
            if (g.ColWidth(c) > 0) {
                Coluna col{c, g.ColWidth(c) / 100 + 4, linhas > 1 ? g.alinhamentoDe(1, c) : 0, {}};
                for (int a = 0; a < 256; ++a)
                    col.porAlinhamento[a] = a < 16 ? classe(1, c, a, col.alinha1) : Classe::Geral;
                col.porAlinhamento[plat::Grade::kSemAlinhamentoProprio] = col.porAlinhamento[0];
                visiveis.push_back(col);
                porLinha += o.delimitado ? 12 + delimitador.size() : col.w + 1;
            }
    }
};

// One cell written at the end of `saida` by the full rules: any text, any
// alignment, the heading row.
struct Celula {
    const Plano& plano;
    QString t;
    QByteArray convertido;

    void escreve(Saida& saida, int l, const Coluna& col, int a, std::string_view utf8) {
        const OpcoesExportacao& o = plano.o;
        const QByteArray& delimitador = plano.delimitador;
        const int w = col.w;
        const Classe k = l > 0 && a < 16 ? col.porAlinhamento[a] : classe(l, col.indice, a, col.alinha1);
        // The text's Windows-1252 bytes, one a character.
        const char* v = nullptr;
        qsizetype n = 0;
        char* q = saida.cabe(qsizetype(utf8.size()) * 2 + w + delimitador.size() + 2);
        // Where the text goes when it is not right-aligned in a fixed width.
        char* texto = q + (k == Classe::Esquerda ? 1 : 0);
        const bool aDireita = k == Classe::Direita && !o.delimitado;
        // Right-aligned texts are converted past what will be kept, then
        // moved into place; the others are converted where they stay.
        char* rascunho = aDireita ? q + w + 1 : texto;
        bool noLugar = false;
        if (copiaAscii(utf8, rascunho)) {
            // Nothing to convert and no accent to take off.
            v = rascunho;
            n = qsizetype(utf8.size());
            noLugar = rascunho == texto;
        } else if (!(o.semAcentos && k != Classe::ComoEsta) && latin1Rapido(utf8, rascunho, &n)) {
            v = rascunho;
            noLugar = rascunho == texto;
        } else {
            t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            if (o.semAcentos && k != Classe::ComoEsta)
                RemoveAcentos(t);
            convertido.clear();
            plat::acrescenta1252(convertido, t);
            v = convertido.constData();
            n = convertido.size();
            q = saida.cabe(n + w + delimitador.size() + 2);
            texto = q + (k == Classe::Esquerda ? 1 : 0);
        }
        if (k == Classe::Esquerda)
            *q = ' ';
        if (o.delimitado) {
            if (!noLugar)
                std::memcpy(texto, v, size_t(n));
            q = texto + n;
            std::memcpy(q, delimitador.constData(), size_t(delimitador.size()));
            q += delimitador.size();
        } else if (aDireita) {
            if (n > w) {
                v += n - w;
                n = w;
            }
            const qsizetype brancos = w - n;
            std::memmove(q + brancos, v, size_t(n));
            std::memset(q, ' ', size_t(brancos));
            q += w;
        } else {
            if (n > w)
                n = w;
            if (!noLugar)
                std::memcpy(texto, v, size_t(n));
            std::memset(texto + n, ' ', size_t(w - n));
            q = texto + w;
        }
        saida.n = q - saida.p;
    }
};

// The common cell, an ASCII text of at most 16 bytes, is moved in one 16-byte
// block and a fixed width filled with blanks in 16-byte blocks, so that it
// costs no branch on its length; what a block writes past the cell is scratch
// that the next cell or the row's end writes over. The text's block is read
// from the grid's own storage, which must hold the 16 bytes.
constexpr qsizetype kBloco = 16;

struct Mascara {
    std::uint64_t a, b;
};

// For each length up to 16, the bits that test its bytes for ASCII.
constexpr auto kMascaras = [] {
    std::array<Mascara, kBloco + 1> m{};
    for (int n = 0; n <= kBloco; ++n) {
        for (int i = 0; i < std::min(n, 8); ++i)
            m[size_t(n)].a |= std::uint64_t(0x80) << (8 * i);
        for (int i = 8; i < n; ++i)
            m[size_t(n)].b |= std::uint64_t(0x80) << (8 * (i - 8));
    }
    return m;
}();

// True when the first `n` bytes of the block at `s` are ASCII.
inline bool ascii(const char* s, size_t n) {
    std::uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + 8, 8);
    return ((a & kMascaras[n].a) | (b & kMascaras[n].b)) == 0;
}

constexpr char kBrancos[kBloco + 1] = "                ";

inline void brancos(char* d, qsizetype n) {
    for (qsizetype i = 0; i < n; i += kBloco)
        std::memcpy(d + i, kBrancos, size_t(kBloco));
}

// The bytes of rows l0 to l1 - 1, appended to `bytes`. Reads the grid only, so
// several pieces may be built at once.
template <bool Delimitado>
void constroiFaixa(const Plano& plano, int l0, int l1, QByteArray& bytes) {
    const plat::Grade& g = plano.g;
    const qsizetype delim = plano.delimitador.size();
    const char delim1 = delim == 1 ? plano.delimitador[0] : 0;
    // Room for one row of short cells, blocks' scratch included; a cell
    // written by the full rules asks for its own room, and the row's is asked
    // again after it.
    qsizetype porLinha = 2;
    for (const Coluna& col : plano.visiveis)
        porLinha += 1 + col.w + delim + 2 * kBloco;
    const bool semAcentos = plano.o.semAcentos;
    bytes.reserve(bytes.size() + qsizetype(l1 - l0) * plano.porLinha);
    Saida saida(bytes);
    Celula geral{plano, {}, {}};
    for (int l = l0; l < l1; ++l) {
        const plat::Grade::LinhaUtf8 linha = g.linhaComoGuardada(l);
        char* q = saida.cabe(porLinha);
        for (const Coluna& col : plano.visiveis) {
            const plat::Grade::CelulaUtf8 celula = linha.celulas[col.indice];
            const std::uint8_t a = linha.alinhamentos ? linha.alinhamentos[col.indice] : 0;
            const char* s = linha.textos + celula.inicio;
            const size_t n = celula.tamanho;
            const Classe k = col.porAlinhamento[a];
            if (l > 0 && k != Classe::Geral && n <= size_t(kBloco) && linha.fimTextos - s >= kBloco) {
                const qsizetype esquerda = k == Classe::Esquerda ? 1 : 0;
                const bool aDireita = !Delimitado && k == Classe::Direita;
                *q = ' ';
                char* texto = q + esquerda;
                qsizetype m = qsizetype(n);
                if (ascii(s, n)) {
                    if (Delimitado) {
                        std::memcpy(texto, s, size_t(kBloco));
                        q = texto + m;
                    } else if (!aDireita) {
                        std::memcpy(texto, s, size_t(kBloco));
                        brancos(texto + m, col.w - m);
                        q = texto + col.w;
                    } else {
                        const qsizetype w = col.w, sobra = w - m;
                        if (sobra <= 0) {
                            std::memcpy(q, s + m - w, size_t(w));
                        } else {
                            brancos(q, sobra);
                            std::memcpy(q + sobra, s, size_t(kBloco));
                        }
                        q += w;
                    }
                } else {
                    // Latin-1 letters are converted where they stay (a
                    // right-aligned text past its width, then moved), never
                    // through a buffer read back in blocks: a block read of
                    // bytes just written one by one stalls the processor.
                    char* destino = aDireita ? q + col.w + 1 : texto;
                    if ((semAcentos && k != Classe::ComoEsta) || !latin1Rapido({s, n}, destino, &m))
                        goto regrasCompletas;
                    if (Delimitado) {
                        q = texto + m;
                    } else if (!aDireita) {
                        if (m > col.w)
                            m = col.w;
                        std::memset(texto + m, ' ', size_t(col.w - m));
                        q = texto + col.w;
                    } else {
                        const qsizetype w = col.w;
                        const char* v = destino;
                        if (m > w) {
                            v += m - w;
                            m = w;
                        }
                        std::memmove(q + (w - m), v, size_t(m));
                        std::memset(q, ' ', size_t(w - m));
                        q += w;
                    }
                }
                if (Delimitado) {
                    if (delim == 1)
                        *q = delim1;
                    else
                        std::memcpy(q, plano.delimitador.constData(), size_t(delim));
                    q += delim;
                }
                continue;
            }
        regrasCompletas:
            saida.n = q - saida.p;
            geral.escreve(saida, l, col, a == plat::Grade::kSemAlinhamentoProprio ? 0 : a, {s, n});
            q = saida.cabe(porLinha);
        }
        q[0] = '\r';
        q[1] = '\n';
        saida.n = q + 2 - saida.p;
    }
    saida.fecha();
}

void constroiFaixa(const Plano& plano, int l0, int l1, QByteArray& bytes) {
    if (plano.o.delimitado)
        constroiFaixa<true>(plano, l0, l1, bytes);
    else
        constroiFaixa<false>(plano, l0, l1, bytes);
}

constexpr int kLinhasPorPedaco = 4096;

// The processors this program may run on: more threads than these only take
// turns on them.
int processadores() {
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0)
        return std::max(1, CPU_COUNT(&cpus));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Builds the file in pieces of rows and hands them to `consome` in order, on
// the calling thread. A large grid is built by several threads while the
// pieces already built are consumed, at most a few pieces ahead of it; the
// calling thread builds the next piece itself rather than wait for one, so
// that a busy machine slow to give the helpers a processor costs no more than
// building alone.
void geraPedacos(const Plano& plano, QByteArray inicio, const std::function<void(const QByteArray&)>& consome) {
    const int linhas = plano.g.Rows();
    const int pedacos = (linhas + kLinhasPorPedaco - 1) / kLinhasPorPedaco;
    const int ajudantes = std::min({processadores() - 1, 4, pedacos - 1});
    if (ajudantes < 1) {
        // One buffer a piece at a time: it stays in the cache and its pages
        // are not faulted in again for every piece.
        QByteArray pedaco = std::move(inicio);
        for (int l = 0; l < linhas; l += kLinhasPorPedaco) {
            constroiFaixa(plano, l, std::min(linhas, l + kLinhasPorPedaco), pedaco);
            consome(pedaco);
            pedaco.resize(0);
        }
        if (linhas == 0)
            consome(pedaco);
        return;
    }
    std::mutex m;
    std::condition_variable mudou;
    std::vector<QByteArray> prontos(static_cast<size_t>(pedacos));
    std::vector<char> feito(size_t(pedacos), 0);
    int proximo = 0, consumidos = 0;
    bool parar = false;
    std::exception_ptr falha;
    const int janela = 2 * ajudantes + 2;
    const auto livre = [&] { return !parar && proximo < pedacos && proximo < consumidos + janela; };
    // Takes the next piece and builds it, the lock released meanwhile; false
    // when it failed (the others then stop).
    const auto constroi = [&](std::unique_lock<std::mutex>& trava) {
        const int i = proximo++;
        trava.unlock();
        QByteArray bytes;
        try {
            if (i == 0)
                bytes = inicio;
            constroiFaixa(plano, i * kLinhasPorPedaco, std::min(linhas, (i + 1) * kLinhasPorPedaco), bytes);
        } catch (...) {
            trava.lock();
            if (!falha)
                falha = std::current_exception();
            parar = true;
            mudou.notify_all();
            return false;
        }
        trava.lock();
        prontos[size_t(i)] = std::move(bytes);
        feito[size_t(i)] = 1;
        mudou.notify_all();
        return true;
    };
    auto trabalha = [&] {
        std::unique_lock<std::mutex> trava(m);
        for (;;) {
            mudou.wait(trava, [&] { return parar || proximo >= pedacos || livre(); });
            if (parar || proximo >= pedacos || !constroi(trava))
                return;
        }
    };
    std::vector<std::thread> fios;
    for (int k = 0; k < ajudantes; ++k)
        fios.emplace_back(trabalha);
    auto paraTudo = [&] {
        {
            std::lock_guard<std::mutex> trava(m);
            parar = true;
        }
        mudou.notify_all();
        for (std::thread& f : fios)
            f.join();
    };
    try {
        for (int i = 0; i < pedacos; ++i) {
            QByteArray pedaco;
            {
                std::unique_lock<std::mutex> trava(m);
                while (!feito[size_t(i)] && !parar) {
                    if (livre())
                        constroi(trava);
                    else
                        mudou.wait(trava);
                }
                if (!feito[size_t(i)])
                    break;
                pedaco = std::move(prontos[size_t(i)]);
            }
            consome(pedaco);
            {
                std::lock_guard<std::mutex> trava(m);
                consumidos = i + 1;
            }
            mudou.notify_all();
        }
    } catch (...) {
        paraTudo();
        throw;
    }
    paraTudo();
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace

QByteArray conteudoExportacao(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo) {
    const Plano plano(g, o);
    QByteArray inicio;
    if (o.delimitado && arquivo.toUpper().contains(QStringLiteral(".CSV")))
        inicio = "sep=" + plano.delimitador + "\r\n";
    QByteArray bytes;
    bytes.reserve(inicio.size() + qsizetype(g.Rows()) * plano.porLinha);
    geraPedacos(plano, inicio, [&bytes](const QByteArray& pedaco) { bytes += pedaco; });
    return bytes;
}

bool exportaGrade(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo, QString* erro) {
    if (plat::arquivoDoBanco(arquivo, erro))
        return false;
    // Written beside the target and put in its place whole, so that a failed
    // write never leaves half a file; not forced to the disk, as no other
    // program's file is.
    QTemporaryFile f(arquivo + QStringLiteral(".XXXXXX"));
    f.setAutoRemove(true);
    if (!f.open()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    const Plano plano(g, o);
    QByteArray inicio;
    if (o.delimitado && arquivo.toUpper().contains(QStringLiteral(".CSV")))
        inicio = "sep=" + plano.delimitador + "\r\n";
    int falha = 0;
    const int fd = f.handle();
    geraPedacos(plano, inicio, [&falha, fd](const QByteArray& pedaco) {
        const char* p = pedaco.constData();
        size_t n = size_t(pedaco.size());
        while (n > 0 && !falha) {
            const ssize_t k = ::write(fd, p, n);
            if (k < 0) {
                if (errno != EINTR)
                    falha = errno;
                continue;
            }
            p += k;
            n -= size_t(k);
        }
    });
    if (falha) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(falha));
        return false;
    }
    // A new file as the system makes one for the user, a replaced one as it was.
    f.setPermissions(QFile::exists(arquivo) ? QFile::permissions(arquivo)
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther);
    f.close();
    // The old file goes first: renaming over it makes some file systems write
    // the new one out at once, which costs more than building it. The whole new
    // file already stands beside it, so a failure from here on loses nothing
    // the grid does not still hold.
    const QByteArray destino = QFile::encodeName(arquivo);
    ::unlink(destino.constData());
    if (std::rename(QFile::encodeName(f.fileName()).constData(), destino.constData()) != 0) {
        // The new file stays where it was written, and the message says where.
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(" (") + f.fileName() + QLatin1Char(')');
        f.setAutoRemove(false);
        return false;
    }
    f.setAutoRemove(false);
    return true;
}

} // namespace core
