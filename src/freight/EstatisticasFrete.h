#pragma once
// The statements of the freight statistics: overall totals, carrier groups
// (the CNPJ root), expense types, clients and delivery routes, each a main
// statement and two statements per row, over a CT-e period and ranges of
// companies and units; and the number texts their grids show and sort by.

#include <QString>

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

// The hidden sort keys: a whole number ("#######0") and a value with two
// decimals after a comma ("#######0.00").
QString chaveInteira(double v);
QString chaveValor(double v);
// The average cubage of a group: its estimated cubage over its invoices.
double mediaCubagem(double cubagem, double notas);

} // namespace frete
