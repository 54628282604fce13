// Damaged CT-e texts: tags missing, cut, repeated or closed before they
// open. The reader must end, never read outside the text, and give for each
// CT-e either a well-formed record or one of its rejection lines.

#include "freight/Frete.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include <cstdint>

using namespace teste;

namespace {

// Seeded pseudo-random source, so the same seed always yields the same sequence and a failing case
// number can be replayed. faixa returns a value in the inclusive range [de, ate].
class Sorteio {
public:
    explicit Sorteio(std::uint64_t s) : s_(s) {}
    int faixa(int de, int ate) {
        // Only s_ carries over between calls: it steps by a fixed constant, and the copy is
        // scrambled by xor-shifts and multiplies.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // The state has already advanced even when ate <= de returns de. Otherwise the range has
        // ate − de + 1 values, so faixa(0, 6) gives z % 7.
        return ate <= de ? de : de + int(z % std::uint64_t(ate - de + 1));
    }

private:
    std::uint64_t s_;
};

// "<infCte" and "<infNFe" have no '>', so indexOf also finds openings that carry attributes.
const char* const kTags[] = {
    "<infCte", "</infCte>", "<toma3>", "</toma3>", "<toma>", "</toma>", "<dest>", "</dest>", "<rem>", "</rem>", "<CNPJ>", "</CNPJ>",
    "<CPF>", "</CPF>", "<chCTe>", "</chCTe>", "<infDoc>", "</infDoc>", "<infNFe", "</infNFe>", "<chave>", "</chave>", "<infCteComp>",
    "</infCteComp>", "<natOp>", "</natOp>", "<nCT>", "</nCT>", "<xObs>", "</xObs>", "<emit>", "</emit>", "<xNome>", "</xNome>",
    "<dhRecbto>", "</dhRecbto>", "<vPrest>", "</vPrest>", "<vTPrest>", "</vTPrest>", "<vRec>", "</vRec>", "<Comp>", "</Comp>",
    "<vComp>", "</vComp>",
};

// Applies one to four damages and stops early once the text is empty. n is taken before each
// damage, so every position fits the current text.
QString danifica(QString t, Sorteio& s) {
    const int vezes = s.faixa(1, 4);
    for (int v = 0; v < vezes && !t.isEmpty(); ++v) {
        const int n = int(t.size());
        const int p = s.faixa(0, n - 1);
        const QString tag = QString::fromLatin1(kTags[s.faixa(0, int(std::size(kTags)) - 1)]);
        switch (s.faixa(0, 6)) {
        case 0: // a stretch lost
            t.remove(p, s.faixa(1, 60));
            break;
        case 1: // the text ends early
            t.truncate(p);
            break;
        case 2: // a stretch repeated elsewhere
            // The copy may land at the very end (n), and mid clips a stretch that runs past the
            // end.
            t.insert(s.faixa(0, n), t.mid(p, s.faixa(1, 200)));
            break;
        case 3: { // a tag lost
            // The search starts at a random point, so a later occurrence may be hit; if none is
            // found, the text is left as it was.
            const int i = int(t.indexOf(tag, s.faixa(0, n - 1)));
            if (i >= 0)
                t.remove(i, tag.size());
            break;
        }
        case 4: { // a tag moved before its place, so it may close before it opens
            const int i = int(t.indexOf(tag, p));
            if (i >= 0) {
                t.remove(i, tag.size());
                // It is put back somewhere between the start and its old place, so a closing tag
                // can end up ahead of its opening.
                t.insert(s.faixa(0, i), tag);
            }
            break;
        }
        case 5: // a stray tag
            t.insert(p, tag);
            break;
        default: // a control character, or a NUL
            t[p] = QChar(char16_t(s.faixa(0, 31)));
            break;
        }
    }
    return t;
}

// True for the empty string; it looks at UTF-16 units below 32.
bool semControle(const QString& t) {
    for (QChar c : t)
        if (c.unicode() < 32)
            return false;
    return true;
}

// From 12 synthetic CT-es, each of the 3000 cases picks one to three, repeats allowed, writes them
// as one file and damages it. Accepted records must have fixed field lengths, a real date and
// clean text. Rejected ones must end with the copy note and log exactly one line each.
TEST(TextoDanificado, TheReaderEndsAndGivesWellFormedRecords) {
    db::EscalaCTe escala;
    escala.ctes = 12;
    escala.maxNotas = 4;
    escala.porCentoComplementares = 25;
    escala.porCentoCPF = 25;
    const std::vector<db::CTeDemo> ctes = db::ctesDemo(db::baseCTeSintetica(40), escala);
    ASSERT_EQ(ctes.size(), 12u);
    const QString copiado = " - Copiado para " + kPastaErro;
    static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    // A fixed seed makes the 3000 cases the same on every run, so a failure reported by caso can
    // be reproduced.
    Sorteio s(20240401);
    ConsultaTudo consulta;
    int aceitos = 0, recusados = 0;
    for (int caso = 0; caso < 3000; ++caso) {
        std::vector<db::CTeDemo> escolhidos;
        for (int k = s.faixa(1, 3); k > 0; --k)
            escolhidos.push_back(ctes[size_t(s.faixa(0, int(ctes.size()) - 1))]);
        const QString original = QString::fromUtf8(db::arquivoCTe(escolhidos));
        const QString texto = danifica(original, s);
        QByteArray bytes = texto.toUtf8();
        // One case in ten cuts the UTF-8 bytes, possibly inside a multi-byte sequence, so the
        // reader also gets invalid UTF-8.
        if (s.faixa(0, 9) == 0 && !bytes.isEmpty())
            bytes.truncate(s.faixa(0, int(bytes.size()) - 1)); // perhaps inside a character
        LogMemoria log;
        const auto lidos = frete::LeCTes(bytes, consulta, log.sink(), kPastaErro);
        // At most one record per "<infCte" in the damaged text before the byte cut. That count
        // also includes "<infCteComp>", so the bound is loose.
        ASSERT_LE(lidos.size(), size_t(texto.count("<infCte"))) << caso;
        int recusadosAqui = 0;
        for (const frete::RegistroCTe& r : lidos) {
            if (!r.aceito()) {
                ++recusadosAqui;
                EXPECT_TRUE(r.rejeicao.endsWith(copiado)) << caso;
                continue;
            }
            ++aceitos;
            EXPECT_EQ(r.chaveCTe.size(), 44) << caso;
            EXPECT_EQ(r.cnpjTomador.size(), 14) << caso;
            EXPECT_EQ(r.cnpjTransp.size(), 14) << caso;
            EXPECT_EQ(r.cpfTransp.size(), 11) << caso;
            EXPECT_TRUE(data.match(r.dataRecebto).hasMatch()) << caso;
            // The pattern checks only the shape; QDate also rejects impossible days, such as a 31
            // in February.
            EXPECT_TRUE(QDate::fromString(r.dataRecebto, "dd/MM/yyyy").isValid()) << caso;
            EXPECT_FALSE(r.referencias.empty()) << caso;
            EXPECT_FALSE(r.componentes.empty()) << caso;
            for (const QString& v : {r.chaveCTe, r.cnpjTomador, r.cnpjTransp, r.cpfTransp, r.nomeTransp, r.natOper, r.numCTe, r.observacao})
                EXPECT_TRUE(semControle(v)) << caso;
            for (const auto& ref : r.referencias)
                EXPECT_TRUE(semControle(ref.chave) && ref.chave.size() == 44) << caso;
            for (const auto& c : r.componentes)
                EXPECT_TRUE(semControle(c.nome)) << caso;
        }
        recusados += recusadosAqui;
        // Accepted records log nothing, so the log must have exactly one line per rejection in
        // this case.
        EXPECT_EQ(log.linhas.size(), recusadosAqui) << caso;
    }
    // The damage leaves both kinds to check.
    EXPECT_GT(aceitos, 300);
    // Both counts need more than 300 of the 3000 cases, so the damage must neither spare nor break
    // nearly every input.
    EXPECT_GT(recusados, 300);
}

} // namespace
