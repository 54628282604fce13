/*
 * Tests the query screen for invoices that have left, driving it through its filter boxes and
 * buttons and checking the grid, totals, messages, focus, lookups and printed pages.
 * SaidaTest::SetUp seeds partners, one item and nine invoices, so every test starts from the same
 * rows. Each test then clicks Consultar, Limpar, Imprimir or grid headings in the order a clerk
 * would, and compares what the screen or the captured pages hold. The NotasTeste and support
 * helpers read back what the screen produced. One test switches the global SQL dialect and sets it
 * back to SQLITE at its end.
 */
#include "queries/expedition/frmConVQNfE.h"

#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "queries/expedition/Notas.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"

#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using consultaexp::frmConVQNfE;
using namespace teste;

namespace {

// Invoices that have left: two carriers, a customer in Campinas (SP) and one
// in Niterói (RJ), a supplier taking goods too; transport notes full, empty
// and short. Never listed: not left, confirmed, cancelled, another company,
// without lines.
class SaidaTest : public NotasTeste {
protected:
    void SetUp() override {
        NotasTeste::SetUp();
        acesso();
        parceiro("T", "00001", "RAPIDO", "Rapido Ltda.", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Veloz Ltda.", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Mercado A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Mercado B", u("Niterói"), "RJ", u("ICARAÍ"));
        parceiro("F", "00005", "FORNECEDOR", "Fornecedor", "Campinas", "SP");
        // Going by the expected rows, one unit of item A weighs 2 and measures 0.01: invoice 1
        // with quantity 10 shows weight 20,000 and cube 0,100.
        item("A", 0.01, 2);
        // Inserts the invoice, then `linhas` lines of item A numbered from 1, each with quantity
        // `qtd`. The expected grid shows volumes equal to the line count: invoice 2 has two lines
        // of 5, so quantity 10 and volumes 2.
        const auto com = [this](Nota n, double qtd, int linhas = 1) {
            nota(n);
            for (int l = 1; l <= linhas; ++l)
                linha(n.empresa, n.unidade, n.numero, l, "A", qtd);
        };
        // The transport note is split into a plate "ABC1234 ", the state "SP" and the remaining
        // text as the observation.
        com({.numero = "0000000001", .emissao = "20240305", .saida = "20240306", .obsTransp = "ABC1234 SPDescarga no fundo"}, 10);
        // Carrier 00002 and the Niterói customer, with two lines, so this is the only row with two
        // volumes.
        com({.numero = "0000000002", .emissao = "20240301", .saida = "20240310", .cliente = "00020", .transp = "00002"}, 5, 2);
        // A note shorter than the plate field fills only the plate; the state and observation stay
        // empty.
        com({.unidade = "FILIAL", .numero = "0000000003", .emissao = "20240303", .saida = "20240304", .obsTransp = "XYZ9"}, 3);
        // A supplier (type F), listed only once the final customer type reaches F.
        com({.numero = "0000000004", .emissao = "20240302", .saida = "20240305", .tipoCliente = "F", .cliente = "00005"}, 1);
        // No exit date, so it has not left.
        com({.numero = "0000000005", .emissao = "20240302"}, 1);
        com({.numero = "0000000006", .emissao = "20240302", .saida = "20240305"}, 1);
        // Confirming the invoice removes it from the list although it has an exit date.
        confirmacao("01", "MATRIZ", "0000000006", "00001", "2024-03-06 10:00:00");
        // Flag C marks the invoice cancelled.
        com({.numero = "0000000007", .emissao = "20240302", .saida = "20240305", .flag = "C"}, 1);
        // Company 02, outside what the user may query.
        com({.empresa = "02", .numero = "0000000008", .emissao = "20240302", .saida = "20240305"}, 1);
        // An invoice with no lines; the grid never lists it, but the invoice lookup does.
        nota({.numero = "0000000009", .emissao = "20240302", .saida = "20240305"});
    }
    // Volume, weight and cube labels, in that order, as shown under the grid.
    QStringList totais(const frmConVQNfE& t) const {
        return {t.totais.lblTotalVolumes->text(), t.totais.lblTotalPeso->text(), t.totais.lblTotalCubagem->text()};
    }
};

TEST_F(SaidaTest, TheLeftInvoicesWithTheirNotesAddressesAndTotals) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    // Three leading columns stay fixed while the grid scrolls.
    EXPECT_EQ(t.grdconsulta->FixedCols(), 3);
    // A screenshot is saved only when EXPEDICAO_CAPTURAS names a folder.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNfE.png")));
    // City and neighbourhood cells are padded to 30 characters. Customers registered without a
    // neighbourhood show CENTRO.
    const QString campinas = pad("Campinas", 30), centro = pad("CENTRO", 30);
    // By emission date; the transport note split at characters 8 and 10.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({u("Emp|Unidade|Nº NF|Emissão|Saída|||Transportadora|Placa|UF|Observação|||Cliente|UF|Municipio|"
                             "Bairro|Quantidade|Volumes|Peso Bruto|Cubagem"),
                           "01|MATRIZ  |0000000002|01/03/2024|10/03/2024|T|00002|VELOZ||||C|00020|" + pad("MERCADO B", 20) +
                               "|RJ|" + pad(u("Niterói"), 30) + "|" + pad(u("ICARAÍ"), 30) +
                               "|10|2|20,000|0,100|20240301|20240310|10|2|20,000|0,100",
                           "01|FILIAL  |0000000003|03/03/2024|04/03/2024|T|00001|RAPIDO|XYZ9|||C|00010|" +
                               pad("MERCADO A", 20) + "|SP|" + campinas + "|" + centro +
                               "|3|1|6,000|0,030|20240303|20240304|3|1|6,000|0,030",
                           "01|MATRIZ  |0000000001|05/03/2024|06/03/2024|T|00001|RAPIDO|ABC1234 |SP|Descarga no fundo|C|00010|" +
                               pad("MERCADO A", 20) + "|SP|" + campinas + "|" + centro +
                               "|10|1|20,000|0,100|20240305|20240306|10|1|20,000|0,100"}));
    // Volumes 2+1+1 = 4, weight 20+6+20 = 46,000 and cube 0,100+0,030+0,100 = 0,230 across the
    // three listed invoices.
    EXPECT_EQ(totais(t), QStringList({"4", "46,000", "0,230"}));
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    // The columns after Cubagem hold raw dates and numbers used as sort keys, and stay hidden at
    // width zero.
    for (int c = frmConVQNfE::ColEmissaoChave; c < frmConVQNfE::NumColunas; ++c)
        EXPECT_EQ(t.grdconsulta->ColWidth(c), 0) << c;

    // Customers from type C to F take the supplier too.
    t.filtro("txtTipoEmpresaFinal")->setText("F");
    t.cmdConsultar->click();
    // With type F included, supplier invoice 4, emitted 02/03, falls between invoice 2 (01/03) and
    // invoice 3 (03/03).
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNfE::ColNota),
              QStringList({"0000000002", "0000000004", "0000000003", "0000000001"}));
    // Limpar empties the totals.
    t.cmdLimpar->click();
    // Cleared totals are empty strings, not zeros, unlike a query that matches nothing.
    EXPECT_EQ(totais(t), QStringList({"", "", ""}));
    // Limpar sets the final customer type back to its default of C, which is why the supplier
    // dropped out before the box was changed.
    EXPECT_EQ(t.valor("txtTipoEmpresaFinal"), "C");
}

