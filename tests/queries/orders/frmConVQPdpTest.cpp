/*
 * Drives the order-by-delivery-date query screen through its widgets, against rows that SetUp
 * writes into the test database. Each test builds a frmConVQPdp and activates it, fills filter
 * boxes found by filtro(), and clicks Consultar or Limpar. It then reads back the grid text, the
 * messages shown, the focused box, the printed pages or the exported file. SetUp's helpers each
 * insert one kind of row, and grupos reduces the grid to its date and order rows so that filter
 * tests compare only the grouping.
 */
#include "queries/orders/frmConVQPdp.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/grade/Auxiliares.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using ordens::frmConVQPdp;
using namespace teste;

namespace {

using core::u;

// Order 100 of company 01 has lines on the 10th (one of them to the
// customer's address 01 in Niterói) and on the 12th (two schedule parcels of
// one line), and cancelled, delivered and ungranted lines. Company 02 has an
// order 100 of its own on the 10th; order 101 is older and on the 12th.
class PdpTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        for (const char* emp : {"01", "02"}) {
            executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('%1', '%2')").arg(emp, pad("ADMIN", 15)));
            for (const char* st : {" ", "L"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('%1', '%2', 'PED', 'CONPV', '%3')")
                            .arg(emp, pad("MATRIZ", 8), st));
        }
        // The cities are stored padded to 30 characters, yet the expected grid shows them trimmed,
        // while route codes keep their padding ("R1        ").
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Curitiba", "PR");
        executa("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) VALUES "
                "('C', '00010', '01', '" + pad(u("Niterói"), 30) + "', 'RJ')");
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00010', 'R1        ')");
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00020', 'R2        ')");
        item("P1", "PARAFUSO", 0.5);
        item("P2", "PORCA", 0.2);
        pedido("01", "0000000100", "20240305", "00001", "00010");
        // Ordered 10 and delivered 4, so the grid's balance is 10 - 4 = 6.
        linha("01", "0000000100", "001", "01", "P1", 10, 4, " ", "20240310", "00");
        linha("01", "0000000100", "002", "01", "P2", 5, 0, "L", "20240310", "01");
        linha("01", "0000000100", "003", "01", "P1", 3, 0, " ", "20240312", "00");
        linha("01", "0000000100", "003", "02", "P1", 2, 0, "L", "20240312", "00");
        // Status C is not granted, so this line never shows.
        linha("01", "0000000100", "004", "01", "P2", 4, 0, "C", "20240310", "00");
        // Fully delivered (6 of 6, balance 0), and the expected grid omits it.
        linha("01", "0000000100", "005", "01", "P2", 6, 6, " ", "20240310", "00");
        linha("01", "0000000100", "006", "01", "P1", 1, 0, "S", "20240310", "00");
        // Company 02's own order 100 on the 10th is listed after company 01's order of the same
        // number under that date.
        pedido("02", "0000000100", "20240306", "00002", "00020");
        linha("02", "0000000100", "001", "01", "P1", 7, 0, " ", "20240310", "00");
        // Emitted on 01/03, earlier than order 100, yet listed after it under the 12th, so rows
        // within a date do not follow the emission date.
        pedido("01", "0000000101", "20240301", "00002", "00020");
        linha("01", "0000000101", "001", "01", "P2", 2, 0, " ", "20240312", "00");
    }

