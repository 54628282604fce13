/*
 * Tests the packing-order separation query form frmConVQSepOE. SepOETest seeds permissions,
 * partners, an alternate delivery address, items, packing orders, their lines and reservations
 * through its own insert helpers, where linhas_ numbers every line. Tests drive the form through
 * its filter boxes, summary options, split box and buttons, then check grid columns, rows, bold
 * cells and column widths, messages, focus, printed pages, the exported file, F2 lookups and
 * dialogs. They also check the main SQL text under each server dialect, which is chosen through
 * the global core::gServidorSQL.
 */
#include "queries/orders/frmConVQSepOE.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using ordens::frmConVQSepOE;
using namespace teste;

namespace {

using core::u;

// Two carriers; three customers delivered in São Paulo state (one at a
// numbered address in a city beginning with an accented letter) and in Rio.
// Packing orders of company 01 in two units, the same number in both; one of
// company 02, which the user may not see; one in a status the query is not
// granted; one whose customer is not in the partner table.
class SepOETest : public TelaTeste {
protected:
    // Grants statuses blank and L for OE/CONOE in both units of both companies. Company 02 is kept
    // out by PERMISSAOVQ, order 4 by its ungranted status F, and order 6 because its customer
    // 00099 has no partner row.
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const char* emp : {"01", "02"})
                for (const char* st : {" ", "L"})
                    executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                           "VALUES ('%1', '%2', 'OE ', 'CONOE', '%3')")
                                .arg(emp, pad(un, 8), st));
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", u("Niterói"), "RJ");
        // Address 01 of customer C 00010 lies in Águas de Lindóia. The FILIAL order uses that
        // address, so its group reads VELOZ/SP/Águas de Lindóia, while MATRIZ order 1 uses address
        // 00 and shows the partner's Campinas.
        executa(u("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) "
                  "VALUES ('C', '00010', '01', '") + pad(u("Águas de Lindóia"), 30) + "', 'SP')");
        // P1 weighs 0.6 per unit for estimated weight. The net weight comes from each order line's
        // own peso, so the two weights differ in the grid.
        item("P1", "PARAFUSO", 0.6, 0.01);
        item("P15", "ARRUELA", 1, 1);
        item("P2", "PORCA", 0.2, 0.02);
        ordem("01", "MATRIZ", "0000000001", "20240305", "00010", "00", "00001", " ");
        linha("01", "MATRIZ", "0000000001", "P1", 10, 0.5, "");
        linha("01", "MATRIZ", "0000000001", "P2", 5, 0.1, "0000000777");
        ordem("01", "MATRIZ", "0000000002", "20240306", "00020", "00", "00001", "L");
        linha("01", "MATRIZ", "0000000002", "P1", 4, 0.5, "");
        ordem("01", "FILIAL", "0000000001", "20240307", "00010", "01", "00002", " ");
        linha("01", "FILIAL", "0000000001", "P2", 3, 0.1, "");
        ordem("01", "MATRIZ", "0000000004", "20240305", "00010", "00", "00001", "F");
        linha("01", "MATRIZ", "0000000004", "P1", 100, 0.5, "");
        ordem("02", "MATRIZ", "0000000005", "20240305", "00010", "00", "00001", " ");
        linha("02", "MATRIZ", "0000000005", "P1", 50, 0.5, "");
        ordem("01", "MATRIZ", "0000000006", "20240305", "00099", "00", "00001", " ");
        linha("01", "MATRIZ", "0000000006", "P15", 1, 1, "");
        reserva("01", "MATRIZ", "0000000001", "P1", "A01", "L1", 6);
        reserva("01", "MATRIZ", "0000000001", "P1", "A02", "L2", 4);
        reserva("01", "MATRIZ", "0000000002", "P1", "A01", "L1", 4);
        reserva("01", "FILIAL", "0000000001", "P2", "B01", "L9", 3);
        reserva("01", "MATRIZ", "0000000004", "P1", "A01", "L1", 100);
        reserva("02", "MATRIZ", "0000000005", "P1", "A01", "L1", 50);
        // This reservation belongs to order 6, which never reaches the grid, so A01/L1 at MATRIZ
        // stays 6 + 4 = 10, not 17.
        reserva("01", "MATRIZ", "0000000006", "P1", "A01", "L1", 7);
    }

    // City is padded to 30 to match the column width used by the municipality bounds.
    void parceiro(const char* tipo, const char* codigo, const char* nome, const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                               "VALUES ('%1', '%2', '%3', '%4', '%5')")
                    .arg(tipo, codigo, nome, pad(cidade, 30), uf));
    }
    // The code is padded to 16 and the unit is always UN.
    void item(const char* codigo, const char* descricao, double peso, double volume) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES ('%1', '%2', 'UN', %3, %4)")
                    .arg(pad(codigo, 16), descricao).arg(peso).arg(volume));
    }
    // Inserts positionally; the literal C is the customer type and T the carrier type. The address
    // number picks between the partner's city and a SUPAENDR row.
    void ordem(const char* emp, const char* un, const char* numero, const char* data, const char* cliente,
               const char* endereco, const char* transp, const char* status) {
        executa(QStringLiteral("INSERT INTO VNDAOECD VALUES ('%1', '%2', '%3', '%4', 'C', '%5', '%6', 'T', '%7', '%8')")
                    .arg(emp, pad(un, 8), numero, data, cliente, endereco, transp, status));
    }
    void linha(const char* emp, const char* un, const char* numero, const char* produto, double qtd, double peso,
               const char* nota) {
        // Line numbers are 001, 002 and so on across the whole fixture, so rows sharing order item
        // 9000000000 never collide. The first call gives "001".
        const QString l = QStringLiteral("%1").arg(++linhas_, 3, 10, QLatin1Char('0'));
        executa(QStringLiteral("INSERT INTO VNDAPEIT VALUES ('%1', '%2', '9000000000', '%3', '%4')")
                    .arg(emp, pad(un, 8), l, pad(produto, 16)));
        // peso here is per unit of the line. For example, 10 units at 0.5 give a net weight of 5.
        executa(QStringLiteral("INSERT INTO VNDAOEPC VALUES ('%1', '%2', '%3', '9000000000', '%4', %5, %6, '%7')")
                    .arg(emp, pad(un, 8), numero, l)
                    .arg(qtd)
                    .arg(peso)
                    .arg(pad(nota, 10)));
    }
    void reserva(const char* emp, const char* un, const char* numero, const char* produto, const char* local,
                 const char* lote, double qtd) {
        // Reservations are keyed by order and product, not by line, so two lines of one product
        // would share them.
        executa(QStringLiteral("INSERT INTO VNDAOERE VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7)")
                    .arg(emp, pad(un, 8), numero, pad(produto, 16), pad(local, 10), pad(lote, 12))
                    .arg(qtd));
    }

    // Runs the query in a summary, with or without the split.
    static void consulta(frmConVQSepOE& t, int modo, bool grupo) {
        // setChecked fixes the summary, and click fires the handler that reruns the query when a
        // result is already shown. The split is set without a click.
        t.optResumo[size_t(modo)]->setChecked(true);
        t.optResumo[size_t(modo)]->click();
        t.chkGrupo->setChecked(grupo);
        t.cmdConsultar->click();
    }

    // Counter shared by every linha call in a test; a new fixture restarts it at 0.
    int linhas_ = 0;
};

