/*
 * Runs the customer service performance query window over fixture rows and checks what it shows
 * and prints. The fixture gives four customers invoices whose lines deliver lines of one sales
 * order, each with a promised date, plus a confirmation with the receipt moment. Each test opens
 * the window, clicks Consultar, and then reads the grid through otd or the printed pages through
 * paginas. Covered are OTD values and red marks, sorting that keeps each customer block whole,
 * range SQL per dialect, order messages, page layout and breaks, and how many name lookups one
 * query runs.
 */
#include "queries/expedition/frmConVQAtc.h"

#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "queries/expedition/Notas.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using consultaexp::frmConVQAtc;
using namespace teste;

namespace {

// The colour the window gives a late OTD; otd compares cell colours with it.
const QColor kVermelho(255, 0, 0);

// Customer 10: invoice 1 early by 3 days (two lines of one promise merged,
// a third line promised a day earlier), invoice 2 late by 6. Customer 20: on
// time, alone. Customer 30: a promise that is no date, and a delivery not yet
// recorded, counted against today. Customer 40: early and late by 2, summing
// to 0. Never listed: an invoice without confirmation, a line without order.
class AtendimentoTest : public NotasTeste {
protected:
    void SetUp() override {
        NotasTeste::SetUp();
        acesso();
        parceiro("T", "00001", "RAPIDO", "Rapido Ltda.", "Santos", "SP");
        for (const char* c : {"00010", "00020", "00030", "00040"})
            parceiro("C", c, QStringLiteral("CLIENTE ") + QLatin1String(c), "Cliente", "Campinas", "SP");
        item("A", 0.01, 2);
        // The one sales order that every delivery's lines point at.
        executa("INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO) "
                "VALUES ('01', 'MATRIZ  ', '0000000001', '20240201')");
        entrega("0000000001", "00010", "2024-03-07 15:00:00", {{"001", "20240310"}, {"002", "20240310"}, {"004", "20240309"}});
        entrega("0000000002", "00010", "2024-03-11 09:00:00", {{"003", "20240305"}});
        entrega("0000000003", "00020", "2024-03-10 23:00:00", {{"005", "20240310"}});
        // "00000000" is a promise that is no date.
        entrega("0000000004", "00030", "2024-03-10 10:00:00", {{"006", "00000000"}});
        // An empty moment stores a NULL receipt: delivered but not yet recorded.
        entrega("0000000005", "00030", QString(), {{"007", "20240320"}});
        entrega("0000000006", "00040", "2024-03-10 10:00:00", {{"008", "20240312"}});
        entrega("0000000007", "00040", "2024-03-10 10:00:00", {{"009", "20240308"}});
        // Left unconfirmed, so this invoice never shows.
        entrega("0000000008", "00010", QString(), {{"010", "20240310"}}, false);
        // Confirmed, but its line has no order link, so it never shows either.
        nota({.numero = "0000000009", .saida = "20240305"});
        linha("01", "MATRIZ", "0000000009", 1, "A", 1);
        confirmacao("01", "MATRIZ", "0000000009", "00001", "2024-03-10 10:00:00");
    }
    // An invoice whose lines deliver order lines with these promised dates.
    void entrega(const char* numero, const char* cliente, const QString& quando,
                 std::initializer_list<std::pair<const char*, const char*>> linhas, bool confirmada = true) {
        // All deliveries are issued 20240302 and leave 20240305; the update adds the authorization
        // date 20240303, which nota does not write. These dates reappear in the row checked at
        // 625.
        nota({.numero = numero, .emissao = "20240302", .saida = "20240305", .cliente = cliente});
        executa(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_AUTO = '20240303' WHERE ANFCD_NUM_NOTA = '%1'")
                    .arg(QLatin1String(numero)));
        int l = 0;
        // Each pair adds an order line with parcel 01 and its promise, then an invoice line
        // numbered 1, 2 and so on.
        for (const auto& [linhaPed, prevista] : linhas) {
            executa(QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                                   "APEPC_PARCELA, APEPC_DATA_PREV) VALUES ('01', 'MATRIZ  ', '0000000001', '%1', '01', '%2')")
                        .arg(QLatin1String(linhaPed), QLatin1String(prevista)));
            linha("01", "MATRIZ", numero, ++l, "A", 1);
            // linha writes no order fields, so this update links the line afterwards, finding it
            // by its three-digit number.
            executa(QStringLiteral("UPDATE VNDANFLN SET ANFLN_PEDIDO = '0000000001', ANFLN_LINHA_PED = '%1', "
                                   "ANFLN_ENTRE_PED = '01' WHERE ANFLN_NUM_NOTA = '%2' AND ANFLN_LINHA_NOTA = '%3'")
                        .arg(QLatin1String(linhaPed), QLatin1String(numero), QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'))));
        }
        if (confirmada)
            confirmacao("01", "MATRIZ", numero, "00001", quando);
    }
    // Customer code, invoice and OTD of each row, "r" marking a red OTD.
    static QStringList otd(frmConVQAtc& t) {
        QStringList r;
        // Rows start at 2 because the grid has two fixed rows.
        for (int l = 2; l < t.grdconsulta->Rows(); ++l) {
            const QString v = t.grdconsulta->TextMatrix(l, frmConVQAtc::ColOtd);
            // A late detail row reads like "|0000000002|6r"; a customer row carries only the code.
            r << t.grdconsulta->TextMatrix(l, frmConVQAtc::ColCliente).trimmed() + QLatin1Char('|') +
                     t.grdconsulta->TextMatrix(l, frmConVQAtc::ColNota) + QLatin1Char('|') + v +
                     (t.corCelula(l, frmConVQAtc::ColOtd) == kVermelho ? QStringLiteral("r") : QString());
        }
        return r;
    }
};

TEST_F(AtendimentoTest, DaysEarlyOrLatePerPromiseWithAveragesInRed) {
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // When the variable names a folder, a screenshot of the window is saved there.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQAtc.png")));
    // Invoice 5 has no receipt, so it is counted against the server's today; past 20240320 this is
    // negative and shows as a late -atraso.
    const qint64 atraso = core::ObtemDataHoraServidor().date().daysTo(QDate(2024, 3, 20));
    ASSERT_LT(atraso, 0);
    // Customer 10: lines promised 10/03 and 09/03, received 07/03, give 3 and 2; invoice 2 is late
    // by 6. The average is (3+2-6)/3, shown as 0,33 in red. Customer 40's 2 and -2 average 0,00,
    // not red. Each block ends with an empty closing row.
    EXPECT_EQ(otd(t), QStringList({"00010||", "|0000000001|2", "|0000000001|3", "|0000000002|6r", "||0,33r", "||",
                                   "00020||", "|0000000003|0", "||",
                                   "00030||", "|0000000004|", "|0000000005|" + core::formataNumero(-atraso, 0) + "r", "||",
                                   "00040||", "|0000000006|2", "|0000000007|2r", "||0,00", "||"}));
    // The customer row, bold; a detail row's cells and keys.
    EXPECT_TRUE(t.celulaNegrito(2, frmConVQAtc::ColNome));
    EXPECT_EQ(t.grdconsulta->TextMatrix(2, frmConVQAtc::ColNome), "CLIENTE 00010");
    const QStringList l = linhas(*t.grdconsulta, 2);
    // Hidden columns hold sort keys, each starting with the customer's type and code, "C00010",
    // and dates as yyyyMMdd. This prefix is what keeps a customer's rows together when sorted.
    EXPECT_EQ(l[2], "||01|MATRIZ  |T|00001|" + pad("RAPIDO", 20) +
                        "|0000000001|0000000001|01/02/2024|10/03/2024|02/03/2024|03/03/2024|05/03/2024|07/03/2024|3|"
                        "C0001001|C00010MATRIZ  |C00010T|C0001000001|C00010" + pad("RAPIDO", 20) +
                        "|C000100000000001|C000100000000001|C0001020240201|C0001020240310|C0001020240302|C0001020240303|"
                        "C0001020240305|C0001020240307|C000103");
    // No receipt yet: ten blanks, key "00000000"; a promise that is no date: no OTD.
    EXPECT_EQ(t.grdconsulta->TextMatrix(13, frmConVQAtc::ColRecebimento), QString(10, ' '));
    // The receipt's key is 14 columns after the visible receipt column.
    EXPECT_EQ(t.grdconsulta->TextMatrix(13, frmConVQAtc::ColRecebimento + 14), "C0003000000000");
    EXPECT_EQ(t.grdconsulta->TextMatrix(12, frmConVQAtc::ColPrevista), "00/00/0000");
    EXPECT_EQ(t.corCelula(12, frmConVQAtc::ColOtd), QColor(Qt::black)) << "no OTD, in black";
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
}

TEST_F(AtendimentoTest, HeadingClicksKeepEachCustomerTogether) {
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // The OTD sorts its signed count as text, always ascending.
    cliqueCabecalho(t.grdconsulta, frmConVQAtc::ColOtd);
    // The late count is negative, and its minus sign sorts before the digits, so invoice 2 comes
    // first within customer 10.
    EXPECT_EQ(otd(t).mid(0, 6), QStringList({"00010||", "|0000000002|6r", "|0000000001|2", "|0000000001|3", "||0,33r", "||"}));
    cliqueCabecalho(t.grdconsulta, frmConVQAtc::ColOtd);
    EXPECT_EQ(otd(t).mid(0, 6), QStringList({"00010||", "|0000000002|6r", "|0000000001|2", "|0000000001|3", "||0,33r", "||"}))
        << "a second click sorts the same way";
    for (const int coluna : {frmConVQAtc::ColNota, frmConVQAtc::ColPrevista, frmConVQAtc::ColRecebimento,
                             frmConVQAtc::ColEmpresa}) {
        SCOPED_TRACE(coluna);
        cliqueCabecalho(t.grdconsulta, coluna);
        // Each customer's block: its row first, then details, the closing row last.
        QString atual;
        int clientes = 0;
        for (int l = 2; l < t.grdconsulta->Rows(); ++l) {
            const QString c = t.grdconsulta->TextMatrix(l, frmConVQAtc::ColCliente).trimmed();
            // A customer code opens a block; a row with empty company and OTD is the closing row.
            // The average row has an OTD, so it counts as a detail.
            if (!c.isEmpty()) {
                ++clientes;
                EXPECT_TRUE(atual.isEmpty()) << "a customer row inside another customer's block";
                atual = c;
            } else if (t.grdconsulta->TextMatrix(l, frmConVQAtc::ColEmpresa).isEmpty() &&
                       t.grdconsulta->TextMatrix(l, frmConVQAtc::ColOtd).isEmpty()) {
                atual.clear();
            } else {
                EXPECT_FALSE(atual.isEmpty()) << "a row outside any block";
            }
        }
        // Every sort must still show all four customers.
        EXPECT_EQ(clientes, 4);
    }
    // Columns 0 and 1 do not sort.
    const QStringList antes = otd(t);
    cliqueCabecalho(t.grdconsulta, frmConVQAtc::ColCliente);
    EXPECT_EQ(otd(t), antes);
}

TEST_F(AtendimentoTest, RangesAndBoundsInEachDialect) {
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    // Both receipt bounds on 10/03/2024 keep only that day's deliveries.
    t.filtro("txtEntregaInicial")->setText("10032024");
    t.filtro("txtEntregaFinal")->setText("10032024");
    const struct {
        const char* dialeto;
        const char* juncao;
        const char* de;
        const char* ate;
    } casos[] = {
        {"SQLSERVER", "+", "'2024/03/10 00:00:00'", "'2024/03/10 23:59:59'"},
        {"SYBASESRV", "+", "'2024/03/10 00:00:00'", "'2024/03/10 23:59:59'"},
        {"SYBASEANY", "||", "DATETIME ('2024/03/10 00:00:00')", "DATETIME ('2024/03/10 23:59:59')"},
        {"ORACLE", "||", "TO_DATE('10032024 000000','DDMMYYYY HH24MISS')", "TO_DATE('10032024 235959','DDMMYYYY HH24MISS')"},
    };
    for (const auto& c : casos) {
        // The global dialect decides how key columns are joined ("+" or "||") and how date
        // literals are written.
        core::gServidorSQL = QString::fromLatin1(c.dialeto);
        EXPECT_EQ(t.faixaCliente(), QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR %1 VNDANFCD.ANFCD_CLIENTE >= 'C00000' AND "
                                                   "VNDANFCD.ANFCD_TIPO_EMPR %1 VNDANFCD.ANFCD_CLIENTE <= 'C99999' ")
                                        .arg(QLatin1String(c.juncao)))
            << c.dialeto;
        // The single day becomes 00:00:00 to 23:59:59 in each dialect's literal form.
        EXPECT_EQ(t.faixaRecebimento(), QStringLiteral(" AND INFOENVIONF.DATA_ENTREGA >= %1 AND INFOENVIONF.DATA_ENTREGA <= %2 ")
                                            .arg(QLatin1String(c.de), QLatin1String(c.ate)))
            << c.dialeto;
    }
    // Back to the engine the tests run on before querying.
    core::gServidorSQL = QStringLiteral("SQLITE");
    // On the engine: the receipt day whole; a customer left with one row has no average.
    t.cmdConsultar->click();
    // Customer 10's receipts fall on the 7th and 11th and invoice 5 has none, so they drop out.
    // Customer 30 keeps only invoice 4 and shows no average.
    EXPECT_EQ(otd(t), QStringList({"00020||", "|0000000003|0", "||", "00030||", "|0000000004|", "||", "00040||",
                                   "|0000000006|2", "|0000000007|2r", "||0,00", "||"}));
    // Each date pair words its own order message.
    for (const auto& [ini, fim, msg] :
         {std::tuple{"txtEmissaoInicial", "txtEmissaoFinal", "Data de emissão final deve ser maior ou igual a data inicial"},
          {"txtInicial", "txtFinal", "Data de saída final deve ser maior ou igual a data inicial"},
          {"txtEntregaInicial", "txtEntregaFinal",
           "Data de Recebimento Final deve ser maior ou igual a data de entrega inicial"}}) {
        // Clears the previous pair so only one pair is out of order.
        t.LimpaTela();
        t.filtro(QString::fromUtf8(ini))->setText("10032024");
        // The message already appears when the final date is entered, and again on Consultar.
        informa(t.filtro(QString::fromUtf8(fim)), "09032024");
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(msg)});
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(msg)});
    }
    t.LimpaTela();
    // The order range words its message differently from the date pairs.
    t.filtro("txtPedidoInicial")->setText("2");
    t.filtro("txtPedidoFinal")->setText("1");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{"Pedido inicial deve ser menor ou igual a final."});
}

