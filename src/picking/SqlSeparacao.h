#pragma once
// The conditions every statement of the picking shares: which delivery lines
// are selectable, the user's company access, the selection itself, ranges.

#include "picking/CalculoSeparacao.h"

#include <QString>

namespace separacao {

// Open quantity above 0 and a status other than cancelled and excluded.
QString condicaoLinhaAberta();
// The line's status is one the administrator allowed for picking in its
// company and unit.
QString condicaoStatusPermitido();
// The order's company is one the logged-in user may work on (PERMISSAOVQ is
// in the FROM list).
QString condicaoAcessoEmpresa();
// The delivery line has (or, with `existe` false, has no) row in the
// selection.
QString condicaoSelecionada(bool existe);
// coluna >= 'ini' AND coluna <= 'fim', the values quoted as they stand.
QString condicaoFaixa(const QString& coluna, const QString& inicial, const QString& final);
// The order's company and unit within the ranges, over the order header's
// columns named with `prefixo` ("VNDAPECD." or none).
QString condicaoEmpresaUnidade(const FaixaEmpresaUnidade& f, const QString& prefixo);

} // namespace separacao