    // Inserts one partner row of the given type (T or C), with its city padded to 30 characters.
    void parceiro(const char* tipo, const char* codigo, const char* nome, const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                               "VALUES ('%1', '%2', '%3', '%4', '%5')")
                    .arg(tipo, codigo, nome, pad(cidade, 30), uf));
    }
    // Inserts an item with unit UN and volume 0; the weight goes in as a plain number through
    // arg(double).
    void item(const char* codigo, const char* descricao, double peso) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES ('%1', '%2', 'UN', %3, 0)")
                    .arg(pad(codigo, 16), descricao)
                    .arg(peso));
    }
    // Relies on the column order of VNDAPECD: company, unit MATRIZ, number, emission date, then
    // the carrier as type T plus code and the customer as type C plus code.
    void pedido(const char* emp, const char* numero, const char* data, const char* transp, const char* cliente) {
        executa(QStringLiteral("INSERT INTO VNDAPECD VALUES ('%1', 'MATRIZ  ', '%2', '%3', 'T', '%4', 'C', '%5')")
                    .arg(emp, numero, data, transp, cliente));
    }
    // Writes one schedule parcel, creating its order line first when it is missing.
    void linha(const char* emp, const char* numero, const char* l, const char* parcela, const char* produto, double pedida,
               double entregue, const char* status, const char* prevista, const char* endereco) {
        // OR IGNORE lets a second parcel of the same line (003 in SetUp) reuse the existing line
        // row instead of failing on the duplicate.
        executa(QStringLiteral("INSERT OR IGNORE INTO VNDAPEIT VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4')")
                    .arg(emp, numero, l, pad(produto, 16)));
        // Every parcel here is in currency "R$   " with the last two columns fixed at 1 and 0;
        // only quantities, status, date and address vary.
        executa(QStringLiteral("INSERT INTO VNDAPEPC VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4', %5, %6, '%7', '%8', '%9', "
                               "'R$   ', 1, 0)")
                    .arg(emp, numero, l, parcela)
                    .arg(pedida)
                    .arg(entregue)
                    .arg(status, prevista, endereco));
    }

    // The date and order rows of the grid, as "date" or "company/order".
    static QStringList grupos(const frmConVQPdp& t) {
        QStringList r;
        const plat::Grade& g = *t.grdconsulta;
        // Starts at row 2 to skip the two fixed header rows. A filled Entrega cell marks a date
        // row, and a row with no Item but with a Pedido marks an order row. Line rows and the
        // blank rows after each date are skipped.
        for (int l = 2; l < g.Rows(); ++l) {
            if (!g.TextMatrix(l, frmConVQPdp::ColEntrega).isEmpty())
                r << g.TextMatrix(l, frmConVQPdp::ColEntrega);
            else if (g.TextMatrix(l, frmConVQPdp::ColItem).isEmpty() && !g.TextMatrix(l, frmConVQPdp::ColPedido).isEmpty())
                r << g.TextMatrix(l, frmConVQPdp::ColEmpresa) + QLatin1Char('/') + g.TextMatrix(l, frmConVQPdp::ColPedido);
        }
        return r;
    }
};

TEST_F(PdpTest, DatesOrdersOfEachCompanyAndLinesWithABlankRowAfterEachDate) {
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // The title carries the logged user after the screen name, and the test matches only up to the
    // opening parenthesis.
    EXPECT_TRUE(t.windowTitle().startsWith(u("Pedidos de Venda por Data Prevista/Produto - ADMIN (")));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    // The two fixed rows hold the order captions and then the line captions, and every data row
    // below follows that same two-level layout.
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // Line 002 goes to the address 01 and still stands under the order's
    // first row, with its address; the two parcels of line 003 are one row.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({u("Entrega|Emp|Unidade|Pedido||Emissão||||Cliente|Rota Entr.|Município|UF"),
                           u("|||Ln|Item|U/M|Qtd. Pedida|Saldo|Peso Est.|Descrição"),
                           "10/03/2024",
                           "|01|MATRIZ  |0000000100||05/03/2024||||C-00010 MERCADO A|R1        |Campinas|SP",
                           "|||001|P1              |UN|10,000|6,000|3,000|PARAFUSO",
                           "|||002|P2              |UN|5,000|5,000|1,000|PORCA",
                           "|02|MATRIZ  |0000000100||06/03/2024||||C-00020 MERCADO B|R2        |Curitiba|PR",
                           "|||001|P1              |UN|7,000|7,000|3,500|PARAFUSO",
                           "",
                           "12/03/2024",
                           "|01|MATRIZ  |0000000100||05/03/2024||||C-00010 MERCADO A|R1        |Campinas|SP",
                           "|||003|P1              |UN|5,000|5,000|2,500|PARAFUSO",
                           "|01|MATRIZ  |0000000101||01/03/2024||||C-00020 MERCADO B|R2        |Curitiba|PR",
                           "|||001|P2              |UN|2,000|2,000|0,400|PORCA",
                           ""}));
    // Row 2 is the first date row, drawn in bold, while the order row below it is not.
    EXPECT_TRUE(t.celulaNegrito(2, frmConVQPdp::ColEntrega));
    EXPECT_FALSE(t.celulaNegrito(3, frmConVQPdp::ColPedido));
    // With rows found, printing and export are on; the empty-result test checks that they turn
    // off.
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
}

