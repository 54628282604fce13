/*
 * Exercises the grid routines of core: widening a column to fit a cell's text, making that cell
 * current with an alignment, finding a grid by its type on the active screen, zeroing column
 * widths, raising plat::Erro numbers and copying a selection to the clipboard. ModAjuGTest builds
 * a screen with five named grids and points core::gTelaAtiva at it for each test, putting the
 * earlier getter back afterwards. Its largura helper predicts widths from the screen's font.
 * CopiaSelecaoTest works on one standalone grid and reads the copied text back from the
 * application clipboard.
 */
#include "core/grade/ModAjuG.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

using plat::Grade;

namespace {

// The grid of type n carries the name kNomes[n - 1], and the routines find grids on the screen by
// these names.
const char* const kNomes[] = {"grdconsulta", "grdconsultaT", "grdconsultaD", "grdconsultaR", "grdconsultaN"};

// A screen with the five named grids, in a font of its own (larger than the
// grids'), made the active screen.
class ModAjuGTest : public ::testing::Test {
protected:
    // The screen's font is made 6 points larger while each grid keeps the application font, so the
    // two fonts differ and the width test can show which one the routine measures with.
    void SetUp() override {
        QFont f = tela.font();
        f.setPointSize(f.pointSize() + 6);
        tela.setFont(f);
        for (int i = 0; i < 5; ++i) {
            grades[i] = new Grade(&tela);
            grades[i]->setObjectName(QString::fromLatin1(kNomes[i]));
            grades[i]->setFont(QApplication::font());
            grades[i]->setRows(6);
            grades[i]->setCols(8);
        }
        // The getter is swapped for one that returns this fixture's screen; TearDown restores the
        // saved one so no later code calls a lambda holding a destroyed fixture.
        anterior = core::gTelaAtiva;
        core::gTelaAtiva = [this] { return &tela; };
    }
    void TearDown() override { core::gTelaAtiva = anterior; }

    // The width the cell routine gives a text: with a blank on each side, in
    // the screen's font, in twips.
    int largura(const QString& texto) const {
        // Pixels become twips at 15 per pixel: if " AB " advances 30 pixels, the expected width is
        // 450.
        return QFontMetrics(tela.font()).horizontalAdvance(QLatin1Char(' ') + texto + QLatin1Char(' ')) * 15;
    }
    // Types are counted from 1, the array from 0.
    Grade& grade(int tipo) { return *grades[tipo - 1]; }

    QWidget tela;
    // Each grid is created with the screen as parent; one test deletes grades[1] and nulls it
    // itself.
    Grade* grades[5] = {};
    std::function<QWidget*()> anterior;
};

// Runs f and returns the numero of any plat::Erro it throws, or 0 when it returns normally; other
// exceptions pass through.
int numeroDoErro(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::Erro& e) {
        return e.numero;
    }
    return 0;
}

// Column 2 starts at 0 after ZeraLarguras; "AB" sets it, "ABCDEF" widens it, and "AB" again leaves
// it, so the width only grows.
TEST_F(ModAjuGTest, WidthsOnlyGrowToTheTextWithABlankOnEachSideInTheScreensFont) {
    core::ZeraLarguras(8);
    core::AjustaCelula(1, 2, 1, "AB");
    EXPECT_EQ(grade(1).ColWidth(2), largura("AB"));
    core::AjustaCelula(2, 2, 1, "ABCDEF");
    EXPECT_EQ(grade(1).ColWidth(2), largura("ABCDEF"));
    core::AjustaCelula(3, 2, 1, "AB");
    EXPECT_EQ(grade(1).ColWidth(2), largura("ABCDEF"));
    // The screen's font measures wider than the grid's, so the equalities above show the routine
    // measures in the screen's font.
    EXPECT_GT(largura("ABCDEF"), QFontMetrics(grade(1).font()).horizontalAdvance(" ABCDEF ") * 15);

    // A column already wider than the text keeps its width.
    grade(1).setColWidth(3, 30000);
    core::AjustaCelula(1, 3, 1, "ABCDEF");
    EXPECT_EQ(grade(1).ColWidth(3), 30000);
}

TEST_F(ModAjuGTest, TheCellRoutineMakesTheCellCurrentWithItsAlignmentAndWritesNothing) {
    Grade& g = grade(1);
    // A selection spanning rows 1 to 5 is set first so the call can be seen to collapse it onto
    // the one cell.
    g.setRow(5);
    g.setRowSel(1);
    g.setTextMatrix(3, 4, "antes");
    for (const int alinhamento : {1, 4, 6, 7}) {
        core::AjustaCelula(3, 4, alinhamento, "depois");
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), 4);
        EXPECT_EQ(g.RowSel(), 3);
        EXPECT_EQ(g.ColSel(), 4);
        EXPECT_EQ(g.CellAlignment(), alinhamento);
    }
    // The cell still holds its old text: the text passed in is only measured.
    EXPECT_EQ(g.TextMatrix(3, 4), "antes");
    // Formatting set right after the call lands on that cell.
    g.setCellFontBold(true);
    // Moving to another row shows the bold went to cell (3, 4) alone.
    g.setRow(2);
    EXPECT_FALSE(g.CellFontBold());
}

