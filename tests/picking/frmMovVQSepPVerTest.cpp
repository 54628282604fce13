// The pick preview and its printouts as a clerk gets them: the grid of the
// pick list with its red shortages, the five printouts read from the page
// model (headers, columns, page breaks, totals), the selection printout with
// its three groupings, and one per-order page rendered and its bar code
// scanned back.

#include "core/servicos/Sessao.h"
#include "core/servicos/Telas.h"
#include "picking/frmImpObsPV.h"
#include "picking/frmMovVQSepP.h"
#include "picking/frmMovVQSepPVer.h"
#include "picking/frmSelImpSep.h"
#include "picking/Registro.h"
#include "platform/Impressora.h"
#include "platform/Observador.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/Paginas.h"
#include "support/QtGTest.h"
#include "tests/picking/Pedidos.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

using namespace teste;
using separacao::frmMovVQSepP;
using separacao::frmMovVQSepPVer;

namespace {

// The test printer, noting the hint line of the preview each time a job
// asks for the printer (after the frame has written its hint).
class ImpressaoComDica : public plat::ImpressaoRoteirizada {
public:
    // Called by each print job when it needs the printer. The label text at that moment is
    // appended before the base printer is returned, so a job that asks more than once adds one
    // entry per request. Until abre sets dica, nothing is recorded.
    QPrinter& impressora() override {
        if (dica)
            dicas << dica();
        return ImpressaoRoteirizada::impressora();
    }
    // Stays empty unless abre points it at the preview's lblComentario, so the ImpressaoSelecao
    // jobs, which never call abre, record nothing.
    std::function<QString()> dica;
    // Grows over the whole test and is never cleared here, which is why the tests look for an
    // entry with contains instead of comparing the list.
    QStringList dicas;
};

// Fixture for the preview. PedidosTeste provides the seeded database, and this fixture adds a
// default currency, a second currency with its rate, the carrier's full name and three items. tela
// owns the selection screen, and the preview is reached only through tela->filha().
class PreviaSeparacao : public PedidosTeste {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the inserts below land in the database it prepares. The
        // screens are registered before any test opens the selection screen.
        PedidosTeste::SetUp();
        separacao::registraTelas();
        core::gResAjustada = QStringLiteral("N");
        core::gNomeEmpresa = QStringLiteral("Distribuidora Teste");
        // The default currency and the US$ rate of 5 back the per-carrier values. For example, 2.5
        // units at 1 dollar become 12,50 reais there.
        executa(QStringLiteral("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) VALUES ('PDRA', 'MOEDA', 'R$')"));
        executa(QStringLiteral("INSERT INTO GRLAMOED VALUES ('R$   ', 'Real'), ('US$  ', 'Dólar')"));
        executa(QStringLiteral("INSERT INTO GRLACOTA VALUES ('US$  ', '20260101', 5)"));
        // Only the carrier row (AEMPR_TIPO 'T') gets the full name. The per-carrier printout shows
        // it in its heading and total line, while the per-order page keeps the short name.
        executa(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_RAZAO_SOCIAL = 'RAPIDO SUL TRANSPORTES LTDA' WHERE AEMPR_TIPO = 'T'"));
        // Each item gets 12 here, and the grid rounds quantities up by it. An order of 20 ARROZ
        // shows as 24,000 in 2 volumes, and 12 FEIJAO or 3 OLEO each show as 12,000 in 1 volume.
        for (const char* i : {"ARROZ", "FEIJAO", "OLEO"})
            item(QString::fromLatin1(i), 12);
    }
    void TearDown() override {
        // The preview is a child window reached through the selection screen, so it is deleted
        // while tela still exists. tela is then released before the base TearDown runs.
        if (tela && tela->filha())
            delete tela->filha();
        tela.reset();
        PedidosTeste::TearDown();
    }

    // ARROZ served from two lots, FEIJAO short with one lot, OLEO without
    // any stock.
    void pedidosPadrao() {
        // Traced against the grid: ARROZ needs 24 and takes all 10 of L1 and 14 of L2's 30. FEIJAO
        // needs 12, gets L3's 5 and is 7 short. OLEO needs 12, has nothing and is 12 short.
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 20});
        linha({QStringLiteral("0000000001"), QStringLiteral("FEIJAO"), 12});
        linha({QStringLiteral("0000000002"), QStringLiteral("OLEO"), 3});
        estoque(QStringLiteral("ARROZ"), QStringLiteral("A1"), QStringLiteral("L1"), 10, QStringLiteral("20260101"));
        estoque(QStringLiteral("ARROZ"), QStringLiteral("A2"), QStringLiteral("L2"), 30, QStringLiteral("20260201"));
        estoque(QStringLiteral("FEIJAO"), QStringLiteral("A1"), QStringLiteral("L3"), 5, QStringLiteral("20260101"));
    }

    // The selection screen, its query, the pick list and its preview.
    frmMovVQSepPVer* abre(const std::function<void()>& pedidos) {
        tela = std::make_unique<frmMovVQSepP>();
        EXPECT_TRUE(ativaJanela(tela.get()));
        // The callback runs after the screen exists and is active but before the query, so the
        // query and Verificar see the seeded orders, and the preview opens as the screen's child.
        pedidos();
        tela->cmdConsultar->click();
        tela->cmdVerificar_Click();
        // qobject_cast gives null if the child is not a preview. The function then returns null,
        // so callers stop at ASSERT_NE instead of dereferencing it.
        auto* previa = qobject_cast<frmMovVQSepPVer*>(tela->filha());
        EXPECT_NE(previa, nullptr);
        if (!previa)
            return nullptr;
        EXPECT_TRUE(esperaAtiva(previa));
        // An empty pick list leaves a grid of 2 rows (the header plus one blank row), so that
        // count also ends the wait.
        EXPECT_TRUE(esperaAte([&] { return previa->grdconsulta->isVisible() || previa->grdconsulta->Rows() == 2; }));
        // Set only once the preview exists. From here on, each printer request records the label
        // as the preview left it.
        impressao.dica = [previa] { return previa->lblComentario->text(); };
        return previa;
    }

    // Moves the grid's current cell to (l, c) and reads that cell's text colour. The current cell
    // stays moved afterwards.
    static QColor cor(plat::Grade* g, int l, int c) {
        g->setRow(l);
        g->setCol(c);
        return g->CellForeColor();
    }

    std::vector<QStringList> paginas() const { return teste::paginas(impressao); }

    std::unique_ptr<frmMovVQSepP> tela;
    ImpressaoComDica impressao;
};

// Compared exactly, so a red with any other component value does not match.
const QColor kVermelho(255, 0, 0);

