#pragma once
// The grid cell routines by grid name, for screens that fill a grid cell by
// cell (widths that start at 0 and grow to each written text plus a blank on
// each side, the cell made current with its alignment) over the grid filler
// (PreencheGrade.h), and the copy of a grid's selected range to the clipboard
// (F2 on a grid).
//
// The grids are found by their control names on the active screen or on a
// given one; a screen without the named grid, or a row or column outside it,
// raises the grid's error to the caller.

#include <QString>
#include <functional>

class QWidget;

namespace plat { class Grade; }

namespace core {

// The screen the user is working in: a dialog when one is active, else the
// main window's active child. Tests put their own screen here.
extern std::function<QWidget*()> gTelaAtiva;
QWidget* telaAtivaPadrao();

// Grid kinds of the routines that take one.
enum TipoGrade : int {
    GradeConsulta = 1,  // grdconsulta
    GradeConsultaT = 2, // grdconsultaT
    GradeConsultaD = 3, // grdconsultaD
    GradeConsultaR = 4, // grdconsultaR
    GradeConsultaN = 5, // grdconsultaN
};

// The cell routine: widens column `coluna` to " " + `texto` + " " measured in
// the screen's font (never narrows it), makes the cell current and gives it
// `alinhamento`. The caller writes the text itself right after.
// `qual` 1: grdconsulta of the active screen; any other value: its grdconsultaT.
void AjustaCelulaGrade(int qual, int linha, int coluna, int alinhamento, const QString& texto);
// The same on the active screen's grdconsulta.
void AjustaCelula(int linha, int coluna, int alinhamento, const QString& texto);
// The same on the grid of kind `tipo` (1 to 5) of `tela`, in that screen's
// font; any other kind does nothing.
void AjustaCelulaGradeForm(int tipo, QWidget* tela, int linha, int coluna, int alinhamento, const QString& texto);

// Widths of columns 0 to n−1 set to 0.
void ZeraLarguras(int n);
void ZeraLargurasGradeT(int n);
void ZeraLargurasGradeForm(int tipo, QWidget* tela, int n);

// The selected range as text to the clipboard: each shown cell followed by a
// tab, each row ended by a carriage return; with a fixed column the rows are
// copied from column 0.
void CopiaSelecaoGrade(plat::Grade* grade);

} // namespace core
