// Package labels without the screen: the package split, the label numbers,
// the label file byte for byte and the batch that takes it.

#include "dispatch/Etiquetas.h"
#include "platform/Erro.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace despacho;

namespace {

std::vector<double> quantidades(const DivisaoVolumes& d) {
    std::vector<double> r;
    for (long long i = 0; i < d.volumes; ++i)
        r.push_back(d.quantidade(i));
    return r;
}

// The quantity is cut into full packages plus one label for the rest; a package of zero or less
// gives one label with the whole quantity, and a zero quantity still gives one label of 0.
TEST(Etiquetas, ALineIsCutIntoPackages) {
    const struct {
        double quantidade, embalagem;
        std::vector<double> etiquetas;
    } casos[] = {
        {12, 4, {4, 4, 4}},          // exact multiple
        {10, 4, {4, 4, 2}},          // the rest on one more label
        {3, 4, {3}},                 // below one package
        {4, 4, {4}},                 // exactly one package
        {7, 0, {7}},                 // package 0 or no package row
        {7, -1, {7}},
        {2.5, 1, {1, 1, 0.5}},       // fractional quantity
        {7, 2.5, {2.5, 2.5, 2}},     // fractional package
        {0.3, 0.1, {0.1, 0.1, 0.1}}, // counted in decimals, not binary
        {0, 4, {0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " / " << c.embalagem);
        const DivisaoVolumes d = DivideEmVolumes(c.quantidade, c.embalagem);
        const std::vector<double> q = quantidades(d);
        ASSERT_EQ(q.size(), c.etiquetas.size());
        for (size_t i = 0; i < q.size(); ++i)
            EXPECT_NEAR(q[i], c.etiquetas[i], 1e-9);
    }
    // A huge count is a number, not a list: the grid's capacity stops it.
    EXPECT_EQ(DivideEmVolumes(1e9, 0.001).volumes, 1000000000000LL);
}

// formataMilhares groups thousands with dots and gives an empty string for 0.
TEST(Etiquetas, NumbersAndTheFileName) {
    const struct {
        long long n;
        const char* texto;
    } casos[] = {{7, "7"}, {12, "12"}, {999, "999"}, {1234, "1.234"}, {20000, "20.000"}, {1234567, "1.234.567"}, {0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(formataMilhares(c.n), QString::fromLatin1(c.texto)) << c.n;
    // The name is "ET", the first two arguments zero-padded to two digits, then hours and minutes:
    // 7, 3, 14:05 give ET07031405.TXT.
    EXPECT_EQ(NomeArquivoEtiquetas(7, 3, QTime(14, 5)), "ET07031405.TXT");
    EXPECT_EQ(NomeArquivoEtiquetas(31, 12, QTime(0, 0)), "ET31120000.TXT");
    // The folder is joined to the name with one slash, whether or not it already ends with one.
    EXPECT_EQ(arquivoNaPasta("/srv/etiquetas", "ET.TXT"), "/srv/etiquetas/ET.TXT");
    EXPECT_EQ(arquivoNaPasta("/srv/etiquetas/", "ET.TXT"), "/srv/etiquetas/ET.TXT");
}

class ArquivoEtiquetas : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString caminho(const char* nome) const { return QDir(pasta.path()).filePath(QString::fromUtf8(nome)); }
    void grava(const char* nome, const QByteArray& bytes) {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray le(const char* nome) const {
        QFile f(caminho(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Label data with non-ASCII client and description text, a unit with blanks inside it and an
    // item code padded to 16.
    static DadosEtiqueta etiqueta(long long numero) {
        DadosEtiqueta d;
        d.empresa = "01";
        d.unidade = "CD SUL  ";
        d.numeroNota = "0000004711";
        d.emissao = "07/03/2024";
        d.cliente = QString::fromUtf8("Padaria São João e Confeitaria Ltda.");
        d.codigoItem = "A-17            ";
        d.descricao = QString::fromUtf8("Açúcar cristal 5 kg");
        d.ean = "7891000100103";
        d.numero = numero;
        return d;
    }
};

TEST_F(ArquivoEtiquetas, EachLabelIsTheTemplateFilledByteForByte) {
    // Windows-1252 bytes pass unchanged (0x81 has no character at all); LF,
    // CR and a last line without an end become CR LF.
    grava("MODETIQE.TXT", QByteArray("^XA\xC9\x81\r\n"
                                     "NF %EMPUNINUMERO_NFF% %NUMERO_NFF%\r\n"
                                     "%NUMERO_NFF%-%NUMERO_NFF%\n"
                                     "%COD_PRODUTO%|%DESCCLIENTE%|\r"
                                     "[%DESCPRODUTO%]\r\n"
                                     "[%EAN18PRODUTO%]\r\n"
                                     "%EAN18PRODUTO% %DATA_EMISSAO%\r\n"
                                     "[%DESCTRANSP%]\r\n"
                                     "VOL %TOTALVOLUMES_RO% %COD_PRODUTO%|\r\n"
                                     "^XZ"));
    std::vector<DadosEtiqueta> e = {etiqueta(1234), etiqueta(7)};
    e[1].ean.clear();
    e[1].cliente = "Curto";
    GravaArquivoEtiquetas(caminho("ET.TXT"), caminho("MODETIQE.TXT"), e, QString::fromUtf8("Rápido Sul"), 2000);

    // In Windows-1252, ã is byte E3; the client is cut to its first 26 characters.
    const QByteArray cliente = QByteArray("Padaria S\xE3o Jo\xE3o e Confeit"); // 26 characters
    // The description is padded to 55 characters and the carrier, at the next line, to 26.
    const QByteArray descricao = QByteArray("A\xE7\xFA""car cristal 5 kg").leftJustified(55, ' ');
    const QByteArray transp = QByteArray("R\xE1pido Sul").leftJustified(26, ' ');
    // Builds one expected label: company, trimmed unit and invoice joined by slashes, the volume
    // as number/total, and CR LF after every line including the last.
    const auto copia = [&](const QByteArray& cli, const QByteArray& ean, const QByteArray& vol) {
        // On these lines only the placeholder shown filled is replaced; the others stay as written
        // in the template.
        return QByteArray("^XA\xC9\x81\r\n") + "NF 01/CD SUL/0000004711 %NUMERO_NFF%\r\n" + "0000004711-%NUMERO_NFF%\r\n" +
               "%COD_PRODUTO%|" + cli.leftJustified(26, ' ') + "|\r\n" + "[" + descricao + "]\r\n" + "[" + ean + "]\r\n" +
               "%EAN18PRODUTO% 07/03/2024\r\n" + "[" + transp + "]\r\n" + "VOL " + vol + " %COD_PRODUTO%|\r\n" + "^XZ\r\n";
    };
    // Compared as Latin-1 text: byte for byte, and readable when it fails.
    EXPECT_EQ(QString::fromLatin1(le("ET.TXT")),
              QString::fromLatin1(copia(cliente, "7891000100103", "1.234/2.000") + copia("Curto", "", "7/2.000")));

    // A line's only placeholder is filled; the item code keeps its blanks.
    grava("MODETIQE.TXT", "%COD_PRODUTO%|\r\n%DATA_EMISSAO%");
    // The item code is written with its trailing blanks; the missing carrier name is never needed.
    GravaArquivoEtiquetas(caminho("ET.TXT"), caminho("MODETIQE.TXT"), {etiqueta(1)}, QString(), 1);
    EXPECT_EQ(le("ET.TXT"), QByteArray("A-17            |\r\n07/03/2024\r\n"));
}

// Output is opened and truncated before the template is read, so a missing template throws
// ErroArquivoNaoEncontrado and leaves ET.TXT empty.
TEST_F(ArquivoEtiquetas, AMissingTemplateLeavesTheFileWrittenSoFar) {
    grava("ET.TXT", "older labels");
    try {
        GravaArquivoEtiquetas(caminho("ET.TXT"), caminho("MODETIQE.TXT"), {etiqueta(1)}, QString(), 1);
        ADD_FAILURE() << "no error";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero, plat::ErroArquivoNaoEncontrado);
    }
    EXPECT_EQ(le("ET.TXT"), QByteArray());
    // Without a label the template is never read.
    grava("ET.TXT", "older labels");
    // An empty label list writes an empty file without an error, although the template is still
    // missing.
    GravaArquivoEtiquetas(caminho("ET.TXT"), caminho("MODETIQE.TXT"), {}, QString(), 0);
    EXPECT_EQ(le("ET.TXT"), QByteArray());
}

// A missing batch throws ErroArquivoNaoEncontrado, a non-executable one error 75, and a runnable
// one returns and gets the label file's path as its one argument.
TEST_F(ArquivoEtiquetas, TheBatchGetsTheFilesPathAsItsOneArgument) {
    // The folder name has a space and a non-ASCII letter, so the path must reach the script as a
    // single argument.
    ASSERT_TRUE(QDir(pasta.path()).mkpath("pasta de impressão"));
    const QString lote = caminho("pasta de impressão/ORVVQCOPY.BAT");
    const QString arquivo = caminho("pasta de impressão/ET07031405.TXT");
    const auto erroDe = [&] {
        try {
            IniciaLoteEtiquetas(lote, arquivo);
        } catch (const plat::Erro& e) {
            return e.numero;
        }
        return 0;
    };
    EXPECT_EQ(erroDe(), plat::ErroArquivoNaoEncontrado);
    // A script that records its arguments, one per line, beside itself.
    grava("pasta de impressão/ORVVQCOPY.BAT",
          "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argumentos.tmp\"\n"
          "mv \"$(dirname \"$0\")/argumentos.tmp\" \"$(dirname \"$0\")/argumentos.txt\"\n");
    EXPECT_EQ(erroDe(), 75) << "not executable";
    QFile(lote).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(erroDe(), 0);
    // The batch runs on its own, so the test waits up to 10000 for its output file.
    ASSERT_TRUE(esperaAte([&] { return QFile::exists(caminho("pasta de impressão/argumentos.txt")); }, 10000));
    EXPECT_EQ(QString::fromUtf8(le("pasta de impressão/argumentos.txt")), arquivo + "\n");
}

} // namespace
