#pragma once
// The statements of the freight statistics: overall totals, carrier groups
// (the CNPJ root), expense types, clients and delivery routes, each a main
// statement and two figures per row, over a CT-e period and ranges of
// companies and units; and the number texts their grids show and sort by.
// The per-row statements say what each figure of one row is; the screen reads
// each kind of figure for all rows of a grid at once through its grouped
// statement, which gives every row the same figure.

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace plat { class Database; }

namespace frete {

// The filters as the validation left them: company and unit padded to their
// widths, dates DDMMYYYY or empty.
struct FiltroEstatFrete {
    QString empresaIni, empresaFin, unidadeIni, unidadeFin;
    QString dataIni, dataFin;
};

// The range, note-type and date clauses on a table or view, joined by AND,
// without a leading AND; `colunaData` is the date column they bound.
QString clausulasFiltro(const FiltroEstatFrete& f, const QString& tabela, const QString& colunaData);

// Totals and carrier groups. `grupo` empty: every carrier; else the group's
// key as read from the groups statement.
QString sqlTotaisFrete(const FiltroEstatFrete& f);
QString sqlGruposTransp(const FiltroEstatFrete& f);
QString sqlClientesAtendidos(const FiltroEstatFrete& f, const QString& grupo = QString());
QString sqlDespesasGrupo(const FiltroEstatFrete& f, const QString& grupo = QString());
// Expense types.
QString sqlTiposDespesa(const FiltroEstatFrete& f);
QString sqlClientesTipo(const FiltroEstatFrete& f, const QString& tipo);
QString sqlTranspFreteTipo(const FiltroEstatFrete& f, const QString& tipo);
// Clients.
QString sqlClientesFrete(const FiltroEstatFrete& f);
QString sqlCubagemCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo);
QString sqlDespesasCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo);
// Routes with their state and city.
QString sqlRotasFrete(const FiltroEstatFrete& f);
QString sqlCubagemRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade);
QString sqlDespesasRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade);

// The per-row figures of the four grouped grids, each kind in one statement
// grouped by the row's key: the same figures as the per-row statements above
// give row by row. The key columns come first and carry the names of the main
// statement's key columns; a row's figures are found by its key as read
// (`FigurasPorChave`).
QString sqlClientesPorGrupo(const FiltroEstatFrete& f);   // CNPJTRANSPG, CLIENTES
QString sqlDespesasPorGrupo(const FiltroEstatFrete& f);   // CNPJTRANSPG, VALOR_DESPESA
QString sqlClientesPorTipo(const FiltroEstatFrete& f);    // TIPODESPESA, CLIENTES
QString sqlTranspFretePorTipo(const FiltroEstatFrete& f); // TIPODESPESA, TOTCNPJTRANSP, VALOR_FRETE
QString sqlCubagemPorCliente(const FiltroEstatFrete& f);  // TIPOEMPRESA, CODIGOEMPRESA, VOLEST
QString sqlDespesasPorCliente(const FiltroEstatFrete& f); // TIPOEMPRESA, CODIGOEMPRESA, VALOR_DESPESA
QString sqlCubagemPorRota(const FiltroEstatFrete& f);     // ROTA, UF, CIDADE, VOLEST
QString sqlDespesasPorRota(const FiltroEstatFrete& f);    // ROTA, UF, CIDADE, VALOR_DESPESA

// The rows of a grouped statement by their key (its first `chaves` columns).
// A key is found as a per-row statement would find it with the key's values
// written as literals (core::juntaChave): blank-padded columns compared
// without their trailing blanks, the first `exatas` key columns (computed
// texts) exactly, and a key with a null part never.
class FigurasPorChave {
public:
    FigurasPorChave(plat::Database& banco, const QString& sql, int chaves, int exatas = 0);
    // The figure of column `campo` for the key's values as read; nullopt
    // when the statement gave no row for the key or a null figure.
    std::optional<double> figura(const QStringList& chave, const QString& campo) const;

private:
    QString junta(const QStringList& chave) const;
    int exatas_;
    QStringList campos_;
    QHash<QString, std::vector<std::optional<double>>> linhas_;
};

// The hidden sort keys: a whole number ("#######0") and a value with two
// decimals after a comma ("#######0.00").
QString chaveInteira(double v);
QString chaveValor(double v);
// The average cubage of a group: its estimated cubage over its invoices.
double mediaCubagem(double cubagem, double notas);

} // namespace frete