// Unlike invoices, an order line without a reservation is still listed: PORCA at MATRIZ appears
// with no location rows under it.
TEST_F(SepOETest, EverySummaryWithAndWithoutTheSplit) {
    const QString tf = QStringLiteral("VELOZ/SP/") + u("Águas de Lindóia");
    const QString tm = QStringLiteral("RAPIDO/SP/Campinas");
    const QString tn = QStringLiteral("RAPIDO/RJ/") + u("Niterói");
    const struct {
        int modo;
        bool grupo;
        int fixas;
        QStringList descricoes;
    } casos[] = {
        {0, true, 3, {"VELOZ", "PORCA", "B01/L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "PORCA", "TOTAL 00001"}},
        {0, false, 3, {"RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "PORCA", "TOTAL 00001", "", "VELOZ", "PORCA", "B01/L9", "TOTAL 00002"}},
        // The two packing orders numbered 1 stay apart with or without the split.
        {1, true, 3, {tf, "PORCA", "B01/L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "A01/L1", "A02/L2", "PORCA",
                      "TOTAL 0000000001", "", tn, "PARAFUSO", "A01/L1", "TOTAL 0000000002"}},
        {1, false, 3, {tf, "PORCA", "B01/L9", "TOTAL 0000000001", "", tm, "PARAFUSO", "A01/L1", "A02/L2", "PORCA",
                       "TOTAL 0000000001", "", tn, "PARAFUSO", "A01/L1", "TOTAL 0000000002"}},
        // A TOTAL row only between companies/units: none after the last.
        {2, true, 2, {"PORCA", "B01/L9", "", "TOTAL ", "", "PARAFUSO", "A01/L1", "A02/L2", "", "PORCA"}},
        {2, false, 2, {"PARAFUSO", "A01/L1", "A02/L2", "", "PORCA", "B01/L9", "", "PORCA"}},
    };
    // One form serves every case, and printing stays enabled after each.
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " grupo " << c.grupo);
        consulta(t, c.modo, c.grupo);
        EXPECT_TRUE(mensagens().isEmpty());
        ASSERT_TRUE(t.grdconsulta->isVisible());
        EXPECT_EQ(t.grdconsulta->FixedRows(), c.fixas);
        EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), c.descricoes);
        EXPECT_TRUE(t.cmdImprimir->isEnabled());
    }
}