// A page's lines without the empty ones (a row whose cells are all empty).
QStringList semVazias(QStringList l) {
    // removeAll compares by value, and an empty QString equals QString(), so rows that came back
    // as empty strings are dropped as well.
    l.removeAll(QString());
    return l;
}

TEST_F(PreviaSeparacao, GridShowsEachProductWithItsLotsAndTheShortOnesInRed) {
    frmMovVQSepPVer* v = abre([this] { pedidosPadrao(); });
    ASSERT_NE(v, nullptr);
    plat::Grade* g = v->grdconsulta;
    QStringList r;
    // Row 0 is the header. Each later row becomes its ten cells, trimmed and joined with '|'. A
    // lot row therefore has its first seven cells empty, and a message row has text only in column
    // 3.
    for (int l = 1; l < g->Rows(); ++l) {
        QStringList c;
        for (int k = 0; k < 10; ++k)
            c << g->TextMatrix(l, k).trimmed();
        r << c.join(QLatin1Char('|'));
    }
    // Rows follow pick order: the product row, then its further lots, then, for a short product, a
    // row with the missing amount (12 - 5 = 7 for FEIJAO, 12 - 0 for OLEO).
    EXPECT_EQ(r, (QStringList{
                     "01|MATRIZ|ARROZ|Item ARROZ|UN|24,000|2|A1|L1|10,000",
                     "|||||||A2|L2|14,000",
                     "01|MATRIZ|FEIJAO|Item FEIJAO|UN|12,000|1|A1|L3|5,000",
                     "|||ESTOQUE INSUFICIENTE. QUANTIDADE FALTANTE 7,000||||||",
                     "01|MATRIZ|OLEO|Item OLEO|UN|12,000|1|||",
                     "|||PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE 12,000||||||",
                 }));
    // The unit is shown as stored, its trailing blanks kept.
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("MATRIZ  "));
    // A short product: columns 0 to 6 in red, its lot in the normal colour,
    // its message in red; a product served in full has no red.
    for (int c = 0; c <= 6; ++c)
        EXPECT_EQ(cor(g, 3, c), kVermelho) << c;
    // Row 3 is FEIJAO's product row, whose column 7 holds its lot. Row 4 is its message row,
    // checked in column 3.
    EXPECT_NE(cor(g, 3, 7), kVermelho);
    EXPECT_EQ(cor(g, 4, 3), kVermelho);
    // Row 1 is ARROZ, which is served in full.
    EXPECT_NE(cor(g, 1, 1), kVermelho);
    // With rows present, all six print buttons are enabled.
    for (QPushButton* b : {v->cmdImprimir, v->cmdImprimirF, v->cmdGeraArq, v->cmdImprimirL, v->cmdImprimirPV, v->cmdImprimirTransp})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(PreviaSeparacao, EmptyPickListLeavesTheGridPrintoutsDisabled) {
    frmMovVQSepPVer* v = abre([] {});
    ASSERT_NE(v, nullptr);
    // Two rows means the header plus one blank row, which linhas reports as a single empty line.
    EXPECT_EQ(v->grdconsulta->Rows(), 2);
    EXPECT_EQ(linhas(*v->grdconsulta), QStringList{""});
    for (QPushButton* b : {v->cmdImprimir, v->cmdImprimirF, v->cmdGeraArq})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The location, per-order and per-carrier printouts stay enabled even with no grid rows.
    for (QPushButton* b : {v->cmdImprimirL, v->cmdImprimirPV, v->cmdImprimirTransp})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(PreviaSeparacao, TabbingOntoLimparReloadsAndClosingEmptiesThePickTablesAndHandsBack) {
    frmMovVQSepPVer* v = abre([this] { pedidosPadrao(); });
    ASSERT_NE(v, nullptr);
    // Another station's pick row of another company stays; a new row of
    // ours shows after the reload.
    executa(QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, QUANTIDADE, VOLUMES, MENSAGEM) "
                           "VALUES ('02', 'MATRIZ  ', 'ARROZ           ', 1, 1, '')"));
    // Giving cmdLimpar focus by tab reloads the grid. Six rows plus the header made 7, and the
    // inserted company 02 row makes 8, appearing last at row 7.
    v->cmdLimpar->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(v->grdconsulta->Rows(), 8);
    EXPECT_EQ(v->grdconsulta->TextMatrix(7, 0), QStringLiteral("02"));
    // The final company is narrowed to 01 before closing, so only company 01 rows leave
    // AuxVOrvVQPed and the 02 row survives. AuxVDOrvVQPed is emptied regardless of company.
    tela->txtEmpresaFinal->setText(QStringLiteral("01"));
    v->cmdFim->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed WHERE EMPRESA = '01'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVDOrvVQPed")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuxVOrvVQPed WHERE EMPRESA = '02'")), 1);
    // The selection runs its query again and is usable.
    EXPECT_TRUE(esperaAte([&] { return tela->isEnabled() && tela->cmdCancela->isEnabled(); }));
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{"0000000001", "0000000002"}));
}

