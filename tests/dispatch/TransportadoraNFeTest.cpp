// The NF-e carrier change on real files and a real database: the copy's
// name, the four shapes of carrier block read back, a first and a second
// change, the attachment rows, the DANFE, a hostile DTD and the lock
// messages of a second station.

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "dispatch/TransportadoraNFe.h"
#include "platform/ArquivosArmazenados.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

using namespace teste;
using namespace despacho;

namespace {

// Default namespace of the generated documents, so the reading helpers below must match elements
// by local name.
const QString kNs = "http://www.portalfiscal.inf.br/nfe";

// Builds a minimal nfeProc in UTF-8 with the given carrier markup inserted inside infNFe right
// after ide. An empty argument gives a document with no transp at all.
QByteArray nfe(const QString& transp) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"" + kNs +
            "\" versao=\"4.00\">\n  <NFe>\n    <infNFe Id=\"NFe1\">\n      <ide><nNF>1</nNF></ide>\n" + transp +
            "\n    </infNFe>\n  </NFe>\n</nfeProc>\n")
        .toUtf8();
}

// Depth-first, pre-order search on local name only, ignoring namespaces. It returns a null element
// when nothing matches.
QDomElement primeiroPorNomeLocal(const QDomElement& e, const QString& nome) {
    if (e.localName() == nome)
        return e;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (QDomElement r = primeiroPorNomeLocal(c, nome); !r.isNull())
            return r;
    return {};
}

// The children of the first `transporta`, read back with namespaces on:
// "name=text" by local name.
QStringList blocoLido(const QString& caminho) {
    QFile f(caminho);
    // Sentinel entries keep a missing or unparsable file distinct from an empty block, which gives
    // an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {"<sem arquivo>"};
    QDomDocument d;
    // The second argument turns on namespace processing, so localName() is filled in.
    if (!d.setContent(f.readAll(), true))
        return {"<nao carrega>"};
    const QDomElement t = primeiroPorNomeLocal(d.documentElement(), "transporta");
    if (t.isNull())
        return {};
    QStringList r;
    for (QDomElement e = t.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        r << e.localName() + "=" + e.text();
    return r;
}

// Seeds two carrier records, 00009 and 00008, with type 'T'. Their padded columns test that the
// rewritten block trims them. gMatricula is set to a 15-character padded user, and the NF-e folder
// is created inside the test folder.
class Alteracao : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gMatricula = pad("ADMIN", 15);
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_CPF, AEMPR_INSC_EST, "
                "AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO) VALUES "
                "('T', '00009', 'NOVA', 'Nova Transportes Ltda.   ', '012345678000199', '98765432100', '110042490114   ', "
                "'RUA DAS FLORES   ', '12', '', 'CENTRO   ', 'SAO PAULO   ', 'SP'), "
                "('T', '00008', 'OUTRA', 'Outra Cargas Ltda.', '011111111000111', '', '', 'AV B', '1     ', 'SALA 2', 'VILA', 'SANTOS', 'SP')");
        pastaNFe = pasta.filePath("NFE DE SAIDA");
        QDir().mkpath(pastaNFe);
    }
    // Writes the file and returns its full path. QFile closes on leaving scope, so the content is
    // on disk before the code under test opens it.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString c = QDir(pastaNFe).filePath(nome);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return c;
    }
    // The change request for invoice 0000000001. By default it points at carrier 00009, which
    // SetUp seeded.
    NotaAlteracao nota(const QString& caminho, const QString& transp = "00009") {
        return {"01", "MATRIZ  ", "0000000001", "T", transp, caminho, plat::nomeArquivoArmazenado(caminho)};
    }
    // Adds an attachment row of invoice 1 on the exit side. The path goes through
    // core::literalCaminho at width 100 and the description is padded to 55, matching how anexos()
    // looks rows up.
    void anexo(const QString& caminho, const QString& tipo) {
        executa("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF) VALUES "
                "('01', 'MATRIZ  ', 'S', '0000000001', " + core::literalCaminho(caminho, 100) + ", '" + pad(tipo, 55) + "')");
    }
    int anexos(const QString& tipo) { return conta("SELECT COUNT(*) FROM VNDANFAN WHERE DESC_ANEXO_NFF = '" + pad(tipo, 55) + "'"); }

    QString pastaNFe;
    // Shared by every call within a test; BuscaAnexoNF fills its pdf path, as checked in
    // LockedRowsOfAnotherStation.
    AnexosNF estado;
};

