/*
 * Exercises plat::Grade, a table widget whose text cells are addressed by grid row and column,
 * both through its property-style setters and getters and through the Qt view it exposes. Most
 * tests build a grid off screen, fill it with setRows, setCols and setTextMatrix, then check
 * texts, the current cell, the selection, per-cell formatting and sorting. The GradeNaTela fixture
 * shows the grid so that real mouse and key events reach it. Failures surface as plat::Erro
 * exceptions, and numeroDoErro turns each one into its number. Pixel and width comparisons check
 * that the grid's own painting and plat::larguraTexto match Qt exactly.
 */
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

using plat::Grade;
using plat::TipoOrdem;

namespace {

// Texts of a column from row `de` down, joined by "|".
QString coluna(const Grade& g, int c, int de = 0) {
    // Starts at row 0 by default, so fixed rows come first; for example, texts T, a and b read
    // from de = 1 give "a|b".
    QStringList t;
    for (int l = de; l < g.Rows(); ++l)
        t << g.TextMatrix(l, c);
    return t.join(QLatin1Char('|'));
}

// The grid is resized to exactly one row per text before writing, so the column holds only these
// texts; other columns keep whatever the resize leaves them.
void preencheColuna(Grade& g, int c, const QStringList& textos) {
    g.setRows(int(textos.size()));
    for (int l = 0; l < textos.size(); ++l)
        g.setTextMatrix(l, c, textos[l]);
}

// Returns the numero of the plat::Erro that f throws, or 0 when f throws nothing; any other
// exception passes through to the test.
int numeroDoErro(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::Erro& e) {
        return e.numero;
    }
    return 0;
}

TEST(Grade, NewGridHasTwoByTwoCellsOneFixedRowAndTheFirstDataCellCurrent) {
    Grade g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.ColAlignment(0), plat::AlinhaGeral);
    EXPECT_GT(g.ColWidth(1), 0);
}

TEST(Grade, ChangingRowsAndColumnsKeepsTheTextsOfTheCellsThatRemain) {
    Grade g;
    g.setRows(3);
    g.setCols(3);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(l, c, QStringLiteral("%1%2").arg(l).arg(c));

    // Growing adds empty cells. Shrinking and then growing again shows that dropped cells come
    // back empty rather than with their old texts.
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(2, 2), "22");
    EXPECT_EQ(g.TextMatrix(1, 4), "");
    g.setCols(2);
    g.setCols(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "21");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    g.setRows(2);
    g.setRows(4);
    // Rows 2 and 3 lost their texts when the grid shrank to two rows, hence the two empty pieces
    // at the end.
    EXPECT_EQ(coluna(g, 0), "00|10||");
}

TEST(Grade, CellsOutsideTheGridRaiseError381) {
    Grade g;
    g.setRows(3);
    g.setCols(4);
    // Each pair lies one step past one edge of the 3x4 grid.
    const std::pair<int, int> fora[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 4}};
    for (const auto& [l, c] : fora) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(l).arg(c).toStdString());
        EXPECT_EQ(numeroDoErro([&] { g.TextMatrix(l, c); }), plat::ErroIndiceForaDoIntervalo);
        EXPECT_EQ(numeroDoErro([&] { g.setTextMatrix(l, c, "x"); }), plat::ErroIndiceForaDoIntervalo);
    }
    EXPECT_EQ(numeroDoErro([&] { g.setRow(3); }), plat::ErroIndiceForaDoIntervalo);
    EXPECT_EQ(numeroDoErro([&] { g.setColSel(4); }), plat::ErroIndiceForaDoIntervalo);
    EXPECT_EQ(numeroDoErro([&] { g.setColWidth(4, 100); }), plat::ErroIndiceForaDoIntervalo);
    // Bad property values raise ErroValorPropriedade instead of the index error: alignment 10, and
    // four fixed rows in a grid of only three.
    EXPECT_EQ(numeroDoErro([&] { g.setCellAlignment(10); }), plat::ErroValorPropriedade);
    EXPECT_EQ(numeroDoErro([&] { g.setFixedRows(4); }), plat::ErroValorPropriedade);
}