TEST_F(PreviaSeparacao, PickListPrintsTheGridWithItsHeaderAndBreaksPagesBeforeAFullBlock) {
    frmMovVQSepPVer* v = abre([this] { pedidosPadrao(); });
    ASSERT_NE(v, nullptr);
    v->cmdImprimir->click();
    const auto p = paginas();
    // The six grid rows fit on one page.
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    ASSERT_GE(l.size(), 14);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("VQ -2.1- Distribuidora Teste"))) << l[0].toStdString();
    EXPECT_EQ(l[0].mid(138, 8), QStringLiteral("PÁGINA :"));
    EXPECT_EQ(l[0].mid(150), QStringLiteral("    1"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("SEPARAÇÃO DE MATERIAIS EM PEDIDOS DE VENDAS "))) << l[1].toStdString();
    // With no filters typed, the ranges print their defaults: companies 00 to 99 and units blank
    // to ZZZZZZZZ.
    EXPECT_EQ(l[2], QStringLiteral("EMPRESA DE: 00 ATÉ 99   UNIDADE DE :          ATÉ ZZZZZZZZ"));
    EXPECT_EQ(l[3].mid(0, 2), QStringLiteral("EM"));
    EXPECT_EQ(l[3].mid(77, 18), QStringLiteral("QTDE. A TRANSFERIR"));
    EXPECT_EQ(l[3].mid(138), QStringLiteral("QTDE. LOCALIZAÇÃO"));
    // Each row: its cells at their columns, the description (or message)
    // below; numbers end at the end of their fields.
    EXPECT_EQ(l[4].left(18), QStringLiteral("01 MATRIZ   ARROZ "));
    EXPECT_EQ(l[4].mid(73, 2), QStringLiteral("UN"));
    // Numbers are right-aligned: 24,000 fills a 15-wide field from column 79, and the volumes fill
    // an 11-wide field from column 96.
    EXPECT_EQ(l[4].mid(79, 15), QStringLiteral("         24,000"));
    EXPECT_EQ(l[4].mid(96, 11), QStringLiteral("          2"));
    EXPECT_EQ(l[4].mid(109, 2), QStringLiteral("A1"));
    EXPECT_EQ(l[4].mid(121, 2), QStringLiteral("L1"));
    EXPECT_EQ(l[4].mid(140), QStringLiteral("         10,000"));
    EXPECT_EQ(l[5], QString(12, QLatin1Char(' ')) + QStringLiteral("Item ARROZ"));
    // The lot row repeats only location, lot and quantity, with the location starting at the same
    // column 109 as on the product row.
    EXPECT_EQ(l[6].simplified(), QStringLiteral("A2 L2 14,000"));
    EXPECT_EQ(l[6].indexOf(QStringLiteral("A2")), 109);
    EXPECT_EQ(l[7], QString()) << "a lot row's second line is empty";
    // A new product after a blank line; the message row's first line empty,
    // the message on its second at 13.
    EXPECT_EQ(l[8].left(18), QStringLiteral("01 MATRIZ   FEIJAO"));
    EXPECT_EQ(l[10], QString());
    EXPECT_EQ(l[11], QString(12, QLatin1Char(' ')) + QStringLiteral("ESTOQUE INSUFICIENTE. QUANTIDADE FALTANTE 7,000"));
    // This printout does not set the label to "Imprimindo..." before asking for the printer.
    EXPECT_FALSE(impressao.dicas.contains(QStringLiteral("Imprimindo...")));
    // Both closing buttons are usable after the job.
    EXPECT_TRUE(v->cmdLimpar->isEnabled());
    EXPECT_TRUE(v->cmdFim->isEnabled());
}

TEST_F(PreviaSeparacao, PickListStartsANewPageWhenTheNextRowWouldReachTheLastLine) {
    frmMovVQSepPVer* v = abre([this] {
        for (int i = 0; i < 40; ++i) {
            // Forty items, P000 to P039 (zero-padded to three digits). Each has a package of 1, an
            // order of 1 and 5 in stock, so none is short and each takes just a row and a
            // description.
            const QString it = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            item(it, 1);
            linha({QStringLiteral("0000000001"), it, 1});
            estoque(it, QStringLiteral("A1"), QStringLiteral("L"), 5, QStringLiteral("20260101"));
        }
    });
    ASSERT_NE(v, nullptr);
    v->cmdImprimir->click();
    // Header 9 lines, then 3 per product (blank, row, description): a new
    // page as soon as counter + 3 reaches the lines per page.
    const int L = linhasPorPagina(impressao);
    int cabem = 0;
    // Worked case: with 60 lines per page the counter runs 9, 12, ... 54 (54 + 3 = 57 < 60) and
    // stops at 57. So 16 products fit, and the second page starts with P016.
    for (int contador = 9; contador + 3 < L; contador += 3)
        ++cabem;
    const auto p = paginas();
    ASSERT_GE(p.size(), 2u);
    // Header texts: 4 lines; each product 2 lines of text.
    EXPECT_EQ(p[0].size(), 4 + 2 * cabem);
    EXPECT_TRUE(p[1][0].startsWith(QStringLiteral("VQ -2.1- "))) << p[1][0].toStdString();
    // The second page is numbered 2, right-aligned in the same field as on the first.
    EXPECT_EQ(p[1][0].mid(150), QStringLiteral("    2"));
    EXPECT_TRUE(p[1][4].contains(QStringLiteral("P%1").arg(cabem, 3, 10, QLatin1Char('0')))) << p[1][4].toStdString();
}

TEST_F(PreviaSeparacao, ShortProductsPrintOnlyTheRedProductRowsWithTheirFirstLot) {
    frmMovVQSepPVer* v = abre([this] {
        pedidosPadrao();
        // A second FEIJAO lot of 1 still leaves it short (5 + 1 < 12), yet only its first lot,
        // A1/L3, is printed.
        estoque(QStringLiteral("FEIJAO"), QStringLiteral("A2"), QStringLiteral("L4"), 1, QStringLiteral("20260201"));
    });
    ASSERT_NE(v, nullptr);
    v->cmdImprimirF->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0][1].startsWith(QStringLiteral("SEPARAÇÃO DE MATERIAIS EM PEDIDOS DE VENDAS - PRODUTOS EM FALTA")));
    QStringList corpo = semVazias(p[0].mid(4));
    for (QString& s : corpo)
        s = s.simplified();
    // ARROZ, served in full, is absent. OLEO has no lot, so its row ends at the volume count.
    EXPECT_EQ(corpo, (QStringList{"01 MATRIZ FEIJAO UN 12,000 1 A1 L3 5,000", "Item FEIJAO", "01 MATRIZ OLEO UN 12,000 1",
                                  "Item OLEO"}));
    EXPECT_FALSE(impressao.dicas.contains(QStringLiteral("Imprimindo...")));
}

