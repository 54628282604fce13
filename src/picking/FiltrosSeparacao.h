#pragma once
// The filters of the picking selection: their declaration, their defaults,
// their filling and the validation every action of the screen runs first.
// The boxes' texts go in and come out by control name, so that the screen
// only copies them.

#include "core/frames/Filtros.h"
#include "picking/CalculoSeparacao.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace separacao {

using Caixas = QMap<QString, QString>;

struct FalhaFiltro {
    QString mensagem;
    QString foco; // the box that gets the focus
};

// The filter pairs in their order on the screen, which is the order of the
// checks: company, unit, issue dates, the carrier's hidden type and its code,
// order, delivery route, product, delivery dates; the currency box follows.
enum Par { kEmpresa, kUnidade, kEmissao, kTipoTransportadora, kTransportadora, kPedido, kRota, kProduto, kEntrega };
const std::vector<core::ParFiltro>& filtrosSeparacao();

// Boxes at their defaults, the currency box holding `moeda`.
Caixas filtrosPadrao(const QString& moeda);

// The Enter checks of the date and currency boxes. A date box holds the
// date's digits ("DDMMYYYY", or "DDMMYY" to be completed); a valid date is
// written back as "DDMMYYYY". The final box's check also runs the initial
// box's and compares the two.
std::optional<FalhaFiltro> checaDataInicial(Caixas& c, const QString& caixa);
std::optional<FalhaFiltro> checaDataFinal(Caixas& c, const QString& caixa);
using ExisteMoeda = std::function<bool(const QString&)>;
std::optional<FalhaFiltro> checaMoeda(Caixas& c, const ExisteMoeda& existe);

// Fills every box and checks them in order; the first failure is returned.
std::optional<FalhaFiltro> ValidaParametros(Caixas& c, const ExisteMoeda& existe);

// A date box's "DDMMYYYY" as the suite's "YYYYMMDD"; empty for an empty box.
QString dataBanco(const QString& ddmmyyyy);

FaixaEmpresaUnidade faixaDe(const Caixas& c);

} // namespace separacao
