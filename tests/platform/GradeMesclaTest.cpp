#include "platform/Grade.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using plat::Grade;

namespace {

// Rows of tab-separated texts below one heading row.
void preenche(Grade& g, const QStringList& linhas) {
    g.setCols(int(linhas.value(0).count(QLatin1Char('\t'))) + 1);
    g.setRows(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l) {
        const QStringList c = linhas[l].split(QLatin1Char('\t'));
        for (int k = 0; k < c.size(); ++k)
            g.setTextMatrix(l, k, c[k]);
    }
}

QString area(const Grade& g, int l, int c) {
    const Grade::Area a = g.areaMesclada(l, c);
    return QString("%1,%2 %3x%4").arg(a.linha).arg(a.coluna).arg(a.linhas).arg(a.colunas);
}

TEST(GradeMescla, OffUnlessAskedAndThenRestrictedToRunsWhoseLeftCellsMerge) {
    Grade g;
    preenche(g, {"A\tA\tx", "SP\tS1\t1", "SP\tS1\t1", "SP\tS2\t1", "RJ\tS2\t1", "\t\t"});
    g.setMesclaLinha(0, true);
    g.setMesclaColuna(0, true);
    g.setMesclaColuna(1, true);
    EXPECT_EQ(area(g, 1, 0), "1,0 1x1") << "a new grid merges nothing";

    g.setMesclaRestrita(true);
    const struct {
        int linha, coluna;
        const char* area;
    } casos[] = {
        {0, 1, "0,0 1x2"}, // the heading row across its equal texts
        {2, 0, "1,0 3x1"},
        {2, 1, "1,1 2x1"},
        {3, 1, "3,1 1x1"}, // S2 below S2, but under another state
        {4, 1, "4,1 1x1"},
        {3, 2, "3,2 1x1"}, // equal texts in a column that does not merge
        {5, 0, "5,0 1x1"}, // empty cells never merge
    };
    for (const auto& c : casos)
        EXPECT_EQ(area(g, c.linha, c.coluna), c.area) << c.linha << "," << c.coluna;

    // The areas follow the texts.
    g.setTextMatrix(4, 0, "SP");
    EXPECT_EQ(area(g, 1, 0), "1,0 4x1");
    EXPECT_EQ(area(g, 4, 1), "3,1 2x1");
    g.ordena(1, true);
    EXPECT_EQ(area(g, 1, 1), "1,1 2x1");
    g.setMesclaColuna(0, false);
    EXPECT_EQ(area(g, 1, 1), "1,1 1x1") << "the column to its left no longer merges";
    g.setMesclaRestrita(false);
    EXPECT_EQ(area(g, 0, 0), "0,0 1x1");
    QApplication::processEvents();
}

} // namespace