TEST_F(PreviaSeparacao, LocationPrintoutGroupsByLocationAndPutsShortProductsOnAPageOfTheirOwn) {
    frmMovVQSepPVer* v = abre([this] { pedidosPadrao(); });
    ASSERT_NE(v, nullptr);
    // A1, A2 and "SEM ESTOQUE" (not found, so blank): A1 read once for both pages.
    EXPECT_EQ(contaInstrucoes({"SELECT ALOCA_DESCRICAO FROM GRLALOCA"}, [v] { v->cmdImprimirL->click(); }), std::vector<int>{3});
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0][1].startsWith(QStringLiteral("SEPARAÇÃO DE MATERIAIS POR LOCALIZAÇÃO/LOTE"))) << p[0][1].toStdString();
    EXPECT_EQ(p[0][3].simplified(), QStringLiteral("EM UNIDADE LOCALIZAÇÃO"));
    EXPECT_EQ(p[0][4].simplified(), QStringLiteral("LOTE PRODUTO U/M TOTAL A TRANSFERIR TOTAL VOLUMES QTDE. LOCAL/LOTE"));
    // The product served in full is printed under each of its locations,
    // each time with its whole quantity and the quantity of that lot.
    ASSERT_GE(p[0].size(), 9);
    // Each location opens with a line of company, unit and location. Its product follows on the
    // next line, lot first.
    EXPECT_EQ(p[0][5], QStringLiteral("01 MATRIZ   A1"));
    EXPECT_EQ(p[0][6].left(33), QStringLiteral("            L1              ARROZ"));
    // Both ARROZ entries repeat its whole 24,000 and 2 volumes. Only the last field, the lot
    // quantity, differs (10 under A1, 14 under A2), and it prints without decimals.
    EXPECT_EQ(p[0][6].mid(108, 15), QStringLiteral("         24,000"));
    EXPECT_EQ(p[0][6].mid(126, 11), QStringLiteral("          2"));
    EXPECT_EQ(p[0][6].mid(140), QStringLiteral("             10"));
    EXPECT_EQ(p[0][7], QStringLiteral("01 MATRIZ   A2"));
    EXPECT_EQ(p[0][8].mid(140), QStringLiteral("             14"));
    // The short ones on a new page: with stock under its lot, without any
    // under "SEM ESTOQUE", each followed by its message.
    EXPECT_TRUE(p[1][1].startsWith(QStringLiteral("SEPARAÇÃO DE MATERIAIS POR LOCALIZAÇÃO/LOTE - PRODUTOS EM FALTA")));
    QStringList corpo = p[1].mid(5);
    for (QString& s : corpo)
        s = s.simplified();
    EXPECT_EQ(corpo, (QStringList{"01 MATRIZ A1", "L3 FEIJAO Item FEIJAO UN 12,000 1 5",
                                  "ESTOQUE INSUFICIENTE. QUANTIDADE FALTANTE 7,000", "01 MATRIZ SEM ESTOQUE",
                                  "OLEO Item OLEO UN 12,000 1 0", "PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE 12,000"}));
    // Unlike the grid printouts, this one sets the label to "Imprimindo..." before a printer
    // request and leaves it empty when done.
    EXPECT_TRUE(impressao.dicas.contains(QStringLiteral("Imprimindo...")));
    EXPECT_TRUE(v->lblComentario->text().isEmpty());
}

TEST_F(PreviaSeparacao, WhenEveryProductIsShortTheFirstPartIsEmptyAndThePaperStillAdvances) {
    // Only OLEO, with no stock at all, so every product belongs to the short part.
    frmMovVQSepPVer* v = abre([this] { linha({QStringLiteral("0000000002"), QStringLiteral("OLEO"), 3}); });
    ASSERT_NE(v, nullptr);
    v->cmdImprimirL->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    // The first page is still produced, with no lines, ahead of the short products' page.
    EXPECT_TRUE(p[0].isEmpty()) << "nothing of the first part, not even its header";
    EXPECT_TRUE(p[1][1].contains(QStringLiteral("PRODUTOS EM FALTA")));
}

// --- Per order and per carrier ----------------------------------------------------------

class PreviaPedidos : public PreviaSeparacao {
protected:
    void parametros(const char* fonte, const char* tamanho, const char* inicial, const char* final) {
        // Stores one row of bar-code settings: font name, size, and the characters placed before
        // and after the order number. The values are spliced in as text, so the size is passed as
        // a string such as "24".
        executa(QStringLiteral("INSERT INTO PARAMVQCB VALUES ('%1', '%2', '%3', '%4')")
                    .arg(QString::fromLatin1(fonte), QString::fromLatin1(tamanho), QString::fromLatin1(inicial),
                         QString::fromLatin1(final)));
    }
    // The per-order printout, answering the observations question.
    void imprimePorPedido(frmMovVQSepPVer* v, bool observacoes, bool pelaTeclaFim = false) {
        bool abriu = false;
        // The handler is registered before the click because the dialog opens during it. abriu
        // then shows that it did open.
        quandoAbrir<separacao::frmImpObsPV>(
            [observacoes, pelaTeclaFim](separacao::frmImpObsPV* d) {
                d->chkImpObsPV->setChecked(observacoes);
                (pelaTeclaFim ? d->cmdFim : d->cmdConfirma)->click();
            },
            &abriu);
        v->cmdImprimirPV->click();
        EXPECT_TRUE(abriu);
    }
};

