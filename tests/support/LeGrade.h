#pragma once
// A grid as a clerk reads it and uses it with the mouse.

#include "platform/Grade.h"

#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTest>

namespace teste {

// Each row of the grid from row `de` on, its cells joined by "|" with
// trailing empty cells left out.
inline QStringList linhas(const plat::Grade& g, int de = 1) {
    QStringList r;
    for (int l = de; l < g.Rows(); ++l) {
        QStringList c;
        for (int k = 0; k < g.Cols(); ++k)
            c << g.TextMatrix(l, k);
        while (!c.isEmpty() && c.last().isEmpty())
            c.removeLast();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// One column's cells below the fixed rows.
inline QStringList coluna(const plat::Grade* g, int c) {
    QStringList l;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        l << g->TextMatrix(r, c);
    return l;
}

// Centre of a grid's cell (data rows and the heading row 0).
inline QPoint centroCelula(plat::Grade* g, int linha, int coluna) {
    QApplication::processEvents();
    return g->visualRect(g->model()->index(linha - g->FixedRows(), coluna)).center();
}

// As a user double-clicks: the first click, then the double-click.
inline void duploClique(plat::Grade* g, int linha, int coluna = 0) {
    const QPoint p = centroCelula(g, linha, coluna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

inline QPoint centroCabecalho(plat::Grade* g, int coluna) {
    QApplication::processEvents();
    QHeaderView* h = g->horizontalHeader();
    return {h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2};
}

inline void cliqueCabecalho(plat::Grade* g, int coluna) {
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, centroCabecalho(g, coluna));
}

inline void duploCliqueCabecalho(plat::Grade* g, int coluna) {
    const QPoint p = centroCabecalho(g, coluna);
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace teste
