/*
 * Tests the report that lists each CT-e with the invoices it covers and each invoice's freight
 * components, using rows the fixture writes to a real database before each test. Each test opens
 * the form and clicks Consultar, then checks the grid, the three total labels and the buttons.
 * Other tests check the printout pages rebuilt by paginas(), the effect of a double-click, or the
 * exported file. In the pagination test, muitas() adds one CT-e per round to the same database, so
 * each Consultar sees every row added so far. Validation cases run through validacoes(), which
 * clears the form before each case and after the last one.
 */
#include "freight/reports/frmConVQNdfC.h"

#include "core/dialogos/frmConsTextoVar.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/servicos/Sessao.h"
#include "freight/reports/FreteRelatorio.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using frete::frmConVQNdfC;
using namespace teste;

namespace {

// Builds an expected printed line by placing each text at its 1-based column of a 160-blank line,
// with later texts overwriting earlier ones. Trailing blanks are then cut, so the result compares
// directly with the lines paginas() returns, which are trimmed the same way.
QString em(std::initializer_list<std::pair<int, QString>> partes) {
    QString l(160, QLatin1Char(' '));
    for (const auto& [coluna, texto] : partes)
        l.replace(coluna - 1, int(texto.size()), texto);
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// CT-e 1 of Rapido covers invoices 10001 (freight 50), 10002 (20) and 10003
// (35), two components each, those of 10003 outside "FRETE..."; CT-e 2, a
// complement, covers 10001 again; CT-e 6 of a carrier that is no partner
// covers 10004 with a component outside "FRETE..." too, a second before the
// end of April.
class DespesasCTeTest : public FreteRelatorioTeste {
protected:
    void SetUp() override {
        FreteRelatorioTeste::SetUp();
        nota("01", "MATRIZ", 10001, "20240310");
        nota("01", "MATRIZ", 10002, "20240311");
        nota("01", "MATRIZ", 10003, "20240312", "00003");
        nota("01", "MATRIZ", 10004, "20240405");
        // All three invoices of CT-e 1 and its complement CT-e 2 use Rapido's head-office CNPJ,
        // which the base fixture registers as partner T/00007.
        const char* rapido = "012345678000195";
        const struct {
            int nf;
            const char* frete;
            const char* anexo;
            const char* tipo1;
            const char* valor1;
            const char* tipo2;
            const char* valor2;
        } nfs[] = {{10001, "50.00", "/anexos/cte1-10001.xml", "FRETE PESO", "40.00", "GRIS", "12.00"},
                   {10002, "20.00", "/anexos/cte1-10002.xml", "FRETE PESO", "15.00", "GRIS", "5.00"},
                   {10003, "35.00", "/anexos/cte1-10003.xml", "GRIS", "30.00", "PEDAGIO", "5.00"}};
        // Each invoice gets its own CT-e 1 row with the same key, number and observation, but with
        // its own freight and attachment. The CT-e's freight on the grid is their sum: 50 + 20 +
        // 35 = 105.
        for (const auto& n : nfs) {
            cte(n.nf, "N", chaveFrete(1), "4321", rapido, "Rapido Sul", "PRESTACAO DE SERVICO", n.frete, "2024-03-14 09:15:22", "Obs um",
                QString::fromLatin1(n.anexo));
            componente(n.nf, "N", chaveFrete(1), n.tipo1, n.valor1);
            componente(n.nf, "N", chaveFrete(1), n.tipo2, n.valor2);
        }
        cte(10001, "N", chaveFrete(2), "4400", rapido, "Rapido Sul", "COMPLEMENTO", "15.00", "2024-04-02 10:00:00", "Obs dois",
            QStringLiteral("/anexos/cte2-10001.xml"));
        componente(10001, "N", chaveFrete(2), "FRETE COMPLEMENTAR", "15.00");
        // CT-e 6's CNPJ matches no partner. Its time of 23:59:59 on the 30th is the case that
        // proves a final emission date of 30/04/2024 still admits it.
        cte(10004, "N", chaveFrete(6), "55", "099999999000199", "Sem Cadastro", "PRESTACAO DE SERVICO", "20.00", "2024-04-30 23:59:59");
        componente(10004, "N", chaveFrete(6), "PEDAGIO", "20.00");
    }
    // Joins the CT-e count, the freight total and the expense total with slashes, so one
    // comparison checks all three labels.
    static QString totais(const frmConVQNdfC& t) {
        return t.lblTotalCTE->text() + QLatin1Char('/') + t.lblTotalFrete->text() + QLatin1Char('/') + t.lblTotalDespFrete->text();
    }
};

TEST_F(DespesasCTeTest, EachCTeWithItsInvoicesByFreightAndTheirComponents) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    ASSERT_TRUE(t.grdconsulta->isVisible());
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNdfC.png")));
    EXPECT_EQ(t.grdconsulta->FixedRows(), 3);
    // The three heading rows stack the CT-e fields, the invoice fields and the expense fields,
    // matching the three levels of data rows beneath them.
    EXPECT_EQ(celulas(*t.grdconsulta, 0).mid(0, 3),
              QStringList({u("Emp|Unidade|Chave CTE|Nº Cte|Emissão|||Transportadora|Nat. Operação|Valor Frete"),
                           u("|||Nº NF-e|Emissão|||Cliente||Valor Frete NF"), u("||||||||Despesa|Valor Despesa")}));
    const QString a = chaveFrete(1), b = chaveFrete(2), c = chaveFrete(6);
    // The carrier's type and code come from the partner whose CNPJ equals the CT-e's, T/00007 for
    // Rapido. CT-e 6 has a blank type and code but keeps the name from its own row.
    EXPECT_EQ(celulas(*t.grdconsulta, 3),
              QStringList({"01|MATRIZ|" + a + "|4321|14/03/2024|T|00007|Rapido Sul|PRESTACAO DE SERVICO|105,00",
                           "|||0000010002|11/03/2024|C|00002|MERCADO SJ||20,00",
                           "||||||||FRETE PESO|15,00",
                           "||||||||GRIS|5,00",
                           "|||0000010003|12/03/2024|C|00003|ANA||35,00",
                           "||||||||GRIS|30,00",
                           "||||||||PEDAGIO|5,00",
                           "|||0000010001|10/03/2024|C|00002|MERCADO SJ||50,00",
                           "||||||||FRETE PESO|40,00",
                           "||||||||GRIS|12,00",
                           "01|MATRIZ|" + b + "|4400|02/04/2024|T|00007|Rapido Sul|COMPLEMENTO|15,00",
                           "|||0000010001|10/03/2024|C|00002|MERCADO SJ||15,00",
                           "||||||||FRETE COMPLEMENTAR|15,00",
                           "01|MATRIZ|" + c + "|55|30/04/2024|||Sem Cadastro|PRESTACAO DE SERVICO|20,00",
                           "|||0000010004|05/04/2024|C|00002|MERCADO SJ||20,00",
                           "||||||||PEDAGIO|20,00"}));
    // Three CT-e. The freight 105 + 15 + 20 = 140 counts each CT-e once, and the expenses 40 + 12
    // + 15 + 5 + 30 + 5 + 15 + 20 = 142 add every component row.
    EXPECT_EQ(totais(t), "3/140,00/142,00");
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
    int soma = 0;
    for (int k = 0; k < t.grdconsulta->Cols(); ++k)
        soma += t.grdconsulta->ColWidth(k);
    // The column widths sum to the grid's width in twips less 400, within one pixel's worth of
    // twips.
    EXPECT_NEAR(soma, t.grdconsulta->width() * plat::kTwipsPorPixel - 400, plat::kTwipsPorPixel);
}

TEST_F(DespesasCTeTest, FiltersDropInvoicesAndCTeAndTakeTheWholeLastDay) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    // Expenses "FRETE...": invoice 10003 and CT-e 6 keep none and go.
    digita(t.filtro("txtTipoDespesaInicial"), "FRETE");
    digita(t.filtro("txtTipoDespesaFinal"), "FRETE ZZZ");
    t.cmdConsultar->click();
    // Column 3 holds the CT-e number on CT-e rows, the invoice number on invoice rows and nothing
    // on component rows, so this list shows the shape of the whole result.
    EXPECT_EQ(colunaAparada(*t.grdconsulta, 3), QStringList({"4321", "0000010002", "", "0000010001", "", "4400", "0000010001", ""}));
    // CT-e 1 keeps only invoices 10002 and 10001, so its freight drops to 20 + 50 = 70; adding
    // CT-e 2 gives 85. The kept components give 15 + 40 + 15 = 70.
    EXPECT_EQ(totais(t), "2/85,00/70,00");
    // The final CT-e date takes its whole day.
    t.cmdLimpar->click();
    digita(t.filtro("txtEmissaoInicial"), "30042024");
    digita(t.filtro("txtEmissaoFinal"), "30/04/2024");
    t.cmdConsultar->click();
    // The final date, typed with slashes, is stored as its digits alone, the same as the initial
    // date typed without them.
    EXPECT_EQ(t.valor("txtEmissaoFinal").remove(QLatin1Char('/')), "30042024");
    EXPECT_EQ(colunaAparada(*t.grdconsulta, 3), QStringList({"55", "0000010004", ""}));
    EXPECT_EQ(totais(t), "1/20,00/20,00");
    // A key range: the keys typed are padded to 44.
    t.cmdLimpar->click();
    digita(t.filtro("txtChaveCTEInicial"), chaveFrete(2));
    digita(t.filtro("txtChaveCTEFinal"), chaveFrete(2));
    t.cmdConsultar->click();
    EXPECT_EQ(totais(t), "1/15,00/15,00");
    // Nothing: the headings, a blank row, zero totals, no printing or export.
    digita(t.filtro("txtNFFInicial"), "10002");
    // The key range from the step before stays in place, and CT-e 2 covers only invoice 10001, so
    // the invoice range 10002 to 10003 leaves no row.
    digita(t.filtro("txtNFFFinal"), "10003");
    t.cmdConsultar->click();
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // When nothing is found, the body holds one blank row spanning all ten columns.
    EXPECT_EQ(celulas(*t.grdconsulta, 3), QStringList({"|||||||||"}));
    EXPECT_EQ(totais(t), "0/0,00/0,00");
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
}

