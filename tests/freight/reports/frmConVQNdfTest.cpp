/*
 * Tests the report that lists each invoice with its CT-e rows and their components, plus its six
 * summary layouts chosen through optResumo, against rows the fixture writes to a real database.
 * The form tests click Consultar and check the grid, total labels, buttons, focus, double-clicks,
 * the printout rebuilt by paginas(), and the export file. comparaTotaisGrupos takes the groups
 * from each summary's sqlFreteCTe recordset. It checks that frete::TotaisPorGrupo, built from one
 * grouped statement, gives every group the same CT-e count and freight that TotalizaCTeGrupo
 * computes for that group alone. The last test runs the same check on generated demo data instead
 * of the fixture.
 */
#include "freight/reports/frmConVQNdf.h"

#include "core/dialogos/frmConsTextoVar.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/FreteNotas.h"
#include "db/Esquema.h"
#include "freight/reports/FreteCTe.h"
#include "freight/reports/FreteRelatorio.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using frete::frmConVQNdf;
using namespace teste;

namespace {

// A printed line: the texts at their 1-based columns, trailing blanks cut.
QString em(std::initializer_list<std::pair<int, const char*>> partes) {
    // The line starts 160 columns wide, and each text is converted from UTF-8 before it is placed,
    // so each accented letter takes a single column.
    QString l(160, QLatin1Char(' '));
    for (const auto& [coluna, texto] : partes) {
        const QString t = QString::fromUtf8(texto);
        l.replace(coluna - 1, int(t.size()), t);
    }
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// Invoices 10001 and 10002 of March share CT-e 1 (Rapido, head office), and
// 10001 has the complementary CT-e 2 dated in April; 10003 of April has CT-e
// 3 typed for a carrier with a CPF; 10004 has CT-e 4 of Rapido's branch
// (same CNPJ root and name) and CT-e 6 of a carrier that is no partner,
// received a second before the end of April. Company 02 is not granted.
class FreteCTeTest : public FreteRelatorioTeste {
protected:
    void SetUp() override {
        FreteRelatorioTeste::SetUp();
        nota("01", "MATRIZ", 10001, "20240310");
        nota("01", "MATRIZ", 10002, "20240311");
        nota("01", "MATRIZ", 10003, "20240405", "00003");
        nota("01", "MATRIZ", 10004, "20240420");
        // Company 02's invoice and its CT-e 9 with 999.00 freight never appear. The base fixture
        // grants the user only company 01, and none of the totals below include that 999.
        nota("02", "CURITIBA", 30001, "20240313");
        const char* rapido = "012345678000195";
        cte(10001, "N", chaveFrete(1), "4321", rapido, "Rapido Sul", "PRESTACAO DE SERVICO", "60.00", "2024-03-14 09:15:22", "Obs um",
            QStringLiteral("/anexos/cte1.xml"));
        componente(10001, "N", chaveFrete(1), "FRETE PESO", "50.00");
        componente(10001, "N", chaveFrete(1), "GRIS", "12.00");
        cte(10002, "N", chaveFrete(1), "4321", rapido, "Rapido Sul", "PRESTACAO DE SERVICO", "40.00", "2024-03-14 09:15:22", "Obs um",
            QStringLiteral("/anexos/cte1-b.xml"));
        componente(10002, "N", chaveFrete(1), "FRETE PESO", "30.00");
        componente(10002, "N", chaveFrete(1), "GRIS", "10.00");
        cte(10001, "N", chaveFrete(2), "4400", rapido, "Rapido Sul", "COMPLEMENTO", "15.00", "2024-04-02 10:00:00", "Obs dois",
            QStringLiteral("/anexos/cte2.xml"));
        componente(10001, "N", chaveFrete(2), "FRETE COMPLEMENTAR", "15.00");
        // CT-e 3 is typed by hand ("S") with an 11-digit document. The grid matches it to partner
        // T/00008, whose CPF is that document.
        cte(10003, "S", chaveFrete(3), "77", "12345678901", "Jose Autonomo", "FRETE AUTONOMO", "80.00", "2024-04-06 00:00:00");
        componente(10003, "S", chaveFrete(3), "FRETE PESO", "75.00");
        componente(10003, "S", chaveFrete(3), "PEDAGIO", "5.00");
        // CT-e 4 uses the branch's CNPJ, which shares its first eight digits with the head office.
        // The carrier-group summary therefore joins the two, while the carrier summary keeps them
        // apart.
        cte(10004, "N", chaveFrete(4), "900", "012345678000276", "Rapido Sul", "PRESTACAO DE SERVICO", "30.00", "2024-04-21 08:00:00");
        componente(10004, "N", chaveFrete(4), "FRETE PESO", "30.00");
        cte(10004, "N", chaveFrete(6), "55", "099999999000199", "Sem Cadastro", "PRESTACAO DE SERVICO", "20.00", "2024-04-30 23:59:59");
        componente(10004, "N", chaveFrete(6), "FRETE PESO", "20.00");
        cte(30001, "N", chaveFrete(9), "1", rapido, "Rapido Sul", "PRESTACAO DE SERVICO", "999.00", "2024-03-15 10:00:00", "", QString(),
            "02", "CURITIBA");
        componente(30001, "N", chaveFrete(9), "FRETE PESO", "999.00", "02", "CURITIBA");
    }

    // With a result on screen the print button is enabled, and the option click alone rebuilds the
    // grid. Otherwise Consultar is clicked to produce a result in the new layout.
    void modo(frmConVQNdf& t, int m) {
        t.optResumo[size_t(m)]->click();
        if (!t.cmdImprimir->isEnabled())
            t.cmdConsultar->click();
    }
    static QString totais(const frmConVQNdf& t) {
        return t.lblTotalCTE->text() + QLatin1Char('/') + t.lblTotalFrete->text() + QLatin1Char('/') + t.lblTotalDespFrete->text();
    }
};

TEST_F(FreteCTeTest, TheDetailedReportShowsEachInvoiceItsCTeAndTheirComponents) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    ASSERT_TRUE(t.grdconsulta->isVisible());
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNdf.png")));
    EXPECT_EQ(t.grdconsulta->FixedRows(), 3);
    EXPECT_EQ(celulas(*t.grdconsulta, 0).mid(0, 3),
              QStringList({u("Emp|Unidade|Nº NF|Emissão|||Cliente||"), u("||Nº Cte|Emissão|||Transportadora|Nat. Operação|Valor Frete"),
                           u("|||||||Despesa|Valor Despesa")}));
    // Each invoice row is followed by its CT-e rows, and each CT-e row by its components. Invoice
    // 10004 lists CT-e 4 of the branch as T/00010 and CT-e 6 with no partner code. The freight is
    // 60 + 40 + 15 + 80 + 30 + 20 = 245.
    EXPECT_EQ(celulas(*t.grdconsulta, 3),
              QStringList({"01|MATRIZ|0000010001|10/03/2024|C|00002|MERCADO SJ||",
                           "||4321|14/03/2024|T|00007|Rapido Sul|PRESTACAO DE SERVICO|60,00",
                           "|||||||FRETE PESO|50,00",
                           "|||||||GRIS|12,00",
                           "||4400|02/04/2024|T|00007|Rapido Sul|COMPLEMENTO|15,00",
                           "|||||||FRETE COMPLEMENTAR|15,00",
                           "01|MATRIZ|0000010002|11/03/2024|C|00002|MERCADO SJ||",
                           "||4321|14/03/2024|T|00007|Rapido Sul|PRESTACAO DE SERVICO|40,00",
                           "|||||||FRETE PESO|30,00",
                           "|||||||GRIS|10,00",
                           "01|MATRIZ|0000010003|05/04/2024|C|00003|ANA||",
                           "||77|06/04/2024|T|00008|Jose Autonomo|FRETE AUTONOMO|80,00",
                           "|||||||FRETE PESO|75,00",
                           "|||||||PEDAGIO|5,00",
                           "01|MATRIZ|0000010004|20/04/2024|C|00002|MERCADO SJ||",
                           "||900|21/04/2024|T|00010|Rapido Sul|PRESTACAO DE SERVICO|30,00",
                           "|||||||FRETE PESO|30,00",
                           "||55|30/04/2024|||Sem Cadastro|PRESTACAO DE SERVICO|20,00",
                           "|||||||FRETE PESO|20,00"}));
    // CT-e 1 counts once although it covers two invoices.
    EXPECT_EQ(totais(t), "5/245,00/247,00");
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
    // Column 6 takes the slack of the grid's width.
    int soma = 0;
    for (int c = 0; c < t.grdconsulta->Cols(); ++c)
        soma += t.grdconsulta->ColWidth(c);
    EXPECT_NEAR(soma, t.grdconsulta->width() * plat::kTwipsPorPixel - 400, plat::kTwipsPorPixel);
}

TEST_F(FreteCTeTest, EachSummaryCountsItsGroupsCTeAndFreightFromTheFreightRows) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // For each mode, the expected rows are a group line with its CT-e count and freight, then its
    // expenses summed by type, then one blank row.
    const struct {
        int modo;
        QStringList cabecalho;
        QStringList linhas;
        const char* totais;
    } casos[] = {
        {frete::ResumoNota,
         {u("Emp|Unidade|Nº NF|Emissão|||Cliente|N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|0000010001|10/03/2024|C|00002|MERCADO SJ|2|75,00", "|||||||FRETE COMPLEMENTAR|15,00", "|||||||FRETE PESO|50,00",
          "|||||||GRIS|12,00", "||||||||", "01|MATRIZ|0000010002|11/03/2024|C|00002|MERCADO SJ|1|40,00", "|||||||FRETE PESO|30,00",
          "|||||||GRIS|10,00", "||||||||", "01|MATRIZ|0000010003|05/04/2024|C|00003|ANA|1|80,00", "|||||||FRETE PESO|75,00",
          "|||||||PEDAGIO|5,00", "||||||||", "01|MATRIZ|0000010004|20/04/2024|C|00002|MERCADO SJ|2|50,00",
          "|||||||FRETE PESO|50,00", "||||||||"},
         "6/245,00/247,00"},
        {frete::ResumoTransportadora,
         {u("Emp|Unidade|CNPJ||||Transportadora|N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|12.345.678/0001-95||||Rapido Sul|2|115,00", "|||||||FRETE PESO|80,00", "|||||||GRIS|22,00",
          "|||||||FRETE COMPLEMENTAR|15,00", "||||||||", "01|MATRIZ|12.345.678/0002-76||||Rapido Sul|1|30,00",
          "|||||||FRETE PESO|30,00", "||||||||", "01|MATRIZ|99.999.999/0001-99||||Sem Cadastro|1|20,00", "|||||||FRETE PESO|20,00",
          "||||||||", "01|MATRIZ|23.456.789/01  -||||Jose Autonomo|1|80,00", "|||||||FRETE PESO|75,00", "|||||||PEDAGIO|5,00",
          "||||||||"},
         "5/245,00/247,00"},
        {frete::ResumoGrupoTransp,
         {u("Emp|Unidade|CNPJ||||Transportadora|N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|12.345.67/-||||Rapido Sul|3|145,00", "|||||||FRETE PESO|110,00", "|||||||GRIS|22,00",
          "|||||||FRETE COMPLEMENTAR|15,00", "||||||||", "01|MATRIZ|99.999.99/-||||Sem Cadastro|1|20,00", "|||||||FRETE PESO|20,00",
          "||||||||", "01|MATRIZ|23.456.78/-||||Jose Autonomo|1|80,00", "|||||||FRETE PESO|75,00", "|||||||PEDAGIO|5,00", "||||||||"},
         "5/245,00/247,00"},
        {frete::ResumoNatureza,
         {u("Emp|Unidade|||||Nat. Operação|N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|||||COMPLEMENTO|1|15,00", "|||||||FRETE COMPLEMENTAR|15,00", "||||||||", "01|MATRIZ|||||FRETE AUTONOMO|1|80,00",
          "|||||||FRETE PESO|75,00", "|||||||PEDAGIO|5,00", "||||||||", "01|MATRIZ|||||PRESTACAO DE SERVICO|3|150,00",
          "|||||||FRETE PESO|130,00", "|||||||GRIS|22,00", "||||||||"},
         "5/245,00/247,00"},
        {frete::ResumoMesNota,
         {u("Emp|Unidade|Emissão NF-e|||||N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|03/2024|||||2|115,00", "|||||||FRETE PESO|80,00", "|||||||GRIS|22,00", "|||||||FRETE COMPLEMENTAR|15,00",
          "||||||||", "01|MATRIZ|04/2024|||||3|130,00", "|||||||FRETE PESO|125,00", "|||||||PEDAGIO|5,00", "||||||||"},
         "5/245,00/247,00"},
        {frete::ResumoMesCTe,
         {u("Emp|Unidade|Emissão CT-e|||||N° de CT-e|Total Frete"), "|||||||Despesa|Valor Despesa"},
         {"01|MATRIZ|03/2024|||||1|100,00", "|||||||FRETE PESO|80,00", "|||||||GRIS|22,00", "||||||||",
          "01|MATRIZ|04/2024|||||4|145,00", "|||||||FRETE PESO|125,00", "|||||||FRETE COMPLEMENTAR|15,00", "|||||||PEDAGIO|5,00",
          "||||||||"},
         "5/245,00/247,00"},
    };
    // A CT-e counts once per group. By invoice, CT-e 1 counts under both 10001 and 10002, so the
    // count is 2 + 1 + 1 + 2 = 6. By carrier group, head office and branch join into 3 CT-e with
    // 115 + 30 = 145.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        // A result on screen: the click alone rebuilds it in the new layout.
        t.optResumo[size_t(c.modo)]->click();
        EXPECT_EQ(t.ModoResumo, c.modo);
        // Summaries use two heading rows, against the detailed layout's three.
        EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
        EXPECT_EQ(celulas(*t.grdconsulta, 0).mid(0, 2), c.cabecalho);
        EXPECT_EQ(celulas(*t.grdconsulta, 2), c.linhas);
        // In the CT-e month layout, March holds only CT-e 1 (60 + 40 = 100). April holds CT-e 2,
        // 3, 4 and 6 (15 + 80 + 30 + 20 = 145), even though CT-e 2 belongs to a March invoice.
        EXPECT_EQ(totais(t), QString::fromLatin1(c.totais));
    }
}

TEST_F(FreteCTeTest, FiltersCutTheRowsButAMonthCountsWhole) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    // Components outside the expense range drop their CT-e from the rows and the count.
    digita(t.filtro("txtTipoDespesaInicial"), "G");
    digita(t.filtro("txtTipoDespesaFinal"), "GZ");
    t.cmdConsultar->click();
    EXPECT_EQ(celulas(*t.grdconsulta, 3),
              QStringList({"01|MATRIZ|0000010001|10/03/2024|C|00002|MERCADO SJ||",
                           "||4321|14/03/2024|T|00007|Rapido Sul|PRESTACAO DE SERVICO|60,00", "|||||||GRIS|12,00",
                           "01|MATRIZ|0000010002|11/03/2024|C|00002|MERCADO SJ||",
                           "||4321|14/03/2024|T|00007|Rapido Sul|PRESTACAO DE SERVICO|40,00", "|||||||GRIS|10,00"}));
    // CT-e 1 keeps only its GRIS rows, yet each invoice row still shows its full freight of 60 and
    // 40, since the freight comes from the CT-e row rather than from the kept components. The
    // count is 1 because CT-e 1 counts once.
    EXPECT_EQ(totais(t), "1/100,00/22,00");

    // A CT-e range within April: the April group of the CT-e months still
    // counts the whole month, its components only those of the range.
    t.cmdLimpar->click();
    digita(t.filtro("txtEmissaoInicial"), "01042024");
    digita(t.filtro("txtEmissaoFinal"), "10042024");
    // Limpar left no result on screen, so modo clicks Consultar itself after choosing the layout.
    modo(t, frete::ResumoMesCTe);
    EXPECT_EQ(celulas(*t.grdconsulta, 2),
              QStringList({"01|MATRIZ|04/2024|||||4|145,00", "|||||||FRETE PESO|75,00", "|||||||FRETE COMPLEMENTAR|15,00",
                           "|||||||PEDAGIO|5,00", "||||||||"}));
    // Only CT-e 2 and 3 fall within 1 to 10 April, so the expenses are 15 + 75 + 5 = 95, while the
    // count and freight stay those of the whole month, 4 and 145.
    EXPECT_EQ(totais(t), "4/145,00/95,00");

    // The final CT-e date takes its whole day, up to 23:59:59.
    digita(t.filtro("txtEmissaoInicial"), "30042024");
    digita(t.filtro("txtEmissaoFinal"), "30042024");
    // A result is on screen, so modo only switches back to Detalhado, and the explicit Consultar
    // then applies the single-day range.
    modo(t, frete::Detalhado);
    EXPECT_EQ(frete::Detalhado, t.ModoResumo);
    t.cmdConsultar->click();
    // Only CT-e 6, received at 23:59:59 on the 30th, passes; CT-e 4 of the 21st does not. Invoice
    // 10004 therefore shows a single CT-e with its one component.
    EXPECT_EQ(colunaAparada(*t.grdconsulta, 2), QStringList({"0000010004", "55", ""}));
    EXPECT_EQ(totais(t), "1/20,00/20,00");

    // Nothing found: the headings, one blank row, zero totals, no printout.
    digita(t.filtro("txtNFFInicial"), "10001");
    // The single-day range stays in place, and only invoice 10004 had a CT-e on that day, so this
    // invoice range leaves nothing.
    digita(t.filtro("txtNFFFinal"), "10003");
    t.cmdConsultar->click();
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // The blank row spans the nine columns of this layout.
    EXPECT_EQ(celulas(*t.grdconsulta, 3), QStringList({"||||||||"}));
    EXPECT_EQ(totais(t), "0/0,00/0,00");
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
}

TEST_F(FreteCTeTest, ValidationPadsTheBoxesAndStopsAtTheFirstWrongPair) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    const char* empresa = "Empresa inicial deve ser menor ou igual a final.";
    const char* despesa = "Tipo de Despesa inicial deve ser menor ou igual a final.";
    // Each case starts from cleared boxes. "310224" has only six digits and is rejected as a date.
    // When the emission pair is reversed, the focus goes to the final date instead of the initial
    // one.
    validacoes(t, {{{{"txtEmpresaInicial", "2"}, {"txtEmpresaFinal", "1"}}, empresa, "txtEmpresaInicial"},
                   {{{"txtUnidadeInicial", "B"}, {"txtUnidadeFinal", "A"}}, "Unidade inicial deve ser menor ou igual a final.",
                    "txtUnidadeInicial"},
                   {{{"txtNFFInicial", "2"}, {"txtNFFFinal", "1"}}, "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFFInicial"},
                   {{{"txtInicial", "310224"}}, "Data inválida, formato incorreto", "txtInicial"},
                   {{{"txtEmissaoInicial", "02022024"}, {"txtEmissaoFinal", "01012024"}},
                    "Data Final deve ser maior ou igual a data inicial", "txtEmissaoFinal"},
                   {{{"txtTipoDespesaInicial", "B"}, {"txtTipoDespesaFinal", "A"}}, despesa, "txtTipoDespesaInicial"},
                   // In order: the pairs, then the dates, then the expenses.
                   {{{"txtTipoDespesaInicial", "B"}, {"txtTipoDespesaFinal", "A"}, {"txtEmpresaInicial", "2"}, {"txtEmpresaFinal", "1"}},
                    empresa, "txtEmpresaInicial"},
                   {{{"txtTipoDespesaInicial", "B"}, {"txtTipoDespesaFinal", "A"}, {"txtFinal", "99"}},
                    "Data inválida, formato incorreto", "txtFinal"}});
    // Companies are blank-padded, invoices zero-padded; an apostrophe becomes a blank.
    digita(t.filtro("txtEmpresaInicial"), "0");
    digita(t.filtro("txtNFFInicial"), "10002");
    digita(t.filtro("txtNFFFinal"), "10003");
    // An apostrophe in a box is stored as a blank, so this final expense bound reaches the query
    // with no apostrophes left.
    digita(t.filtro("txtTipoDespesaFinal"), "x' OR '1'='1");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{});
    // The company is padded to its two characters with a trailing blank, giving "0 ".
    EXPECT_EQ(t.valor("txtEmpresaInicial"), "0 ");
    EXPECT_EQ(t.valor("txtNFFInicial"), "0000010002");
    EXPECT_EQ(t.valor("txtTipoDespesaFinal").trimmed(), "x  OR  1 = 1");
    // Each of the two invoices keeps both of its components, so each gives four rows in column 2:
    // its number, its CT-e number and two blanks.
    EXPECT_EQ(colunaAparada(*t.grdconsulta, 2), QStringList({"0000010002", "4321", "", "", "0000010003", "77", "", ""}));
}

TEST_F(FreteCTeTest, OptionsAndLimpar) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    // The fifth option's caption, including its trailing blank.
    EXPECT_EQ(t.optResumo[4]->text(), u("Emissão NF-e (Mês/Ano) "));
    // Without a result an option only moves to Consultar.
    t.optResumo[frete::ResumoNatureza]->click();
    EXPECT_EQ(QApplication::focusWidget(), t.cmdConsultar);
    EXPECT_FALSE(t.grdconsulta->isVisible());
    t.cmdConsultar->click();
    // The nature layout gives three groups: COMPLEMENTO with one expense, and FRETE AUTONOMO and
    // PRESTACAO DE SERVICO with two each. With a group line and a blank row each, that is 3 + 4 +
    // 4 = 11 rows under 2 headings.
    EXPECT_EQ(t.grdconsulta->Rows(), 2 + 11);
    t.cmdLimpar->click();
    EXPECT_TRUE(t.optResumo[frete::Detalhado]->isChecked());
    EXPECT_EQ(t.ModoResumo, frete::Detalhado);
    // Limpar empties all three labels, so only the joining slashes remain.
    EXPECT_EQ(totais(t), "//");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), t.filtro("txtEmpresaInicial"));
    t.optResumo[frete::ResumoNota]->click();
    // After Limpar there is again no result, so picking an option does not bring the grid back.
    EXPECT_FALSE(t.grdconsulta->isVisible());
}

