#include "picking/FiltrosSeparacao.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"

#include <QDate>

namespace separacao {

namespace {

const QString kDataInvalida = QStringLiteral("Data inválida, formato incorreto");

// The carrier's type and code are checked as one key, after the type alone.
const char* const kTipoInicial = "txtTipoEmpresaInicial";
const char* const kTipoFinal = "txtTipoEmpresaFinal";
const char* const kTranspInicial = "txtCódigoEmpresaInicial";
const char* const kTranspFinal = "txtCódigoEmpresaFinal";

using core::u;

QString preenche(QString valor, int largura, bool zeros) {
    core::TrocaApostrofos(valor);
    if (!zeros)
        return valor.leftJustified(largura, QLatin1Char(' '), true);
    valor = valor.trimmed();
    return valor.size() > largura ? valor.right(largura) : valor.rightJustified(largura, QLatin1Char('0'));
}

// The digits of a masked date box ("01/02/2026", "01/02/26", "  /  /    ").
QString digitos(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('/'));
    return t.trimmed();
}

QDate dataDe(QString ddmmyyyy) {
    core::CompletaAnoData(ddmmyyyy);
    if (ddmmyyyy.size() != 8)
        return {};
    for (QChar c : ddmmyyyy)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return QDate(ddmmyyyy.mid(4, 4).toInt(), ddmmyyyy.mid(2, 2).toInt(), ddmmyyyy.left(2).toInt());
}

struct ParData {
    const char* inicial;
    const char* final;
    const char* mensagemOrdem;
};
const ParData kEmissao{"txtInicial", "txtFinal", "Data Final deve ser maior ou igual a data inicial"};
const ParData kEntrega{"txtEntregaInicial", "txtEntregaFinal",
                       "Data de entrega Final deve ser maior ou igual a data de entrega inicial"};

const ParData& parDe(const QString& caixa) {
    return caixa == u(kEntrega.inicial) || caixa == u(kEntrega.final) ? kEntrega : kEmissao;
}

const ParTexto& par(const char* inicial) {
    for (const ParTexto& p : paresTexto())
        if (qstrcmp(p.inicial, inicial) == 0)
            return p;
    throw std::logic_error("par de filtros desconhecido");
}

std::optional<FalhaFiltro> checaOrdem(const Caixas& c, const ParTexto& p, const QString& ini, const QString& fim) {
    if (ini > fim)
        return FalhaFiltro{u(p.mensagem), u(p.foco)};
    return std::nullopt;
}

std::optional<FalhaFiltro> checaPar(const Caixas& c, const char* inicial) {
    const ParTexto& p = par(inicial);
    return checaOrdem(c, p, c.value(u(p.inicial)), c.value(u(p.final)));
}

} // namespace

const std::vector<ParTexto>& paresTexto() {
    static const std::vector<ParTexto> pares = {
        {"txtEmpresaInicial", "txtEmpresaFinal", 2, false, "00", "99", "Empresa inicial deve ser menor ou igual a final.",
         "txtEmpresaInicial"},
        {"txtUnidadeInicial", "txtUnidadeFinal", 8, false, "", "ZZZZZZZZ", "Unidade inicial deve ser menor ou igual a final.",
         "txtUnidadeInicial"},
        {kTipoInicial, kTipoFinal, 1, false, "T", "T", "Tipo de transportadora inicial deve ser menor ou igual a final.",
         kTranspInicial},
        {kTranspInicial, kTranspFinal, 5, true, "00000", "99999",
         "Código de transportadora inicial deve ser menor ou igual a final.", kTranspInicial},
        {"txtPedidoInicial", "txtPedidoFinal", 10, true, "", "9999999999", "Pedido inicial deve ser menor ou igual a final.",
         "txtPedidoInicial"},
        {"txtRotaInicial", "txtRotaFinal", 10, false, "", "ZZZZZZZZZZ", "Rota de Entrega inicial deve ser menor ou igual a final.",
         "txtRotaInicial"},
        {"txtProdutoInicial", "txtProdutoFinal", 16, false, "", "ZZZZZZZZZZZZZZZZ",
         "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", "txtProdutoFinal"},
    };
    return pares;
}

