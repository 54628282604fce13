#pragma once
// The invoice verification without its screen: how the typed company and
// invoice are read, the statements the screen runs (every typed value quoted),
// what one reading of a product code does to its line, and the figures of the
// printout. The screen keeps the grid; these functions keep the rules.

#include <QString>
#include <optional>

namespace despacho::verificacao {

// A box's text taken as a number: digits with an optional sign, "," decimal
// mark and "." thousands. An empty text is none.
bool numerico(const QString& texto);

// The company code as the box keeps it: apostrophes to blanks, trimmed, and
// the last two characters of "00" before it ("1" gives "01", "123" "23").
QString codigoEmpresa(const QString& digitado);

// The invoice box: up to ten characters are a number, zero-filled to ten;
// more are an NF-e access key, blank-padded (or cut) to 44, so that a partial
// key finds nothing.
struct NotaDigitada {
    bool chave = false;
    QString texto; // what the box shows back and the lookup compares
};
NotaDigitada notaDigitada(const QString& digitado);

// --- Statements ------------------------------------------------------------------
// The status permission of the invoice checks ('NFS' with 'CONNF') on VNDANFCD.
QString condicaoStatusNota();
QString sqlUnidadesEmpresa(const QString& empresa);
QString sqlPermissaoEmpresa(const QString& empresa);
QString sqlExisteUnidade(const QString& empresa, const QString& unidade);
// Some outgoing invoice in a permitted status, of the company (and the unit
// when one is given).
QString sqlExistemNotas(const QString& empresa, const std::optional<QString>& unidade = std::nullopt);
QString sqlNota(const QString& empresa, const QString& unidade, const NotaDigitada& nota);
// The invoice's items with what the invoice states of them, by description.
QString sqlItens(const QString& empresa, const QString& unidade, const QString& numeroNota);
QString sqlEmbalagem(const QString& empresa, const QString& unidade, const QString& item);
// The item of the invoice whose external code (or bar code) is `codigo`.
QString sqlCodigoLido(const QString& empresa, const QString& unidade, const QString& numeroNota, const QString& codigo,
                      bool barras);
// F2 and F3 lookups, over the boxes as they stand.
QString sqlConsultaEmpresas();
QString sqlConsultaUnidades(const QString& empresa);
QString sqlConsultaNotas(const QString& empresa, const QString& unidade);
QString sqlConsultaProdutos(const QString& empresa, const QString& unidade, const QString& numeroNota, bool barras);

// --- Quantities --------------------------------------------------------------------
// Units per package as stored: the number when the trimmed text is one, else 0.
double quantidadeEmbalagem(const QString& armazenado);

// "#######0" and "#######0.000": the hidden figures behind the shown ones.
QString inteiroOculto(double valor);
QString decimalOculto(double valor);

// The colour of the informed-quantity cell.
enum class Cor { Vermelha, Normal, Verde };

// One reading added to a line. `qtdNota` is the line's hidden invoice
// quantity (whole), `informada` its exact informed quantity so far.
struct Leitura {
    double informada = 0;   // the new exact informed quantity
    QString oculta;         // its hidden text, compared with the invoice's
    QString mostrada;       // "###,###,##0"
    std::optional<Cor> cor; // unset: the cell keeps its colour
    bool excede = false;    // the warning is due
};
Leitura aplicaLeitura(const QString& qtdNota, double informada, double adiciona);

// The printout's difference: invoice total minus informed total, both as the
// screen shows them, in "###,###,##0.000".
QString diferenca(const QString& totalNota, const QString& totalInformado);

} // namespace despacho::verificacao