TEST_F(FreteCTeTest, DoubleClicksShowTheObservationAndOpenThatVeryCTe) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    QStringList abertos;
    plat::defineAbridorDocumentos([&](const QString& c) {
        abertos << c;
        return true;
    });
    // The second CT-e of invoice 10001 (row 7) and the first of 10002 (row 10).
    for (int linha : {4, 7, 10})
        duploClique(t.grdconsulta, linha, 6);
    // Expense rows open nothing.
    duploClique(t.grdconsulta, 5, 6);
    // In this layout each CT-e row opens the attachment of that very row, so CT-e 1 opens cte1.xml
    // under invoice 10001 and cte1-b.xml under 10002.
    EXPECT_EQ(abertos, QStringList({"/anexos/cte1.xml", "/anexos/cte2.xml", "/anexos/cte1-b.xml"}));
    QString texto, titulo;
    bool abriu = false;
    quandoAbrir<core::frmConsTextoVar>(
        [&](core::frmConsTextoVar* d) {
            texto = d->txtObservacoes->toPlainText();
            titulo = core::gTituloConsulta;
            d->close();
        },
        &abriu);
    // Row 3 is invoice 10001's own row. The dialog shows "Obs dois", the observation stored with
    // CT-e 2, the second CT-e of that invoice.
    duploClique(t.grdconsulta, 3, 6);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(titulo, u("Consulte a Observação do CT-e da NF-e"));
    EXPECT_EQ(texto.trimmed(), "Obs dois");
    // A summary's rows open nothing.
    t.optResumo[frete::ResumoNota]->click();
    duploClique(t.grdconsulta, 2, 6);
    plat::defineAbridorDocumentos({});
    // Row 2 of the invoice summary is a group line. The size is read after the opener is reset,
    // and the summary's double-click added no path.
    EXPECT_EQ(abertos.size(), 3);
}