TEST_F(DespesasCTeTest, ValidationStopsAtTheFirstWrongPairInItsOrder) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    // The final key starts as 44 Z's, the full length of a key.
    EXPECT_EQ(t.valor("txtChaveCTEFinal"), QString(44, QLatin1Char('Z')));
    const char* chave = "Chave de CTE inicial deve ser menor ou igual a final.";
    // The first case types only the initial company. "A" sorts after the default final "99" in
    // character order, since 'A' comes after '9', so the pair fails. The later cases show the
    // check order: company, unit, invoice, the dates, the CT-e key, then the expenses.
    validacoes(t, {{{{"txtEmpresaInicial", "A"}}, "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
                   {{{"txtUnidadeInicial", "B"}, {"txtUnidadeFinal", "A"}}, "Unidade inicial deve ser menor ou igual a final.",
                    "txtUnidadeInicial"},
                   {{{"txtNFFInicial", "2"}, {"txtNFFFinal", "1"}}, "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFFInicial"},
                   {{{"txtFinal", "32132024"}}, "Data inválida, formato incorreto", "txtFinal"},
                   {{{"txtEmissaoInicial", "31122024"}, {"txtEmissaoFinal", "01012024"}},
                    "Data Final deve ser maior ou igual a data inicial", "txtEmissaoFinal"},
                   {{{"txtChaveCTEInicial", "2"}, {"txtChaveCTEFinal", "1"}}, chave, "txtChaveCTEInicial"},
                   {{{"txtTipoDespesaInicial", "B"}, {"txtTipoDespesaFinal", "A"}}, "Tipo de Despesa inicial deve ser menor ou igual a final.",
                    "txtTipoDespesaInicial"},
                   // The CT-e key before the expenses, after the dates.
                   {{{"txtTipoDespesaInicial", "B"}, {"txtTipoDespesaFinal", "A"}, {"txtChaveCTEInicial", "2"}, {"txtChaveCTEFinal", "1"}},
                    chave, "txtChaveCTEInicial"},
                   {{{"txtChaveCTEInicial", "2"}, {"txtChaveCTEFinal", "1"}, {"txtInicial", "99"}}, "Data inválida, formato incorreto",
                    "txtInicial"}});
    // The last validation case ends with Limpar, so the defaults pass. The initial invoice is
    // zero-padded to ten digits and the initial key is blank-padded to 44.
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(t.valor("txtNFFInicial"), "0000000000");
    EXPECT_EQ(t.valor("txtChaveCTEInicial"), QString(44, QLatin1Char(' ')));
    EXPECT_EQ(totais(t), "3/140,00/142,00");
}