// Cases show the mark "procnfe" is found without regard to case only in the file name and only at
// its first occurrence. It is replaced by lowercase "trannfe" while the extension keeps its case.
// A name without the mark gives an empty path.
TEST(CaminhoCopia, OnlyTheFileNameChangesAndOnlyItsFirstMark) {
    const struct {
        const char* de;
        const char* para;
    } casos[] = {
        {"/nfe/123-procNFe.xml", "/nfe/123-trannfe.xml"},
        {"/nfe/123-PROCNFE.XML", "/nfe/123-trannfe.XML"},
        {"C:\\NFE\\1-procnfe-procNFe.xml", "C:\\NFE\\1-trannfe-procNFe.xml"},
        {"/x-PROCNFE/123-procNFe.xml", "/x-PROCNFE/123-trannfe.xml"},
        {"/x-PROCNFE/123.xml", ""},
        {"/nfe/123.xml", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CaminhoCopiaNFe(c.de), QString::fromUtf8(c.para)) << c.de;
}

TEST_F(Alteracao, TheFourShapesOfTheCarrierBlock) {
    // Six known children plus xOutro, which the rewrite must keep after them.
    const QString seis = "<CNPJ>1</CNPJ><xNome>A</xNome><IE>2</IE><xEnder>R</xEnder><xMun>M</xMun><UF>RJ</UF><xOutro>fica</xOutro>";
    // Values expected from carrier 00009: the stored 15-character '012345678000199' comes back as
    // the 14 digits "12345678000199", and the padded name, IE, city and address parts come back
    // trimmed.
    const QStringList novos = {"CNPJ=12345678000199", "xNome=Nova Transportes Ltda.", "IE=110042490114",
                               "xEnder=RUA DAS FLORES, 12  - CENTRO", "xMun=SAO PAULO", "UF=SP"};
    const struct {
        const char* nome;
        QString transp;
        QStringList lido;
    } casos[] = {
        {"a-procNFe.xml", "<transp><transporta>" + seis + "</transporta></transp>", novos + QStringList{"xOutro=fica"}},
        // A CPF block keeps its shape: the CPF rewritten, no CNPJ added.
        {"cpf-procNFe.xml", "<transp><transporta><CPF>1</CPF><xNome>A</xNome></transporta></transp>",
         {"CPF=98765432100", "xNome=Nova Transportes Ltda."}},
        {"b-procNFe.xml", "<transp><modFrete>0</modFrete><transporta>\n   </transporta></transp>", novos},
        {"c-procNFe.xml", "<transp><modFrete>0</modFrete><vol><qVol>1</qVol></vol></transp>", novos},
    };
    for (const auto& c : casos) {
        const QString original = arquivo(c.nome, nfe(c.transp));
        // ASSERT stops at the first failing shape, because the later checks read its copy.
        ASSERT_TRUE(AlteraTransportadoraNFe(nota(original), estado)) << c.nome;
        const QString copia = CaminhoCopiaNFe(original);
        EXPECT_EQ(blocoLido(copia), c.lido) << c.nome;
    }
    // c): the new block is the last child of `transp`.
    QFile f(QDir(pastaNFe).filePath("c-trannfe.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument d;
    // Parsed without namespace processing, so tagName() is the plain name.
    ASSERT_TRUE(d.setContent(f.readAll(), false));
    EXPECT_EQ(d.elementsByTagName("transp").at(0).lastChild().toElement().tagName(), "transporta");
    // The original file is never changed.
    QFile o(QDir(pastaNFe).filePath("a-procNFe.xml"));
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    // The original file still holds the old xNome after its copy was rewritten.
    EXPECT_TRUE(o.readAll().contains("<xNome>A</xNome>"));

    // d) No `transp`: copied unchanged and registered all the same.
    const QByteArray semTransp = nfe(QString());
    const QString d0 = arquivo("d-procNFe.xml", semTransp);
    ASSERT_TRUE(AlteraTransportadoraNFe(nota(d0), estado));
    QFile dc(CaminhoCopiaNFe(d0));
    ASSERT_TRUE(dc.open(QIODevice::ReadOnly));
    EXPECT_EQ(dc.readAll(), semTransp);
    // Five rows, one per distinct copy path made in this test: a, cpf, b, c and d.
    EXPECT_EQ(anexos(kAnexoAlteracao), 5);
}

TEST_F(Alteracao, FirstAndSecondChangeOfOneInvoice) {
    const QString original = arquivo("1-procNFe.xml", nfe("<transp><transporta><CNPJ>1</CNPJ></transporta></transp>"));
    const QString pdf = arquivo("1.pdf", "%PDF");
    anexo(original, kAnexoXmlNFe);
    anexo(pdf, kAnexoPdfDanfe);
    const QString copia = QDir(pastaNFe).filePath("1-trannfe.xml");

    ASSERT_TRUE(AlteraTransportadoraNFe(nota(original), estado));
    EXPECT_EQ(blocoLido(copia), QStringList{"CNPJ=12345678000199"});
    // The stored path is padded to the 100-character column.
    EXPECT_EQ(valor("SELECT ANEXO_NFF FROM VNDANFAN WHERE DESC_ANEXO_NFF = '" + pad(kAnexoAlteracao, 55) + "'"), pad(copia, 100));
    // A first change leaves the DANFE row and its PDF in place.
    EXPECT_EQ(anexos(kAnexoPdfDanfe), 1);
    EXPECT_TRUE(QFile::exists(pdf));

    // The header's carrier changed again: the same copy, rewritten; the
    // DANFE goes, row and file; no second attachment row.
    ASSERT_TRUE(AlteraTransportadoraNFe(nota(original, "00008"), estado));
    EXPECT_EQ(blocoLido(copia), QStringList{"CNPJ=11111111000111"});
    EXPECT_EQ(anexos(kAnexoAlteracao), 1);
    EXPECT_EQ(anexos(kAnexoPdfDanfe), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(anexos(kAnexoXmlNFe), 1);
    // Only the original and its copy remain in the folder.
    EXPECT_EQ(QDir(pastaNFe).entryList(QDir::Files).size(), 2);
}

TEST_F(Alteracao, SkippedInvoicesRegisterNothing) {
    // No carrier record, no mark in the name, a hostile DTD, a broken file.
    const QString hostil = arquivo("h-procNFe.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                                                    "<nfeProc><transp><transporta><xNome>&x;</xNome></transporta></transp></nfeProc>");
    const QString quebrado = arquivo("q-procNFe.xml", "<nfeProc><transp>");
    const QString semMarca = arquivo("s.xml", nfe("<transp/>"));
    const QString bom = arquivo("b-procNFe.xml", nfe("<transp/>"));
    // Carrier 00077 was never seeded, so there is nothing to write.
    EXPECT_FALSE(AlteraTransportadoraNFe(nota(bom, "00077"), estado));
    EXPECT_FALSE(AlteraTransportadoraNFe(nota(semMarca), estado));
    EXPECT_FALSE(AlteraTransportadoraNFe(nota(hostil), estado));
    EXPECT_FALSE(AlteraTransportadoraNFe(nota(quebrado), estado));
    EXPECT_EQ(anexos(kAnexoAlteracao), 0);
    // The hostile copy was made but never written to.
    QFile h(QDir(pastaNFe).filePath("h-trannfe.xml"));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_FALSE(h.readAll().contains("root:"));
    QDomDocument d;
    // The loader refuses a document that declares a DTD.
    EXPECT_FALSE(CarregaXmlNFe(hostil, d));
}

TEST_F(Alteracao, FlagsAndPathsCutAtTheColumn) {
    QDomDocument d;
    const struct {
        const char* transp;
        const char* flag;
    } casos[] = {
        {"<transp><transporta><CNPJ>12345678000199</CNPJ></transporta></transp>", "S"},
        {"<transp><transporta><CNPJ>12345678000100</CNPJ></transporta></transp>", "N"},
        {"<transp><transporta><CPF>12345678000199</CPF></transporta></transp>", "N"},
        {"<transp><transporta/></transp>", "N"},
        {"<transp/>", "N"},
    };
    // The stored CNPJ comes back as 14 digits, and an unknown carrier gives an empty string.
    const QString cnpj = BuscaDocumentoTransportadora("T", "00009", "CNPJ");
    EXPECT_EQ(cnpj, "12345678000199");
    EXPECT_EQ(BuscaDocumentoTransportadora("T", "00077", "CNPJ"), "");
    for (const auto& c : casos) {
        // The flag is "S" only when the CNPJ child matches exactly. The same digits under CPF, an
        // empty block or no block all give "N".
        ASSERT_TRUE(d.setContent(nfe(QString::fromUtf8(c.transp)), false));
        EXPECT_EQ(MesmaTransportadora(d, cnpj), c.flag) << c.transp;
    }
    // The path is 1 + 105 + 12 = 118 characters, and the stored value is its first 100.
    const QString longo = "/" + QString(105, 'p') + "-trannfe.xml";
    ASSERT_TRUE(RegistraAnexoAlteracao("01", "MATRIZ  ", "0000000001", longo));
    EXPECT_EQ(valor("SELECT ANEXO_NFF FROM VNDANFAN"), longo.left(100));
    // The same path a second time is refused.
    EXPECT_FALSE(RegistraAnexoAlteracao("01", "MATRIZ  ", "0000000001", longo)) << "registered once";
    // A path with an apostrophe is stored as it is.
    ASSERT_TRUE(RegistraAnexoAlteracao("01", "MATRIZ  ", "0000000001", "/nfe/d'oeste-trannfe.xml"));
    // The SQL literal doubles the apostrophe, and the match proves a single apostrophe was stored.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFAN WHERE ANEXO_NFF = '/nfe/d''oeste-trannfe.xml'"), 1);
}

// The candidates' one-pass reading answers as the loaded document does,
// edge cases included, and gives nothing for what CarregaXmlNFe refuses.
TEST_F(Alteracao, OnePassFlagAgreesWithTheDocument) {
    const QString cnpj = "12345678000199";
    // Blocks covering whitespace, comments, text, CDATA, a foreign namespace, nested markup, a
    // character reference, a trailing space, empty content, CPF before CNPJ, no block and two
    // blocks. Each is checked only for agreement with the loaded document, not for a fixed flag.
    const char* blocos[] = {
        "<transp><transporta><CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp><transporta>\n   <CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp><transporta><!-- antes --><CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp><transporta>x<CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp><transporta><![CDATA[ ]]><CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp><transporta><n:CNPJ xmlns:n=\"urn:n\">12345678000199</n:CNPJ></transporta></transp>",
        "<transp><n:transporta xmlns:n=\"urn:n\"><CNPJ>12345678000199</CNPJ></n:transporta><transporta><CNPJ>1</CNPJ></transporta></transp>",
        "<transp><transporta><CNPJ>1234<b>5678</b>000199</CNPJ></transporta></transp>",
        "<transp><transporta><CNPJ>1234567800&#x30;199</CNPJ></transporta></transp>",
        "<transp><transporta><CNPJ>12345678000199 </CNPJ></transporta></transp>",
        "<transp><transporta><CNPJ/></transporta></transp>",
        "<transp><transporta> </transporta></transp>",
        "<transp><transporta><CPF>1</CPF><CNPJ>12345678000199</CNPJ></transporta></transp>",
        "<transp/>",
        "<transp><transporta><CNPJ>12345678000199</CNPJ></transporta><transporta><CNPJ>9</CNPJ></transporta></transp>",
    };
    int n = 0;
    for (const char* bloco : blocos) {
        SCOPED_TRACE(bloco);
        // A counter gives each block its own file, so none overwrites another.
        const QString c = arquivo(QStringLiteral("%1-procNFe.xml").arg(++n), nfe(QString::fromUtf8(bloco)));
        QDomDocument d;
        ASSERT_TRUE(CarregaXmlNFe(c, d));
        EXPECT_EQ(MesmaTransportadoraNoArquivo(c, cnpj), MesmaTransportadora(d, cnpj));
    }
    // Rewrites file 1 with the first block to pin one case to a concrete "S".
    EXPECT_EQ(MesmaTransportadoraNoArquivo(arquivo("1-procNFe.xml", nfe(QString::fromUtf8(blocos[0]))), cnpj), "S");
    // An internal DTD entity, an unclosed document and a second top-level element each make the
    // one-pass reading give an empty QString.
    const QByteArray recusados[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE nfeProc [<!ENTITY x \"12345678000199\">]>\n<nfeProc><transp><transporta><CNPJ>&x;</CNPJ></transporta></transp></nfeProc>",
        "<nfeProc><transp><transporta><CNPJ>12345678000199</CNPJ></transporta>",
        "<nfeProc><transp><transporta><CNPJ>12345678000199</CNPJ></transporta></transp></nfeProc><outro/>",
    };
    for (const QByteArray& x : recusados)
        EXPECT_EQ(MesmaTransportadoraNoArquivo(arquivo("r-procNFe.xml", x), cnpj), QString()) << x.constData();
    // A missing file also gives an empty QString.
    EXPECT_EQ(MesmaTransportadoraNoArquivo(QDir(pastaNFe).filePath("nenhum-procNFe.xml"), cnpj), QString());
}

// A folder listed once answers as a fresh listing does.
TEST_F(Alteracao, ListedFolderFindsOnlyTheExactName) {
    const QString c = arquivo("Nota-procNFe.xml", "x");
    // One listing object is reused across all cases, so later lookups may answer from a folder
    // already listed.
    plat::PastasListadas pastas;
    // Trailing spaces are ignored, but a different letter case is not found even where the file
    // system ignores case. The folder itself and an empty path are never found.
    const std::pair<QString, bool> casos[] = {
        {c, true}, {c + "   ", true}, {QDir(pastaNFe).filePath("nota-procnfe.xml"), false},
        {QDir(pastaNFe).filePath("outra.xml"), false}, {pastaNFe, false}, {"", false},
    };
    for (const auto& [caminho, existe] : casos) {
        EXPECT_EQ(pastas.existeComNomeExato(caminho), existe) << caminho.toStdString();
        EXPECT_EQ(plat::existeComNomeExato(caminho), existe) << caminho.toStdString();
    }
}

TEST_F(Alteracao, LockedRowsOfAnotherStation) {
    const QString pdf = arquivo("1.pdf", "%PDF");
    anexo(pdf, kAnexoPdfDanfe);
    auto outra = outraEstacao();
    // The other station's open transaction updates every VNDANFAN row and holds them until the
    // rollback below.
    outra->beginTrans();
    outra->execute("UPDATE VNDANFAN SET FLAG_ENT_SAIDA_NFF = 'S'");
    // Registering fails while the rows are held.
    EXPECT_FALSE(RegistraAnexoAlteracao("01", "MATRIZ  ", "0000000001", "/nfe/1-trannfe.xml"));
    // The path was found: the caller still deletes the file.
    EXPECT_TRUE(BuscaAnexoNF("01", "MATRIZ  ", "0000000001", "PDF", estado));
    outra->rollback();
    // Both lock messages are recorded, in the order of the two calls.
    EXPECT_EQ(dialogos.textos(),
              (QStringList{"Anexo da Nota Fiscal 0000000001Impossível gravar dados, Registro está bloqueado por outro usuário",
                           "Não foi possivel excluir o Anexo do DANFE da Nota Fiscal 0000000001. Registro está bloqueado por outro usuário"}));
    // The PDF path was still filled in, while its row survives and no new row was added.
    EXPECT_EQ(estado.pdf, pdf);
    EXPECT_EQ(anexos(kAnexoPdfDanfe), 1);
    EXPECT_EQ(anexos(kAnexoAlteracao), 0);
}

} // namespace