TEST(Grade, PassingTheCellLimitRaisesError7AndLeavesTheGridAsItWas) {
    Grade g;
    // With a limit of 100 cells, 10x10 is the largest grid allowed; an eleventh row or column
    // would need 110 cells.
    g.setLimiteCelulas(100);
    g.setCols(10);
    g.setRows(10);
    g.setTextMatrix(9, 9, "fim");

    try {
        g.setRows(11);
        FAIL() << "no error";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero, plat::ErroFaltaMemoria);
        EXPECT_EQ(e.descricao, "Memória insuficiente");
    }
    EXPECT_EQ(numeroDoErro([&] { g.setCols(11); }), plat::ErroFaltaMemoria);
    // AddItem also needs an eleventh row, so it fails in the same way.
    EXPECT_EQ(numeroDoErro([&] { g.AddItem("a\tb"); }), plat::ErroFaltaMemoria);
    // None of the three failures changes the size or the last cell's text.
    EXPECT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.Cols(), 10);
    EXPECT_EQ(g.TextMatrix(9, 9), "fim");
}

TEST(Grade, SettingRowOrColCollapsesTheSelectionOntoTheCurrentCell) {
    Grade g;
    g.setRows(6);
    g.setCols(6);
    g.setRow(2);
    g.setCol(3);
    // The selection end may lie on either side of the current cell; here it spans rows 2 to 5 and
    // columns 1 to 3.
    g.setRowSel(5);
    g.setColSel(1);
    EXPECT_EQ(g.RowSel(), 5);
    EXPECT_EQ(g.ColSel(), 1);
    // setRow collapses both ends onto the current cell, so ColSel also returns from 1 to the
    // current column, 3.
    g.setRow(4);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.ColSel(), 3);
    g.setColSel(0);
    g.setCol(2);
    EXPECT_EQ(g.ColSel(), 2);
    EXPECT_EQ(g.RowSel(), 4);

    // Shrinking to three rows clamps Row from 4 to the last row, 2, and RowSel follows it.
    g.setRows(3); // the current cell stays inside the grid
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 2);
}

TEST(Grade, CellFormattingBelongsToTheCurrentCellOnly) {
    Grade g;
    g.setRows(3);
    g.setCols(3);
    g.setColAlignment(1, plat::AlinhaCentro);
    g.setRow(1);
    g.setCol(1);
    g.setCellAlignment(plat::AlinhaDireitaCentro);
    g.setCellFontBold(true);
    g.setCellForeColor(Qt::red);
    g.setCellBackColor(Qt::yellow);
    const QColor textoPadrao = g.palette().color(QPalette::Text);

    g.setRow(2);
    // A cell without an alignment of its own reports its column's alignment.
    EXPECT_EQ(g.CellAlignment(), plat::AlinhaCentro); // the column's
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellForeColor(), textoPadrao);
    g.setRow(1);
    EXPECT_EQ(g.CellAlignment(), plat::AlinhaDireitaCentro);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellForeColor(), QColor(Qt::red));
    EXPECT_EQ(g.CellBackColor(), QColor(Qt::yellow));

    // An invalid QColor removes the cell's own colour, so the getter falls back to the palette's
    // text colour.
    g.setCellForeColor(QColor()); // back to the grid's colour
    EXPECT_EQ(g.CellForeColor(), textoPadrao);

    // Clear drops per-cell formatting but keeps the column alignment and the grid size.
    g.Clear();
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), plat::AlinhaCentro);
    EXPECT_EQ(g.Rows(), 3);
}