// Cases run in table order. An entry without a message is a valid value that later cases need,
// such as an initial date, so each failing case rebuilds the earlier valid entries on a cleared
// screen before typing its own.
TEST_F(SaidaTest, EachCheckHasItsMessageAndFocus) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* caixa;
        const char* texto;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"txtEmpresaInicial", "A", "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {"txtUnidadeInicial", "a", "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {"txtEmissaoFinal", "30022024", "Data inválida, formato incorreto", "txtEmissaoFinal"},
        {"txtInicial", "10032024", nullptr, nullptr},
        {"txtFinal", "01032024", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtCódigoTranspInicial", "3", "Código de transportadora inicial deve ser menor ou igual a final.", nullptr},
        {"txtTipoEmpresaInicial", "Z", "Tipo de Empresa inicial deve ser menor ou igual ao final.", "txtTipoEmpresaInicial"},
        {"txtCódigoEmpresaFinal", "", nullptr, nullptr},
        {"txtCódigoEmpresaInicial", "7", "Empresa inicial deve ser menor ou igual ao final.", "txtCódigoEmpresaInicial"},
        {"txtUFInicial", "SP", nullptr, nullptr},
        {"txtUFFinal", "RJ", "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija", "txtUFFinal"},
        {"txtMunicipioFinal", "A", "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija",
         nullptr},
        {"txtNFFInicial", "9", nullptr, nullptr},
        {"txtNFFFinal", "1", "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFFInicial"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        // A valid entry goes straight onto the screen; later cases replay it after clearing.
        if (!c.mensagem) {
            t.filtro(u(c.caixa))->setText(u(c.texto));
            continue;
        }
        // Clears every box, so a failing value from the previous case cannot trigger this case's
        // message instead.
        t.LimpaTela();
        // Replays only the valid entries that come before this case in the table.
        for (const auto& d : casos) {
            if (&d == &c)
                break;
            if (!d.mensagem)
                t.filtro(u(d.caixa))->setText(u(d.texto));
        }
        t.filtro(u(c.caixa))->setText(u(c.texto));
        // The carrier range fails only when the final code is below the initial one, so final 2 is
        // set against initial 3.
        if (QString(c.caixa) == "txtCódigoTranspInicial")
            t.filtro(u("txtCódigoTranspFinal"))->setText("2");
        // Municipality initial B above final A triggers the municipality check.
        if (QString(c.caixa) == "txtMunicipioFinal")
            t.filtro("txtMunicipioInicial")->setText("B");
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
        // Cases with no focus in the table expect it on a box chosen here: the municipality case
        // on its final box, the carrier case on its initial box.
        const QString foco = c.foco ? u(c.foco)
                             : QString(c.caixa) == "txtMunicipioFinal" ? QStringLiteral("txtMunicipioFinal")
                                                                         : u("txtCódigoTranspInicial");
        // Focus can move only after the event loop runs, so the check polls until it holds or
        // gives up.
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro(foco); })) << foco.toStdString();
    }
}

