#pragma once
// The pick list of the shared selection: per company, unit and item the
// selected open quantity rounded up to whole packages, taken first in, first
// out from the item's stock locations and lots, with the shortage noted. It
// writes nothing but the two pick tables.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace separacao {

// Company and unit ranges, as the filter validation left them (padded).
struct FaixaEmpresaUnidade {
    QString empresaInicial;
    QString empresaFinal;
    QString unidadeInicial;
    QString unidadeFinal;
};

// The quantity to pick for a selected quantity above 0: one whole package
// at least, a part of a package rounded up to the whole; unchanged without a
// package size.
double quantidadeASeparar(double quantidade, double embalagem);

struct LinhaEstoque {
    QString local;
    QString lote;
    double quantidade = 0;
};

struct Alocacao {
    QString local;
    QString lote;
    double quantidade = 0;
};

struct ResultadoAlocacao {
    std::vector<Alocacao> alocacoes;
    double alocado = 0;
    bool semEstoque = false; // no usable stock row at all
};

// First in, first out over the item's stock rows in entry order. A row with
// negative stock is no stock to take: it neither gives an allocation nor
// lowers the running sum.
ResultadoAlocacao alocaPorEntrada(double aSeparar, const std::vector<LinhaEstoque>& estoque);

// The item row's message: 80 blanks when the whole quantity was allocated.
QString mensagemFalta(double aSeparar, const ResultadoAlocacao& r);

// The statements of the computation, also for the dialects' tests.
QString sqlItensSelecionados(const FaixaEmpresaUnidade& f);
// The package sizes of some items of one company and unit.
QString sqlEmbalagens(const QString& empresa, const QString& unidade, const QStringList& itens);
// The usable stock of some items of one company and unit, item by item and
// each oldest entry first.
QString sqlEstoques(const QString& empresa, const QString& unidade, const QStringList& itens);
// Empties both pick tables of the ranges, the allocations first.
QStringList sqlLimpaSeparacao(const FaixaEmpresaUnidade& f);

// Where the time of one computation went.
struct ResumoSeparacao {
    int itens = 0;
    int alocacoes = 0;
    int faltas = 0;
    double segundosLeitura = 0; // queries, on the connection
    double segundosEscrita = 0; // writes, on the connection
    double segundosTotal = 0;
};

// Computes the pick list of the selection and puts it in place of the pick
// tables' rows of the ranges. The selection and the stock are read first;
// the clearing and every row written then go in one write transaction, so
// that two stations computing the same ranges take turns (the later one
// replaces the earlier one's rows) and a computation that fails or is cut
// off part-way leaves the rows that were there. A write still refused after
// the busy wait is error 3158. `aoPrimeiroItem` runs once the first item is
// computed (the screen clears its hint line there); `aoGravarItem` after each
// item's rows are written, inside the transaction (the items written so far).
ResumoSeparacao CalculaSeparacao(const FaixaEmpresaUnidade& f, const std::function<void()>& aoPrimeiroItem = {},
                                 const std::function<void(int)>& aoGravarItem = {});

} // namespace separacao
