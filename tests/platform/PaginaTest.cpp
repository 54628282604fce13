/*
 * Checks the print path. TrabalhoImpressao writes texts at line and column positions into Pagina
 * objects, a DocumentoImpressao collects those pages together with a table of fonts, and renderiza
 * paints them onto a printer. ImpressaoRoteirizada becomes the service returned by plat::impressao
 * while it exists; it writes a PDF file and answers print dialogs from a queue. textoPdf converts
 * that PDF back to text so that printed columns can be checked as character positions.
 * GeometriaPagina is checked for how it centres a grid of 155 Courier 8 columns on the page.
 */
#include "platform/Database.h"
#include "platform/Impressora.h"
#include "platform/Pagina.h"
#include "support/QtGTest.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using plat::Fonte;
using plat::TextoPagina;

// The PDF as text, one character per column of Courier 8 (4.8 points wide).
QStringList textoPdf(const QString& arquivo) {
    // With -fixed 4.8, each 4.8-point step becomes one character, the width of one Courier 8
    // column; "-" sends the text to standard output. The wait is capped at 30 seconds.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("4.8"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
}

TEST(PaginaTest, LinhasLidasJuntamOsTextosNasSuasColunas) {
    plat::Pagina p;
    p.textos = {TextoPagina{2.1, 10, QStringLiteral("DEPOIS"), 0}, TextoPagina{1.1, 1, QStringLiteral("ABCDEF"), 0},
                TextoPagina{1.1, 4, QStringLiteral("çã"), 0}, TextoPagina{1.1, 10, QStringLiteral("fim"), 0}};
    // Texts on one line merge by column: "çã" at column 4 overwrites D and E, and "fim" starts at
    // column 10 after three blanks. Lines come out in line order, not list order.
    EXPECT_EQ(p.linhas(), QStringList({QStringLiteral("ABCçãF   fim"), QStringLiteral("         DEPOIS")}));
}

TEST(TrabalhoImpressaoTest, EscrevePorLinhaEColunaEEntregaAsPaginasAoServico) {
    plat::ImpressaoRoteirizada servico;
    const Fonte barras{QStringLiteral("Courier New"), 16};
    {
        plat::TrabalhoImpressao t(servico);
        EXPECT_EQ(t.pagina(), 0);
        t.posiciona(1);
        t.regua();
        EXPECT_DOUBLE_EQ(t.linha(), 1.1);
        t.imprime(1, QStringLiteral("A"));
        // B at column 20 leaves 18 blanks after A.
        t.imprime(20, QStringLiteral("B"));
        t.proximaLinha();
        EXPECT_DOUBLE_EQ(t.linha(), 2.1);
        // A taller font on the line pushes the next line down by its height.
        t.defineFonte(barras);
        t.imprime(5, QStringLiteral("*123*"));
        t.defineFonte(Fonte{});
        t.imprime(30, QStringLiteral("x"));
        t.proximaLinha();
        EXPECT_NEAR(t.linha(), 4.1, 0.05);
        t.proximaLinha();
        EXPECT_NEAR(t.linha(), 5.1, 0.05);
        t.novaPagina();
        EXPECT_EQ(t.pagina(), 2);
        EXPECT_EQ(t.linha(), 0);
        t.imprime(1, QStringLiteral("segunda"));
        // Nothing reaches the service until encerra.
        EXPECT_TRUE(servico.documentos.empty());
        t.encerra();
        // Text written after encerra is not recorded, so the second page holds only "segunda".
        t.imprime(1, QStringLiteral("depois do fim"));
    }
    ASSERT_EQ(servico.documentos.size(), 1u);
    const plat::DocumentoImpressao& d = *servico.documentos[0];
    ASSERT_EQ(d.paginas.size(), 2u);
    ASSERT_EQ(d.paginas[0].reguas.size(), 1u);
    EXPECT_EQ(d.paginas[0].reguas[0].linha, 1.0);
    EXPECT_EQ(d.paginas[0].linhas(),
              QStringList({QStringLiteral("A                  B"), QStringLiteral("    *123*                    x")}));
    // Text 2 on page 0 is "*123*", and its font index points to the larger font in the document's
    // table.
    EXPECT_EQ(d.fontes.at(static_cast<size_t>(d.paginas[0].textos[2].fonte)), barras);
    EXPECT_EQ(d.paginas[1].linhas(), QStringList{QStringLiteral("segunda")});
    // pdftotext ends each page with a form feed, so two pages give two.
    EXPECT_EQ(textoPdf(servico.arquivoPdf()).join(QLatin1Char('\n')).count(QLatin1Char('\f')), 2);
}