// All headings share one direction flag, which each sorting click toggles. The sort follows that
// flag, not which column was clicked before.
TEST_F(SaidaTest, HeadingClicksShareOneDirectionFlag) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtTipoEmpresaFinal")->setText("F");
    t.cmdConsultar->click();
    const QString n1 = "0000000001", n2 = "0000000002", n3 = "0000000003", n4 = "0000000004";
    const struct {
        int coluna;
        QStringList notas;
    } cliques[] = {
        {frmConVQNfE::ColSaida, {n3, n4, n1, n2}},       // oldest exit first
        {frmConVQNfE::ColSaida, {n2, n1, n4, n3}},       // then newest first
        {frmConVQNfE::ColNomeCliente, {n2, n1, n3, n4}}, // names descending: the flag is back where it started
        {frmConVQNfE::ColNomeCliente, {n4, n1, n3, n2}}, // ascending (stable: equal names keep their order)
        {frmConVQNfE::ColVolumes, {n4, n1, n3, n2}},     // numbers ascending: four sorts left the flag off
        {frmConVQNfE::ColNota, {n1, n2, n3, n4}},        // text ascending
    };
    for (const auto& c : cliques) {
        SCOPED_TRACE(c.coluna);
        cliqueCabecalho(t.grdconsulta, c.coluna);
        EXPECT_EQ(coluna(t.grdconsulta, frmConVQNfE::ColNota), c.notas);
    }
    // A click on a data row sorts nothing; a new query keeps the flag.
    QTest::mouseClick(t.grdconsulta->viewport(), Qt::LeftButton, {}, centroCelula(t.grdconsulta, 1, frmConVQNfE::ColEmissao));
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNfE::ColNota), cliques[5].notas);
    // The new query keeps the flag where the six clicks left it.
    t.cmdConsultar->click();
    cliqueCabecalho(t.grdconsulta, frmConVQNfE::ColNota);
    // The last click on this column sorted ascending; this one sorts descending, so the query did
    // not reset the flag.
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNfE::ColNota), QStringList({n4, n3, n2, n1}));
}