TEST_F(DespesasCTeTest, DoubleClicksShowTheObservationOrOpenTheAttachmentOfTheCTeAbove) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    QStringList abertos;
    // Replaces the document opener with one that records each path and reports success, so no file
    // is opened. The opener is reset at the end of the test.
    plat::defineAbridorDocumentos([&](const QString& c) {
        abertos << c;
        return true;
    });
    // Invoices 10002 and 10001 under CT-e 1, 10001 under CT-e 2; an expense row.
    for (int linha : {4, 10, 14, 5})
        duploClique(t.grdconsulta, linha, 7);
    // Each invoice row opens the attachment stored on its own row under the CT-e above it. Invoice
    // 10001 therefore opens one file under CT-e 1 and another under CT-e 2, and the expense row at
    // 5 adds nothing.
    EXPECT_EQ(abertos, QStringList({"/anexos/cte1-10002.xml", "/anexos/cte1-10001.xml", "/anexos/cte2-10001.xml"}));
    QString texto, titulo;
    bool abriu = false;
    // This callback reads the dialog's text and the global title as soon as the observation dialog
    // opens, then closes the dialog.
    quandoAbrir<core::frmConsTextoVar>(
        [&](core::frmConsTextoVar* d) {
            texto = d->txtObservacoes->toPlainText();
            titulo = core::gTituloConsulta;
            d->close();
        },
        &abriu);
    // Row 13 is CT-e 2's own row, so double-clicking it shows the CT-e's observation instead of
    // opening an attachment.
    duploClique(t.grdconsulta, 13, 7);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(titulo, u("Consulte a Observação do CT-e da NF-e"));
    EXPECT_EQ(texto.trimmed(), "Obs dois");
    plat::defineAbridorDocumentos({});
}