// Worked example: P1 at MATRIZ is 10 + 4 = 14 units with net weight 5 + 2 = 7,000. A01/L1 holds 10
// reserved units, giving 10 × 0.6 = 6,000 estimated. TOTAL 00001 adds net weights 7,000 + 0,500 =
// 7,500 and volumes 0,140 + 0,100 = 0,240.
TEST_F(SepOETest, RowsOfTheCarrierSummaryWithTheSplit) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    // Defaults: carrier summary with the split.
    t.cmdConsultar->click();
    const plat::Grade& g = *t.grdconsulta;
    EXPECT_EQ(linhas(g, 0),
              QStringList({"Emp|Unidade||Transportadora",
                           "||Produto|Descrição|U/M|Qtd. OE|Peso Liq.|Volume|NFF",
                           "|||Local/Lote||Quantidade|Peso Est.|Volume",
                           "01|FILIAL|00002|VELOZ",
                           "||P2|PORCA|UN|3,000|0,300|0,060",
                           "|||B01/L9||3,000|0,600|0,060",
                           "|||TOTAL 00002|||0,300|0,060",
                           "",
                           "01|MATRIZ|00001|RAPIDO",
                           // Both orders' lines in one row; their reservations by location and lot,
                           // without those of the company the user may not see.
                           "||P1|PARAFUSO|UN|14,000|7,000|0,140",
                           "|||A01/L1||10,000|6,000|0,100",
                           "|||A02/L2||4,000|2,400|0,040",
                           "||P2|PORCA|UN|5,000|0,500|0,100|0000000777",
                           "|||TOTAL 00001|||7,500|0,240"}));
    // Group, item and TOTAL rows bold; detail rows not.
    const struct {
        // Row and column counted from 0. Row 3 is the FILIAL group, 4 the PORCA item, 5 its
        // reservation, 6 the TOTAL, 12 the MATRIZ PORCA item (column 8 is its NFF) and 13 TOTAL
        // 00001.
        int linha, coluna;
        bool negrito;
    } celulas[] = {{3, 0, true}, {3, 3, true}, {4, 2, true}, {4, 5, true}, {5, 3, false}, {5, 5, false},
                   {6, 3, true}, {6, 6, true}, {12, 8, true}, {13, 3, true}};
    for (const auto& c : celulas)
        EXPECT_EQ(t.celulaNegrito(c.linha, c.coluna), c.negrito) << c.linha << "," << c.coluna;
    // The description takes what the other columns leave of the grid, less 400 twips.
    int soma = 0;
    // Sums every column, including the description, which takes the remainder.
    for (int c = 0; c < g.Cols(); ++c)
        soma += g.ColWidth(c);
    // The grid width in pixels is scaled by 15 to match ColWidth's units.
    EXPECT_EQ(soma, g.width() * 15 - 400);
}