TEST(Grade, WidthsAreTwipsAndZeroHidesTheColumn) {
    Grade g;
    g.setCols(3);
    g.setColWidth(0, 1500);
    g.setColWidth(1, 0);
    g.setColWidth(2, -1);
    // The view applies the widths only once pending events are processed.
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidth(0), 1500);
    // 1500 twips showing as 100 pixels here, and 300 as 20 below, fix the ratio at 15 twips per
    // pixel.
    EXPECT_EQ(g.columnWidth(0), 100);
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.ColWidth(2), 960); // the default
    g.setColWidth(1, 300);
    QApplication::processEvents();
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.columnWidth(1), 20);
}

TEST(Grade, FixedRowsAreTheHeadingOfTheView) {
    Grade g;
    g.setRows(4);
    g.setCols(2);
    g.setTextMatrix(0, 0, "Empresa");
    g.setTextMatrix(1, 0, "Código");
    g.setTextMatrix(2, 0, "01");
    QApplication::processEvents();
    // The model exposes only the data rows: four rows with one fixed leave three, and the fixed
    // row's text becomes the horizontal header.
    ASSERT_EQ(g.model()->rowCount(), 3);
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Empresa");

    g.setFixedRows(2);
    QApplication::processEvents();
    EXPECT_EQ(g.model()->rowCount(), 2);
    // Two fixed rows stack their texts in the header, joined by a newline, and model row 0 is now
    // grid row 2.
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Empresa\nCódigo");
    EXPECT_EQ(g.model()->index(0, 0).data().toString(), "01");

    g.setFixedRows(0);
    QApplication::processEvents();
    // With no fixed rows there is nothing to show in the header.
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
}

