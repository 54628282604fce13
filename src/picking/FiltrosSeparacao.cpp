/*
 * Declares the picking filter pairs once and checks a map of box texts kept by control name.
 * ValidaParametros first pads every text box as its pair asks. It then walks the pairs in screen
 * order: text pairs are compared as strings, with the values of the pair they are prefixed by
 * placed in front, and date pairs go through the two date checks, which rewrite valid dates as
 * DDMMYYYY. The currency comes last. The first failure is returned with its message and the box to
 * focus, and the map is changed in place, so the screen copies it back. dataBanco and faixaDe turn
 * the checked boxes into query values.
 */
#include "picking/FiltrosSeparacao.h"

#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"

#include <QDate>

namespace separacao {

namespace {

const QString kDataInvalida = QStringLiteral("Data inválida, formato incorreto");

using core::ParFiltro;

// A masked date box's text without its slashes and outer blanks ("01/02/2026",
// "01/02/26"; "  /  /    " gives an empty text).
QString semBarras(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('/'));
    return t.trimmed();
}

// After CompletaAnoData only eight digits are accepted. An impossible day such as "31022026" gives
// an invalid QDate, which the callers report as an invalid date.
QDate dataDe(QString ddmmyyyy) {
    core::CompletaAnoData(ddmmyyyy);
    if (ddmmyyyy.size() != 8)
        return {};
    for (QChar c : ddmmyyyy)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // The digits are read as DD, MM and YYYY.
    return QDate(ddmmyyyy.mid(4, 4).toInt(), ddmmyyyy.mid(2, 2).toInt(), ddmmyyyy.left(2).toInt());
}

bool ehData(const ParFiltro& p) { return p.tipo == ParFiltro::Tipo::Data; }

// The date pair a date box belongs to.
const ParFiltro& parDaData(const QString& caixa) {
    const ParFiltro& entrega = filtrosSeparacao()[kEntrega];
    // Any box that is not in the delivery pair is taken as an issue-date box.
    return caixa == entrega.inicial || caixa == entrega.final ? entrega : filtrosSeparacao()[kEmissao];
}

// A pair's `prefixo` names another pair by that pair's initial box.
const ParFiltro* parDeInicial(const QString& inicial) {
    for (const ParFiltro& p : filtrosSeparacao())
        if (p.inicial == inicial)
            return &p;
    return nullptr;
}

// A text pair's check: initial above final (after the values of the pair it
// is prefixed by) refuses with its message and box.
std::optional<FalhaFiltro> checaPar(const Caixas& c, const ParFiltro& p) {
    // Example: with the company pair at "01"/"99" and this pair at "0001"/"0005", the strings
    // compared are "010001" and "990005". The comparison is by text, which is why the boxes are
    // padded first.
    QString ini = c.value(p.inicial), fim = c.value(p.final);
    if (const ParFiltro* antes = p.prefixo.isEmpty() ? nullptr : parDeInicial(p.prefixo)) {
        ini.prepend(c.value(antes->inicial));
        fim.prepend(c.value(antes->final));
    }
    if (ini <= fim)
        return std::nullopt;
    // The refusal focuses `focoRecusa` if the pair sets one; otherwise it focuses the initial or
    // the final box, as `focoNoInicial` says.
    return FalhaFiltro{p.mensagem, !p.focoRecusa.isEmpty() ? p.focoRecusa : p.focoNoInicial ? p.inicial : p.final};
}

} // namespace

const std::vector<ParFiltro>& filtrosSeparacao() {
    // Built once on first use. Its order must match the Par enum, since callers index it with
    // kEntrega and the other values.
    static const std::vector<ParFiltro> pares = [] {
        ParFiltro transportadora = core::comLargura(core::parTransportadora(), 1150);
        transportadora.preenchimento = core::Preenchimento::ZerosFinais;
        ParFiltro pedido = core::declaraPar("Pedido de Venda", "txtPedidoInicial", "txtPedidoFinal", 10, core::Preenchimento::ZerosFinais,
                                            "", "9999999999", "Pedido inicial deve ser menor ou igual a final.", true,
                                            "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas",
                                            "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas", "PEDIDO");
        ParFiltro produto = core::declaraPar("Produto", "txtProdutoInicial", "txtProdutoFinal", 16, core::Preenchimento::Brancos, "",
                                             "ZZZZZZZZZZZZZZZZ",
                                             "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                                             "Informe o Código do Produto inicial. F2 - Consulta Produtos.",
                                             "Informe o Código do Produto final. F2 - Consulta Produtos.", "PRODUTO");
        ParFiltro entrega = core::parDatas("Entrega", "txtEntregaInicial", "txtEntregaFinal",
                                           "Informe a data de entrega inicial. F2 - Consulta Calendário.",
                                           "Informe a data de entrega final. F2 - Consulta Calendário.", "ENTREGA",
                                           "Data de entrega Final deve ser maior ou igual a data de entrega inicial");
        return std::vector<ParFiltro>{core::comLargura(core::parEmpresa(), 600),
                                      core::comLargura(core::parUnidade(), 1100),
                                      core::comLargura(core::parEmissao(), 1150),
                                      core::parTipoTransportadora(),
                                      transportadora,
                                      core::comLargura(pedido, 1300),
                                      core::comLargura(core::parRota(), 1300),
                                      core::comLargura(produto, 1850),
                                      core::comLargura(entrega, 1150)};
    }();
    return pares;
}