// By product, split by company and unit: the grid and the printout end with
// the last unit's items, no TOTAL row after them.
TEST_F(SepOETest, TheSplitProductSummaryEndsWithTheLastUnitsItems) {
    // FILIAL's TOTAL is the only one; MATRIZ's items end the grid.
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t, 2, true);
    // Rows from 2 on, past the two heading rows.
    const QStringList grade = linhas(*t.grdconsulta, 2);
    ASSERT_FALSE(grade.isEmpty());
    EXPECT_EQ(grade.filter(QStringLiteral("TOTAL")), QStringList({"|||TOTAL |||0,300|0,060"}))
        << grade.join(QLatin1Char('\n')).toStdString();
    // With the split, the product summary's row starts with company and unit.
    EXPECT_EQ(grade.last(), "01|MATRIZ|P2|PORCA|UN|5,000|0,500|0,100|0000000777");
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // The printout follows the grid: one TOTAL line, and the last line is MATRIZ's PORCA with its
    // note number.
    EXPECT_EQ(p[0].filter(QStringLiteral("TOTAL")).size(), 1);
    EXPECT_TRUE(p[0].last().contains(QStringLiteral("0000000777"))) << p[0].last().toStdString();
}

TEST_F(SepOETest, ThePrintoutPageModel) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t, 1, true);
    t.cmdImprimir->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList l = p[0];
    ASSERT_GE(l.size(), 10);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("VQ -3.2- Distribuidora Paulista de Alimentos Ltda.")));
    EXPECT_TRUE(l[1].startsWith(
        QStringLiteral("ITENS EM ORDENS DE EMPACOTAMENTO POR ORDEM DE EMPACOTAMENTO SEPARADO POR EMPRESA/UNIDADE  ")));
    const QStringList esperado = {
        u("EMPRESA DE: 00 ATÉ 99       UNIDADE DE:          ATÉ ZZZZZZZZ       EMISSÃO: TODAS                              "
          "TRANSPORTADORA DE: 00000 ATÉ 99999"),
        u("                            CLIENTE DE: C-00000 ATÉ C-99999         MUNICÍPIO DE:                                "
          "ATÉ ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"),
        u("                            UF DE:    ATÉ ZZ                        ORDEM DE EMPACOTAMENTO DE: 0000000000 ATÉ "
          "9999999999"),
        u("EM UNIDADE  OE               TRANSP./UF/MUNICÍPIO                                 EMISSÃO"),
        u("            PRODUTO          DESCRIÇÃO                                        U/M              QUANTIDADE    PESO "
          "LIQUIDO          VOLUME NOTA FISCAL"),
        u("                             LOCALIZAÇÃO/LOTE                                                  QUANTIDADE   PESO "
          "ESTIMADO          VOLUME"),
        // A group row in the long form, the date right-aligned in columns 91 to 105.
        u("01 FILIAL   0000000001       VELOZ/SP/Águas de Lindóia                                         07/03/2024"),
        u("            P2               PORCA                                                   UN             3,000           "
          "0,300           0,060"),
        u("                             B01/L9                                                                 3,000           "
          "0,600           0,060"),
        u("                             TOTAL 0000000001                                                                       "
          "0,300           0,060"),
    };
    // The TOTAL line carries only the net weight and volume, no quantity.
    EXPECT_EQ(l.mid(2, esperado.size()), esperado);
    EXPECT_EQ(l.filter(QStringLiteral("0000000777")),
              QStringList({u("            P2               PORCA                                                   UN        "
                             "     5,000           0,500           0,100 0000000777")}));

    // The carrier summary without the split: its own title lines, and a new
    // page once the counter and three heading rows reach the page.
    for (int i = 1; i <= 30; ++i) {
        const QByteArray codigo = "X" + QByteArray::number(100 + i);
        item(codigo.constData(), "ITEM", 1, 1);
        linha("01", "MATRIZ", "0000000001", codigo.constData(), 1, 1, "");
        reserva("01", "MATRIZ", "0000000001", codigo.constData(), "C01", "L1", 1);
    }
    // The carrier summary without the split, in its own page layout.
    consulta(t, 0, false);
    t.cmdImprimir->click();
    p = paginas();
    // Exactly one overflow page.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].mid(5, 3), QStringList({u("            TRANSPORTADORA"),
                                           u("            PRODUTO          DESCRIÇÃO                                        U/M"
                                             "              QUANTIDADE    PESO LIQUIDO          VOLUME NOTA FISCAL"),
                                           u("                             LOCALIZAÇÃO/LOTE                                   "
                                             "               QUANTIDADE   PESO ESTIMADO          VOLUME")}));
    // Rows fill the page up to the header's 14 lines and a reserve of 3.
    EXPECT_EQ(p[0].size() - 8, linhasPorPagina() - 14 - 3);
    // The second page starts again with the page header.
    EXPECT_TRUE(p[1][0].startsWith(QStringLiteral("VQ -3.2- ")));
}