// Each case names the grid expected to widen, 0 for none; type 7 in AjustaCelulaGrade lands on
// grid 2, and form types 0 and 6 widen nothing and raise no error.
TEST_F(ModAjuGTest, EachRoutineWorksOnItsOwnGrid) {
    struct Caso {
        const char* nome;
        std::function<void()> chamada;
        int tipo; // 0: none
    };
    const Caso casos[] = {
        {"AjustaCelulaGrade 1", [] { core::AjustaCelulaGrade(1, 1, 1, 1, "texto"); }, 1},
        {"AjustaCelulaGrade 2", [] { core::AjustaCelulaGrade(2, 1, 1, 1, "texto"); }, 2},
        {"AjustaCelulaGrade 7", [] { core::AjustaCelulaGrade(7, 1, 1, 1, "texto"); }, 2},
        {"AjustaCelula", [] { core::AjustaCelula(1, 1, 1, "texto"); }, 1},
        {"Form 1", [this] { core::AjustaCelulaGradeForm(1, &tela, 1, 1, 1, "texto"); }, 1},
        {"Form 2", [this] { core::AjustaCelulaGradeForm(2, &tela, 1, 1, 1, "texto"); }, 2},
        {"Form 3", [this] { core::AjustaCelulaGradeForm(3, &tela, 1, 1, 1, "texto"); }, 3},
        {"Form 4", [this] { core::AjustaCelulaGradeForm(4, &tela, 1, 1, 1, "texto"); }, 4},
        {"Form 5", [this] { core::AjustaCelulaGradeForm(5, &tela, 1, 1, 1, "texto"); }, 5},
        {"Form 0", [this] { core::AjustaCelulaGradeForm(0, &tela, 1, 1, 1, "texto"); }, 0},
        {"Form 6", [this] { core::AjustaCelulaGradeForm(6, &tela, 1, 1, 1, "texto"); }, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Column 1 of every grid is reset to 0, so any grid the call touches shows the text's
        // width and the rest stay 0.
        for (Grade* g : grades)
            g->setColWidth(1, 0);
        caso.chamada();
        for (int tipo = 1; tipo <= 5; ++tipo)
            EXPECT_EQ(grade(tipo).ColWidth(1), tipo == caso.tipo ? largura("texto") : 0) << kNomes[tipo - 1];
    }
}

// Only columns 0 to 4 of the chosen grid are zeroed; form type 9 chooses none.
TEST_F(ModAjuGTest, ZeraLargurasZeroesTheFirstNColumnsOfItsGrid) {
    struct Caso {
        const char* nome;
        std::function<void()> chamada;
        int tipo;
    };
    const Caso casos[] = {
        {"ZeraLarguras", [] { core::ZeraLarguras(5); }, 1},
        {"ZeraLargurasGradeT", [] { core::ZeraLargurasGradeT(5); }, 2},
        {"Form 4", [this] { core::ZeraLargurasGradeForm(4, &tela, 5); }, 4},
        {"Form 9", [this] { core::ZeraLargurasGradeForm(9, &tela, 5); }, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Widths 1000 to 1007 differ per column, so a zeroed or shifted column shows.
        for (Grade* g : grades)
            for (int c = 0; c < 8; ++c)
                g->setColWidth(c, 1000 + c);
        caso.chamada();
        for (int tipo = 1; tipo <= 5; ++tipo)
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(grade(tipo).ColWidth(c), tipo == caso.tipo && c < 5 ? 0 : 1000 + c) << tipo << "," << c;
    }
}

TEST_F(ModAjuGTest, AMissingGridOrScreenOrACellOutsideTheGridRaisesAnError) {
    // With grid 2 deleted, every lookup of grdconsultaT fails with ErroObjetoNaoDefinido, as do a
    // null screen and a null grid.
    delete grades[1];
    grades[1] = nullptr;
    EXPECT_EQ(numeroDoErro([] { core::AjustaCelulaGrade(2, 1, 1, 1, "x"); }), plat::ErroObjetoNaoDefinido);
    EXPECT_EQ(numeroDoErro([] { core::ZeraLargurasGradeT(3); }), plat::ErroObjetoNaoDefinido);
    EXPECT_EQ(numeroDoErro([] { core::AjustaCelulaGradeForm(1, nullptr, 1, 1, 1, "x"); }), plat::ErroObjetoNaoDefinido);
    EXPECT_EQ(numeroDoErro([] { core::CopiaSelecaoGrade(nullptr); }), plat::ErroObjetoNaoDefinido);

    // Indices start at 0: column 8 of an 8-column grid and row 6 of a 6-row grid are outside, and
    // ZeraLarguras accepts at most the column count.
    EXPECT_EQ(numeroDoErro([] { core::AjustaCelula(1, 8, 1, "x"); }), plat::ErroIndiceForaDoIntervalo);
    EXPECT_EQ(numeroDoErro([] { core::AjustaCelula(6, 1, 1, "x"); }), plat::ErroIndiceForaDoIntervalo);
    EXPECT_EQ(numeroDoErro([] { core::ZeraLarguras(9); }), plat::ErroIndiceForaDoIntervalo);

    // A grid found once and then replaced is found again.
    Grade* nova = new Grade(&tela);
    nova->setObjectName("grdconsultaT");
    // The new grid is found under the old name, so no earlier lookup is held; since widths only
    // grow, the result is the larger of its starting width and the text's.
    core::AjustaCelulaGrade(2, 1, 1, 1, "x");
    EXPECT_EQ(nova->ColWidth(1), std::max(960, largura("x")));
    EXPECT_EQ(nova->Col(), 1);

    // A getter returning a null screen fails the same way as a missing grid.
    core::gTelaAtiva = [] { return static_cast<QWidget*>(nullptr); };
    EXPECT_EQ(numeroDoErro([] { core::AjustaCelula(1, 1, 1, "x"); }), plat::ErroObjetoNaoDefinido);
}

// Texts "lc" in a 6 × 8 grid whose columns 4 and 6 are hidden.
class CopiaSelecaoTest : public ::testing::Test {
protected:
    // Each cell holds its row then its column, so cell (2, 1) reads "21"; a width of 0 hides
    // columns 4 and 6.
    void SetUp() override {
        g.setRows(6);
        g.setCols(8);
        for (int l = 0; l < 6; ++l)
            for (int c = 0; c < 8; ++c)
                g.setTextMatrix(l, c, QStringLiteral("%1%2").arg(l).arg(c));
        g.setColWidth(4, 0);
        g.setColWidth(6, 0);
    }
    // Sets the anchor cell, then the opposite corner, copies, and returns the clipboard text.
    QString copia(int linha, int coluna, int linhaSel, int colunaSel) {
        g.setRow(linha);
        g.setCol(coluna);
        g.setRowSel(linhaSel);
        g.setColSel(colunaSel);
        core::CopiaSelecaoGrade(&g);
        return QGuiApplication::clipboard()->text();
    }
    Grade g;
};

TEST_F(CopiaSelecaoTest, CopiesTheShownCellsOfTheRangeWhicheverWayItWasSelected) {
    // Each shown cell is followed by a tab and each row by a carriage return; the three calls
    // select the same rectangle from different corners.
    const QString esperado = "21\t22\t23\t\r31\t32\t33\t\r";
    EXPECT_EQ(copia(2, 1, 3, 3), esperado);
    EXPECT_EQ(copia(2, 3, 3, 1), esperado); // right to left
    EXPECT_EQ(copia(3, 3, 2, 1), esperado); // bottom to top
    // Columns 4 and 6 are hidden, so columns 3 to 7 give 13, 15 and 17.
    EXPECT_EQ(copia(1, 3, 1, 7), "13\t15\t17\t\r");
}

TEST_F(CopiaSelecaoTest, WithAFixedColumnRowsAreCopiedFromColumn0) {
    g.setFixedCols(1);
    // With one fixed column each row starts at column 0, whatever the selection's left edge: rows
    // 2 to 4 give columns 0 to 5 without hidden column 4.
    EXPECT_EQ(copia(2, 5, 4, 3), "20\t21\t22\t23\t25\t\r30\t31\t32\t33\t35\t\r40\t41\t42\t43\t45\t\r");
}

TEST_F(CopiaSelecaoTest, OneCellIsItsTextATabAndACarriageReturn) {
    EXPECT_EQ(copia(5, 7, 5, 7), "57\t\r");
    g.setTextMatrix(5, 7, "");
    // An empty cell still gives its tab; a hidden cell alone gives only the row's carriage return.
    EXPECT_EQ(copia(5, 7, 5, 7), "\t\r");
    EXPECT_EQ(copia(5, 6, 5, 6), "\r"); // a hidden cell alone
}

} // namespace
