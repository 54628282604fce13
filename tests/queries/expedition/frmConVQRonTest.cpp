/*
 * Drives the invoice expedition summary window through its filters, option buttons and Consultar,
 * Limpar and Imprimir buttons. The checks cover the per-month counts in the main grid and the
 * totals grid, the date-range rules, the printed page layout and the SQL built for each server
 * dialect. ResumoTest's SetUp loads one fixed set of partners, zones, routes and invoices. Every
 * test then opens a fresh window, sets a period and runs queries, so the expected counts below can
 * be traced back to those invoices.
 */
#include "queries/expedition/frmConVQRon.h"

#include "core/servicos/Sessao.h"
#include "queries/expedition/Notas.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using consultaexp::frmConVQRon;
using namespace teste;

namespace {

// Pads a UTF-8 title on the right to 35 characters, the width of the printout's label column;
// leftJustified does not cut longer text.
QString completaTitulo(const char* t) { return QString::fromUtf8(t).leftJustified(35, QLatin1Char(' ')); }

// Customer 10 in Campinas (SP, route 1), customer 20 in Niterói (RJ, route 1)
// with a delivery address in Santos (SP), customer 30 in Campinas without a
// route; representatives of zones NORTE and SUL. Company 01's two units share
// invoice number 1; one invoice is cancelled, one has a status the query may
// not show, one belongs to company 02.
class ResumoTest : public NotasTeste {
protected:
    void SetUp() override {
        NotasTeste::SetUp();
        acesso();
        // Grants status K of document NFS, function CONNF, to both units of company 01; the unit
        // is padded to its stored width of 8.
        for (const char* un : {"MATRIZ", "FILIAL"})
            executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                   "VALUES ('01', '%1', 'NFS', 'CONNF', 'K')")
                        .arg(pad(QLatin1String(un), 8)));
        // The abbreviated UF name becomes the second label column, as in "SP|S.PAULO".
        executa("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, ABREVIADA_UF) VALUES ('SP', 'S.PAULO'), ('RJ', 'R.JANEIRO')");
        // The route code is stored padded to 10, and its abbreviation R1 is the label beside it.
        executa("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_ABREVIADA) VALUES ('ROTA 1    ', 'R1')");
        // Representative 00001 belongs to zone NORTE and 00002 to SUL; invoice 2 is the only one
        // naming 00002, so it alone counts under SUL.
        executa("INSERT INTO SUPADREP VALUES ('R', '00001', 'NORTE'), ('R', '00002', 'SUL')");
        // RAPIDO is the only carrier, so the carrier grouping yields a single row holding every
        // counted invoice.
        parceiro("T", "00001", "RAPIDO", "Rapido Ltda.", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Mercado A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Mercado B", u("Niterói"), "RJ");
        parceiro("C", "00030", "MERCADO C", "Mercado C", "Campinas", "SP");
        // Delivery address 01 of customer 20 lies in Santos, SP; invoice 3 names it, so it counts
        // under SP and Santos rather than RJ and Niterói.
        executa(QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) "
                               "VALUES ('C', '00020', '01', '%1', 'SP')")
                    .arg(pad("Santos", 30)));
        // Customer 30 gets a route of blanks, which the route summary shows as a group with empty
        // labels.
        for (const auto& [c, rota] : {std::pair{"00010", "ROTA 1"}, {"00020", "ROTA 1"}, {"00030", ""}})
            executa(QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '%1', '%2')")
                        .arg(QLatin1String(c), pad(QLatin1String(rota), 10)));
        nota({.numero = "0000000001", .emissao = "20240115"});
        nota({.numero = "0000000002", .emissao = "20240120", .repre = "00002"});
        nota({.numero = "0000000003", .emissao = "20240210", .cliente = "00020", .endEntr = "01"});
        nota({.numero = "0000000004", .emissao = "20240212", .cliente = "00020"});
        nota({.numero = "0000000005", .emissao = "20240301", .cliente = "00030"});
        nota({.unidade = "FILIAL", .numero = "0000000001", .emissao = "20240115"});
        nota({.numero = "0000000007", .emissao = "20240305", .flag = "C"});
        nota({.empresa = "02", .numero = "0000000008", .emissao = "20240115"});
        nota({.numero = "0000000009", .emissao = "20240116", .flag = "I"});
    }
    static void periodo(frmConVQRon& t, const char* de, const char* ate) {
        t.filtro("txtInicial")->setText(QLatin1String(de));
        t.filtro("txtFinal")->setText(QLatin1String(ate));
    }
    // Without a result on screen an option click only moves focus to Consultar, so the query is
    // run by hand; once Imprimir is enabled, the click itself queries again.
    static void agrupa(frmConVQRon& t, int resumo) {
        t.optResumo[size_t(resumo)]->click();
        if (!t.cmdImprimir->isEnabled())
            t.cmdConsultar->click();
    }
    static QStringList grade(const plat::Grade* g) { return linhas(*g, 0); }
};