TEST_F(PreviaPedidos, EachOrderGetsAPageHeadedByItsBarCodeWithItsItemsOnceAndItsObservations) {
    // '*' is both the start and the end character, so each page's bar-code text reads *number*.
    parametros("Free 3 of 9", "24", "*", "*");
    frmMovVQSepPVer* v = abre([this] {
        pedidosPadrao();
        // A second line of the same item adds to it; an item with sales data
        // shows its codes and weight.
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 4});
        // ARROZ gets sales data (weight 5.25 and two codes), while FEIJAO has no such row.
        executa(QStringLiteral("INSERT INTO VNDADFIT VALUES ('ARROZ           ', 5.25, '789100', 'EXT-1', '')"));
        // The customer's stored document digits print formatted as 12.345.678/0001-95. The address
        // parts join into "Rua XV,100/sala 2".
        executa(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_CGC = '012345678000195', AEMPR_CGC_CPF = 'J', AEMPR_RUA_AV = 'Rua XV', "
                               "AEMPR_NRO = '100', AEMPR_COMPL = 'sala 2', AEMPR_CEP = '80000000' WHERE AEMPR_TIPO = 'C'"));
        executa(QStringLiteral("INSERT INTO VNDAPEOB VALUES ('01', 'MATRIZ  ', '0000000001', '  ', '001', 'Entregar pela manhã'), "
                               "('01', 'MATRIZ  ', '0000000001', '  ', '002', 'Ligar antes'), "
                               "('01', 'MATRIZ  ', '0000000001', '01', '001', 'Da linha, não do pedido')"));
    });
    ASSERT_NE(v, nullptr);
    imprimePorPedido(v, true);
    // gImprimeObservacao keeps the dialog's answer after the dialog closes.
    EXPECT_TRUE(separacao::gImprimeObservacao);
    const auto p = paginas();
    // One page for each order, 0000000001 and 0000000002.
    ASSERT_EQ(p.size(), 2u);
    const QStringList& a = p[0];
    EXPECT_TRUE(a[1].startsWith(QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO")));
    EXPECT_EQ(a[2], QStringLiteral("EMPRESA: 01  UNIDADE: MATRIZ"));
    EXPECT_EQ(a[3], QStringLiteral("PEDIDO: 0000000001") + QString(31, QLatin1Char(' ')) + QStringLiteral("*0000000001*"));
    EXPECT_EQ(a[4].simplified(), QStringLiteral("CLIENTE CNPJ/CPF MUNICÍPIO UF NRO. ITENS PESO ESTIMADO"));
    EXPECT_EQ(a[6].simplified(), QStringLiteral("PRODUTO DESCRIÇÃO COD. BARRAS COD. EXTERNO U/M QUANTIDADE PESO BRUTO"));
    EXPECT_EQ(a[7].left(20), QStringLiteral("C-00001 - CLIENTE 00"));
    EXPECT_EQ(a[7].mid(66, 18), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(a[7].mid(86, 8), QStringLiteral("Curitiba"));
    EXPECT_EQ(a[8], QStringLiteral("SUL        Rua XV,100/sala 2 Centro-Curitiba-PR CEP:80000000"));
    EXPECT_EQ(a[9], QStringLiteral("TRANSPORTADORA: T-00007 - RAPIDO SUL"));
    // ARROZ 20 + 4 once, with its sales data; FEIJAO without any: empty
    // codes and weight 0.
    EXPECT_EQ(a[10].simplified(), QStringLiteral("ARROZ Item ARROZ 789100 EXT-1 UN 24 5,250"));
    // The quantity 24 is right-aligned in an 11-wide field from column 127, without decimals.
    EXPECT_EQ(a[10].mid(127, 11), QStringLiteral("         24"));
    EXPECT_EQ(a[11].simplified(), QStringLiteral("FEIJAO Item FEIJAO UN 12 0,000"));
    // After the items come the heading at column 11 and each observation at column 20. The
    // line-level text is absent.
    EXPECT_EQ(a.mid(12), (QStringList{QString(11, QLatin1Char(' ')) + QStringLiteral("OBSERVAÇÃO DO PEDIDO:"),
                                      QString(20, QLatin1Char(' ')) + QStringLiteral("Entregar pela manhã"),
                                      QString(20, QLatin1Char(' ')) + QStringLiteral("Ligar antes")}));
    EXPECT_EQ(p[1][3].right(12), QStringLiteral("*0000000002*"));
    EXPECT_TRUE(impressao.dicas.contains(QStringLiteral("Imprimindo...")));
}

TEST_F(PreviaPedidos, BarCodeTextAndHeaderSizeFollowTheParameters) {
    // A single blank as the start or end character means nothing is added on that side.
    const separacao::ParametrosCodigoBarras ambos{QStringLiteral("F"), 24, QStringLiteral("*"), QStringLiteral("*")};
    const separacao::ParametrosCodigoBarras nenhum{QStringLiteral("F"), 24, QStringLiteral(" "), QStringLiteral(" ")};
    const separacao::ParametrosCodigoBarras final{QStringLiteral("F"), 24, QStringLiteral(" "), QStringLiteral("*")};
    EXPECT_EQ(separacao::textoCodigoBarras(ambos, QStringLiteral("0000012345")), QStringLiteral("*0000012345*"));
    EXPECT_EQ(separacao::textoCodigoBarras(nenhum, QStringLiteral("0000012345")), QStringLiteral("0000012345"));
    EXPECT_EQ(separacao::textoCodigoBarras(final, QStringLiteral("0000012345")), QStringLiteral("0000012345*"));
    // The header grows with the font size: 6 gives 14 lines, 8 gives 15, 16 gives 16 and 24 gives
    // 17.
    for (const auto& [tamanho, linhas] : {std::pair{6, 14}, {8, 15}, {16, 16}, {24, 17}})
        EXPECT_EQ(separacao::linhasCabecalhoPedido(tamanho), linhas) << tamanho;
}

TEST_F(PreviaPedidos, ObservationsNotAskedForAreNotPrintedAndFimStillAnswersTheBox) {
    parametros("Free 3 of 9", "16", "*", "*");
    frmMovVQSepPVer* v = abre([this] {
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 12});
        executa(QStringLiteral("INSERT INTO VNDAPEOB VALUES ('01', 'MATRIZ  ', '0000000001', '  ', '001', 'Obs')"));
    });
    ASSERT_NE(v, nullptr);
    // With the box unticked, the single page has no observation heading.
    imprimePorPedido(v, false);
    ASSERT_EQ(paginas().size(), 1u);
    EXPECT_FALSE(paginas()[0].join(QLatin1Char('\n')).contains(QStringLiteral("OBSERVAÇÃO")));
    // The second run closes with Fim but ticks the box, and the observations print. paginas
    // reflects this latest job, since the first had none.
    imprimePorPedido(v, true, true);
    EXPECT_TRUE(separacao::gImprimeObservacao) << "Fim returns the ticked box too";
    EXPECT_TRUE(paginas()[0].join(QLatin1Char('\n')).contains(QStringLiteral("OBSERVAÇÃO DO PEDIDO:")));
}

TEST_F(PreviaPedidos, WithoutBarCodeParametersNothingIsPrinted) {
    // No PARAMVQCB row is inserted in this test.
    frmMovVQSepPVer* v = abre([this] { linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 12}); });
    ASSERT_NE(v, nullptr);
    // The result of this first call is dropped. Only the call made after the print is compared.
    mensagens();
    imprimePorPedido(v, false);
    EXPECT_EQ(mensagens(), QStringList{"Verifique parâmetros de impressão de código de barras"});
    // The print stops before any document or print dialog exists, and the preview stays usable.
    EXPECT_TRUE(impressao.documentos.empty());
    EXPECT_EQ(impressao.dialogosMostrados, 0);
    EXPECT_TRUE(v->cmdFim->isEnabled());
}

TEST_F(PreviaPedidos, RenderedOrderPageCarriesABarCodeThatScansBackToTheOrderNumber) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Both tools have to be found on the path. The test fails rather than skips when either is
    // missing.
    ASSERT_FALSE(pdftoppm.isEmpty()) << "poppler-utils (scripts/install-deps)";
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbar-tools (scripts/install-deps)";
    // No font of that name on this station: the renderer draws the symbol.
    parametros("Fonte Codigo Barras Inexistente", "24", "*", "*");
    frmMovVQSepPVer* v = abre([this] { linha({QStringLiteral("0004512378"), QStringLiteral("ARROZ"), 12}); });
    ASSERT_NE(v, nullptr);
    imprimePorPedido(v, false);
    // The job wrote a PDF at arquivoPdf(), which is rendered to an image next.
    ASSERT_TRUE(QFile::exists(impressao.arquivoPdf()));
    const QString imagem = pasta.filePath(QStringLiteral("pagina"));
    // pdftoppm at 150 dpi with -singlefile writes only the first page, as pagina.png in the test's
    // folder. A non-zero exit fails the test.
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                           impressao.arquivoPdf(), imagem}),
              0);
    QProcess zbar;
    // --raw prints only the decoded data and -q drops the summary. The output is compared with the
    // bare number, without the '*' that wrapped it in the printed text.
    zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), imagem + QStringLiteral(".png")});
    // zbarimg gets up to 30 seconds.
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("0004512378"));
}