// cmdGeraArq opens the frmTabExpGrid instance bound to this form; Gera writes the grid to the path
// typed in txtArqLog.
TEST_F(SepOETest, TheExportWritesTheGrid) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdGeraArq->click();
    // Shown by the button; null would mean no export dialog was opened.
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->origem(), &t);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("itens.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Group, item, detail and NFF cells all reach the file.
    const QString texto = QString::fromUtf8(f.readAll());
    for (const char* parte : {"TOTAL 00001", "PARAFUSO", "A02/L2", "0000000777"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    e->close();
    // The test owns the instance and deletes it so none is left for later tests.
    delete e;
}

// Each case uses a fresh form so the bounds of one case do not carry into the next.
TEST_F(SepOETest, TheAddressRangesDropRowsAndDetailLinesAlike) {
    const struct {
        const char* ufIni;
        const char* ufFim;
        QString munIni;
        QString munFim;
        QStringList descricoes;
    } casos[] = {
        // The Rio order goes, with its reservation under the item.
        {"SP", "SP", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
         {"VELOZ", "PORCA", "B01/L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "PORCA", "TOTAL 00001"}},
        // A final left at its default bounds nothing: the accented name stays.
        {"", "ZZ", "B", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
         {"VELOZ", "PORCA", "B01/L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "PORCA", "TOTAL 00001"}},
        // A typed final bounds as typed.
        {"", "ZZ", "", "Z", {"RAPIDO", "PARAFUSO", "A01/L1", "A02/L2", "PORCA", "TOTAL 00001"}},
        // Nobody delivered there: headings only.
        {"AM", "AM", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", {}},
    };
    // In the SP case, A01/L1 still shows because order 1 reserves 6 there. Only the Rio order's
    // share of 4 leaves.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ufIni);
        frmConVQSepOE t;
        ASSERT_TRUE(ativaJanela(&t));
        t.filtro("txtUFInicial")->setText(c.ufIni);
        t.filtro("txtUFFinal")->setText(c.ufFim);
        t.filtro("txtMunicipioInicial")->setText(c.munIni);
        t.filtro("txtMunicipioFinal")->setText(c.munFim);
        // In the last case the result is empty, yet the grid stays visible and printing enabled.
        t.cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(t.grdconsulta->isVisible());
        EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao), c.descricoes);
        EXPECT_TRUE(t.cmdImprimir->isEnabled());
    }
    // In the Rio-only carrier summary the reservation of the São Paulo order is dropped.
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtUFInicial")->setText("RJ");
    t.filtro("txtUFFinal")->setText("RJ");
    t.cmdConsultar->click();
    EXPECT_EQ(linhas(*t.grdconsulta, 3), QStringList({"01|MATRIZ|00001|RAPIDO", "||P1|PARAFUSO|UN|4,000|2,000|0,040",
                                                       "|||A01/L1||4,000|2,400|0,040", "|||TOTAL 00001|||2,000|0,040"}));
    // In the product summary nothing kept leaves the grid hidden.
    frmConVQSepOE p;
    ASSERT_TRUE(ativaJanela(&p));
    p.filtro("txtUFInicial")->setText("AM");
    p.filtro("txtUFFinal")->setText("AM");
    consulta(p, 2, true);
    EXPECT_FALSE(p.grdconsulta->isVisible());
    EXPECT_TRUE(p.cmdImprimir->isEnabled());
}

// An order range past every order leaves exactly one blank row under the three headings and
// disables printing and export.
TEST_F(SepOETest, NoRowsLeaveOneEmptyRowAndPrintingOff) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    t.filtro("txtNFInicial")->setText("8");
    t.cmdConsultar->click();
    EXPECT_EQ(t.grdconsulta->Rows(), 4);
    EXPECT_EQ(linhas(*t.grdconsulta, 3), QStringList({""}));
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
}

// The pairs are checked in the table's order, and focus goes to the box the form names for each.
// Carrier type goes to the carrier code box, and UF and municipality go to their final boxes.
TEST_F(SepOETest, ValidationStopsAtTheFirstPairOutOfOrder) {
    const struct {
        const char* inicial;
        const char* valorInicial;
        const char* final;
        const char* valorFinal;
        QString mensagem;
        QString foco;
    } casos[] = {
        {"txtEmpresaInicial", "05", "txtEmpresaFinal", "03", "Empresa inicial deve ser menor ou igual a final.",
         "txtEmpresaInicial"},
        {"txtUnidadeInicial", "MATRIZ", "txtUnidadeFinal", "FILIAL", "Unidade inicial deve ser menor ou igual a final.",
         "txtUnidadeInicial"},
        {"txtTipoTranspInicial", "Z", "txtTipoTranspFinal", "T",
         u("Tipo de transportadora inicial deve ser menor ou igual a final."), u("txtCódigoTranspInicial")},
        {"txtCódigoTranspInicial", "9", "txtCódigoTranspFinal", "1",
         u("Código de transportadora inicial deve ser menor ou igual a final."), u("txtCódigoTranspInicial")},
        {"txtTipoEmpresaInicial", "T", "txtTipoEmpresaFinal", "C",
         "Tipo de Empresa inicial deve ser menor ou igual ao final.", "txtTipoEmpresaInicial"},
        {"txtCódigoEmpresaInicial", "2", "txtCódigoEmpresaFinal", "1", "Empresa inicial deve ser menor ou igual ao final.",
         u("txtCódigoEmpresaInicial")},
        {"txtUFInicial", "SP", "txtUFFinal", "RJ",
         u("O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija"), "txtUFFinal"},
        {"txtMunicipioInicial", "B", "txtMunicipioFinal", "A",
         u("O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija"), "txtMunicipioFinal"},
        {"txtNFInicial", "3", "txtNFFinal", "2", "OE inicial deve ser menor ou igual a final.", "txtNFInicial"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicial);
        // A new form per case so earlier messages and focus do not carry over.
        frmConVQSepOE t;
        ASSERT_TRUE(ativaJanela(&t));
        t.filtro(u(c.inicial))->setText(c.valorInicial);
        t.filtro(u(c.final))->setText(c.valorFinal);
        // A later pair out of order too: only the first is reported.
        t.filtro("txtNFInicial")->setText("99");
        t.filtro("txtNFFinal")->setText("1");
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({c.mensagem}));
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro(c.foco); }));
        // A failed check runs no query.
        EXPECT_FALSE(t.grdconsulta->isVisible());
    }
    // The boxes show the values filled to their widths.
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro(u("txtCódigoEmpresaInicial"))->setText("2");
    t.filtro("txtUnidadeInicial")->setText("M");
    t.filtro("txtNFInicial")->setText("7");
    t.cmdConsultar->click();
    // The customer code is filled with zeros to 5 places.
    EXPECT_EQ(t.filtro(u("txtCódigoEmpresaInicial"))->text(), "00002");
    // The unit is padded with spaces to 8.
    EXPECT_EQ(t.filtro("txtUnidadeInicial")->text(), "M       ");
    // The order number is filled with zeros to 10 places.
    EXPECT_EQ(t.filtro("txtNFInicial")->text(), "0000000007");
    // A carrier of another type sorts by type first: type & code is compared.
    frmConVQSepOE o;
    ASSERT_TRUE(ativaJanela(&o));
    // C00009 sorts before T00001, so the pair is in order although 9 > 1.
    o.filtro("txtTipoTranspInicial")->setText("C");
    o.filtro(u("txtCódigoTranspInicial"))->setText("9");
    o.filtro(u("txtCódigoTranspFinal"))->setText("1");
    o.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
}