// State MG matches no address, so every invoice row is dropped after reading. That state differs
// from a query that finds no invoice at all.
TEST_F(SaidaTest, EveryRowOutsideTheAddressRangesLeavesTheGridHiddenAndZeroTotals) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtUFInicial")->setText("MG");
    t.filtro("txtUFFinal")->setText("MG");
    t.cmdConsultar->click();
    EXPECT_FALSE(t.grdconsulta->isVisible());
    // Printing stays enabled and prints a zero total line, although the grid is hidden.
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_EQ(totais(t), QStringList({"0", "0,000", "0,000"}));
    // File generation refuses when no row is shown.
    t.cmdGeraArq->click();
    EXPECT_EQ(mensagens(), QStringList{"Dados insuficientes para gerar arquivo"});
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].last(), impressa({{76, "TOTAL GERAL:"}, {107, direita("0", 13)}, {121, direita("0,000", 17)},
                                     {139, direita("0,000", 17)}}));
    // No invoice at all: one empty row shown, nothing to print.
    t.filtro("txtNFFInicial")->setText("500");
    t.cmdConsultar->click();
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // One heading row plus one blank row.
    EXPECT_EQ(t.grdconsulta->Rows(), 2);
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
}

TEST_F(SaidaTest, TheCustomerRangeInEachDialect) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    // The customer range compares type and code joined as one string: "+" for the SQL Server and
    // Sybase server dialects, "||" for Sybase Anywhere and Oracle. The defaults C and 00000..99999
    // give 'C00000'..'C99999'.
    for (const auto& [dialeto, juncao] : {std::pair{"SQLSERVER", "SUPAEMPR.AEMPR_TIPO + SUPAEMPR.AEMPR_CODIGO"},
                                          {"SYBASESRV", "SUPAEMPR.AEMPR_TIPO + SUPAEMPR.AEMPR_CODIGO"},
                                          {"SYBASEANY", "SUPAEMPR.AEMPR_TIPO || SUPAEMPR.AEMPR_CODIGO"},
                                          {"ORACLE", "SUPAEMPR.AEMPR_TIPO || SUPAEMPR.AEMPR_CODIGO"}}) {
        core::gServidorSQL = QString::fromLatin1(dialeto);
        EXPECT_EQ(t.faixaCliente(), QStringLiteral(" AND %1 >= 'C00000' AND %1 <= 'C99999' ").arg(QLatin1String(juncao)))
            << dialeto;
    }
    // The fixture database is SQLite, so later code in this test binary needs the dialect set
    // back.
    core::gServidorSQL = QStringLiteral("SQLITE");
}