TEST_F(FreteCTeTest, ThePrintoutFollowsEachLayout) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    // txtInicial is the start of the invoice emission range, printed in the filter heading as "A
    // PARTIR DE".
    digita(t.filtro("txtInicial"), "01032024");
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    QStringList l = p[0];
    // The page has 9 heading lines and one line per grid data row, 19 here, then a blank and two
    // total lines: 9 + 19 + 3 = 31.
    ASSERT_EQ(l.size(), 31);
    EXPECT_TRUE(l[0].startsWith(u("VQ -3.9.1- "))) << l[0].toStdString();
    EXPECT_EQ(l[1].left(40).trimmed(), u("DESPESAS DE FRETE - DETALHADO"));
    EXPECT_EQ(l.mid(2, 7),
              QStringList({"",
                           em({{1, "EMPRESA DE: 00 ATÉ 99"}, {25, "UNIDADE     DE:          ATÉ ZZZZZZZZ"},
                               {68, "NOTA FISCAL DE: 0000000000 ATÉ 9999999999"}, {112, "DESPESA DE:"}}),
                           em({{25, "EMISSÃO NFF A PARTIR DE: 1/03/2024"}, {68, "EMISSÃO CTE: TODAS"},
                               {112, "      ATÉ   ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}}),
                           "",
                           em({{1, "EM UNIDADE"}, {13, "NF-e"}, {24, "EMISSÃO"}, {35, "CLIENTE"}}),
                           em({{13, "CT-e"}, {22, "EMISSÃO CT-e"}, {35, "TRANSPORTADORA"}, {91, "NAT. OPERAÇÃO"}, {145, "VALOR FRETE"}}),
                           em({{91, "DESPESA"}, {151, "VALOR"}})}));
    // Invoice lines put the partner's type and code at column 35 and its name at column 43, while
    // CT-e lines print type, code and name together from column 35.
    EXPECT_EQ(l[9], em({{1, "01"}, {4, "MATRIZ"}, {13, "0000010001"}, {24, "10/03/2024"}, {35, "C-00002"}, {43, "MERCADO SJ"}}));
    EXPECT_EQ(l[10], em({{13, "4321"}, {24, "14/03/2024"}, {35, "T-00007 Rapido Sul"}, {91, "PRESTACAO DE SERVICO"}, {151, "60,00"}}));
    EXPECT_EQ(l[11], em({{91, "FRETE PESO"}, {151, "50,00"}}));
    // A carrier that is no partner: a dash and its name.
    EXPECT_EQ(l[26], em({{13, "55"}, {24, "30/04/2024"}, {35, "- Sem Cadastro"}, {91, "PRESTACAO DE SERVICO"}, {151, "20,00"}}));
    EXPECT_EQ(l.mid(27), QStringList({em({{91, "FRETE PESO"}, {151, "20,00"}}), "",
                                      em({{91, "TOTAL GERAL:"}, {140, "5"}, {150, "245,00"}}), em({{150, "247,00"}})}));

    // The summaries: the group line with its count and freight, its expenses,
    // then an empty line.
    const struct {
        int modo;
        const char* titulo;
        QString colunas;
        QString grupo;
    } casos[] = {
        {frete::ResumoNota, " - AGRUPADO POR NF-e", em({{1, "EM UNIDADE"}, {13, "NF-e"}, {24, "EMISSÃO"}, {35, "CLIENTE"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "0000010001"}, {24, "10/03/2024"}, {35, "C-00002"}, {43, "MERCADO SJ"}})},
        {frete::ResumoTransportadora, " - AGRUPADO POR TRANSPORTADORA", em({{1, "EM UNIDADE"}, {13, "CNPJ"}, {33, "TRANSPORTADORA"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "12.345.678/0001-95"}, {33, "Rapido Sul"}})},
        {frete::ResumoGrupoTransp, " - AGRUPADO POR GRUPO DE TRANSPORTADORAS",
         em({{1, "EM UNIDADE"}, {13, "GRUPO CNPJ"}, {33, "TRANSPORTADORA"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "12.345.67/-"}, {33, "Rapido Sul"}})},
        {frete::ResumoNatureza, " - AGRUPADO POR NATUREZA DE OPERAÇÃO", em({{1, "EM UNIDADE"}, {13, "NATUREZA DE OPERAÇÃO"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "COMPLEMENTO"}})},
        {frete::ResumoMesNota, " - AGRUPADO POR DATA DE EMISSÃO DA NF-e (MÊS/ANO)", em({{1, "EM UNIDADE"}, {13, "EMISSÃO NF-e"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "03/2024"}})},
        {frete::ResumoMesCTe, " - AGRUPADO POR DATA DE EMISSÃO DA CT-e (MÊS/ANO)", em({{1, "EM UNIDADE"}, {13, "EMISSÃO CT-e"}}),
         em({{1, "01"}, {4, "MATRIZ"}, {13, "03/2024"}})},
    };
    // Each option click rebuilds the result on screen, and the next printout takes that layout's
    // title and headings.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        t.optResumo[size_t(c.modo)]->click();
        t.cmdImprimir->click();
        p = paginas();
        ASSERT_EQ(p.size(), 1u);
        l = p[0];
        EXPECT_EQ(l[1].left(80).trimmed(), u("DESPESAS DE FRETE") + u(c.titulo));
        // Whatever group columns come before them, the count and freight headings start at column
        // 130.
        EXPECT_EQ(l[6], c.colunas + QString(129 - c.colunas.size(), QLatin1Char(' ')) + u("N° DE CT-e     VALOR FRETE"));
        EXPECT_EQ(l[7], em({{91, "DESPESA"}, {151, "VALOR"}}));
        const plat::Grade& g = *t.grdconsulta;
        // The group line is padded to 129 columns, then comes the grid's count right-aligned in
        // 11, a blank, and its freight right-aligned in 14.
        EXPECT_EQ(l[8], c.grupo + QString(129 - c.grupo.size(), QLatin1Char(' ')) + core::AlinhaDireita(g.TextMatrix(2, 7), 11) +
                            QLatin1Char(' ') + core::AlinhaDireita(g.TextMatrix(2, 8), 14));
        const QString despesa = g.TextMatrix(3, 7).trimmed();
        // An expense line is 90 blanks, then the type padded to 51 columns, then the value
        // right-aligned in 14.
        EXPECT_EQ(l[9], QString(90, QLatin1Char(' ')) + despesa + QString(51 - despesa.size(), QLatin1Char(' ')) +
                            core::AlinhaDireita(g.TextMatrix(3, 8), 14));
        int vazia = 2;
        while (!g.TextMatrix(vazia, 0).isEmpty() || !g.TextMatrix(vazia, 7).isEmpty())
            ++vazia;
        EXPECT_EQ(l[8 + vazia - 2], "");
        // The freight total is placed so that its last character falls on column 155.
        EXPECT_EQ(l[l.size() - 2], em({{91, "TOTAL GERAL:"}, {140, t.lblTotalCTE->text().toUtf8().constData()},
                                        {156 - int(t.lblTotalFrete->text().size()), t.lblTotalFrete->text().toUtf8().constData()}}));
    }
}

TEST_F(FreteCTeTest, PagesKeepThreeLinesFreeAndTheTotalsMayOpenANewOne) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    // The data lines one page holds besides its 9 heading lines, taken as the page's line count
    // less 3 and less 12.
    const int porPagina = linhasPorPagina() - 3 - 12;
    bool sozinhos = false;
    // Pre-fills about one page with one-component invoices of three grid rows each, so the loop
    // soon reaches a page's end.
    muitas(porPagina / 3, 30001);
    // Three or four grid rows an invoice: some count of them fills the last
    // page to the brim, and the totals go over.
    for (int n = 0; n < 2 * porPagina && !sozinhos; ++n) {
        // Each round adds an invoice of three or four grid rows, alternating, on top of every
        // earlier one.
        muitas(1, 20001 + n, 1 + n % 2);
        t.cmdConsultar->click();
        t.cmdImprimir->click();
        const auto p = paginas();
        ASSERT_GE(p.size(), 2u);
        int impressas = 0;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // Every page except the last is full: 9 headings plus porPagina data lines.
            EXPECT_EQ(p[i].size(), 9 + porPagina) << i;
            impressas += int(p[i].size()) - 9;
        }
        sozinhos = totaisSozinhos(p, linhasPorPagina(), 9);
        // The last page also carries the blank and two total lines. The data lines over all pages
        // must equal the grid's rows less its 3 headings, so no row is lost or printed twice.
        impressas += int(p.back().size()) - 9 - 3;
        EXPECT_EQ(impressas, t.grdconsulta->Rows() - 3);
    }
    EXPECT_TRUE(sozinhos);
}