TEST_F(ResumoTest, EachGroupingCountsInvoicesPerMonth) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    periodo(t, "01012024", "31032024");
    // Column 0 holds the group code and column 1 its unnamed label, hence the empty title after
    // "UF".
    const QString cab = u("|Janeiro/2024|Fevereiro/2024|Março/2024|Total|Média");
    const struct {
        int resumo;
        QStringList linhas;
    } casos[] = {
        // Both halves add up (Santos in February); the two invoices numbered 1
        // of two units are two invoices.
        {frmConVQRon::PorUf,
         {"UF|" + cab, "Notas Expedidas", "RJ|R.JANEIRO|0|1|0|1|0", "SP|S.PAULO|3|1|1|5|2", "", "Notas Canceladas",
          "SP|S.PAULO|0|0|1|1|0"}},
        {frmConVQRon::PorZona,
         {u("UF|Zona de Atuação") + cab, "Notas Expedidas", "RJ|NORTE|0|1|0|1|0", "SP|NORTE|2|1|1|4|1",
          "SP|SUL|1|0|0|1|0", "", "Notas Canceladas", "SP|NORTE|0|0|1|1|0"}},
        {frmConVQRon::PorMunicipio,
         {u("UF|Município") + cab, "Notas Expedidas", u("RJ|Niterói|0|1|0|1|0"), "SP|Campinas|3|0|1|4|1",
          "SP|Santos|0|1|0|1|0", "", "Notas Canceladas", "SP|Campinas|0|0|1|1|0"}},
        {frmConVQRon::PorTransportadora,
         {"Transportadora|" + cab, "Notas Expedidas", "00001|RAPIDO|3|2|1|6|2", "", "Notas Canceladas", "00001|RAPIDO|0|0|1|1|0"}},
        // Customers without a route form a group with blank labels.
        {frmConVQRon::PorRota,
         {"Rota de Entrega|" + cab, "Notas Expedidas", "||0|0|1|1|0", "ROTA 1|R1|3|2|0|5|2", "", "Notas Canceladas",
          "ROTA 1|R1|0|0|1|1|0"}},
    };
    // All five groupings run on the same window: from the second one on, the option click alone
    // re-queries.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resumo);
        agrupa(t, c.resumo);
        EXPECT_TRUE(mensagens().isEmpty());
        // By UF, SP has 3 in January (invoices 1 and 2 and the branch's invoice 1), 1 in February
        // (invoice 3) and 1 in March (invoice 5). That gives a total of 5 and an average of 5/3,
        // shown as 2.
        EXPECT_EQ(grade(t.grdconsulta), c.linhas);
        // The totals grid is the same for every grouping, because each one covers the same
        // invoices.
        EXPECT_EQ(grade(t.grdConsultaT), QStringList({"Total|" + cab, "Notas Expedidas||3|2|1|6|2",
                                                      "Notas Canceladas||0|0|1|1|0"}));
    }
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.grdConsultaT->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedCols(), 1);
    // Matching column widths keep each total under the column it sums.
    for (int c = 0; c < t.grdconsulta->Cols(); ++c)
        EXPECT_EQ(t.grdconsulta->ColWidth(c), t.grdConsultaT->ColWidth(c)) << c;
    // A screenshot is saved only when EXPEDICAO_CAPTURAS names a folder.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQRon.png")));
}

TEST_F(ResumoTest, MonthRangesAverageAndTheTenYearLimit) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    agrupa(t, frmConVQRon::PorUf);
    EXPECT_EQ(mensagens(), QStringList{u("Para selecionar o resumo por emissão as datas deverão ser informadas.")});
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro("txtInicial"); }));
    // Two months: half an invoice a month rounds away from zero.
    periodo(t, "15012024", "12022024");
    t.cmdConsultar->click();
    EXPECT_EQ(grade(t.grdconsulta).mid(0, 4), QStringList({"UF||Janeiro/2024|Fevereiro/2024|Total|Média", "Notas Expedidas",
                                                           "RJ|R.JANEIRO|0|1|1|1", "SP|S.PAULO|3|1|4|2"}));
    // Days play no part: one month.
    periodo(t, "15012024", "20012024");
    t.cmdConsultar->click();
    // Five columns: code, label, the one month, Total and Média.
    EXPECT_EQ(t.grdconsulta->Cols(), 5);
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 2), "Janeiro/2024");
    // 120 months are allowed; 121 are refused, and the result stays.
    periodo(t, "01012010", "31122019");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // 2 label columns plus 120 months plus Total and Média give 124; columns 2 to 121 hold the
    // months, so column 121 is the 120th month.
    EXPECT_EQ(t.grdconsulta->Cols(), 124);
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 121), "Dezembro/2019");
    EXPECT_FALSE(t.grdconsulta->isVisible()) << "no invoice in those years";
    periodo(t, "01012024", "31032024");
    t.cmdConsultar->click();
    // January 2010 to January 2020 spans 121 months. The refusal leaves the earlier three-month
    // grid in place, with 2 + 3 + 2 = 7 columns.
    periodo(t, "01012010", "01012020");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{u("O intervalo de meses deverá ser no máximo de 10 anos. Verifique e corrija")});
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdLimpar->isEnabled());
    EXPECT_EQ(t.grdconsulta->Cols(), 7);
}

