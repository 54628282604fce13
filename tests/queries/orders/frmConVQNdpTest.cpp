/*
 * Checks the form frmConVQNdp, which lists invoices pending shipment, against data seeded through
 * NotasSaida. It covers the grid of emission dates, invoices, their lines and weight totals, the
 * filter bounds, and the order and focus of validation refusals. It also covers the F2 lookups,
 * the printout with its page rule, the export, and the address cache DestinosClientes. The NdpTest
 * fixture seeds permissions, partners, items and five invoices in SetUp; each test then builds its
 * own form, activates it with ativaJanela and drives it through its buttons and filter boxes. The
 * notas helper reduces a result grid to its invoice numbers, so filter cases can be compared as
 * lists.
 */
#include "queries/orders/frmConVQNdp.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "queries/orders/NotasSaida.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using ordens::frmConVQNdp;
using namespace teste;

namespace {

// Invoices 10 and 11 of the 5th, 12 of the 6th (to the address 01 in
// Niterói); 11 names an address 01 its customer lacks. Invoice 13 is in a
// status the query is not granted, invoice 14 of a company the user may not
// see.
class NdpTest : public NotasSaida {
protected:
    void SetUp() override {
        NotasSaida::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* emp : {"01", "02"})
            executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                   "VALUES ('%1', '%2', 'NFS', 'CONNF', 'I')")
                        .arg(emp, pad("MATRIZ", 8)));
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Curitiba", "PR");
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Santos", "SP");
        // Customer 00010's address 01 lies in Niterói, RJ. Invoices 11 and 12 get address 01
        // below, so 12 shows Niterói, while 11 belongs to customer 00020, which has no address 01,
        // and falls back to Curitiba.
        executa("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) VALUES "
                "('C', '00010', '01', '" + pad(u("Niterói"), 30) + "', 'RJ')");
        // These weights give the estimated weights in the grid: invoice 10 is 2 × 0.5 + 5 × 0.2 =
        // 2.000.
        item("P1", "PARAFUSO", 0.5, 0);
        item("P2", "PORCA", 0.2, 0);
        nota("01", "MATRIZ", "0000000010", "20240305", "I", "00010", "00001");
        linha("01", "MATRIZ", "0000000010", "001", "P1", 2, 1);
        linha("01", "MATRIZ", "0000000010", "002", "P2", 5, 1);
        nota("01", "MATRIZ", "0000000011", "20240305", "I", "00020", "00002");
        linha("01", "MATRIZ", "0000000011", "001", "P1", 1, 1);
        linha("01", "MATRIZ", "0000000011", "002", "P2", 1, 1);
        linha("01", "MATRIZ", "0000000011", "003", "P1", 3, 1);
        nota("01", "MATRIZ", "0000000012", "20240306", "I", "00010", "00001");
        linha("01", "MATRIZ", "0000000012", "001", "P2", 10, 1);
        nota("01", "MATRIZ", "0000000013", "20240306", "C", "00010", "00001");
        linha("01", "MATRIZ", "0000000013", "001", "P2", 10, 1);
        nota("02", "MATRIZ", "0000000014", "20240306", "I", "00010", "00001");
        linha("02", "MATRIZ", "0000000014", "001", "P2", 10, 1);
        // This runs after the inserts, so only invoices 11 and 12 name a delivery address; invoice
        // 10 shows its customer's own city, Campinas.
        executa("UPDATE VNDANFCD SET ANFCD_END_ENTR = '01' WHERE ANFCD_NUM_NOTA IN ('0000000011', '0000000012')");
    }

    // The invoice rows of the grid.
    static QStringList notas(const frmConVQNdp& t) {
        QStringList r;
        const plat::Grade& g = *t.grdconsulta;
        // The loop starts at row 2, past the two fixed heading rows. Only an invoice heading row
        // fills the company column, so date, line and total rows are skipped.
        for (int l = 2; l < g.Rows(); ++l)
            if (!g.TextMatrix(l, frmConVQNdp::ColEmpresa).isEmpty())
                r << g.TextMatrix(l, frmConVQNdp::ColNota);
        return r;
    }
};

