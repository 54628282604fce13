#include "queries/orders/ConsultaPedidos.h"

#include "core/ModImpressao.h"
#include "core/Sql.h"

namespace ordens {

using namespace core;

void acabaDeclaracao(DefinicaoConsulta& d, const QString& dicaGrade, int linhasRelatorio, int reserva) {
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = dicaGrade;
    d.linhasCabecalhoRelatorio = linhasRelatorio;
    d.reservaLinhas = reserva;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
}

void consultaNoEnter(DefinicaoConsulta& d) {
    d.fimCadeia = FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
}

QString ConsultaPedidos::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

int ConsultaPedidos::par(const char* inicial) const {
    const auto& f = consulta().filtros;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i].inicial == QString::fromUtf8(inicial))
            return int(i);
    return -1;
}

LinhasImpressao ConsultaPedidos::linhasFiltroPedidos(int primeira, int segunda) const {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    return {
        {{1, resumoFiltro(par("txtEmpresaInicial"))},
         {24, resumoFiltro(par("txtUnidadeInicial"))},
         {63, resumoFiltro(primeira)},
         {106, FiltroFaixa(QStringLiteral("PEDIDO DE VENDAS"), v("txtPedidoInicial"), v("txtPedidoFinal"))}},
        {{24, FiltroFaixa(QStringLiteral("TRANSPORTADORA"), v("txtCódigoEmpresaInicial"), v("txtCódigoEmpresaFinal"))},
         {63, resumoFiltro(segunda)},
         {106, FiltroFaixa(QStringLiteral("ROTA DE ENTREGA"), v("txtRotaInicial"), v("txtRotaFinal"))}},
    };
}

} // namespace ordens