// Emission bounds: 06/03 to 07/03 keeps MATRIZ order 2 and the FILIAL order and drops MATRIZ order
// 1 of 05/03, so A01/L1 is only order 2's 4.
TEST_F(SepOETest, DatesBoundTheEmissionAndAreCheckedOnEnter) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    // A six-digit date is expanded to a four-digit year, and Enter moves focus to the final date.
    informa(t.filtro("txtInicial"), "060324");
    EXPECT_EQ(t.filtro("txtInicial")->text().remove('/').trimmed(), "06032024");
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro("txtFinal"); }));
    informa(t.filtro("txtFinal"), "05032024");
    EXPECT_EQ(mensagens(), QStringList({"Data Final deve ser maior ou igual a data inicial"}));
    // 31 February is rejected as invalid.
    informa(t.filtro("txtFinal"), "31022024");
    EXPECT_EQ(mensagens(), QStringList({u("Data inválida, formato incorreto")}));
    // setText bypasses the Enter check; Consultar accepts the valid pair.
    t.filtro("txtFinal")->setText("07032024");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao),
              QStringList({"VELOZ", "PORCA", "B01/L9", "TOTAL 00002", "", "RAPIDO", "PARAFUSO", "A01/L1", "TOTAL 00001"}));
}

// The form opens on the carrier summary with the split checked.
TEST_F(SepOETest, OptionsRequeryOnlyWhileAResultIsShownAndLimparClearsThem) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.optResumo[0]->isChecked());
    EXPECT_TRUE(t.chkGrupo->isChecked());
    // Nothing shown: a click only chooses.
    t.optResumo[2]->click();
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.modoResumo(), 2);
    t.cmdConsultar->click();
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // A result shown: the option and the split re-run it.
    t.optResumo[1]->click();
    EXPECT_EQ(t.grdconsulta->FixedRows(), 3);
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 2), "OE");
    // Turning the split off reruns the query and empties the company column, in the heading and on
    // the group row.
    t.chkGrupo->click();
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 0), "");
    EXPECT_EQ(t.grdconsulta->TextMatrix(3, 0), "");

    t.filtro("txtUFInicial")->setText("SP");
    // Limpar hides the grid, disables printing, unchecks all options and the split, clears typed
    // bounds and restores defaults such as type C in txtTipoEmpresaFinal.
    t.cmdLimpar->click();
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.optResumo[0]->isChecked() || t.optResumo[1]->isChecked() || t.optResumo[2]->isChecked());
    EXPECT_FALSE(t.chkGrupo->isChecked());
    EXPECT_EQ(t.filtro("txtUFInicial")->text(), "");
    EXPECT_EQ(t.filtro(u("txtTipoEmpresaFinal"))->text(), "C");
    // The next query takes the carrier summary.
    t.cmdConsultar->click();
    EXPECT_TRUE(t.optResumo[0]->isChecked());
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 3), "Transportadora");
}

