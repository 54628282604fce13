/*
 * Holds the WHERE fragments shared by the picking statements. All of them except condicaoFaixa and
 * condicaoEmpresaUnidade start with " AND ", leaving the joining word to the caller. Each ends in
 * a blank, so fragments chain without gluing words together.
 */
#include "picking/SqlSeparacao.h"

#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"

namespace separacao {

// A line with 5 ordered and 5 delivered has 0 open and is left out.
QString condicaoLinhaAberta() {
    return QStringLiteral(" AND (VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) > 0 "
                          " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E' ");
}

QString condicaoStatusPermitido() {
    return QStringLiteral(" AND ") +
           core::existeStatusPermitido(core::kSeparacaoPedidos, QStringLiteral("VNDAPEPC.APEPC_EMPRESA"),
                                       QStringLiteral("VNDAPEPC.APEPC_UNIDADE"), QStringLiteral("VNDAPEPC.APEPC_STATUS")) +
           QLatin1Char(' ');
}

QString condicaoAcessoEmpresa() {
    return QStringLiteral(" AND ") + core::condicaoAcessoEmpresa(QStringLiteral("VNDAPECD.APECD_EMPRESA")) + QLatin1Char(' ');
}

// Matches on the same five key columns that sqlSelecionaPedido inserts, so a line counts as
// selected only when its line and parcel both match.
QString condicaoSelecionada(bool existe) {
    return (existe ? QStringLiteral(" AND EXISTS ") : QStringLiteral(" AND NOT EXISTS ")) +
           QStringLiteral("(SELECT * FROM AUXORVVQPED WHERE AUXORVVQPED.EMPRESA = VNDAPEPC.APEPC_EMPRESA "
                          " AND AUXORVVQPED.UNIDADE = VNDAPEPC.APEPC_UNIDADE AND AUXORVVQPED.PEDIDO = VNDAPEPC.APEPC_PEDIDO "
                          " AND AUXORVVQPED.LINHA = VNDAPEPC.APEPC_LINHA AND AUXORVVQPED.PARCELA = VNDAPEPC.APEPC_PARCELA) ");
}

QString condicaoFaixa(const QString& coluna, const QString& inicial, const QString& final) {
    // %1 appears twice and QString::arg fills both places, so the column is named in both bounds.
    return QStringLiteral(" %1 >= %2 AND %1 <= %3 ").arg(coluna, core::literalTexto(inicial), core::literalTexto(final));
}

QString condicaoEmpresaUnidade(const FaixaEmpresaUnidade& f, const QString& prefixo) {
    return condicaoFaixa(prefixo + QStringLiteral("APECD_EMPRESA"), f.empresaInicial, f.empresaFinal) + QStringLiteral(" AND ") +
           condicaoFaixa(prefixo + QStringLiteral("APECD_UNIDADE"), f.unidadeInicial, f.unidadeFinal);
}

} // namespace separacao