Caixas filtrosPadrao(const QString& moeda) {
    Caixas c;
    for (const ParTexto& p : paresTexto()) {
        c[u(p.inicial)] = u(p.padraoInicial);
        c[u(p.final)] = u(p.padraoFinal);
    }
    for (const ParData& d : {kEmissao, kEntrega}) {
        c[u(d.inicial)] = QString();
        c[u(d.final)] = QString();
    }
    c[QStringLiteral("txtMoeda")] = moeda;
    return c;
}

std::optional<FalhaFiltro> checaDataInicial(Caixas& c, const QString& caixa) {
    const QString t = digitos(c.value(caixa));
    if (t.isEmpty())
        return std::nullopt;
    const QDate d = dataDe(t);
    if (!d.isValid())
        return FalhaFiltro{kDataInvalida, caixa};
    c[caixa] = d.toString(QStringLiteral("ddMMyyyy"));
    return std::nullopt;
}

std::optional<FalhaFiltro> checaDataFinal(Caixas& c, const QString& caixa) {
    const QString t = digitos(c.value(caixa));
    // A blank final date sets no bound, whatever the initial one holds.
    if (t.isEmpty())
        return std::nullopt;
    const QDate fim = dataDe(t);
    if (!fim.isValid())
        return FalhaFiltro{kDataInvalida, caixa};
    c[caixa] = fim.toString(QStringLiteral("ddMMyyyy"));
    const ParData& p = parDe(caixa);
    const QString inicial = u(p.inicial);
    if (digitos(c.value(inicial)).isEmpty())
        return std::nullopt;
    if (auto falha = checaDataInicial(c, inicial))
        return falha;
    if (fim < dataDe(c.value(inicial)))
        return FalhaFiltro{u(p.mensagemOrdem), caixa};
    return std::nullopt;
}

std::optional<FalhaFiltro> checaMoeda(Caixas& c, const ExisteMoeda& existe) {
    const QString caixa = QStringLiteral("txtMoeda");
    if (c.value(caixa).trimmed().isEmpty())
        return FalhaFiltro{QStringLiteral("Moeda inválida, não pode estar em branco"), caixa};
    c[caixa] = preenche(c.value(caixa), 5, false);
    if (!existe(c.value(caixa)))
        return FalhaFiltro{QStringLiteral("Moeda não cadastrada. Verifique e corrija"), caixa};
    return std::nullopt;
}

std::optional<FalhaFiltro> ValidaParametros(Caixas& c, const ExisteMoeda& existe) {
    for (const ParTexto& p : paresTexto()) {
        c[u(p.inicial)] = preenche(c.value(u(p.inicial)), p.largura, p.zeros);
        c[u(p.final)] = preenche(c.value(u(p.final)), p.largura, p.zeros);
    }
    if (auto f = checaPar(c, "txtEmpresaInicial"))
        return f;
    if (auto f = checaPar(c, "txtUnidadeInicial"))
        return f;
    if (auto f = checaDataInicial(c, u(kEmissao.inicial)))
        return f;
    if (auto f = checaDataFinal(c, u(kEmissao.final)))
        return f;
    if (auto f = checaPar(c, kTipoInicial))
        return f;
    const ParTexto& transp = par(kTranspInicial);
    if (auto f = checaOrdem(c, transp, c.value(u(kTipoInicial)) + c.value(u(kTranspInicial)),
                            c.value(u(kTipoFinal)) + c.value(u(kTranspFinal))))
        return f;
    for (const char* p : {"txtPedidoInicial", "txtRotaInicial", "txtProdutoInicial"})
        if (auto f = checaPar(c, p))
            return f;
    if (auto f = checaDataInicial(c, u(kEntrega.inicial)))
        return f;
    if (auto f = checaDataFinal(c, u(kEntrega.final)))
        return f;
    return checaMoeda(c, existe);
}

QString dataBanco(const QString& ddmmyyyy) {
    const QString t = digitos(ddmmyyyy);
    if (t.size() != 8)
        return {};
    return t.mid(4, 4) + t.mid(2, 2) + t.left(2);
}

FaixaEmpresaUnidade faixaDe(const Caixas& c) {
    return {c.value(QStringLiteral("txtEmpresaInicial")), c.value(QStringLiteral("txtEmpresaFinal")),
            c.value(QStringLiteral("txtUnidadeInicial")), c.value(QStringLiteral("txtUnidadeFinal"))};
}

} // namespace separacao