TEST(Grade, AddItemSplitsTabsAndRemoveItemTakesOutADataRow) {
    Grade g;
    g.setRows(1);
    g.setCols(3);
    // Pieces beyond the three columns are dropped, so "d" lands nowhere; without an index, the row
    // is appended.
    g.AddItem("a\tb\tc\td");
    // Index 1 inserts before the row just appended, pushing it down to row 2.
    g.AddItem("x", 1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(coluna(g, 0), "|x|a");
    EXPECT_EQ(g.TextMatrix(2, 2), "c");
    EXPECT_EQ(g.TextMatrix(1, 1), "");

    g.setRow(2);
    g.setCol(0);
    g.setCellFontBold(true);
    // Removing row 1 moves row 2, with its bold cell, up to row 1.
    g.RemoveItem(1);
    EXPECT_EQ(coluna(g, 0), "|a");
    g.setRow(1);
    EXPECT_TRUE(g.CellFontBold()); // the formatting moved up with its row
    EXPECT_EQ(numeroDoErro([&] { g.RemoveItem(0); }), plat::ErroIndiceForaDoIntervalo); // the heading stays
}

TEST(Grade, SortsTheDataRowsByOneColumnInEitherDirection) {
    struct Caso {
        const char* nome;
        TipoOrdem tipo;
        QStringList textos; // below a heading row
        QString ascendente;
        QString descendente;
    };
    // The expected orders show the rules. Texto compares by character code, so the empty text
    // comes first and "B" sorts before "a". Numero reads a comma as the decimal point and dots as
    // thousands, counts "abc" as 0 (between -2 and 9,5), and still separates 30-digit keys that
    // differ only in their last digit. Generico puts numbers before texts and ignores case. Each
    // descending order is the exact reverse of the ascending one.
    const Caso casos[] = {
        {"text, case-sensitive", TipoOrdem::Texto, {"b", "B", "a", "", "ab"}, "|B|a|ab|b", "b|ab|a|B|"},
        {"numbers: decimal comma, thousands, sign, long keys, text as 0",
         TipoOrdem::Numero,
         {"10", "9,5", "-2", "1.000,25", "abc", "123456789012345678901234567890", "123456789012345678901234567891"},
         "-2|abc|9,5|10|1.000,25|123456789012345678901234567890|123456789012345678901234567891",
         "123456789012345678901234567891|123456789012345678901234567890|1.000,25|10|9,5|abc|-2"},
        {"dates as hidden YYYYMMDD keys", TipoOrdem::Numero, {"20240131", "20231231", "20240201"},
         "20231231|20240131|20240201", "20240201|20240131|20231231"},
        {"generic: numbers first, texts without case", TipoOrdem::Generico, {"b", "10", "A", "9", "c"},
         "9|10|A|b|c", "c|b|A|10|9"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Grade g;
        g.setCols(1);
        preencheColuna(g, 0, QStringList{"Título"} + caso.textos);
        // A second argument of false sorts ascending, and only the rows below the heading move.
        g.ordena(0, false, caso.tipo);
        EXPECT_EQ(coluna(g, 0, 1), caso.ascendente);
        EXPECT_EQ(g.TextMatrix(0, 0), "Título");
        g.ordena(0, true, caso.tipo);
        EXPECT_EQ(coluna(g, 0, 1), caso.descendente);
    }
}

TEST(Grade, SortMovesWholeRowsWithTheirFormattingAndKeepsTiesInOrder) {
    Grade g;
    g.setCols(3);
    g.setRows(5);
    const char* linhas[][3] = {{"K", "Cod", "Nome"}, {"2", "b1", "B"}, {"1", "a", "A"}, {"2", "b2", "C"}, {"0", "z", "Z"}};
    for (int l = 0; l < 5; ++l)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(l, c, linhas[l][c]);
    g.setRow(2);
    g.setCol(1);
    g.setCellFontBold(true);
    g.setCellAlignment(plat::AlinhaDireitaTopo);
    // A zero width hides the key column, yet sorting by it still works.
    g.setColWidth(0, 0); // column 0 is a hidden sort key

    // Descending by K. The two rows with key 2 keep their original order, b1 before b2, so ties
    // are stable.
    g.ordena(0, true, TipoOrdem::Numero);
    EXPECT_EQ(coluna(g, 1), "Cod|b1|b2|a|z");
    EXPECT_EQ(coluna(g, 2), "Nome|B|C|A|Z");
    // The formatted cell held "a" at row 2; after the sort "a" is at row 3, and its bold text and
    // alignment moved with it.
    g.setRow(3);
    g.setCol(1);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), plat::AlinhaDireitaTopo);

    g.ordena(0, false, TipoOrdem::Numero);
    // The ascending sort also leaves b1 before b2 rather than reversing the tie.
    EXPECT_EQ(coluna(g, 1), "Cod|z|a|b1|b2");
}

TEST(Grade, AlternatingSortsStartWithTheGridsFirstDirection) {
    for (const bool primeiraDescendente : {true, false}) {
        Grade g;
        g.setCols(1);
        preencheColuna(g, 0, {"T", "b", "c", "a"});
        // The flag sets the direction of the first ordenaAlternando call, and each later call
        // flips it; after two calls the flag reads as it did before.
        g.setProximaOrdemDescendente(primeiraDescendente);
        g.ordenaAlternando(0);
        EXPECT_EQ(coluna(g, 0, 1), primeiraDescendente ? "c|b|a" : "a|b|c");
        g.ordenaAlternando(0);
        EXPECT_EQ(coluna(g, 0, 1), primeiraDescendente ? "a|b|c" : "c|b|a");
        EXPECT_EQ(g.proximaOrdemDescendente(), primeiraDescendente);
    }
}