TEST_F(PdpTest, DeliveryAndEmissionBoundsAndPaddedFilters) {
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // Dates are typed as ddmmyyyy, and an empty bound leaves that side open.
    const struct {
        const char *entregaIni, *entregaFim, *emissaoIni, *emissaoFim;
        QStringList grupos;
    } casos[] = {
        {"", "10032024", "", "", {"10/03/2024", "01/0000000100", "02/0000000100"}},
        {"11032024", "", "", "", {"12/03/2024", "01/0000000100", "01/0000000101"}},
        {"", "", "06032024", "", {"10/03/2024", "02/0000000100"}},
        {"", "", "", "05032024", {"10/03/2024", "01/0000000100", "12/03/2024", "01/0000000100", "01/0000000101"}},
        {"12032024", "12032024", "01032024", "01032024", {"12/03/2024", "01/0000000101"}},
    };
    // Every case sets all four boxes, so no bound from an earlier case carries over into the next
    // one.
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.entregaIni) + "-" + c.entregaFim + " " + c.emissaoIni + "-" + c.emissaoFim).toStdString());
        t.filtro("txtEntregaInicial")->setText(c.entregaIni);
        t.filtro("txtEntregaFinal")->setText(c.entregaFim);
        t.filtro("txtInicial")->setText(c.emissaoIni);
        t.filtro("txtFinal")->setText(c.emissaoFim);
        t.cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(grupos(t), c.grupos);
    }
    // Typed short values are filled to their widths and shown so; the order
    // range of one number takes both companies' orders of that number.
    t.cmdLimpar->click();
    // The order range 100 to 100 is typed short and comes back padded to ten digits. It still
    // matches both companies' order 100 but not 101.
    t.filtro("txtPedidoInicial")->setText("100");
    t.filtro("txtPedidoFinal")->setText("100");
    // "M" is filled with blanks to the unit width of 8, and "MATRIZ  " sorts after it, so no row
    // is lost to this bound.
    t.filtro("txtUnidadeInicial")->setText("M");
    t.cmdConsultar->click();
    EXPECT_EQ(t.filtro("txtPedidoInicial")->text(), "0000000100");
    EXPECT_EQ(t.filtro("txtUnidadeInicial")->text(), "M       ");
    EXPECT_EQ(grupos(t), QStringList({"10/03/2024", "01/0000000100", "02/0000000100", "12/03/2024", "01/0000000100"}));
}

TEST_F(PdpTest, EmptyResultsAndHostileText) {
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // A first query with all the data turns printing on, so the loop can see it turned off by an
    // empty result.
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    // Quoted text finds nothing and breaks nothing; an apostrophe becomes a blank.
    for (const char* rota : {"x' OR '1'='1", "\\'", ";--"}) {
        SCOPED_TRACE(rota);
        t.filtro("txtRotaInicial")->setText(u(rota));
        t.filtro("txtRotaFinal")->setText(u(rota));
        t.cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(t.grdconsulta->isVisible());
        // From row 2 on, the grid holds one empty row when nothing is found.
        EXPECT_EQ(linhas(*t.grdconsulta, 2), QStringList({""}));
        EXPECT_FALSE(t.cmdImprimir->isEnabled());
        EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    }
    // The box keeps the last value filled with blanks to 10 characters, the same width as the
    // stored routes.
    EXPECT_EQ(t.filtro("txtRotaInicial")->text(), ";--       ");
}