TEST_F(NdpTest, DatesInvoicesLinesAndTheirWeightTotals) {
    frmConVQNdp t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith(u("Notas Fiscais Pendentes de Expedição - ADMIN (")));
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // Rows group by emission date: a date row, then for each invoice a heading, its lines and a
    // TOTAL row with its weight sum and its company/unit/number key, then the date's TOTAL and an
    // empty row. Invoice 11 sums 0.5 + 0.2 + 1.5 = 2.200, and the 5th totals 2.000 + 2.200 =
    // 4.200. Invoices 13 and 14 never appear.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({u("Emissão|Emp|Unidade|NF||||||Cliente||Município|UF"),
                           u("|||Ln|Item|U/M||Quantidade|Peso Est.|Descrição"),
                           "05/03/2024",
                           "|01|MATRIZ  |0000000010||||||C-00010 MERCADO A||Campinas|SP",
                           "|||001|P1              |UN||2,000|1,000|PARAFUSO",
                           "|||002|P2              |UN||5,000|1,000|PORCA",
                           "|||TOTAL|||||2,000|01/MATRIZ/0000000010",
                           // An address number the customer lacks: its main address.
                           "|01|MATRIZ  |0000000011||||||C-00020 MERCADO B||Curitiba|PR",
                           "|||001|P1              |UN||1,000|0,500|PARAFUSO",
                           "|||002|P2              |UN||1,000|0,200|PORCA",
                           "|||003|P1              |UN||3,000|1,500|PARAFUSO",
                           "|||TOTAL|||||2,200|01/MATRIZ/0000000011",
                           "TOTAL||||||||4,200|05/03/2024",
                           "",
                           "06/03/2024",
                           u("|01|MATRIZ  |0000000012||||||C-00010 MERCADO A||Niterói|RJ"),
                           "|||001|P2              |UN||10,000|2,000|PORCA",
                           "|||TOTAL|||||2,000|01/MATRIZ/0000000012",
                           "TOTAL||||||||2,000|06/03/2024",
                           ""}));
    // Rows 2, 6 and 12 are the date heading, invoice 10's total and the 5th's total. Each of their
    // filled cells in these columns must be bold; empty cells are skipped.
    for (int l : {2, 6, 12}) {
        for (int c : {0, 3, 8, 9}) {
            if (!t.grdconsulta->TextMatrix(l, c).isEmpty()) {
                EXPECT_TRUE(t.celulaNegrito(l, c)) << l << "," << c;
            }
        }
    }
    // An item line's weight, in row 4, is not bold.
    EXPECT_FALSE(t.celulaNegrito(4, frmConVQNdp::ColPeso));
    // A non-empty result enables printing and export.
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
}

TEST_F(NdpTest, EmissionCarrierAndInvoiceBounds) {
    frmConVQNdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // An empty emission bound leaves that side open. A carrier range of "2" to "2" still finds
    // carrier 00002's invoice 11.
    const struct {
        const char *emissaoIni, *emissaoFim, *transpIni, *transpFim, *notaIni, *notaFim;
        QStringList notas;
    } casos[] = {
        {"06032024", "", "00000", "99999", "", "9999999999", {"0000000012"}},
        {"", "05032024", "00000", "99999", "", "9999999999", {"0000000010", "0000000011"}},
        {"", "", "2", "2", "", "9999999999", {"0000000011"}},
        // Typed numbers are zero-filled to ten digits.
        {"", "", "00000", "99999", "11", "12", {"0000000011", "0000000012"}},
    };
    // The same form is reused, and each case overwrites all six bounds before consulting, so no
    // bound carries over from the previous case.
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.emissaoIni) + "|" + c.emissaoFim + "|" + c.transpIni + "|" + c.notaIni).toStdString());
        t.filtro("txtInicial")->setText(c.emissaoIni);
        t.filtro("txtFinal")->setText(c.emissaoFim);
        t.filtro(u("txtCódigoEmpresaInicial"))->setText(c.transpIni);
        t.filtro(u("txtCódigoEmpresaFinal"))->setText(c.transpFim);
        t.filtro("txtNFInicial")->setText(c.notaIni);
        t.filtro("txtNFFinal")->setText(c.notaFim);
        t.cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(notas(t), c.notas);
    }
    // The last case's typed "11" is shown zero-filled after the query.
    EXPECT_EQ(t.valor("txtNFInicial"), "0000000011");
    EXPECT_EQ(t.valor(u("txtCódigoEmpresaInicial")), "00000");

    // Nothing found: the headings and one empty row, printing and export off.
    // Hostile text is quoted, its apostrophes blanks, cut to the width.
    t.filtro("txtNFInicial")->setText("500");
    t.filtro("txtNFFinal")->setText("x' OR '1'='1");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // "x' OR '1'='1" with its four apostrophes turned into blanks is twelve characters long; only
    // the first ten stay.
    EXPECT_EQ(t.valor("txtNFFinal"), "x  OR  1 =");
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // From row 2 on, the grid holds just one empty row.
    EXPECT_EQ(linhas(*t.grdconsulta, 2), QStringList({""}));
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
}

