/*
 * Saves a new carrier for the orders of the picking selection in one UPDATE on the order header,
 * bounded by the parent screen's company and unit boxes.
 */
#include "picking/frmMovVQSepPTra.h"

#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "picking/frmMovVQSepP.h"
#include "picking/SqlSeparacao.h"

#include <QLineEdit>

namespace separacao {

frmMovVQSepPTra::frmMovVQSepPTra()
    : TrocaTransportadora(QStringLiteral("frmMovVQSepPTra"),
                          QStringLiteral("Alterar código de Transportadoras dos pedidos selecionados a partir de parâmetros informados")) {}

// The WHERE keeps orders whose carrier type and code both lie in the inclusive ranges, whose
// company the logged user has in PERMISSAOVQ, and that have any line in AUXORVVQPED. The new code
// is padded to five.
bool frmMovVQSepPTra::Grava() {
    auto* selecao = qobject_cast<frmMovVQSepP*>(pai());
    // Without the picking screen as parent nothing is written, and the save still returns true.
    if (!selecao)
        return true;
    // The picking screen's company and unit boxes as they stand.
    GravaAlteracoes({QStringLiteral("UPDATE VNDAPECD SET APECD_TRANSP = %1 WHERE ").arg(core::literalTexto(txtCodigoEmpresa->text(), 5)) +
                     condicaoEmpresaUnidade(faixaDe(selecao->caixas()), QString()) +
                     QStringLiteral(" AND APECD_TIPO_TRANS >= %1 AND APECD_TRANSP >= %2 AND APECD_TIPO_TRANS <= %3 AND APECD_TRANSP <= %4 "
                                    "AND EXISTS (SELECT * FROM PERMISSAOVQ WHERE PERMISSAOVQ.CODIGOEMP = VNDAPECD.APECD_EMPRESA "
                                    "AND PERMISSAOVQ.MATRICULA = %5) AND EXISTS (SELECT * FROM AUXORVVQPED WHERE "
                                    "AUXORVVQPED.EMPRESA = VNDAPECD.APECD_EMPRESA AND AUXORVVQPED.UNIDADE = VNDAPECD.APECD_UNIDADE "
                                    "AND AUXORVVQPED.PEDIDO = VNDAPECD.APECD_PEDIDO)")
                         .arg(core::literalTexto(txtTipoEmpresaInicial->text()), core::literalTexto(txtCodigoEmpresaInicial->text()),
                              core::literalTexto(txtTipoEmpresaFinal->text()), core::literalTexto(txtCodigoEmpresaFinal->text()),
                              core::literalUsuario())});
    return true;
}

} // namespace separacao