TEST_F(PdpTest, ValidationInItsOrderWithItsMessagesAndFocus) {
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // Every pair inverted: each check refuses in turn, the earlier ones
    // mended one by one.
    const struct {
        const char *inicial, *final, *ini, *fim, *mensagem, *foco;
    } pares[] = {
        {"txtEmpresaInicial", "txtEmpresaFinal", "05", "03", "Empresa inicial deve ser menor ou igual a final.",
         "txtEmpresaInicial"},
        {"txtUnidadeInicial", "txtUnidadeFinal", "B", "A", "Unidade inicial deve ser menor ou igual a final.",
         "txtUnidadeInicial"},
        {"txtEntregaInicial", "txtEntregaFinal", "12032024", "10032024",
         "Data de entrega Final deve ser maior ou igual a data de entrega inicial", "txtEntregaFinal"},
        {"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "9", "1",
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {"txtPedidoInicial", "txtPedidoFinal", "200", "100", "Pedido inicial deve ser menor ou igual a final.",
         "txtPedidoInicial"},
        {"txtRotaInicial", "txtRotaFinal", "R2", "R1", "Rota de Entrega inicial deve ser menor ou igual a final.",
         "txtRotaInicial"},
        {"txtInicial", "txtFinal", "06032024", "05032024", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
    };
    // Every pair is inverted before the first click, so each click must stop at the first check
    // still failing.
    for (const auto& p : pares) {
        t.filtro(u(p.inicial))->setText(u(p.ini));
        t.filtro(u(p.final))->setText(u(p.fim));
    }
    // Checks run company, unit, delivery date, carrier, order, route and then emission date. Focus
    // goes to the initial box, except for the two date pairs, where it goes to the final box.
    for (const auto& p : pares) {
        SCOPED_TRACE(p.mensagem);
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({u(p.mensagem)}));
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(p.foco))->hasFocus(); }));
        EXPECT_FALSE(t.grdconsulta->isVisible());
        // Setting the initial box to the final value mends the pair, so the next click reaches the
        // following check.
        t.filtro(u(p.inicial))->setText(u(p.fim));
    }
    // All seven pairs are now equal, so the query runs.
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());

    // Enter in the last box checks the emission pair and then runs the query,
    // leaving the focus in the initial emission date.
    t.cmdLimpar->click();
    t.filtro("txtInicial")->setText("06032024");
    informa(t.filtro("txtFinal"), "05032024");
    EXPECT_EQ(mensagens(), QStringList({u("Data Final deve ser maior ou igual a data inicial")}));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    informa(t.filtro("txtFinal"), "");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // Only the initial emission date of 06/03 is left, which keeps company 02's order 100 and
    // drops both orders of company 01.
    EXPECT_EQ(grupos(t), QStringList({"10/03/2024", "02/0000000100"}));
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));
}