TEST_F(NdpTest, ValidationInItsOrderWithItsMessagesAndFocus) {
    frmConVQNdp t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char *inicial, *final, *ini, *fim, *mensagem, *foco;
    } pares[] = {
        {"txtEmpresaInicial", "txtEmpresaFinal", "05", "03", "Empresa inicial deve ser menor ou igual a final.",
         "txtEmpresaInicial"},
        {"txtUnidadeInicial", "txtUnidadeFinal", "B", "A", "Unidade inicial deve ser menor ou igual a final.",
         "txtUnidadeInicial"},
        {"txtInicial", "txtFinal", "06032024", "05032024", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "9", "1",
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {"txtNFInicial", "txtNFFinal", "20", "10", "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFInicial"},
    };
    // All five pairs are reversed at once, so each click below shows that only the first refusal
    // in this order is reported.
    for (const auto& p : pares) {
        t.filtro(u(p.inicial))->setText(u(p.ini));
        t.filtro(u(p.final))->setText(u(p.fim));
    }
    for (const auto& p : pares) {
        SCOPED_TRACE(p.mensagem);
        // Each click reports one message, moves focus to the named box (the final box for the date
        // pair) and leaves the grid hidden.
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({u(p.mensagem)}));
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(p.foco))->hasFocus(); }));
        EXPECT_FALSE(t.grdconsulta->isVisible());
        // Copying the final value into the initial box makes the pair equal, which passes, so the
        // next click reaches the next pair.
        t.filtro(u(p.inicial))->setText(u(p.fim));
    }
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // The hidden carrier type is "T" on both sides and never refuses.
    EXPECT_EQ(t.valor("txtTipoEmpresaInicial"), "T");
    EXPECT_FALSE(t.filtro("txtTipoEmpresaInicial")->isVisible());

    // Enter in the last box runs the query and leaves the focus in the
    // initial emission date.
    t.cmdLimpar->click();
    // Only the final invoice bound, 11, is set, so invoices 10 and 11 are found.
    informa(t.filtro("txtNFFinal"), "11");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(notas(t), QStringList({"0000000010", "0000000011"}));
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));
}

TEST_F(NdpTest, TheInvoiceAndCarrierLookups) {
    frmConVQNdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // Newest emission first; the ungranted status and the other company left out.
    Consulta c = consultaF2(t.filtro("txtNFInicial"));
    EXPECT_EQ(c.titulo, u("Selecione um Nº de Nota Fiscal"));
    // Invoice 12, of the 6th, comes before 10 and 11, of the 5th.
    EXPECT_EQ(c.codigos, QStringList({"0000000012", "0000000010", "0000000011"}));
    // The unit text reaches the lookup's SQL with its apostrophes as blanks and cut to eight
    // characters: "M  OR  1".
    t.filtro("txtUnidadeInicial")->setText("M' OR '1'='1");
    c = consultaF2(t.filtro("txtNFFinal"));
    EXPECT_TRUE(c.sql.contains("ANFCD_UNIDADE  >= 'M  OR  1' ")) << c.sql.toStdString();
    EXPECT_TRUE(mensagens().isEmpty());

    // The carrier: the partner search with carriers ticked, the choice in the
    // final pair, then on to the invoice number.
    bool abriu = false;
    bool transportadoras = false;
    // The handler runs when the partner search opens. It records whether the carrier type box is
    // ticked, runs the search and double-clicks a row, which must bring carrier 00002 back.
    quandoAbrir<core::frmBuscaCFT>(
        [&](core::frmBuscaCFT* d) {
            transportadoras = d->CheckTipo[3]->isChecked();
            d->cmdConsultar->click();
            duploClique(d->grdconsulta, d->grdconsulta->FixedRows() + 1);
        },
        &abriu);
    QLineEdit* fin = t.filtro(u("txtCódigoEmpresaFinal"));
    fin->setFocus();
    // F2 in the final carrier box opens the search; the choice fills both the hidden final type
    // and the code.
    QTest::keyClick(fin, Qt::Key_F2);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(transportadoras);
    EXPECT_EQ(t.valor("txtTipoEmpresaFinal"), "T");
    EXPECT_EQ(fin->text(), "00002");
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtNFInicial")->hasFocus(); }));
}