TEST_F(PreviaPedidos, PerCarrierSumsPackagesPerUnitAndValuesInTheChosenCurrency) {
    frmMovVQSepPVer* v = abre([this] {
        // FILIAL gets ARROZ with 2, and the UPDATE below sets ARROZ's package to 2 in every unit.
        item(QStringLiteral("ARROZ"), 2, QStringLiteral("FILIAL"));
        // MATRIZ: 1.5 reais and 2.5 dollars of ARROZ: 4 units, 2 packages of 2
        // once rounded; FILIAL: 3 units, 2 packages of 2.
        Linha a{QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 1.5};
        a.valor = 2;
        linha(a);
        Linha b{QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 2.5};
        b.moeda = QStringLiteral("US$");
        b.valor = 1;
        linha(b);
        Linha c{QStringLiteral("0000000003"), QStringLiteral("ARROZ"), 3};
        c.unidade = QStringLiteral("FILIAL");
        c.valor = 1;
        linha(c);
        executa(QStringLiteral("UPDATE VNDAVITM SET AVITM_EMBALAGEM = 2 WHERE AVITM_COD_ITEM = 'ARROZ'"));
        // Another carrier, printed on a page of its own.
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL) "
                               "VALUES ('T', '00003', 'LENTO', 'LENTO CARGAS SA')"));
        linha({QStringLiteral("0000000004"), QStringLiteral("OLEO"), 5});
        executa(QStringLiteral("UPDATE VNDAPECD SET APECD_TRANSP = '00003' WHERE APECD_PEDIDO = '0000000004'"));
    });
    ASSERT_NE(v, nullptr);
    // The currency code is padded to five characters, like the keys in GRLAMOED.
    tela->txtMoeda->setText(QStringLiteral("R$   "));
    v->cmdImprimirTransp->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0][2], QStringLiteral("TRANSPORTADORA: 00003 - LENTO CARGAS SA"));
    // The value column's heading names the chosen currency.
    EXPECT_EQ(p[0][3].mid(138), QStringLiteral("       VALOR (R$)"));
    EXPECT_EQ(p[1][2], QStringLiteral("TRANSPORTADORA: 00007 - RAPIDO SUL TRANSPORTES LTDA"));
    const QString item = p[1][4];
    // ARROZ is summed across both units: 1.5 + 2.5 + 3 = 7,000 units. Packages are 2 + 2 = 4 (4 /
    // 2 at MATRIZ, 3 / 2 rounded up at FILIAL). The weight of 10,500 is 7 x 1,5.
    EXPECT_EQ(item.left(10), QStringLiteral("ARROZ     "));
    EXPECT_EQ(item.mid(17, 10), QStringLiteral("Item ARROZ"));
    EXPECT_EQ(item.mid(92, 15), QStringLiteral("          7,000"));
    EXPECT_EQ(item.mid(109, 11), QStringLiteral("          4"));
    EXPECT_EQ(item.mid(123, 15), QStringLiteral("         10,500"));
    // 1.5 x 2 reais + 2.5 x 1 dollar at 5 + 3 x 1 real.
    EXPECT_EQ(item.mid(139), QStringLiteral("           18,50"));
    // The carrier's total line repeats the 4 packages in the same column.
    EXPECT_EQ(p[1][5].left(46), QStringLiteral("TOTAL PARA 00007 - RAPIDO SUL TRANSPORTES LTDA"));
    EXPECT_EQ(p[1][5].mid(109, 11), QStringLiteral("          4"));
    // The selection stays sorted by carrier code.
    EXPECT_EQ(coluna(tela->grdconsultaT, 6), (QStringList{"00003", "00007", "00007"}));
    EXPECT_TRUE(impressao.dicas.contains(QStringLiteral("Imprimindo...")));
}

// Four orders over two units and two carriers: the per-order and per-carrier
// printouts read each unit's orders, items and packages together, and print
// what they print when every grouped read fails and each order, item and
// package is read by its own statement.
TEST_F(PreviaPedidos, GroupedReadsPrintWhatEachOrdersOwnStatementsPrint) {
    parametros("Free 3 of 9", "24", "*", "*");
    frmMovVQSepPVer* v = abre([this] {
        item(QStringLiteral("ARROZ"), 2, QStringLiteral("FILIAL"));
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 20});
        linha({QStringLiteral("0000000001"), QStringLiteral("FEIJAO"), 12});
        linha({QStringLiteral("0000000002"), QStringLiteral("OLEO"), 3});
        linha({QStringLiteral("0000000002"), QStringLiteral("ARROZ"), 4});
        Linha f{QStringLiteral("0000000003"), QStringLiteral("ARROZ"), 3};
        f.unidade = QStringLiteral("FILIAL");
        linha(f);
        linha({QStringLiteral("0000000004"), QStringLiteral("OLEO"), 5});
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL) "
                               "VALUES ('T', '00003', 'LENTO', 'LENTO CARGAS SA')"));
        executa(QStringLiteral("UPDATE VNDAPECD SET APECD_TRANSP = '00003' WHERE APECD_PEDIDO = '0000000004'"));
        executa(QStringLiteral("INSERT INTO VNDADFIT VALUES ('ARROZ           ', 5.25, '789100', 'EXT-1', ''), "
                               "('OLEO            ', 0.9, '789200', 'EXT-2', '')"));
        executa(QStringLiteral("INSERT INTO VNDAPEOB VALUES ('01', 'MATRIZ  ', '0000000001', '  ', '001', 'Entregar pela manhã'), "
                               "('01', 'MATRIZ  ', '0000000001', '  ', '002', 'Ligar antes'), "
                               "('01', 'MATRIZ  ', '0000000002', '01', '001', 'Da linha'), "
                               "('01', 'FILIAL  ', '0000000003', '  ', '001', 'Portão lateral')"));
    });
    ASSERT_NE(v, nullptr);
    tela->txtMoeda->setText(QStringLiteral("R$   "));
    // Each text picks out one kind of read: the items of orders, the sales data of items,
    // observations, and packages.
    const QStringList leituras = {QStringLiteral("SELECT VNDAPEIT.APEIT_COD_ITEM, ENGAITCD"), QStringLiteral("FROM VNDADFIT"),
                                  QStringLiteral("FROM VNDAPEOB"), QStringLiteral("FROM VNDAVITM")};
    // Runs both printouts under a statement observer that counts each kind of read. With porLinha,
    // it throws on any statement filtering by an IN list, so every grouped read fails and the
    // printouts read order by order and item by item.
    const auto imprime = [&](bool porLinha, std::vector<int>& contagem) {
        contagem.assign(leituras.size(), 0);
        plat::observaInstrucoes([&](const QString& sql) {
            for (qsizetype i = 0; i < leituras.size(); ++i)
                contagem[i] += sql.contains(leituras[i]) ? 1 : 0;
            if (porLinha && (sql.contains(QStringLiteral("_PEDIDO IN (")) || sql.contains(QStringLiteral("_COD_ITEM IN ("))))
                throw plat::Erro(3021, QStringLiteral("recusada"), QStringLiteral("teste"));
        });
        std::vector<QStringList> paginas;
        // By carrier first: it leaves the orders sorted by carrier, the
        // same for both runs.
        v->cmdImprimirTransp->click();
        imprimePorPedido(v, true);
        // Clearing the observer keeps later statements from being counted or refused.
        plat::observaInstrucoes({});
        // The last two documents are this call's two jobs, carrier first, and their pages are
        // gathered in that order.
        for (std::size_t d = impressao.documentos.size() - 2; d < impressao.documentos.size(); ++d)
            for (const plat::Pagina& p : impressao.documentos[d]->paginas)
                paginas.push_back(p.linhas());
        return paginas;
    };
    std::vector<int> agrupadas, porLinha;
    const auto impressas = imprime(false, agrupadas);
    // Items and observations once per unit, the sales data of the items
    // once (the branch's only item came with the head office's), packages
    // once per carrier and unit.
    EXPECT_EQ(agrupadas, (std::vector<int>{2, 1, 2, 3}));
    // The two runs are compared page by page and line by line.
    EXPECT_EQ(impressas, imprime(true, porLinha));
    // Beside the failed grouped reads, one statement per order, per item of
    // each order, per order and per item of each carrier and unit.
    EXPECT_EQ(porLinha, (std::vector<int>{2 + 4, 6, 2 + 4, 3 + 5}));
    // Six pages: two from the per-carrier job and one for each of the four orders.
    ASSERT_EQ(impressas.size(), 6u);
    // "Portão lateral" belongs to the FILIAL order, so finding it shows that the other unit's
    // observations are read too.
    EXPECT_TRUE(impressas[3].join(QLatin1Char('\n')).contains(QStringLiteral("Portão lateral")));
}