TEST_F(AtendimentoTest, ThePrintoutPutsLateDaysInParentheses) {
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtEmissaoFinal")->setText("31032024");
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& a = p[0];
    EXPECT_TRUE(a[1].startsWith("PERFORMANCE DE ATENDIMENTO AO CLIENTE"));
    // Heading fields start at columns 1, 25, 67 and 109.
    EXPECT_EQ(a[2], impressa({{1, u("EMPRESA DE: 00 ATÉ 99")}, {25, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                              {67, u("CLIENTE: C-00000 ATÉ C-99999")},
                              {109, u("PEDIDO DE VENDAS DE: 0000000000 ATÉ 9999999999")}}));
    EXPECT_EQ(a[3], impressa({{25, u("TRANSPORTADORA DE: 00000 ATÉ 99999")}, {67, u("EMISSÃO NF ATÉ: 31/03/2024")}}));
    EXPECT_EQ(a[4], impressa({{25, u("SAÍDA NF: TODAS")}, {67, u("RECEBIMENTO: TODAS")}}));
    EXPECT_EQ(a[5], "CLIENTE");
    EXPECT_EQ(a[7], "C-00010 - CLIENTE 00010");
    // The first printed detail is the line promised 09/03, two days early, right-aligned in ten
    // columns from 146.
    EXPECT_EQ(a[8], impressa({{11, "01"}, {14, "MATRIZ"}, {23, "T-00001 - " + pad("RAPIDO", 20)}, {54, "0000000001"},
                              {65, "0000000001"}, {77, "01/02/2024"}, {89, "09/03/2024"}, {101, "02/03/2024"},
                              {113, "03/03/2024"}, {124, "05/03/2024"}, {135, "07/03/2024"}, {146, direita("2", 10)}}));
    // Late: the closing parenthesis in column 155; the red average too.
    EXPECT_TRUE(a[10].endsWith(QStringLiteral("     (6)")));
    EXPECT_EQ(a[10].size(), 155);
    // The average row prints only its OTD column.
    EXPECT_EQ(a[11], impressa({{146, direita("(0,33)", 10)}}));
    // The closing rows print empty lines, which the text of a page leaves out;
    // every grid row still counts a line.
    const plat::Pagina& pg = impressao.documentos.back()->paginas.at(0);
    double primeira = -1, segunda = -1;
    for (const plat::TextoPagina& x : pg.textos) {
        if (x.texto.startsWith("C-00010"))
            primeira = x.linha;
        if (x.texto.startsWith("C-00020"))
            segunda = x.linha;
    }
    // Customer 10 takes six grid rows (customer, three details, average, closing), so C-00020
    // starts six lines lower even though the closing row prints nothing.
    EXPECT_DOUBLE_EQ(segunda - primeira, 6);
}

TEST_F(AtendimentoTest, AfterASortThePrintoutMarksTheRowsTheGridShowsInRed) {
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    for (const int coluna : {frmConVQAtc::ColOtd, frmConVQAtc::ColRecebimento}) {
        SCOPED_TRACE(coluna);
        // Grid OTDs are collected, with "6r" written as "(6)", the way the printout shows a late
        // one.
        cliqueCabecalho(t.grdconsulta, coluna);
        QStringList grade;
        for (const QString& r : otd(t)) {
            const QString v = r.section(QLatin1Char('|'), 2);
            if (!v.isEmpty())
                grade << (v.endsWith(QLatin1Char('r')) ? QLatin1Char('(') + v.chopped(1) + QLatin1Char(')') : v);
        }
        t.cmdImprimir->click();
        const QRegularExpression numero(QStringLiteral("^\\(?[0-9.]+(,[0-9]+)?\\)?$"));
        QStringList impresso;
        for (const QStringList& pagina : paginas())
            for (const QString& linha : pagina)
                // The rows of the grid start blank; the heading's lines do not.
                if (const QString v = linha.mid(145).trimmed(); linha.startsWith(QString(10, QLatin1Char(' '))) && numero.match(v).hasMatch())
                    impresso << v;
        EXPECT_EQ(impresso, grade);
        // There are four red values: 6, 0,33, invoice 5 and invoice 7's 2.
        EXPECT_GE(grade.filter(QStringLiteral("(")).size(), 4);
    }
}

TEST_F(AtendimentoTest, APageHoldsItsHeaderAndLinesPerPageLessFourteenRows) {
    // One hundred more single-line invoices for customer 20; order lines start at 020, clear of
    // those SetUp uses.
    for (int n = 20; n < 120; ++n) {
        const QByteArray nf = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toLatin1();
        const QByteArray ln = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
        entrega(nf.constData(), "00020", "2024-03-10 10:00:00", {{ln.constData(), "20240311"}});
    }
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // Minus the two fixed rows.
    const int linhas = t.grdconsulta->Rows() - 2;
    t.cmdImprimir->click();
    const int n = linhasPorPagina();
    // Replays the paging. The high start forces a first page, each page opens at 12 after its
    // header, and a row that would bring the count within two of n starts a new page, so n-14 rows
    // fit per page.
    int contador = 9999, esperadas = 0;
    for (int i = 0; i < linhas; ++i) {
        if (contador + 2 >= n) {
            ++esperadas;
            contador = 12;
        }
        ++contador;
    }
    EXPECT_EQ(int(paginas().size()), esperadas);
    // Makes sure the data overflow a page, so the break is tested.
    EXPECT_LE(n - 14, linhas) << "the data fill more than a page";
}

// The customers' names read together, one nobody registered read again alone
// (and shown empty); every heading shows what a lookup of its own gives.
TEST_F(AtendimentoTest, TheCustomersNamesAreReadTogether) {
    // Customer 00050 has no partner row, so its name comes back empty.
    entrega("0000000011", "00050", "2024-03-10 10:00:00", {{"011", "20240310"}});
    frmConVQAtc t;
    ASSERT_TRUE(ativaJanela(&t));
    // Counts statements with the name query's text during one consult: one read for all customers
    // and one more for the unregistered customer.
    const auto lidas = contaInstrucoes({QStringLiteral("AS NOME FROM SUPAEMPR")}, [&] { t.cmdConsultar->click(); });
    EXPECT_EQ(lidas, std::vector<int>{2});
    const plat::Grade& g = *t.grdconsulta;
    QStringList nomes, porCliente;
    for (int l = 2; l < g.Rows(); ++l)
        if (!g.TextMatrix(l, frmConVQAtc::ColCliente).trimmed().isEmpty() && g.TextMatrix(l, frmConVQAtc::ColEmpresa).isEmpty()) {
            const QString tipo = g.TextMatrix(l, frmConVQAtc::ColTipoCliente), codigo = g.TextMatrix(l, frmConVQAtc::ColCliente);
            nomes << codigo + '=' + g.TextMatrix(l, frmConVQAtc::ColNome);
            // Each name must match what a lookup for that one partner returns, right-trimmed.
            porCliente << codigo + '=' + core::aparaDireita(core::BuscaNomeParceiro(tipo, codigo, "A"));
        }
    EXPECT_EQ(nomes, porCliente);
    EXPECT_EQ(nomes, QStringList({"00010=CLIENTE 00010", "00020=CLIENTE 00020", "00030=CLIENTE 00030", "00040=CLIENTE 00040",
                                  "00050="}));
}

} // namespace
