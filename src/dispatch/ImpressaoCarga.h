#pragma once
// The two printouts of a load, from the rows of the load grid as they stand
// (25 cells each, hidden columns included): the load list, one block per
// invoice with its load row's observation, and the picking list, the
// invoices grouped by customer in the order the rows come, each customer
// closed by a receipt block.

#include "core/frames/ModImpressao.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace despacho {

// The screen's boxes as its validation padded them; dates as DDMMYYYY or blank.
struct FiltrosCarga {
    QString nroCarga;
    QString transp;
    QString nomeTransp;
    QString empresaInicial, empresaFinal;
    QString unidadeInicial, unidadeFinal;
    QString dataInicial, dataFinal;
    QString ufInicial, ufFinal;
    QString municipioInicial, municipioFinal;
    QString nfInicial, nfFinal;
};

// A title line: each word (UTF-8) at its column, 155 characters; with
// `comValor` the line ends instead with "VALOR (" currency ")" right-aligned
// in 17, closing at column 155.
QString linhaTitulos(std::initializer_list<std::pair<const char*, int>> palavras, bool comValor = false,
                     const QString& moeda = QString());

core::CabecalhoRelatorio cabecalhoListaCarga(const FiltrosCarga& f, const QString& moeda);
core::CabecalhoRelatorio cabecalhoSeparacaoCarga(const FiltrosCarga& f, const QString& moeda);

// The report frame with the header of each printout and the identification
// of the loads menu item; the screen adds its own hooks.
core::DefinicaoRelatorio definicaoListaCarga();
core::DefinicaoRelatorio definicaoSeparacaoCarga();

// The bodies, run inside RelatorioFrame::Executa.
void ImprimeListaCarga(core::RelatorioFrame& r, const std::vector<QStringList>& linhas);
void ImprimeSeparacaoCarga(core::RelatorioFrame& r, const std::vector<QStringList>& linhas);

// The picking list's items of one invoice; one text for every dialect.
QString sqlItensSeparacao(const QString& empresa, const QString& unidade, const QString& numNota);

} // namespace despacho