Caixas filtrosPadrao(const QString& moeda) {
    Caixas c;
    for (const ParFiltro& p : filtrosSeparacao()) {
        // Date boxes start empty, which means no bound; text boxes take their pair's defaults.
        c[p.inicial] = ehData(p) ? QString() : p.padraoInicial;
        c[p.final] = ehData(p) ? QString() : p.padraoFinal;
    }
    c[QStringLiteral("txtMoeda")] = moeda;
    return c;
}

std::optional<FalhaFiltro> checaDataInicial(Caixas& c, const QString& caixa) {
    // Slashes and outer blanks go first, so "01/02/2026" is read as "01022026" and an empty mask
    // is accepted as no date.
    const QString t = semBarras(c.value(caixa));
    if (t.isEmpty())
        return std::nullopt;
    const QDate d = dataDe(t);
    if (!d.isValid())
        return FalhaFiltro{kDataInvalida, caixa};
    // A valid date is written back normalised, so later checks and dataBanco see eight digits.
    c[caixa] = d.toString(QStringLiteral("ddMMyyyy"));
    return std::nullopt;
}

std::optional<FalhaFiltro> checaDataFinal(Caixas& c, const QString& caixa) {
    const QString t = semBarras(c.value(caixa));
    // A blank final date sets no bound, whatever the initial one holds.
    if (t.isEmpty())
        return std::nullopt;
    const QDate fim = dataDe(t);
    if (!fim.isValid())
        return FalhaFiltro{kDataInvalida, caixa};
    c[caixa] = fim.toString(QStringLiteral("ddMMyyyy"));
    // The initial box is checked again and rewritten here, so an invalid initial date fails on its
    // own box even when reached from the final box's Enter.
    const ParFiltro& p = parDaData(caixa);
    if (semBarras(c.value(p.inicial)).isEmpty())
        return std::nullopt;
    if (auto falha = checaDataInicial(c, p.inicial))
        return falha;
    // The dates are compared as QDate, not as text: "31012026" comes before "01022026", although
    // it sorts after it as a string. A final date before the initial one focuses the final box
    // with the pair's message.
    if (fim < dataDe(c.value(p.inicial)))
        return FalhaFiltro{p.mensagem, caixa};
    return std::nullopt;
}

std::optional<FalhaFiltro> checaMoeda(Caixas& c, const ExisteMoeda& existe) {
    const QString caixa = QStringLiteral("txtMoeda");
    // A blank currency is refused before any change. The value is then given TrocaApostrofos,
    // padded to five characters, and looked up through `existe` in that padded form.
    if (c.value(caixa).trimmed().isEmpty())
        return FalhaFiltro{QStringLiteral("Moeda inválida, não pode estar em branco"), caixa};
    QString moeda = c.value(caixa);
    core::TrocaApostrofos(moeda);
    c[caixa] = core::completaBrancos(moeda, 5);
    if (!existe(c.value(caixa)))
        return FalhaFiltro{QStringLiteral("Moeda não cadastrada. Verifique e corrija"), caixa};
    return std::nullopt;
}

std::optional<FalhaFiltro> ValidaParametros(Caixas& c, const ExisteMoeda& existe) {
    // Filling comes before every check, so pairs compare padded texts. Date boxes are left to
    // their own checks, which normalise them.
    for (const ParFiltro& p : filtrosSeparacao())
        if (!ehData(p))
            for (const QString& caixa : {p.inicial, p.final})
                c[caixa] = core::preenchido(p, c.value(caixa));
    for (const ParFiltro& p : filtrosSeparacao()) {
        // The loop stops at the first failure, so the focus goes to the earliest pair on the
        // screen. The currency is checked only once every pair has passed.
        if (auto f = ehData(p) ? checaDataInicial(c, p.inicial) : checaPar(c, p))
            return f;
        if (ehData(p))
            if (auto f = checaDataFinal(c, p.final))
                return f;
    }
    return checaMoeda(c, existe);
}

QString dataBanco(const QString& ddmmyyyy) {
    // Example: "01022026" or "01/02/2026" gives "20260201". Any other length after the slashes are
    // removed, "010226" for instance, gives an empty text.
    const QString t = semBarras(ddmmyyyy);
    if (t.size() != 8)
        return {};
    return t.mid(4, 4) + t.mid(2, 2) + t.left(2);
}

FaixaEmpresaUnidade faixaDe(const Caixas& c) {
    // The boxes are taken as they stand, so the range is padded only once ValidaParametros has
    // run.
    return {c.value(QStringLiteral("txtEmpresaInicial")), c.value(QStringLiteral("txtEmpresaFinal")),
            c.value(QStringLiteral("txtUnidadeInicial")), c.value(QStringLiteral("txtUnidadeFinal"))};
}

} // namespace separacao