TEST_F(NdpTest, ThePrintoutItsTotalsAndPagesAndTheExport) {
    // Enough lines for a second page.
    for (int i = 0; i < 60; ++i)
        linha("01", "MATRIZ", "0000000012", QByteArray::number(100 + i).constData(), "P1", 1, 1);
    frmConVQNdp t;
    ASSERT_TRUE(ativaJanela(&t));
    // Invoice 12 now has 61 lines, so the printout runs past one page.
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    // Each page is a list of its text lines, and the first seven of them are the page header.
    const auto p = paginas();
    ASSERT_GE(p.size(), 2u);
    const QStringList& l = p[0];
    EXPECT_TRUE(l[0].startsWith(u("VQ -3.3.1- ")));
    EXPECT_TRUE(l[1].startsWith(u("NOTAS FISCAIS PENDENTES DE EXPEDIÇÃO ")));
    // Body lines follow the grid rows. The line number and item are printed run together, and
    // TOTAL- is joined to the invoice key or the date.
    EXPECT_EQ(l.mid(2, 16),
              QStringList({u("EMPRESA DE: 00 ATÉ 99       UNIDADE DE:          ATÉ ZZZZZZZZ       EMISSÃO: TODAS                  "
                             "            TRANSPORTADORA DE: 00000 ATÉ 99999"),
                           u("                            NOTA FISCAL DE: 0000000000 ATÉ 9999999999"),
                           u("EMISSÃO"),
                           u("          EM UNIDADE  NOTA FISCAL CLIENTE                                                         MU"
                             "NICÍPIO                      UF"),
                           u("                      LN ITEM             U/M                                                       "
                             "                          QUANTIDADE      PESO ESTIMADO"),
                           u("05/03/2024"),
                           u("          01 MATRIZ   0000000010  C-00010 MERCADO A                                               Ca"
                             "mpinas                       SP"),
                           u("                      001P1               UN   PARAFUSO                                             "
                             "                               2,000              1,000"),
                           u("                      002P2               UN   PORCA                                                "
                             "                               5,000              1,000"),
                           u("          TOTAL-01/MATRIZ/0000000010                                                                "
                             "                                                  2,000"),
                           u("          01 MATRIZ   0000000011  C-00020 MERCADO B                                               Cu"
                             "ritiba                       PR"),
                           u("                      001P1               UN   PARAFUSO                                             "
                             "                               1,000              0,500"),
                           u("                      002P2               UN   PORCA                                                "
                             "                               1,000              0,200"),
                           u("                      003P1               UN   PARAFUSO                                             "
                             "                               3,000              1,500"),
                           u("          TOTAL-01/MATRIZ/0000000011                                                                "
                             "                                                  2,200"),
                           u("TOTAL-05/03/2024                                                                                    "
                             "                                                  4,200")}));
    // One line per row, a new page when the counter and the reserve of 3
    // reach the page (7 of the header's 12 lines carry text).
    EXPECT_EQ(int(p[0].size()) - 7, linhasPorPagina() - 12 - 3);
    EXPECT_TRUE(p[1][0].startsWith(u("VQ -3.3.1- ")));
    // Summing body lines over all pages gives the grid's rows less its two fixed rows, so each
    // data row, empty separators included, prints one line.
    int impressas = 0;
    for (const QStringList& pg : p)
        impressas += int(pg.size()) - 7;
    EXPECT_EQ(impressas, t.grdconsulta->Rows() - 2);
    for (const QStringList& pg : p) {
        for (const QString& linha : pg) {
            if (linha.contains(QStringLiteral("TOTAL-"))) {
                // Every total line, whether for an invoice or a date, is padded to 155 characters.
                EXPECT_EQ(linha.size(), 155) << linha.toStdString();
            }
        }
    }

    // The export goes through the frmTabExpGrid dialog that cmdGeraArq opens; the file is written
    // into a temporary folder and read back as UTF-8.
    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pendentes.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (const char* parte : {"05/03/2024", "01/MATRIZ/0000000011", "4,200", "PORCA", "Curitiba"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    delete e;
}

// The addresses read ahead are those each customer's own lookup finds: the
// numbered one, else the main one (also for a number the customer lacks),
// nothing for a customer not on file; a code the quoting would change, and
// one stored short of its width, as their own lookups take them.
TEST_F(NdpTest, AddressesReadAheadAreThoseOfEachLookup) {
    // The doubled apostrophe stores the code 0'030, a code the quoting would change. The code 0005
    // is stored one character short of the five its neighbours use.
    parceiro("C", "0''030", "MERCADO C", "Recife", "PE");
    parceiro("C", "00040", "MERCADO D", "Belém", "PA");
    parceiro("C", "0005", "MERCADO E", "Natal", "RN");
    // Customer 00040's main city is NULL, so both paths must carry a NULL city through.
    executa("UPDATE SUPAEMPR SET AEMPR_CIDADE = NULL WHERE AEMPR_CODIGO = '00040'");
    // Address 02 of 00020 has a NULL city and the state SC; address 01 of 0'030 is in Olinda.
    executa("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) VALUES "
            "('C', '00020', '02', NULL, 'SC'), ('C', '0''030', '01', 'Olinda', 'PE')");
    const struct {
        const char *tipo, *cliente, *endereco;
    } casos[] = {{"C", "00010", "00"}, {"C", "00010", "01"}, {"C", "00020", "01"}, {"C", "00020", "02"},
                 {"C", "00099", "00"}, {"C", "00099", "01"}, {"C", "0'030", "01"}, {"C", "0'030", "00"},
                 {"C", "00040", "00"}, {"C", "0005 ", "00"}, {"T", "00001", "00"}, {"C", "00010", "  "}};
    QStringList linhasSql;
    // Each case becomes one SELECT row quoted by literalTexto. The rows are joined with UNION ALL
    // into a single recordset with the columns TIPO_CLIENTE, CLIENTE and ENDERECO.
    for (const auto& c : casos)
        linhasSql << QStringLiteral("SELECT %1 AS TIPO_CLIENTE, %2 AS CLIENTE, %3 AS ENDERECO")
                         .arg(core::literalTexto(QString::fromUtf8(c.tipo)), core::literalTexto(QString::fromUtf8(c.cliente)),
                              core::literalTexto(QString::fromUtf8(c.endereco)));
    plat::Recordset rs = core::gBancoDados().openRecordset(linhasSql.join(QStringLiteral(" UNION ALL ")));
    rs.moveNext();
    // antes is filled from the whole recordset in one read; sozinhos starts empty and looks each
    // destination up when asked.
    ordens::DestinosClientes antes, sozinhos;
    antes.leAntes(rs, QStringLiteral("ENDERECO"));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.endereco);
        const auto tipo = QString::fromUtf8(c.tipo), cliente = QString::fromUtf8(c.cliente), endereco = QString::fromUtf8(c.endereco);
        // Both caches must agree on city and state, and on whether the city is NULL, which tells
        // NULL apart from an empty string.
        const ordens::DestinosClientes::Destino a = antes.destino(tipo, cliente, endereco), b = sozinhos.destino(tipo, cliente, endereco);
        EXPECT_EQ(a.cidade, b.cidade);
        EXPECT_EQ(a.uf, b.uf);
        EXPECT_EQ(a.cidade.isNull(), b.cidade.isNull());
    }
    // Reading ahead is expected to leave the recordset at row 0.
    EXPECT_EQ(rs.row(), 0);
    // Address 02 keeps its own state even with a NULL city, and a missing address 01 gives the
    // main address's city.
    EXPECT_EQ(sozinhos.destino("C", "00020", "02").uf, "SC");
    EXPECT_EQ(sozinhos.destino("C", "00020", "01").cidade, "Curitiba");
}

} // namespace