// Enter in the final order box runs the query and sends focus back to the initial date. An upper
// bound of 2 admits every listed order, so the grid has 11 description rows.
TEST_F(SepOETest, EnterInTheLastBoxRunsTheQueryThenFocusesTheInitialDate) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.filtro("txtNFFinal"), "0000000002");
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro("txtInicial"); }));
    EXPECT_EQ(coluna(t.grdconsulta, ordens::ColDescricao).size(), 11);
}

// Text with quotes changes the lookup SQL but not the rows it lists, and the query runs without a
// message.
TEST_F(SepOETest, HostileTextChangesNoStatementAndNoList) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    const QString antes = consultaF2(t.filtro("txtUnidadeInicial")).sql;
    const QStringList unidades = consultaF2(t.filtro("txtUnidadeInicial")).codigos;
    const QStringList transportadoras = consultaF2(t.filtro(u("txtCódigoTranspInicial"))).codigos;
    const QStringList ordensLista = consultaF2(t.filtro("txtNFInicial")).codigos;
    EXPECT_EQ(transportadoras, QStringList({"00001", "00002"}));
    // Newest emission first.
    EXPECT_EQ(ordensLista, QStringList({"0000000001", "0000000002", "0000000001", "0000000006"}));
    for (const char* caixa : {"txtEmpresaFinal", "txtUnidadeFinal", "txtUFFinal", "txtMunicipioFinal"})
        t.filtro(u(caixa))->setText("Z' OR '1'='1");
    t.filtro("txtEmpresaFinal")->setText("9'");
    EXPECT_NE(consultaF2(t.filtro("txtUnidadeInicial")).sql, antes);
    EXPECT_EQ(consultaF2(t.filtro("txtUnidadeInicial")).codigos, unidades);
    EXPECT_EQ(consultaF2(t.filtro("txtNFInicial")).codigos, ordensLista);
    t.cmdConsultar->click();
    // After the query, the box shows "9 " in place of "9'".
    EXPECT_EQ(t.filtro("txtEmpresaFinal")->text(), "9 ");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());
}