// A grid on screen with 5 rows (one fixed) and 4 columns of texts "lc".
class GradeNaTela : public ::testing::Test {
protected:
    // Each cell holds its row digit followed by its column digit, for example "32" at row 3,
    // column 2. Events are sent only once the window is exposed.
    void SetUp() override {
        g.setRows(5);
        g.setCols(4);
        for (int l = 0; l < 5; ++l)
            for (int c = 0; c < 4; ++c)
                g.setTextMatrix(l, c, QStringLiteral("%1%2").arg(l).arg(c));
        g.resize(400, 200);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    QPoint centro(int linha, int coluna) {
        // Grid rows count the fixed row and model rows do not, so FixedRows is subtracted first;
        // for example, grid row 3 is model row 2.
        return g.visualRect(g.model()->index(linha - g.FixedRows(), coluna)).center();
    }
    Grade g;
};

TEST_F(GradeNaTela, MouseAndKeysSelectARangeWhoseStartIsTheCurrentCell) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(3, 2));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.RowSel(), 3);
    // Shift with an arrow moves only the far end of the range: one step up gives RowSel 2, two
    // steps left give ColSel 0, while Row and Col stay at the clicked cell.
    QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 0);

    // A plain arrow moves on from the far end, from row 2 down to row 3 in column 0, makes that
    // the current cell and collapses the range.
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 0);
}

TEST_F(GradeNaTela, ProgrammedSelectionIsShownByTheView) {
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(2);
    g.setColSel(3);
    QApplication::processEvents();
    // Rows 1 to 2 by columns 1 to 3 make six cells. The view's current index is the far end, grid
    // row 2 in column 3, which is model row 1.
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 6);
    EXPECT_EQ(g.currentIndex(), g.model()->index(1, 3));
}

TEST_F(GradeNaTela, ClicksDoubleClicksAndKeysAreSignalled) {
    QSignalSpy cliques(&g, &Grade::clique);
    QSignalSpy cabecalho(&g, &Grade::cliqueCabecalho);
    QSignalSpy duplos(&g, &Grade::duploClique);
    QSignalSpy teclas(&g, &Grade::teclaPressionada);

    QHeaderView* cab = g.horizontalHeader();
    // A point 5 pixels inside header section 2 counts as a click on that column's title.
    const QPoint titulo(cab->sectionViewportPosition(2) + 5, cab->height() / 2);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, titulo);
    ASSERT_EQ(cabecalho.size(), 1);
    EXPECT_EQ(cabecalho[0][0].toInt(), 2);
    // The header click also raises clique, with the fixed row 0 and the clicked column.
    ASSERT_EQ(cliques.size(), 1);
    EXPECT_EQ(cliques[0][0].toInt(), 0);
    EXPECT_EQ(cliques[0][1].toInt(), 2);

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(2, 1));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, centro(2, 1));
    ASSERT_FALSE(duplos.isEmpty());
    // duploClique reports grid rows, which include the fixed row.
    EXPECT_EQ(duplos.last()[0].toInt(), 2);
    EXPECT_EQ(duplos.last()[1].toInt(), 1);
    EXPECT_EQ(g.Row(), 2);

    QTest::keyClick(&g, Qt::Key_F2);
    ASSERT_EQ(teclas.size(), 1);
    EXPECT_EQ(teclas[0][0].toInt(), int(Qt::Key_F2));
}

