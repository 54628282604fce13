#pragma once
// The filters of the picking selection: their defaults, their filling and
// the validation every action of the screen runs first. The boxes' texts go
// in and come out by control name, so that the screen only copies them.

#include "picking/CalculoSeparacao.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace separacao {

using Caixas = QMap<QString, QString>;

struct FalhaFiltro {
    QString mensagem;
    QString foco; // the box that gets the focus
};

// One pair of text boxes: width, filling, defaults, and the message of an
// initial value above the final one with the box that then gets the focus.
struct ParTexto {
    const char* inicial;
    const char* final;
    int largura;
    bool zeros; // zero-filled on the left, keeping the last characters
    const char* padraoInicial;
    const char* padraoFinal;
    const char* mensagem;
    const char* foco;
};
// In the order the validation fills them.
const std::vector<ParTexto>& paresTexto();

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