TEST_F(DespesasCTeTest, ThePrintoutGivesACTeTwoLines) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    EXPECT_TRUE(l[0].startsWith(u("VQ -3.9.3- "))) << l[0].toStdString();
    EXPECT_EQ(l[1].left(40).trimmed(), u("DESPESAS DE FRETE DETALHADO"));
    const QString z44(44, QLatin1Char('Z')), z50(50, QLatin1Char('Z'));
    EXPECT_EQ(l.mid(2, 9),
              QStringList({"",
                           em({{1, u("EMPRESA DE: 00 ATÉ 99")}, {27, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                               {65, u("NOTA FISCAL DE: 0000000000 ATÉ 9999999999")}, {111, u("EMISSÃO NFF: TODAS")}}),
                           em({{1, u("EMISSÃO CTE: TODAS")}, {45, u("CHAVE CTE DE: ") + QString(44, QLatin1Char(' ')) + u(" ATÉ ") + z44}}),
                           em({{1, u("DESPESA DE: ") + QString(50, QLatin1Char(' ')) + u(" ATÉ ") + z50}}),
                           "",
                           em({{1, "EM"}, {4, "UNIDADE"}, {13, "CHAVE CTE"}, {58, "CT-e"}, {69, u("EMISSÃO")}, {80, "TRANSPORTADORA"},
                               {145, "VALOR FRETE"}}),
                           em({{80, u("NAT. OPERAÇÃO")}}),
                           em({{58, "NF-e"}, {69, u("EMISSÃO")}, {80, "CLIENTE"}, {142, "VALOR FRETE NF"}}),
                           em({{91, "DESPESA"}, {151, "VALOR"}})}));
    // CT-e 1 prints over two lines, its data and then its nature at column 80, before its first
    // invoice. Values are right-aligned to end at column 155, so "5,00" starts one column after
    // "15,00".
    EXPECT_EQ(l.mid(11, 5),
              QStringList({em({{1, "01"}, {4, "MATRIZ"}, {13, chaveFrete(1)}, {58, "4321"}, {69, "14/03/2024"},
                               {80, "T-00007 Rapido Sul"}, {150, "105,00"}}),
                           em({{80, "PRESTACAO DE SERVICO"}}),
                           em({{58, "0000010002"}, {69, "11/03/2024"}, {80, "C-00002 MERCADO SJ"}, {151, "20,00"}}),
                           em({{91, "FRETE PESO"}, {151, "15,00"}}), em({{91, "GRIS"}, {152, "5,00"}})}));
    // A carrier that is no partner prints a dash and a blank before its name.
    EXPECT_EQ(l[26], em({{1, "01"}, {4, "MATRIZ"}, {13, chaveFrete(6)}, {58, "55"}, {69, "30/04/2024"}, {80, "- Sem Cadastro"},
                         {151, "20,00"}}));
    // After the last data line come a blank line, then the count and freight total, then the
    // expense total under the freight.
    EXPECT_EQ(l.mid(30), QStringList({"", em({{91, "TOTAL GERAL:"}, {140, "3"}, {150, "140,00"}}), em({{150, "142,00"}})}));
}

