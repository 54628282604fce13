#include "core/frames/SelecaoNotas.h"

#include "core/servicos/Texto.h"
#include "core/frames/FrameSelecao.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QLineEdit>

namespace core {

NotaLida leNota(const plat::Recordset& rs) {
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    NotaLida n{campo("EMPRESA"),      campo("UNIDADE"), campo("NUM_NOTA"),     campo("DATA_EMISSAO"),   campo("TIPO_TRANSP"),
               campo("TRANSPORTADORA"), {},             campo("TIPO_CLIENTE"), campo("CLIENTE"),        campo("NOME_CLIENTE"),
               campo("END_ENTR_PEDIDO"), {},            {}};
    n.nomeTransp = BuscaNomeParceiro(n.tipoTransp, n.transp, QStringLiteral("A"));
    BuscaEndereco(n.tipoCli, n.cliente, n.endereco);
    n.cidade = gCidade;
    n.uf = gUf;
    return n;
}

QStringList celulasNota(const NotaLida& n, bool aparaTransportadora) {
    return {n.empresa,    n.unidade, n.nota,    dataBarras(n.emissao), n.tipoTransp, n.transp,
            aparaTransportadora ? core::aparaDireita(n.nomeTransp) : n.nomeTransp,
            n.tipoCli,    n.cliente, core::aparaDireita(n.nomeCliente), n.cidade, n.uf};
}

QString faixaNotasSql(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni, const QString& unidadeFim,
                      const QString& notaIni, const QString& notaFim) {
    return QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 ")
        .arg(literalTexto(empresaIni), literalTexto(empresaFim), literalTexto(unidadeIni), literalTexto(unidadeFim),
             literalTexto(notaIni), literalTexto(notaFim));
}

QString faixaNotasSql(const FrameSelecao& t) {
    return faixaNotasSql(t.txtEmpresaInicial->text(), t.txtEmpresaFinal->text(), t.txtUnidadeInicial->text(), t.txtUnidadeFinal->text(),
                         t.txtNFInicial->text(), t.txtNFFinal->text());
}

QString faixaTransportadoraSql(const FrameSelecao& t) {
    return faixaTransportadoraSql(t.txtTipoEmpresaInicial->text(), t.txtCodigoEmpresaInicial->text(), t.txtTipoEmpresaFinal->text(),
                                  t.txtCodigoEmpresaFinal->text());
}

const QString kSemEntregaSql = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    " AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    " AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");

QString faixaTransportadoraSql(const QString& tipoIni, const QString& codIni, const QString& tipoFim, const QString& codFim) {
    return QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= %1 AND VNDANFCD.ANFCD_TRANSP >= %2 "
                          " AND VNDANFCD.ANFCD_TIPO_TRANSP <= %3 AND VNDANFCD.ANFCD_TRANSP <= %4 ")
        .arg(literalTexto(tipoIni), literalTexto(codIni), literalTexto(tipoFim), literalTexto(codFim));
}

QString empresaPermitidaSql() {
    return QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") + literalUsuario();
}

} // namespace core
