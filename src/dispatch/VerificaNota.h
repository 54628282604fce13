#pragma once
// The invoice verification without its screen: how the typed company and
// invoice are read, the statements the screen runs (every typed value quoted),
// what one reading of a product code does to its line, and the figures of the
// printout. The screen keeps the grid; these functions keep the rules.

#include "core/frames/ModImpressao.h"
#include "core/grade/PreencheGrade.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace plat {
class Recordset;
}

namespace despacho::verificacao {

// A box's text taken as a number: digits with an optional sign, "," decimal
// mark and "." thousands. An empty text is none.
bool numerico(const QString& texto);
// Such a text's value; 0 for any other.
double numero(const QString& texto);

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
// The checks of a typed company, and of a unit of it, against the database:
// the first refusal's message, or none. `primeiraUnidade` gets the company's
// first unit once it is known to exist.
std::optional<QString> recusaEmpresa(const QString& empresa, QString& primeiraUnidade);
std::optional<QString> recusaUnidade(const QString& empresa, const QString& unidade);
// The invoice typed, as the screen shows it: its issue date, client and
// carrier lines and its number; none when it is not there or its status
// does not let it be checked.
struct NotaVerificada {
    QString emissao, cliente, transportadora, numero;
};
std::optional<NotaVerificada> leNota(const QString& empresa, const QString& unidade, const NotaDigitada& nota);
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

// --- The grid and the printout -------------------------------------------------------
// The grid's columns: the shown ones (0 to 10) and the hidden figures behind them.
enum Coluna {
    cItem = 0,
    cExterno = 1,
    cDescricao = 6,
    cQtdNF = 7,
    cInformada = 8,
    cUltimaMostrada = 10,
    cEmbalagemOculta = 11,
    cQtdNFOculta = 12,
    cInformadaOculta = 13,
    cPesoOculto = 14,
    cAreaOculta = 15,
    cVolumeOculto = 16,
    cPesoUnitario = 17,
    cVolumeUnitario = 18,
    kColunas = 19,
};
const std::vector<core::ColunaGrade>& colunas();

// An item of the invoice as read, and its grid row.
struct ItemNota {
    QString item, externo, unidade, barras, especie, descricao;
    double embalagem = 0, qtd = 0, peso = 0, area = 0, volume = 0; // peso, area, volume: per unit
};
QStringList celulasItem(const ItemNota& i);
// The packages (species and units per package) of an invoice's items in its
// company and unit, read a few hundred items a statement; an item left out of
// them (its statement failed, or the quoting would change its code) is read
// by its own statement when asked.
class EmbalagensNota {
public:
    EmbalagensNota(const QString& empresa, const QString& unidade, const QStringList& itens);
    // The packages of every item of a read of sqlItens, which is left at its
    // first record.
    EmbalagensNota(const QString& empresa, const QString& unidade, plat::Recordset& itens);
    // Species and units per package; blank and 0 without a package record.
    std::pair<QString, double> de(const QString& item) const;

private:
    QString empresa_, unidade_;
    QSet<QString> lidos_;
    QHash<QString, std::pair<QString, double>> embalagens_;
};
// The item of the current record of sqlItens, with its package.
ItemNota leItem(const plat::Recordset& rs, const EmbalagensNota& embalagens);
// What a reading of `codigo` counts: the invoice's item whose external code
// it is (one unit), else whose bar code it is (one package); none when it is
// neither.
struct CodigoLido {
    QString item;
    double quantidade = 0;
};
std::optional<CodigoLido> leCodigo(const QString& empresa, const QString& unidade, const QString& numeroNota, const QString& codigo);

// The printout's column titles, and the lines of a grid row (`cel`: its cells).
QString titulosImpressos();
core::DefinicaoRelatorio definicaoImpressao(const QString& nota, const QString& emissao, const QString& empresa, const QString& unidade,
                                            const QString& cliente, const QString& transportadora);
core::LinhasImpressao linhasItem(const std::function<QString(int)>& cel);
// The three total lines under the items: the invoice's, the informed and
// their difference, from the shown totals (quantity, weight, volume).
core::LinhasImpressao linhasTotais(const QStringList& nota, const QStringList& informados);

} // namespace despacho::verificacao