// The grid draws its one-line texts itself: pixel for pixel what the style
// draws, in every alignment, selected or not, with the focus frame, colours,
// bold, fixed columns, texts wider than their cell, and the cells it leaves
// to the style (several lines, control characters, other scripts).
TEST(GradeDesenho, CellsLookExactlyAsTheStyleDrawsThem) {
    Grade g;
    g.setRows(12);
    g.setCols(5);
    g.setFixedCols(1);
    const QString textos[] = {QStringLiteral("Ação 12"), QStringLiteral("1.234,56"), QStringLiteral("AV To Wa"),
                              QStringLiteral("um texto bem mais largo que a sua coluna"), QString(),
                              QStringLiteral("linha\nduas"), QStringLiteral("a\tb"), QStringLiteral("שלום"),
                              QStringLiteral("Ωμέγα Жук"), QStringLiteral("  "), QStringLiteral("x"),
                              QStringLiteral("€ 10,00")};
    for (int l = 0; l < 12; ++l)
        for (int c = 0; c < 5; ++c) {
            // Each cell gets one of the twelve texts, offset by row plus column, so every text
            // appears in several columns, alignments and colour combinations.
            g.setTextMatrix(l, c, textos[(l + c) % 12]);
            g.setRow(l);
            g.setCol(c);
            if (l > 0)
                g.setCellAlignment((l * 5 + c) % 10);
            if ((l + c) % 7 == 3)
                g.setCellForeColor(Qt::darkRed);
            if ((l + c) % 5 == 2)
                g.setCellBackColor(Qt::yellow);
            if ((l * c) % 4 == 3)
                g.setCellFontBold(true);
        }
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, 1200 + 300 * c);
    g.resize(560, 260);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // With focus, the current cell draws its focus frame in both captures.
    g.setFocus();
    g.setRow(3);
    g.setCol(2);
    g.setRowSel(6);
    g.setColSel(4);
    const auto retrato = [&] {
        QApplication::processEvents();
        return g.grab().toImage();
    };
    // Both captures show the same grid state: the plain QStyledItemDelegate draws the reference
    // image, and then the grid's own delegate is put back.
    auto* nossoDelegado = g.itemDelegate();
    g.setItemDelegate(new QStyledItemDelegate(&g));
    const QImage estilo = retrato();
    g.setItemDelegate(nossoDelegado);
    const QImage nosso = retrato();
    ASSERT_EQ(nosso.size(), estilo.size());
    int diferentes = 0;
    for (int y = 0; y < nosso.height(); ++y)
        for (int x = 0; x < nosso.width(); ++x)
            diferentes += nosso.pixel(x, y) != estilo.pixel(x, y);
    // When EXPEDICAO_CAPTURAS names a directory, both images are saved there so that any mismatch
    // can be inspected.
    if (diferentes > 0 && qEnvironmentVariableIsSet("EXPEDICAO_CAPTURAS")) {
        nosso.save(qEnvironmentVariable("EXPEDICAO_CAPTURAS") + QStringLiteral("/grade-nosso.png"));
        estilo.save(qEnvironmentVariable("EXPEDICAO_CAPTURAS") + QStringLiteral("/grade-estilo.png"));
    }
    EXPECT_EQ(diferentes, 0);
}

TEST(LarguraTexto, MatchesTheLaidOutWidthOfTheText) {
    QFont fontes[] = {QApplication::font(), QFont(QStringLiteral("Arial"), 12), QFont(QStringLiteral("Courier New"), 10)};
    fontes[1].setBold(true);
    const QString textos[] = {
        " AV To Wa ", " Ação Expedição ", " 1.234.567,89 ", " ÁÉÍÓÚ àç ", " office fluffy ", " Ωμέγα Жук ", "  ", "x\ty", "",
        // f-ligatures within longer texts, at the ends, twice, next to other words.
        " Rua Augusta, - de 1500 ao fim, Jardim das Flores, SP ", "fim", "fi", " ff ffi ffl fff ", "Taff. Fl fluffiest", "e-fil,afim Ação",
    };
    for (const QFont& f : fontes) {
        const QFontMetrics fm(f);
        for (const QString& t : textos) {
            SCOPED_TRACE((f.family() + QLatin1Char(':') + t).toStdString());
            // The width must equal QFontMetrics::horizontalAdvance exactly, with no allowance for
            // rounding.
            EXPECT_EQ(plat::larguraTexto(f, t), fm.horizontalAdvance(t));
            EXPECT_EQ(plat::larguraTexto(f, t), fm.horizontalAdvance(t)); // once measured, the same
            // In pieces, kerned across their joins.
            EXPECT_EQ(plat::larguraTexto(f, {u"A", t, u"V"}), fm.horizontalAdvance(QLatin1Char('A') + t + QLatin1Char('V')));
        }
    }
}

} // namespace
