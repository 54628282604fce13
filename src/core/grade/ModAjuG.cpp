/*
 * Each public routine takes a screen, either the active one from gTelaAtiva or the one passed in,
 * finds the named grid on it and hands the work to a short-lived PreencheGrade built with that
 * screen's font. A missing screen or grid raises the "object variable not set" error. The grid
 * cache is static, so all routines share it, and it holds only the last screen's grids; its
 * QPointer entries go null when a grid or screen is destroyed. The clipboard copy works on the
 * grid it is given and does not use the cache.
 */
#include "core/grade/ModAjuG.h"

#include "core/grade/PreencheGrade.h"
#include "core/servicos/Principal.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace core {

// An active main window, or no active window at all, defers to Principal's active child. Any other
// active window, such as a dialog, is returned itself. Without a Principal, the active window is
// returned, which may be null.
QWidget* telaAtivaPadrao() {
    QWidget* janela = QApplication::activeWindow();
    Principal* principal = Principal::instancia();
    if (principal && (!janela || janela == principal->janela()))
        return principal->telaAtiva();
    return janela;
}

std::function<QWidget*()> gTelaAtiva = telaAtivaPadrao;

namespace {

plat::Erro erroObjeto() {
    return plat::Erro(plat::ErroObjetoNaoDefinido, QStringLiteral("Variável de objeto não definida"), QStringLiteral("expedicao"));
}

// tipo must be 1 to 5 and indexes tipo − 1; for example GradeConsultaD (3) gives "grdconsultaD".
const QString& nomeGrade(int tipo) {
    static const QString nomes[] = {QStringLiteral("grdconsulta"), QStringLiteral("grdconsultaT"),
                                    QStringLiteral("grdconsultaD"), QStringLiteral("grdconsultaR"),
                                    QStringLiteral("grdconsultaN")};
    return nomes[tipo - 1];
}

QWidget* telaAtiva() {
    // An empty gTelaAtiva and a null screen both raise the error.
    QWidget* tela = gTelaAtiva ? gTelaAtiva() : nullptr;
    if (!tela)
        throw erroObjeto();
    return tela;
}

// The cell routine runs for every cell of a fill, so the last screen's grids
// are remembered instead of searched among its controls each time (a grid keeps
// its name for its life).
plat::Grade& gradeDe(QWidget* tela, int tipo) {
    if (!tela)
        throw erroObjeto();
    static QPointer<QWidget> ultimaTela;
    static QPointer<plat::Grade> grades[5];
    // A different screen clears every cached grid, because those belong to the previous screen.
    if (ultimaTela != tela) {
        ultimaTela = tela;
        for (auto& g : grades)
            g.clear();
    }
    QPointer<plat::Grade>& g = grades[tipo - 1];
    // A cached grid is searched again when it was destroyed or is no longer inside this screen;
    // findChild searches all descendants by object name.
    if (!g || !tela->isAncestorOf(g))
        g = tela->findChild<plat::Grade*>(nomeGrade(tipo));
    if (!g)
        throw erroObjeto();
    return *g;
}

void ajusta(plat::Grade& grade, QWidget* tela, int linha, int coluna, int alinhamento, const QString& texto) {
    // The filler gets no columns here: ajusta and zeraLarguras use only its grid and font.
    PreencheGrade(grade, tela->font()).ajusta(linha, coluna, alinhamento, texto);
}

void zera(plat::Grade& grade, QWidget* tela, int n) { PreencheGrade(grade, tela->font()).zeraLarguras(n); }

bool tipoValido(int tipo) { return tipo >= GradeConsulta && tipo <= GradeConsultaN; }

} // namespace

void AjustaCelulaGrade(int qual, int linha, int coluna, int alinhamento, const QString& texto) {
    QWidget* tela = telaAtiva();
    ajusta(gradeDe(tela, qual == 1 ? GradeConsulta : GradeConsultaT), tela, linha, coluna, alinhamento, texto);
}

void AjustaCelula(int linha, int coluna, int alinhamento, const QString& texto) {
    QWidget* tela = telaAtiva();
    ajusta(gradeDe(tela, GradeConsulta), tela, linha, coluna, alinhamento, texto);
}

void AjustaCelulaGradeForm(int tipo, QWidget* tela, int linha, int coluna, int alinhamento, const QString& texto) {
    // Unlike the active-screen routines, a bad tipo returns silently; a null tela still throws
    // from gradeDe.
    if (tipoValido(tipo))
        ajusta(gradeDe(tela, tipo), tela, linha, coluna, alinhamento, texto);
}

void ZeraLarguras(int n) {
    QWidget* tela = telaAtiva();
    zera(gradeDe(tela, GradeConsulta), tela, n);
}

void ZeraLargurasGradeT(int n) {
    QWidget* tela = telaAtiva();
    zera(gradeDe(tela, GradeConsultaT), tela, n);
}

void ZeraLargurasGradeForm(int tipo, QWidget* tela, int n) {
    if (tipoValido(tipo))
        zera(gradeDe(tela, tipo), tela, n);
}

void CopiaSelecaoGrade(plat::Grade* grade) {
    if (!grade)
        throw erroObjeto();
    QClipboard* area = QGuiApplication::clipboard();
    area->clear();
    // Row and RowSel may come in either order; with Row 5 and RowSel 2, rows 2 to 5 are copied.
    const int l0 = std::min(grade->Row(), grade->RowSel());
    const int l1 = std::max(grade->Row(), grade->RowSel());
    int c0 = std::min(grade->Col(), grade->ColSel());
    const int c1 = std::max(grade->Col(), grade->ColSel());
    // Any fixed column, whatever their number, moves the start to column 0.
    if (grade->FixedCols() > 0)
        c0 = 0;
    QString texto;
    for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) {
            // Zero-width columns are skipped with no tab. Every kept cell gets a tab, the last one
            // included, so a row ends "\t\r".
            if (grade->ColWidth(c) > 0) {
                texto += grade->TextMatrix(l, c);
                texto += QLatin1Char('\t');
            }
        }
        texto += QLatin1Char('\r');
    }
    area->setText(texto);
}

} // namespace core
