/*
 * Encodes and decodes passwords as a per-position shift over the 36-character kAlfabetoSenha, and
 * checks typed passwords. The key is the configured word, upper-cased and cut to the password's
 * trimmed length; each password character is shifted by its key character's alphabet position.
 */
#include "core/servicos/Senha.h"

#include "platform/Dialogos.h"
#include "platform/Sistema.h"

namespace core {

namespace {

// The codec's key word is every program's secret alike: it lives in the
// program's settings, with the word the suite has always used as its default.
QString chave() {
    return plat::configuracaoPrograma(QStringLiteral("Senhas/Chave"), QStringLiteral("VQEXPEDE")).toUpper();
}

// Gives the position 1 to 36 in the alphabet, ignoring case; a character outside the alphabet
// gives 0.
int posicao(QChar c) { return static_cast<int>(kAlfabetoSenha.indexOf(c.toUpper())) + 1; }

} // namespace

QString CodificaSenha(const QString& senha, const QString& modo) {
    // Key positions past the password's trimmed length are blank, and a blank has position 0, so a
    // non-blank password character there encodes to one blank.
    const QString k = chave().left(senha.trimmed().size()).leftJustified(8, QLatin1Char(' '));
    const QString s = senha.leftJustified(8, QLatin1Char(' '));
    QString r;
    for (int i = 0; i < 8; ++i) {
        const QChar p = s[i];
        if (p == QLatin1Char(' ')) {
            // A blank password character yields two blanks, so the result can be longer than 8
            // characters.
            r += QStringLiteral("  ");
            continue;
        }
        const int pk = posicao(k[i]);
        const int pp = posicao(p);
        if (pk == 0 || pp == 0) {
            r += QLatin1Char(' ');
            continue;
        }
        // Example: encoding 'B' (2) with key 'C' (3) gives (2+3-1)%36 = 4, which is 'D'; decoding
        // 'D' with 'C' gives 4-3+1 = 2, which is 'B'.
        int n = modo == QLatin1String("1") ? (pp + pk - 1) % 36 : (pp - pk + 1) % 36;
        // A zero or negative remainder is wrapped into 1..36: an encode sum of 36 gives 0, which
        // becomes 36 ('9'); a decode of 1 with key 3 gives -1, which becomes 35.
        if (n <= 0)
            n += 36;
        r += kAlfabetoSenha[n - 1];
    }
    return r;
}

bool VerificaSenhaInvalida(const QString& senha) {
    if (senha.trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Senha não cadastrada. Favor cadastrar a sua senha."), plat::vbExclamation);
        return true;
    }
    QString t = senha;
    // Only trailing blanks are dropped before the check, so a blank inside the password is
    // refused.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    for (QChar c : t) {
        const bool letra = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letra && !digito) {
            plat::MsgBox(QStringLiteral("Verifique a senha digitada."), plat::vbExclamation);
            return true;
        }
    }
    return false;
}

} // namespace core
