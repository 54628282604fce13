/*
 * Scrambles configuration values with two fixed permutations of the 95 printable ASCII characters,
 * moving between them as plain characters repeat, and reads and writes the key=value lines that
 * hold those values. tabelas() builds both permutations and their inverses once.
 * linhasConfiguracao scrambles in mode 1, and leConfiguracao unscrambles in mode 2;
 * LeArquivoConfiguracao copies the values it found into the session globals.
 */
#include "core/servicos/Configuracao.h"

#include "core/servicos/Sessao.h"
#include "platform/Texto1252.h"

#include <array>

namespace core {

namespace {

constexpr int kTam = 95; // the printable characters, blank to tilde

struct Tabelas {
    std::array<char16_t, kTam> a{}, b{};
    std::array<int, 128> posA{}, posB{};
};

// Both tables keep the blank in its place: a scrambled text then ends in blanks
// exactly where the plain one does, so trailing blanks survive the round trip.
std::array<char16_t, kTam> embaralha(unsigned semente) {
    std::array<char16_t, kTam> t{};
    for (int i = 0; i < kTam; ++i)
        t[i] = static_cast<char16_t>(32 + i);
    unsigned x = semente;
    // Shuffles indices 1..94 with a linear congruential step; j falls in 1..i, so index 0, the
    // blank, never moves.
    for (int i = kTam - 1; i > 1; --i) {
        x = x * 1103515245u + 12345u;
        const int j = 1 + static_cast<int>((x >> 8) % static_cast<unsigned>(i));
        std::swap(t[i], t[j]);
    }
    return t;
}

const Tabelas& tabelas() {
    static const Tabelas t = [] {
        Tabelas r;
        r.a = embaralha(0x5EED0A17u);
        r.b = embaralha(0x0B57AC1Eu);
        r.posA.fill(-1);
        r.posB.fill(-1);
        for (int i = 0; i < kTam; ++i) {
            r.posA[r.a[i]] = i;
            r.posB[r.b[i]] = i;
        }
        return r;
    }();
    return t;
}

} // namespace

QString CodificaConfiguracao(const QString& texto, int tamanho, int modo) {
    const Tabelas& t = tabelas();
    std::array<int, kTam> contador{};
    bool tabelaA = true;
    QString saida = texto;
    int fim = static_cast<int>(texto.size());
    while (fim > 0 && texto[fim - 1] == QLatin1Char(' '))
        --fim;
    // When the text is not empty, fim is at least 1, so an all-blank text still passes its first
    // character through; a blank maps to itself.
    fim = std::max(fim, std::min<int>(1, static_cast<int>(texto.size())));
    for (int i = 0; i < fim; ++i) {
        const char16_t c = texto[i].unicode();
        // Characters outside printable ASCII are copied unchanged and do not advance any counter.
        if (c < 32 || c > 126)
            continue;
        int posPlano;
        // Both modes count by the plain character's index, so scrambling and unscrambling switch
        // tables at the same points.
        if (modo == 1) {
            posPlano = c - 32;
            saida[i] = QChar(tabelaA ? t.a[posPlano] : t.b[posPlano]);
        } else {
            posPlano = tabelaA ? t.posA[c] : t.posB[c];
            saida[i] = QChar(static_cast<char16_t>(32 + posPlano));
        }
        // Every second occurrence of the same plain character switches the table: in "AAB" both
        // A's use table a and B uses table b.
        if (++contador[posPlano] == 2) {
            contador[posPlano] = 0;
            tabelaA = !tabelaA;
        }
    }
    return saida.leftJustified(tamanho, QLatin1Char(' '), true);
}

LeituraConfiguracao leConfiguracao(const QString& caminho, ValoresConfiguracao* v, QString* erro) {
    QStringList linhas;
    if (!plat::leLinhas1252(caminho, &linhas, erro))
        return LeituraConfiguracao::Ilegivel;
    if (linhas.isEmpty())
        return LeituraConfiguracao::Vazia;
    for (const QString& linha : linhas) {
        // The line is split at the first "=", so a value may itself hold "="; a line without one
        // is skipped.
        const auto igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString chave = linha.left(igual);
        const QString bruto = linha.mid(igual + 1);
        // Each value is unscrambled at its own length. When a key appears twice its last value
        // wins, and an unknown key is ignored.
        const QString valor = CodificaConfiguracao(bruto, static_cast<int>(bruto.size()), 2);
        if (chave == kChaveServidor) {
            v->servidor = valor;
            v->temServidor = true;
        } else if (chave == kChaveConexao) {
            v->conexao = valor;
            v->temConexao = true;
        } else if (chave == kChaveSeparador) {
            v->separador = valor;
            v->temSeparador = true;
        } else if (chave == kChaveRotinas) {
            v->rotinas = valor;
            v->temRotinas = true;
        }
    }
    return LeituraConfiguracao::Lida;
}

LeituraConfiguracao LeArquivoConfiguracao(const QString& caminho, QString* erro) {
    ValoresConfiguracao v;
    const auto r = leConfiguracao(caminho, &v, erro);
    // Only keys that were found overwrite the globals, so an unreadable or empty file leaves all
    // four as they were.
    if (v.temServidor)
        gServidorSQL = v.servidor;
    if (v.temConexao)
        gStringConexao = v.conexao;
    if (v.temSeparador)
        gSeparadorDecimal = v.separador;
    if (v.temRotinas)
        gRotinasEspecificas = v.rotinas;
    return r;
}

QStringList linhasConfiguracao(const QString& servidor, const QString& conexao, const QString& separador,
                               const QString& rotinas) {
    auto linha = [](const QString& chave, const QString& valor) {
        return chave + QLatin1Char('=') + CodificaConfiguracao(valor, static_cast<int>(valor.size()), 1);
    };
    return {linha(kChaveServidor, servidor), linha(kChaveConexao, conexao), linha(kChaveSeparador, separador),
            linha(kChaveRotinas, rotinas)};
}

} // namespace core