TEST_F(ResumoTest, TheBasisAndOptionClicks) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    // Without a result a click only sends the clerk to Consultar.
    t.optResumo[frmConVQRon::PorUf]->click();
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.cmdConsultar; }));
    EXPECT_FALSE(t.grdConsultaT->isEnabled()) << "both grids stand empty until a query";
    periodo(t, "01012024", "31032024");
    t.cmdConsultar->click();
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    // With a result shown a click queries again at once.
    t.optResumo[frmConVQRon::PorTransportadora]->setFocus();
    enter(t.optResumo[frmConVQRon::PorTransportadora]);
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 0), "Transportadora");
    // Switching the basis to registration with both registration dates empty is refused, and focus
    // moves to the first of them.
    t.optValor[1]->click();
    EXPECT_EQ(mensagens(), QStringList{u("Para selecionar o resumo por cadastro as datas deverão ser informadas.")});
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro("txtCadastroInicial"); }));
    // Registration months; the other pair still filters.
    t.filtro("txtCadastroInicial")->setText("01022024");
    t.filtro("txtCadastroFinal")->setText("29022024");
    t.cmdConsultar->click();
    // RAPIDO's 2 in one month average 2; no cancelled section appears.
    EXPECT_EQ(grade(t.grdconsulta), QStringList({"Transportadora||Fevereiro/2024|Total|Média", "Notas Expedidas",
                                                 "00001|RAPIDO|2|2|2", ""}));
    EXPECT_TRUE(t.filtro("txtCadastroInicial")->isEnabled());
    // Limpar puts the defaults back without a query.
    t.cmdLimpar->click();
    EXPECT_TRUE(t.optResumo[frmConVQRon::PorRota]->isChecked());
    EXPECT_TRUE(t.optValor[0]->isChecked());
    EXPECT_EQ(t.TipoResumo, frmConVQRon::PorRota);
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.grdConsultaT->isVisible());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ResumoTest, OnlyCancelledInvoicesAndTheCountOfDistinctInvoices) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    periodo(t, "01032024", "31032024");
    t.optResumo[frmConVQRon::PorUf]->click();
    // Only the start of the registration range is typed here, and the query still runs.
    t.filtro("txtCadastroInicial")->setText("05032024");
    t.cmdConsultar->click();
    // With no expedited invoice left, the main grid drops that section; the totals grid below
    // keeps both rows, the empty one as zeros.
    EXPECT_EQ(grade(t.grdconsulta), QStringList({u("UF||Março/2024|Total|Média"), "Notas Canceladas", "SP|S.PAULO|1|1|1"}));
    EXPECT_EQ(grade(t.grdConsultaT), QStringList({u("Total||Março/2024|Total|Média"), "Notas Expedidas||0|0|0",
                                                  "Notas Canceladas||1|1|1"}));
    // Nothing found: both grids hidden, nothing to print, no message.
    t.filtro("txtCadastroInicial")->setText("01042024");
    t.filtro("txtCadastroFinal")->setText("02042024");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.grdConsultaT->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
}