TEST_F(DespesasCTeTest, PagesKeepThreeLinesFreeAndTheTotalsMayOpenANewOne) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    // sozinhos stops the loop once the totals fall alone on a new page. quebrou records whether
    // any round printed more than one page.
    bool sozinhos = false, quebrou = false;
    // Four or five printed lines a CT-e of one invoice and one or two components.
    for (int n = 0; n < 40 && !sozinhos; ++n) {
        // Each round adds one more CT-e to the rows kept from earlier rounds, alternating one and
        // two components, so the printout grows by four or five lines each round.
        muitas(1, 20001 + n, 1 + n % 2);
        t.cmdConsultar->click();
        t.cmdImprimir->click();
        const auto p = paginas();
        quebrou = quebrou || p.size() > 1;
        for (const QStringList& pg : p) {
            for (int i = 11; i + 1 < pg.size(); ++i) {
                if (pg[i].startsWith(QStringLiteral("01 MATRIZ"))) {
                    EXPECT_TRUE(pg[i + 1].size() > 79 && pg[i + 1].left(79).trimmed().isEmpty() && pg[i + 1][79] != QLatin1Char(' '))
                        << "a CT-e and its nature on one page";
                }
            }
        }
        // Eleven heading lines plus the blank and the two total lines make 14 lines when the
        // totals stand alone on the last page.
        sozinhos = totaisSozinhos(p, linhasPorPagina(), 11);
    }
    EXPECT_TRUE(quebrou);
    EXPECT_TRUE(sozinhos);
}

TEST_F(DespesasCTeTest, TheExportWritesTheGrid) {
    frmConVQNdfC t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdGeraArq->click();
    // Clicking the export button leaves the dialog's single instance open. The test points it at a
    // temporary file and deletes the dialog itself at the end.
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("despesas.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (const QString& parte : {QStringLiteral("Valor Frete NF"), chaveFrete(2), QStringLiteral("105,00"), QStringLiteral("Sem Cadastro"),
                                 QStringLiteral("FRETE COMPLEMENTAR")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString();
    delete e;
}

} // namespace