// Three orders of one customer, in reais and dollars: the per-order printout
// reads the customer's document and each of its addresses once, the
// per-carrier one each currency's rate once.
TEST_F(PreviaPedidos, PartnersAndRatesAreReadOncePerPrintout) {
    parametros("Free 3 of 9", "24", "*", "*");
    frmMovVQSepPVer* v = abre([this] {
        // One customer throughout, and three of the four lines are in dollars.
        Linha a{QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 2};
        a.moeda = QStringLiteral("US$");
        linha(a);
        linha({QStringLiteral("0000000001"), QStringLiteral("FEIJAO"), 1});
        Linha b{QStringLiteral("0000000002"), QStringLiteral("OLEO"), 3};
        b.moeda = QStringLiteral("US$");
        linha(b);
        Linha c{QStringLiteral("0000000003"), QStringLiteral("FEIJAO"), 4};
        c.moeda = QStringLiteral("US$");
        linha(c);
    });
    ASSERT_NE(v, nullptr);
    tela->txtMoeda->setText(QStringLiteral("R$   "));
    const std::vector<int> contagem = contaInstrucoes(
        {QStringLiteral("SELECT AEMPR_CGC, AEMPR_CPF"), QStringLiteral("AEMPR_CGC As CGC"), QStringLiteral("FROM GRLACOTA WHERE")},
        [&] {
            imprimePorPedido(v, false);
            v->cmdImprimirTransp->click();
        });
    // Across both printouts, the customer's document and address are each read once, and there are
    // two rate reads for the two currencies in play.
    EXPECT_EQ(contagem, (std::vector<int>{1, 1, 2}));
    const auto p = paginas();
    // All three orders share one carrier, so the per-carrier job prints one page.
    ASSERT_EQ(p.size(), 1u);
    // 2 x 10 and 3 x 10 dollars at 5, 1 x 10 reais, 4 x 10 dollars at 5.
    EXPECT_EQ(p[0].filter(QStringLiteral("TOTAL PARA")).value(0).mid(139), QStringLiteral("          460,00"));
}

// --- The selection printout ----------------------------------------------------------------

class ImpressaoSelecao : public PreviaSeparacao {
protected:
    frmMovVQSepP* abreSelecao() {
        // Builds the selection: a second customer on route NORTE; order 1 with 10 ARROZ and 2
        // FEIJAO; order 2 with 5 ARROZ for that customer; order 3 with 1 OLEO and three
        // observations. Then it runs the query.
        tela = std::make_unique<frmMovVQSepP>();
        EXPECT_TRUE(ativaJanela(tela.get()));
        cliente(QStringLiteral("00002"), QStringLiteral("NORTE"));
        linha({QStringLiteral("0000000001"), QStringLiteral("ARROZ"), 10});
        linha({QStringLiteral("0000000001"), QStringLiteral("FEIJAO"), 2});
        Linha b{QStringLiteral("0000000002"), QStringLiteral("ARROZ"), 5};
        b.cliente = QStringLiteral("00002");
        linha(b);
        linha({QStringLiteral("0000000003"), QStringLiteral("OLEO"), 1});
        executa(QStringLiteral("INSERT INTO VNDAPEOB VALUES ('01', 'MATRIZ  ', '0000000003', '  ', '001', 'um'), "
                               "('01', 'MATRIZ  ', '0000000003', '  ', '002', 'dois'), ('01', 'MATRIZ  ', '0000000003', '  ', '003', 'três')"));
        tela->cmdConsultar->click();
        return tela.get();
    }
    void imprime(int opcao, bool observacoes) {
        // Answers frmSelImpSep. optImp indexes 0, 1 and 2 pick the as-shown, by-route and
        // by-carrier layouts tested below.
        bool abriu = false;
        quandoAbrir<separacao::frmSelImpSep>(
            [opcao, observacoes](separacao::frmSelImpSep* d) {
                d->optImp[opcao]->setChecked(true);
                d->chkImpObsPV->setChecked(observacoes);
                d->cmdConfirma->click();
            },
            &abriu);
        tela->cmdImprimir->click();
        EXPECT_TRUE(abriu);
    }
    static QStringList simples(QStringList l) {
        // Collapses spaces so that lines can be compared without their column padding.
        for (QString& s : l)
            s = s.simplified();
        return l;
    }
};