TEST_F(ResumoTest, ThePrintoutWrapsRowsAt155) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    // From 5 January to 31 December is 12 months; the header prints the day as 5, with no leading
    // zero.
    periodo(t, "05012024", "31122024");
    agrupa(t, frmConVQRon::PorRota);
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& a = p[0];
    EXPECT_TRUE(a[1].startsWith(u("RESUMO DE OPERAÇÕES DE EXPEDIÇÃO POR NOTA FISCAL - RESUMO POR ROTA DE ENTREGA - DATA DE "
                                  "EMISSÃO")));
    EXPECT_EQ(a[2], impressa({{1, u("EMPRESA DE: 00 ATÉ 99")}, {29, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                              {65, u("EMISSÃO  DE: 5/01/2024 ATÉ 31/12/2024")},
                              {108, u("TRANSPORTADORA DE: 00000 ATÉ 99999")}}));
    EXPECT_EQ(a[3], impressa({{65, u("CADASTRO: TODAS")}}));
    // Titles: column 0 in 35, then eight months a line; 12 months wrap.
    QString titulos = completaTitulo("ROTA DE ENTREGA");
    for (const QString& m : {u("JANEIRO"), u("FEVEREIRO"), u("MARÇO"), u("ABRIL"), u("MAIO"), u("JUNHO"), u("JULHO"), u("AGOSTO")})
        titulos += direita(m + "/2024", 15);
    EXPECT_EQ(a[4], titulos);
    QString resto = QString(35, ' ');
    for (const char* m : {"SETEMBRO/2024", "OUTUBRO/2024", "NOVEMBRO/2024", "DEZEMBRO/2024", "TOTAL"})
        resto += direita(QString::fromLatin1(m), 15);
    EXPECT_EQ(a[5], resto + direita(u("MÉDIA"), 15));
    // A section row's continuation of blanks fills 155 and is printed (as
    // blanks); the separator row is not; a group without a label is.
    const QString zeros = direita("0", 15);
    EXPECT_EQ(a[6], "Notas Expedidas");
    // The blank-route group: only invoice 5 in March among the first eight months.
    EXPECT_EQ(a[7], impressa({{1, " "}, {36, zeros + zeros + direita("1", 15) + zeros + zeros + zeros + zeros + zeros}}));
    // Its continuation: September to December 0, total 1, and an average of 1/12 that shows as 0.
    EXPECT_EQ(a[8], impressa({{36, zeros + zeros + zeros + zeros + direita("1", 15) + zeros}}));
    EXPECT_TRUE(a[9].startsWith("ROTA 1 R1"));
    EXPECT_EQ(a[11], "Notas Canceladas");
    // The totals grid is printed once, under a single "Total" line.
    EXPECT_EQ(a.filter("Total").size(), 1);
    EXPECT_TRUE(a[a.indexOf("Total") + 1].startsWith("Notas Expedidas                    " + direita("3", 15)));
    EXPECT_TRUE(a.last().contains(direita("1", 15)));
}

TEST_F(ResumoTest, TheMonthKeyAndCountInEachDialect) {
    frmConVQRon t;
    ASSERT_TRUE(ativaJanela(&t));
    periodo(t, "01012024", "31012024");
    // SQL Server and the Sybase server take SUBSTRING and join the key parts with +, while Sybase
    // ANY and Oracle take SUBSTR and ||. The month key is the first six characters of a yyyyMMdd
    // date, so "20240115" gives "202401".
    for (const auto& [dialeto, mes, nota] :
         {std::tuple{"SQLSERVER", "SUBSTRING(VNDANFCD.ANFCD_DATA_EMISSAO,1,6)",
                     "COUNT(DISTINCT VNDANFCD.ANFCD_EMPRESA + VNDANFCD.ANFCD_UNIDADE + VNDANFCD.ANFCD_NUM_NOTA)"},
          {"SYBASESRV", "SUBSTRING(VNDANFCD.ANFCD_DATA_EMISSAO,1,6)",
           "COUNT(DISTINCT VNDANFCD.ANFCD_EMPRESA + VNDANFCD.ANFCD_UNIDADE + VNDANFCD.ANFCD_NUM_NOTA)"},
          {"SYBASEANY", "SUBSTR(VNDANFCD.ANFCD_DATA_EMISSAO,1,6)",
           "COUNT(DISTINCT VNDANFCD.ANFCD_EMPRESA || VNDANFCD.ANFCD_UNIDADE || VNDANFCD.ANFCD_NUM_NOTA)"},
          {"ORACLE", "SUBSTR(VNDANFCD.ANFCD_DATA_EMISSAO,1,6)",
           "COUNT(DISTINCT VNDANFCD.ANFCD_EMPRESA || VNDANFCD.ANFCD_UNIDADE || VNDANFCD.ANFCD_NUM_NOTA)"}}) {
        core::gServidorSQL = QString::fromLatin1(dialeto);
        const QString s = t.SqlSecao(false);
        EXPECT_TRUE(s.contains(QLatin1String(mes))) << dialeto;
        // Counting distinct company + unit + number keeps the two units' invoice 1 as two
        // invoices.
        EXPECT_TRUE(s.contains(QLatin1String(nota))) << dialeto;
    }
    // gServidorSQL is global, so it is put back to SQLITE to keep the dialect from leaking into
    // later tests.
    core::gServidorSQL = QStringLiteral("SQLITE");
}

} // namespace