TEST_F(FreteCTeTest, TheExportWritesTheGrid) {
    frmConVQNdf t;
    ASSERT_TRUE(ativaJanela(&t));
    // The export is taken from the carrier layout, so the file should hold the masked CNPJ and the
    // carrier totals.
    t.optResumo[frete::ResumoTransportadora]->click();
    t.cmdConsultar->click();
    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("frete.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (const char* parte : {"Transportadora", "12.345.678/0001-95", "Rapido Sul", "FRETE COMPLEMENTAR", "115,00", "Jose Autonomo"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    delete e;
}

// Every group of each summary layout gets from the one grouped statement the
// CT-e count and freight its own statement gives it; returns the groups seen.
int comparaTotaisGrupos(const frete::FiltrosFrete& f) {
    int grupos = 0;
    // The grouped totals are built once per mode and filter set, then every group that mode's own
    // statement returns is looked up in them.
    for (int m = frete::ResumoNota; m < frete::NumModos; ++m) {
        SCOPED_TRACE(m);
        const frete::TotaisPorGrupo todos(f, m);
        plat::Recordset rs = core::gBancoDados().openRecordset(frete::sqlFreteCTe(f, m));
        // Each mode's statement returns only its own group columns, so any column it lacks reads
        // as an empty string in the group key.
        const auto tx = [&rs](const char* c) { return rs.hasField(QLatin1String(c)) ? rs.text(QLatin1String(c)) : QString(); };
        for (; !rs.eof(); rs.moveNext(), ++grupos) {
            const frete::GrupoFrete g{tx("EMPRESA"), tx("UNIDADE"), tx("NUM_NOTA"), tx("CNPJTRANSP"),
                                      tx("NOMETRANSP"), tx("NAT_OPER"), tx("DATA_EMISSAO")};
            SCOPED_TRACE((g.nota + g.cnpj + g.nome + g.natureza + g.mes).toStdString());
            // a comes from the grouped lookup and b from the group's own statement; their counts
            // and freight in cents must agree.
            const frete::TotalGrupo a = todos.busca(g), b = frete::TotalizaCTeGrupo(f, m, g);
            EXPECT_EQ(a.ctes, b.ctes);
            EXPECT_EQ(a.freteCentavos, b.freteCentavos);
        }
    }
    return grupos;
}

// Filters that admit every row: company, unit, invoice and expense ranges at their full padded
// widths, with the emission dates left as constructed.
frete::FiltrosFrete semFiltros() {
    frete::FiltrosFrete f;
    f.empresaIni = QStringLiteral("00");
    f.empresaFim = QStringLiteral("99");
    f.unidadeIni = QString(8, QLatin1Char(' '));
    f.unidadeFim = QStringLiteral("ZZZZZZZZ");
    f.notaIni = QStringLiteral("0000000000");
    f.notaFim = QStringLiteral("9999999999");
    f.despesaIni = QString(50, QLatin1Char(' '));
    f.despesaFim = QString(50, QLatin1Char('Z'));
    return f;
}

// Besides the fixture's rows: a CT-e without a nature, an invoice without an
// emission date, and one whose date is blank; a CT-e typed by hand beside
// the same one imported for the same invoice (their expenses interleaved),
// and CT-e 1 without a carrier document on one invoice and a blank one on
// the other (two groups of the totals).
TEST_F(FreteCTeTest, OneGroupedStatementGivesEachGroupTheFiguresOfItsOwn) {
    // Invoice 10005's emission date is eight blanks, and 10006's is set to NULL right after it is
    // inserted.
    nota("01", "MATRIZ", 10005, "        ");
    nota("01", "MATRIZ", 10006, "20240402");
    executa("UPDATE VNDANFCD SET ANFCD_DATA_EMISSAO = NULL WHERE ANFCD_NUM_NOTA = '0000010006'");
    cte(10005, "N", chaveFrete(7), "60", "012345678000195", "Rapido Sul", "", "7.50", "2024-04-03 00:00:00");
    componente(10005, "N", chaveFrete(7), "GRIS", "7.50");
    // The same key 7 typed by hand beside the imported row for invoice 10005. Their expenses sort
    // between each other: GRIS, FRETE PESO, PEDAGIO.
    cte(10005, "S", chaveFrete(7), "60", "012345678000195", "Rapido Sul", "", "1.10", "2024-04-03 00:00:00");
    componente(10005, "S", chaveFrete(7), "FRETE PESO", "1.00");
    componente(10005, "S", chaveFrete(7), "PEDAGIO", "0.10");
    // CT-e 1 gets a NULL carrier document on invoice 10001 and an empty one on 10002, so the two
    // can fall into separate groups.
    executa("UPDATE InfoDadosNFCTE SET CNPJTRANSP = NULL WHERE NUM_NOTA = '0000010001' AND CHAVE_CTE = '" + chaveFrete(1) + "'");
    executa("UPDATE InfoDadosNFCTE SET CNPJTRANSP = '' WHERE NUM_NOTA = '0000010002' AND CHAVE_CTE = '" + chaveFrete(1) + "'");
    // CT-e 8 of an invoice without a date, dated the last second of March, on the edge of the
    // March and April ranges.
    cte(10006, "N", chaveFrete(8), "61", "012345678000195", "Rapido Sul", "PRESTACAO DE SERVICO", "2.25", "2024-03-31 23:59:59");
    componente(10006, "N", chaveFrete(8), "FRETE PESO", "2.25");
    executa("UPDATE InfoDadosNFCTE SET NAT_OPER = NULL WHERE CHAVE_CTE = '" + chaveFrete(3) + "'");
    frete::FiltrosFrete abril = semFiltros();
    abril.emissaoCteIni = QStringLiteral("01042024");
    abril.emissaoCteFim = QStringLiteral("30042024");
    frete::FiltrosFrete marco = semFiltros();
    marco.emissaoNfIni = QStringLiteral("01032024");
    marco.emissaoNfFim = QStringLiteral("31032024");
    frete::FiltrosFrete gris = semFiltros();
    gris.despesaIni = pad("G", 50);
    gris.despesaFim = pad("GZ", 50);
    // Without filters, more than 20 groups are compared across all modes. The April, March and
    // GRIS filter sets are compared too, with no count expected.
    EXPECT_GT(comparaTotaisGrupos(semFiltros()), 20);
    for (const frete::FiltrosFrete& f : {abril, marco, gris})
        comparaTotaisGrupos(f);
}

// A database fixture without the freight report's partners or rows.
class FreteCTeDemo : public BancoTeste {};

// The demo holds no stored CT-e of its own: the freight reports' generator
// puts some on top of it, carriers in pairs sharing a root.
TEST_F(FreteCTeDemo, TheGroupedTotalsOfEverySummaryMatchTheGroupsOfGeneratedFreight) {
    db::geraDemo(core::gBancoDados());
    // The user is padded to 15 characters, as in the base fixture's grant row.
    core::gMatricula = pad("ADMIN", 15);
    db::EscalaFrete e;
    e.ctes = 120;
    e.notas = 300;
    e.transportadoras = 8;
    e.clientes = 30;
    // The generated freight rows go in inside one transaction, committed before the comparison
    // reads them.
    core::gBancoDados().beginTrans();
    db::geraFreteNotas(core::gBancoDados(), e);
    core::gBancoDados().commitTrans();
    // With 120 CT-e over 300 invoices, more than 300 groups are compared across the summary modes.
    EXPECT_GT(comparaTotaisGrupos(semFiltros()), 300);
}

} // namespace
