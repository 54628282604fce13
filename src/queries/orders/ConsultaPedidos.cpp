#include "queries/orders/ConsultaPedidos.h"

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

} // namespace ordens