// On the customer boxes, F2 opens the search dialog with the box at index 2 checked and the one at
// index 3 unchecked.
TEST_F(SepOETest, F2OnTheCustomerBoxesSearchesCustomers) {
    frmConVQSepOE t;
    ASSERT_TRUE(ativaJanela(&t));
    for (const char* caixa : {"txtTipoEmpresaInicial", "txtCódigoEmpresaFinal"}) {
        SCOPED_TRACE(caixa);
        bool clientes = false;
        bool transportadoras = true;
        bool abriu = false;
        // The callback records the boxes and closes the dialog so keyClick returns.
        quandoAbrir<core::frmBuscaCFT>(
            [&](core::frmBuscaCFT* d) {
                clientes = d->CheckTipo[2]->isChecked();
                transportadoras = d->CheckTipo[3]->isChecked();
                d->close();
            },
            &abriu);
        t.filtro(u(caixa))->setFocus();
        QTest::keyClick(t.filtro(u(caixa)), Qt::Key_F2);
        EXPECT_TRUE(abriu);
        EXPECT_TRUE(clientes);
        EXPECT_FALSE(transportadoras);
    }
    // The carrier boxes list the packing orders' carriers instead.
    EXPECT_EQ(consultaF2(t.filtro(u("txtCódigoTranspFinal"))).titulo, "Selecione uma Transportadora");
}

// The customer range joins type and code with + on SQLSERVER and SYBASESRV and with || on
// SYBASEANY and ORACLE; SqlPrincipal is read without opening the form.
TEST_F(SepOETest, TheCustomerRangeInEachDialect) {
    frmConVQSepOE t;
    const struct {
        const char* dialeto;
        const char* texto;
    } casos[] = {
        {"SQLSERVER", "VNDAOECD.TIPO_EMPRESA + VNDAOECD.COD_EMPRESA >= 'C00000'"},
        {"SYBASESRV", "VNDAOECD.TIPO_EMPRESA + VNDAOECD.COD_EMPRESA <= 'C99999'"},
        {"SYBASEANY", "VNDAOECD.TIPO_EMPRESA || VNDAOECD.COD_EMPRESA >= 'C00000'"},
        {"ORACLE", "VNDAOECD.TIPO_EMPRESA || VNDAOECD.COD_EMPRESA <= 'C99999'"},
    };
    for (const auto& c : casos) {
        // gServidorSQL is global, so it is set per case.
        core::gServidorSQL = QString::fromLatin1(c.dialeto);
        EXPECT_TRUE(t.SqlPrincipal().contains(QString::fromLatin1(c.texto))) << c.dialeto;
    }
    // Restores SQLITE so later tests do not build SQL for another dialect.
    core::gServidorSQL = QStringLiteral("SQLITE");
}

} // namespace
