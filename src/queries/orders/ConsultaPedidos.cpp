#include "queries/orders/ConsultaPedidos.h"

#include "queries/orders/SqlPedidos.h"

#include "core/frames/ModImpressao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace ordens {

using namespace core;

Decimal decimal(double v) { return std::llround(ConverteValor(v) * 10000.0); }

QString formata(Decimal v, int casas) { return formataNumero(double(v) / 10000.0, casas); }

DestinosClientes::Destino DestinosClientes::destino(const QString& tipo, const QString& cliente, const QString& endereco) {
    enderecos_.aceita(tipo, cliente, endereco);
    return {QString(), aparaDireita(enderecos_.cidade()), aparaDireita(enderecos_.uf())};
}

DestinosClientes::Destino DestinosClientes::destino(const plat::Recordset& rs, const QString& campoEndereco) {
    const QString tipo = rs.text(QStringLiteral("TIPO_CLIENTE"));
    const QString cliente = rs.text(QStringLiteral("CLIENTE"));
    Destino d = destino(tipo, cliente, rs.text(campoEndereco));
    d.cliente = tipo + QLatin1Char('-') + cliente + QLatin1Char(' ') + aparaDireita(rs.text(QStringLiteral("NOME_CLIENTE")));
    return d;
}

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

void consultaAposCaixa(FrameConsulta& f) {
    if (f.cmdConsultar->isEnabled()) {
        f.cmdConsultar->setFocus(Qt::OtherFocusReason);
        f.ExecutaConsulta();
        f.filtro(QStringLiteral("txtInicial"))->setFocus(Qt::OtherFocusReason);
    } else {
        f.filtro(QStringLiteral("txtEmpresaInicial"))->setFocus(Qt::OtherFocusReason);
    }
}

QString ConsultaPedidos::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

int indicePar(const FrameConsulta& tela, const char* inicial) {
    const auto& f = tela.consulta().filtros;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i].inicial == QString::fromUtf8(inicial))
            return int(i);
    return -1;
}

QString resumoPar(const FrameConsulta& tela, const char* inicial) { return tela.resumoFiltro(indicePar(tela, inicial)); }

QString ConsultaPedidos::ondePedidos(int emissao) const {
    const auto faixa = [this](const char* inicial) { return FrameConsulta::faixa(par(inicial)); };
    QString s = QStringLiteral("WHERE ") + entre(QStringLiteral("VNDAPECD.APECD_EMPRESA"), faixa("txtEmpresaInicial")) +
                QStringLiteral(" AND  ") + entre(QStringLiteral("VNDAPECD.APECD_UNIDADE"), faixa("txtUnidadeInicial")) +
                faixaPedido(faixa("txtPedidoInicial"));
    s += faixaDataSql(QStringLiteral("VNDAPECD.APECD_DATA_EMISSAO"), emissao) + QLatin1Char(' ');
    s += faixaTransportadoraPedido(faixa("txtTipoEmpresaInicial"), faixa("txtCódigoEmpresaInicial"));
    s += QStringLiteral(" AND  VNDAPECD.APECD_TIPO_CLI    = SUPAEMPR.AEMPR_TIPO "
                        " AND  VNDAPECD.APECD_CLIENTE     = SUPAEMPR.AEMPR_CODIGO "
                        " AND  SUPAEMPR.AEMPR_TIPO        = VNDAEMDF.AEMDF_TIPO "
                        " AND  SUPAEMPR.AEMPR_CODIGO      = VNDAEMDF.AEMDF_CODIGO ");
    return s + faixaRota(faixa("txtRotaInicial"));
}

LinhasImpressao ConsultaPedidos::linhasFiltroPedidos(int primeira, int segunda) const {
    const auto resumo = [this](const char* inicial) { return resumoPar(*this, inicial); };
    return {
        {{1, resumo("txtEmpresaInicial")}, {24, resumo("txtUnidadeInicial")}, {63, resumoFiltro(primeira)}, {106, resumo("txtPedidoInicial")}},
        {{24, resumo("txtCódigoEmpresaInicial")}, {63, resumoFiltro(segunda)}, {106, resumo("txtRotaInicial")}},
    };
}

} // namespace ordens
