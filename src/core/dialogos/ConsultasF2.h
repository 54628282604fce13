#pragma once
// The lookups F2 opens on a field, declared in one line by each screen: the
// code lookup with its caption and statement, the calendar on a date box, the
// partner search on a partner pair and the postal-code search. Each dialog
// writes its choice into the field F2 was pressed in (or the pair, or txtCEP)
// and sends Enter, so the field's own Enter handler checks it and moves on.

#include <QString>
#include <functional>
#include <initializer_list>

class QDate;
class QLineEdit;
class QWidget;

namespace plat { class Grade; }

namespace core {

class TelaBase;

// The type boxes of the partner search.
enum TipoBuscaParceiro : int {
    BuscaFornecedores = 1,
    BuscaClientes = 2,
    BuscaTransportadoras = 3,
    BuscaRepresentantes = 4,
    BuscaOutros = 5,
};

// --- Declaring a field's lookup ------------------------------------------------
// F2 on `campo` opens the code lookup. `sql` selects the code as CODIGO and the
// description as NOME; it is asked for at each F2, so it may depend on other
// fields (whose values the screen quotes with literalTexto).
void consultaCodigoF2(TelaBase& tela, QLineEdit* campo, const QString& titulo, std::function<QString()> sql);
void consultaCodigoF2(TelaBase& tela, QLineEdit* campo, const QString& titulo, const QString& sql);
// The same code lookup on F3.
void consultaCodigoF3(TelaBase& tela, QLineEdit* campo, const QString& titulo, std::function<QString()> sql);
// F2 on a date box opens the calendar (an empty box first gets the server's date).
void calendarioF2(TelaBase& tela, QLineEdit* caixaData);
// F2 on any of `campos` (a partner's type and code boxes) opens the partner
// search with the type box `tipo` ticked.
void buscaParceiroF2(TelaBase& tela, std::initializer_list<QWidget*> campos, int tipo);
// F2 on the screen's txtCEP opens the postal-code search.
void buscaCEPF2(TelaBase& tela, QLineEdit* txtCEP);

// --- Opening the dialogs directly (what the F2 handlers run) -----------------------
// Each returns when the dialog has closed. `chamador`: the screen whose field
// receives the choice (by default the active screen).
void AbreConsultaCodigo(const QString& titulo, const QString& sql, QWidget* chamador = nullptr);
// The calendar for a date box: true when a date was chosen and written.
bool AbreCalendario(QLineEdit* caixaData);
void AbreBuscaParceiro(int tipo, QWidget* chamador = nullptr);
void AbreBuscaCEP(QWidget* chamador = nullptr);
// The memo viewers: the first column of the statement's first row, read-only;
// the e-mail viewer shows it as one line.
void MostraTexto(const QString& titulo, const QString& sql);
void MostraTextoEmail(const QString& titulo, const QString& sql);

// --- Shared by the dialogs --------------------------------------------------------
// The screen the user was working in when a dialog opened: its active control
// is the field that receives the dialog's choice.
QWidget* telaChamadora();
// A date box's text ("DDMMYYYY", "DDMMYY" or "DD/MM/YYYY") as a date; an
// invalid date when it is none.
QDate dataDaCaixa(const QString& texto);
// A dialog in the middle of the display.
void centraNaTela(QWidget* janela);

} // namespace core