TEST_F(ImpressaoSelecao, AsShownPrintsTwoLinesPerOrderItsObservationsAndTheGrandTotal) {
    abreSelecao();
    imprime(0, true);
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    // The currency chosen on the screen ends the title, R$ here.
    EXPECT_EQ(l[1].left(51), QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO EM R$"));
    EXPECT_EQ(l[2].left(21), QStringLiteral("EMPRESA DE: 00 ATÉ 99"));
    EXPECT_EQ(l[2].mid(23, 12), QStringLiteral("UNIDADE DE: "));
    EXPECT_EQ(l[2].mid(59, 21), QStringLiteral("PEDIDO DE VENDAS DE: "));
    EXPECT_EQ(l[2].mid(108), QStringLiteral("EMISSÃO: TODAS"));
    EXPECT_EQ(l[3].mid(23, 19), QStringLiteral("TRANSPORTADORA DE: "));
    EXPECT_EQ(l[3].mid(108), QStringLiteral("ENTREGA: TODAS"));
    EXPECT_EQ(l[4].mid(23, 12), QStringLiteral("PRODUTO DE: "));
    // The column heading spans two lines, matching the two lines each order takes.
    EXPECT_EQ(simples(l.mid(5, 2)), (QStringList{"EM UNIDADE NRO.PEDIDO EMISSÃO TRANSPORTADORA ROTA ENTR. NRO. ITENS QUANTIDADE "
                                                 "PESO ESTIMADO VOLUME ESTIMADO VALOR ESTIMADO",
                                                 "CLIENTE BAIRRO MUNICÍPIO UF"}));
    EXPECT_EQ(l[7].left(34), QStringLiteral("01 MATRIZ   0000000001 01/10/2026 "));
    EXPECT_EQ(l[7].mid(34, 24), QStringLiteral("T-00007 - RAPIDO SUL    "));
    EXPECT_EQ(l[7].mid(65, 3), QStringLiteral("SUL"));
    // Order 1 has 2 items and 12,000 = 10 ARROZ + 2 FEIJAO.
    EXPECT_EQ(l[7].mid(81, 11), QStringLiteral("          2"));
    EXPECT_EQ(l[7].mid(93, 15), QStringLiteral("         12,000"));
    EXPECT_EQ(l[8].mid(34, 21), QStringLiteral("C-00001 - CLIENTE 000"));
    EXPECT_EQ(l[8].mid(65, 6), QStringLiteral("Centro"));
    EXPECT_EQ(l[8].mid(127), QStringLiteral("PR"));
    // The order with three observations: its two lines, the heading and the
    // three texts.
    EXPECT_EQ(simples(l.mid(13, 4)), (QStringList{"OBSERVAÇÃO DO PEDIDO:", "um", "dois", "três"}));
    // Observation texts start at column 20.
    EXPECT_EQ(l[14].indexOf(QLatin1Char('u')), 20);
    // Three orders, three distinct items, the sums of the rows.
    EXPECT_EQ(l.last().simplified(), QStringLiteral("TOTAL 3 3 18,000 27,000 0,036 180,00"));
}

TEST_F(ImpressaoSelecao, GroupedByRouteTotalsEachRouteAndLeavesTheGridSortedByIt) {
    abreSelecao();
    imprime(1, false);
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // Grouped layouts add a group heading line before the column headings.
    EXPECT_EQ(simples(p[0].mid(5, 3)), (QStringList{"ROTA DE ENTREGA",
                                                    "EM UNIDADE NRO.PEDIDO EMISSÃO TRANSPORTADORA NRO. ITENS QUANTIDADE PESO ESTIMADO "
                                                    "VOLUME ESTIMADO VALOR ESTIMADO",
                                                    "CLIENTE BAIRRO MUNICÍPIO UF"}));
    QStringList corpo = simples(p[0].mid(8));
    // ARROZ in both orders of route SUL counts once in its group and once
    // in the grand total.
    EXPECT_EQ(corpo, (QStringList{"NORTE",
                                  "01 MATRIZ 0000000002 01/10/2026 T-00007 - RAPIDO SUL 1 5,000 7,500 0,010 50,00",
                                  "C-00002 - CLIENTE 00002 Centro Curitiba PR",
                                  "TOTAL 1 1 5,000 7,500 0,010 50,00",
                                  "SUL",
                                  "01 MATRIZ 0000000001 01/10/2026 T-00007 - RAPIDO SUL 2 12,000 18,000 0,024 120,00",
                                  "C-00001 - CLIENTE 00001 Centro Curitiba PR",
                                  "01 MATRIZ 0000000003 01/10/2026 T-00007 - RAPIDO SUL 1 1,000 1,500 0,002 10,00",
                                  "C-00001 - CLIENTE 00001 Centro Curitiba PR",
                                  "TOTAL 2 3 13,000 19,500 0,026 130,00",
                                  "TOTAL 3 3 18,000 27,000 0,036 180,00"}));
    // After printing, the grid is ordered by route, so order 2 (NORTE) moves to the top.
    EXPECT_EQ(coluna(tela->grdconsultaT, 2), (QStringList{"0000000002", "0000000001", "0000000003"}));
}

TEST_F(ImpressaoSelecao, GroupedByCarrierHeadsEachCarrierAndCountsItsItems) {
    abreSelecao();
    // A second carrier with only a short name is given to order 3. The query is rerun so the grid
    // sees it.
    executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('T', '00003', 'LENTO')"));
    executa(QStringLiteral("UPDATE VNDAPECD SET APECD_TRANSP = '00003' WHERE APECD_PEDIDO = '0000000003'"));
    tela->cmdConsultar->click();
    imprime(2, false);
    QStringList corpo = simples(paginas()[0].mid(8));
    // Carrier 00007's two orders share ARROZ, so its item count is 2 (ARROZ, FEIJAO) while
    // quantities add up: 12 + 5 = 17.
    EXPECT_EQ(corpo, (QStringList{"T-00003 - LENTO",
                                  "01 MATRIZ 0000000003 01/10/2026 C-00001 - CLIENTE 00001 SUL 1 1,000 1,500 0,002 10,00",
                                  "Centro Curitiba PR",
                                  "TOTAL 1 1 1,000 1,500 0,002 10,00",
                                  "T-00007 - RAPIDO SUL",
                                  "01 MATRIZ 0000000001 01/10/2026 C-00001 - CLIENTE 00001 SUL 2 12,000 18,000 0,024 120,00",
                                  "Centro Curitiba PR",
                                  "01 MATRIZ 0000000002 01/10/2026 C-00002 - CLIENTE 00002 NORTE 1 5,000 7,500 0,010 50,00",
                                  "Centro Curitiba PR",
                                  "TOTAL 2 2 17,000 25,500 0,034 170,00",
                                  "TOTAL 3 3 18,000 27,000 0,036 180,00"}));
}

} // namespace