TEST_F(SaidaTest, LookupsQuoteTheBoxesAsTyped) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    const Consulta transp = consultaF2(t.filtro(u("txtCódigoTranspFinal")));
    EXPECT_EQ(transp.titulo, "Selecione uma Transportadora");
    // Both registered carriers, in code order.
    EXPECT_EQ(transp.codigos, QStringList({"00001", "00002"}));
    // Newest exit first; the waiting invoice too, never the confirmed one.
    EXPECT_EQ(consultaF2(t.filtro("txtNFFInicial")).codigos,
              QStringList({"0000000002", "0000000001", "0000000004", "0000000009", "0000000003", "0000000005"}));
    // A value with quotes in the company box must not become a condition in the lookup's SQL. The
    // carriers stay the same, and the SQL last recorded in gSqlConsulta lacks the injected text.
    t.filtro("txtEmpresaInicial")->setText("0' OR '1'='1");
    EXPECT_EQ(consultaF2(t.filtro(u("txtCódigoTranspFinal"))).codigos, QStringList({"00001", "00002"}));
    EXPECT_FALSE(core::gSqlConsulta.contains("'1'='1"));
}

TEST_F(SaidaTest, ThePrintoutPageModel) {
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    // Both emission bounds and the exit limit are set, so the header lines show them instead of
    // the defaults.
    t.filtro("txtEmissaoInicial")->setText("01032024");
    t.filtro("txtEmissaoFinal")->setText("31032024");
    t.filtro("txtFinal")->setText("31032024");
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // The lines of the only page, as text.
    const QStringList& a = p[0];
    EXPECT_TRUE(a[1].startsWith(u("SAÍDA DE NOTAS FISCAIS")));
    // Dates through the digit mask: the day loses its leading zero.
    EXPECT_EQ(a[2], impressa({{1, u("EMPRESA DE: 00 ATÉ 99")},
                              {38, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                              {77, u("EMISSÃO DE: 1/03/2024 ATÉ 31/03/2024")},
                              {120, u("SAÍDA ATÉ: 31/03/2024")}}));
    EXPECT_EQ(a[3], impressa({{1, u("TRANSPORTADORA DE: 00000 ATÉ 99999")},
                              {38, u("CLIENTE DE: C-00000 ATÉ C-99999")},
                              {77, u("NOTA FISCAL DE: 0000000000 ATÉ 9999999999")},
                              {120, u("UF DE:    ATÉ ZZ")}}));
    EXPECT_TRUE(a[4].startsWith(u("MUNICÍPIO DE: ")));
    // The separator line spans all 155 print columns.
    EXPECT_EQ(a[5].size(), 155);
    EXPECT_EQ(a[6], u("                       TRANSPORTADORA               PLACA    UF OBSERVAÇÃO"));
    EXPECT_EQ(a[7], u("                       CLIENTE                      UF CIDADE                         BAIRRO"));
    // Three printed lines and a blank per invoice.
    EXPECT_EQ(a.mid(14, 3),
              QStringList({impressa({{1, "01"}, {4, "MATRIZ"}, {13, "0000000001"}, {24, "05/03/2024"}, {35, "06/03/2024"},
                                     {93, direita("10", 13)}, {107, direita("1", 13)}, {121, direita("20,000", 17)},
                                     {139, direita("0,100", 17)}}),
                           impressa({{24, "T-00001"}, {32, "RAPIDO"}, {53, "ABC1234"}, {62, "SP"}, {65, "Descarga no fundo"}}),
                           impressa({{24, "C-00010"}, {32, "MERCADO A"}, {53, "SP"}, {56, "Campinas"}, {87, "CENTRO"}})}));
    // The printed grand total matches the grid totals: 4 volumes, 46,000 weight, 0,230 cube.
    EXPECT_EQ(a.last(), impressa({{76, "TOTAL GERAL:"}, {107, direita("4", 13)}, {121, direita("46,000", 17)},
                                  {139, direita("0,230", 17)}}));
}

TEST_F(SaidaTest, PagesHoldWholeInvoicesAndTheTotalBreaksLate) {
    // Forty more one-line invoices, numbered 20 to 59, are added to the fixture's three listed
    // invoices, so the report spans several pages.
    for (int n = 20; n < 60; ++n) {
        // The number is zero-padded to ten digits, as the invoice number column expects.
        const QByteArray nf = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toLatin1();
        nota({.numero = nf.constData(), .emissao = "20240320", .saida = "20240321"});
        linha("01", "MATRIZ", nf.constData(), 1, "A", 1);
    }
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // Grid rows minus the heading.
    const int notas = t.grdconsulta->Rows() - 1;
    t.cmdImprimir->click();
    const auto p = paginas();
    const int n = linhasPorPagina();
    // Replays the paging rule. A page's header uses 12 lines and each invoice 4 (three printed
    // lines and a blank). A new page starts when the next invoice would reach the page length. For
    // a page length of 60, a page holds 11 invoices, since 12 + 4×11 + 4 = 60.
    int contador = 12, esperadas = 1;
    for (int i = 0; i < notas; ++i) {
        if (contador + 4 >= n) {
            ++esperadas;
            contador = 12;
        }
        contador += 4;
    }
    // The total line needs two more lines and can open a final page of its own.
    if (contador + 2 >= n)
        ++esperadas;
    ASSERT_EQ(int(p.size()), esperadas);
    int impressas = 0;
    for (const QStringList& pg : p) {
        EXPECT_TRUE(pg[1].startsWith(u("SAÍDA DE NOTAS FISCAIS")));
        // Each invoice prints exactly one customer line starting with "C-", so this count shows
        // that no invoice was lost or repeated across page breaks.
        impressas += pg.filter(QRegularExpression(QStringLiteral("^C-|^ +C-"))).size();
    }
    EXPECT_EQ(impressas, notas);
    EXPECT_TRUE(p.back().last().contains("TOTAL GERAL:"));
}

// Each carrier's name read once a query, one nobody registered asked again
// for each of its invoices; every row shows what a lookup of its own gives.
TEST_F(SaidaTest, EachCarrierNameIsReadOnceAQuery) {
    // Carrier 00009 has no partner record.
    for (const char* numero : {"0000000011", "0000000012"}) {
        nota({.numero = numero, .emissao = "20240304", .saida = "20240306", .transp = "00009"});
        linha("01", "MATRIZ", numero, 1, "A", 1);
    }
    frmConVQNfE t;
    ASSERT_TRUE(ativaJanela(&t));
    // Counts the statements that read a partner name while Consultar runs.
    const auto lidas = contaInstrucoes({QStringLiteral("AS NOME FROM SUPAEMPR")}, [&] { t.cmdConsultar->click(); });
    EXPECT_EQ(lidas, std::vector<int>{2 + 2}) << "00001 and 00002 once, 00009 for each invoice";
    // Rows: invoices 1, 2, 3, 11 and 12. Invoice 4 is excluded by the default type range.
    const plat::Grade& g = *t.grdconsulta;
    ASSERT_EQ(g.Rows(), 1 + 5);
    QStringList nomes, porLinha;
    for (int l = 1; l < g.Rows(); ++l) {
        nomes << g.TextMatrix(l, frmConVQNfE::ColTransp) + '=' + g.TextMatrix(l, frmConVQNfE::ColNomeTransp);
        // The name a separate lookup gives for each row's carrier type and code, trimmed on the
        // right, as the grid stores it.
        porLinha << g.TextMatrix(l, frmConVQNfE::ColTransp) + '=' +
                        core::aparaDireita(core::BuscaNomeParceiro(g.TextMatrix(l, frmConVQNfE::ColTipoTransp),
                                                                   g.TextMatrix(l, frmConVQNfE::ColTransp), "A"));
    }
    EXPECT_EQ(nomes, porLinha);
    EXPECT_EQ(nomes.filter("00009=").size(), 2);
    // The unregistered carrier shows an empty name.
    EXPECT_TRUE(nomes.contains("00009="));
}

} // namespace