TEST(GeometriaPaginaTest, CentraAs155ColunasDeCourier8NaLarguraImprimivel) {
    struct Caso {
        int orientacao;
        bool cabe;
    };
    for (const Caso c : {Caso{plat::kPaisagem, true}, Caso{plat::kRetrato, false}}) {
        SCOPED_TRACE(c.orientacao);
        plat::ImpressaoRoteirizada servico;
        QPrinter& impressora = servico.impressora();
        plat::defineOrientacao(impressora, c.orientacao);
        const plat::GeometriaPagina g = plat::GeometriaPagina::mede(impressora);
        // Device pixels per point, so expected sizes in points can be compared with printer units.
        const double ponto = impressora.resolution() / 72.0;
        // Courier New 8: "W" is 4.8 points wide, a line about 9.06 points high.
        EXPECT_NEAR(g.larguraColuna, 4.8 * ponto, 1);
        EXPECT_NEAR(g.alturaLinha, 9.06 * ponto, 1);
        const QRectF imprimivel = impressora.pageLayout().paintRect(QPageLayout::Point);
        EXPECT_NEAR(g.larguraImpressao, imprimivel.width() * ponto, 2);
        // Lines per page is the printable height divided by the line height, truncated.
        EXPECT_EQ(g.linhasPorPagina, static_cast<int>(imprimivel.height() * ponto / g.alturaLinha));
        // Equal room (or an equal cut) on both sides.
        EXPECT_NEAR(2 * g.margemEsquerda + 155 * g.larguraColuna, g.larguraImpressao, 1);
        EXPECT_EQ(g.margemEsquerda > 0, c.cabe);
    }
}

TEST(RenderizadorPaginaTest, PdfTrazOsTextosNasColunasComAcentosNegritoEFonteDeReserva) {
    plat::ImpressaoRoteirizada servico;
    plat::DocumentoImpressao d;
    plat::Pagina p;
    p.reguas.push_back(plat::ReguaPagina{1.0});
    // Texts refer to fonts by their index in the document's table; 0 is used for the default font.
    const int negrito = d.indiceFonte(Fonte{QStringLiteral("Courier New"), 8, true});
    p.textos = {TextoPagina{1.1, 1, QStringLiteral("VQ -1.1.4- AÇÃO COMÉRCIO LTDA"), 0},
                TextoPagina{1.1, 139, QStringLiteral("PÁGINA :"), 0},
                TextoPagina{1.1, 151, QStringLiteral("    1"), 0},
                // Not in the Courier file: Qt's fallback font, still at column 54.
                TextoPagina{2.1, 50, QStringLiteral("€ — ✓ x"), 0},
                TextoPagina{3.1, 10, QStringLiteral("NEGRITO"), negrito},
                TextoPagina{3.1, 155, QStringLiteral("Z"), 0}};
    d.paginas.push_back(p);
    plat::renderiza(d, servico.impressora());

    const QStringList linhas = textoPdf(servico.arquivoPdf());
    ASSERT_GE(linhas.size(), 3);
    const qsizetype col1 = linhas[0].indexOf(QStringLiteral("VQ -1.1.4- AÇÃO COMÉRCIO LTDA"));
    ASSERT_GE(col1, 0);
    auto coluna = [&](int linha, const QString& texto) {
        const qsizetype i = linhas[linha].indexOf(texto);
        // Positions are counted from where the first text starts, which is column 1.
        return i < 0 ? -1 : static_cast<int>(i - col1) + 1;
    };
    // "PÁGINA :" takes columns 139 to 146, and the five-character "    1" at 151 puts its digit at
    // column 155, eight blanks later.
    EXPECT_EQ(coluna(0, QStringLiteral("PÁGINA :        1")), 139);
    EXPECT_EQ(coluna(1, QStringLiteral("€ — ✓ x")), 50);
    EXPECT_EQ(coluna(2, QStringLiteral("NEGRITO")), 10);
    EXPECT_EQ(coluna(2, QStringLiteral("Z")), 155);
}

TEST(RenderizadorPaginaTest, ImpressoraQueNaoAbreEErro482) {
    // The PDF path lies in a folder that does not exist, so the printer cannot open it, and
    // encerra raises ErroImpressora.
    plat::ImpressaoRoteirizada servico(QStringLiteral("/pasta/que/nao/existe/relatorio.pdf"));
    plat::TrabalhoImpressao t(servico);
    t.imprime(1, QStringLiteral("x"));
    try {
        t.encerra();
        FAIL() << "no error";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero, plat::ErroImpressora);
    }
}

TEST(ImpressaoRoteirizadaTest, RespondeODialogoNaOrdemEDepoisConfirma) {
    plat::ServicoImpressao* antes = &plat::impressao();
    {
        plat::ImpressaoRoteirizada servico;
        EXPECT_EQ(&plat::impressao(), &servico);
        // Each dialogo call uses up one queued answer, in order: first a cancel, then portrait
        // with three copies. Once the queue is empty the dialog is still confirmed and the last
        // settings remain.
        servico.responde({.cancela = true});
        servico.responde({.orientacao = plat::kRetrato, .copias = 3});
        EXPECT_FALSE(servico.dialogo());
        EXPECT_TRUE(servico.dialogo());
        EXPECT_EQ(plat::orientacaoImpressora(servico.impressora()), plat::kRetrato);
        EXPECT_EQ(servico.impressora().copyCount(), 3);
        EXPECT_TRUE(servico.dialogo());
        EXPECT_EQ(plat::orientacaoImpressora(servico.impressora()), plat::kRetrato);
        // The count includes the cancelled dialog.
        EXPECT_EQ(servico.dialogosMostrados, 3);
    }
    // Destroying the service restores the service that was active before it.
    EXPECT_EQ(&plat::impressao(), antes);
}

} // namespace