TEST_F(PdpTest, TheOpenOrderLookupGoesThroughTheQuotingHelper) {
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // consultaF2 opens the lookup of the given box and returns its title, the codes it lists and
    // the SQL it ran.
    Consulta c = consultaF2(t.filtro("txtPedidoInicial"));
    EXPECT_EQ(c.titulo, u("Selecione um Nº de Pedido de Vendas"));
    // Each company's order of the number, with its emission date.
    EXPECT_EQ(c.codigos, QStringList({"0000000100", "0000000100", "0000000101"}));
    // The typed company range as it stands, unpadded and quoted.
    t.filtro("txtEmpresaInicial")->setText("0' OR '1'='1");
    t.filtro("txtEmpresaFinal")->setText("01");
    c = consultaF2(t.filtro("txtPedidoFinal"));
    EXPECT_TRUE(c.sql.contains("APECD_EMPRESA >= '0 ' ")) << c.sql.toStdString();
    EXPECT_EQ(c.codigos, QStringList({"0000000100", "0000000101"}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PdpTest, ThePrintoutOneLinePerRowAndTheExport) {
    // Enough lines for a second page.
    for (int i = 0; i < 60; ++i)
        linha("01", "0000000101", QByteArray::number(100 + i).constData(), "01", "P2", 1, 0, " ", "20240312", "00");
    frmConVQPdp t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    // At least two pages, so the page break and the repeated header can be checked.
    ASSERT_GE(p.size(), 2u);
    const QStringList& l = p[0];
    EXPECT_TRUE(l[0].startsWith(u("VQ -3.1.2- ")));
    EXPECT_TRUE(l[1].startsWith(u("PEDIDOS DE VENDAS POR DATA DE ENTREGA/PRODUTO ")));
    EXPECT_EQ(l.mid(2, 12),
              QStringList({u("EMPRESA DE: 00 ATÉ 99  UNIDADE DE:          ATÉ ZZZZZZZZ      ENTREGA: TODAS                        "
                             "     PEDIDO DE VENDAS DE: 0000000000 ATÉ 9999999999"),
                           u("                       TRANSPORTADORA DE: 00000 ATÉ 99999     EMISSÃO: TODAS                        "
                             "     ROTA DE ENTREGA DE:            ATÉ ZZZZZZZZZZ"),
                           u("DATA DE ENTREGA"),
                           u("          EM UNIDADE  NRO.PEDIDO EMISSÃO    CLIENTE                                                 "
                             "        ROTA ENTR. MUNICÍPIO                      UF"),
                           u("                LN ITEM             U/M                                                             "
                             "      QTD. PEDIDA              SALDO      PESO ESTIMADO"),
                           u("10/03/2024"),
                           u("          01 MATRIZ   0000000100 05/03/2024 C-00010 MERCADO A                                       "
                             "        R1         Campinas                       SP"),
                           u("                001P1               UN   PARAFUSO                                                   "
                             "           10,000              6,000              3,000"),
                           u("                002P2               UN   PORCA                                                      "
                             "            5,000              5,000              1,000"),
                           u("          02 MATRIZ   0000000100 06/03/2024 C-00020 MERCADO B                                       "
                             "        R2         Curitiba                       PR"),
                           u("                001P1               UN   PARAFUSO                                                   "
                             "            7,000              7,000              3,500"),
                           u("")}));
    // One line per row: the first page ends where the counter and the reserve
    // of 3 reach the page (7 of the header's 12 lines carry text).
    EXPECT_EQ(int(p[0].size()) - 7, linhasPorPagina() - 12 - 3);
    // The second page starts again with the report header.
    EXPECT_TRUE(p[1][0].startsWith(u("VQ -3.1.2- ")));
    // Each page contributes its size minus the 7 text lines of its header. The sum must equal the
    // grid rows minus its 2 fixed rows, so each data row prints as exactly one line across all
    // pages.
    int impressas = 0;
    for (const QStringList& pg : p)
        impressas += int(pg.size()) - 7;
    EXPECT_EQ(impressas, t.grdconsulta->Rows() - 2);

    // Export opens the export dialog, reached through instancia(); the test points it at a file in
    // a temporary folder and runs Gera.
    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("entregas.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The file must hold values from both dates, both companies' customers, the item names, order
    // 101 and a computed weight (7 × 0.5 = 3,500).
    for (const char* parte : {"10/03/2024", "MERCADO B", "PARAFUSO", "0000000101", "3,500"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    delete e;
}

} // namespace
