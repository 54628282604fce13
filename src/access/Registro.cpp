/*
 * Fills the core screen registry with the access-administration screens, pairing each screen's
 * name with a factory that builds it, so other code can open a screen from its name alone.
 */
#include "access/Registro.h"

#include "access/frmConTabCon.h"
#include "access/frmGridConFun.h"
#include "access/frmTabVQConPer.h"
#include "access/frmTabVQFun.h"
#include "access/frmTabVQPer.h"
#include "access/frmTabVQPerEmp.h"
#include "access/frmTabVQPSt.h"
#include "core/servicos/Telas.h"

namespace acesso {

void registraTelas() {
    // Each screen adds one line: core::registraTela("frmX", [] { return new frmX; });
    core::registraTela(QStringLiteral("frmTabVQConPer"), [] { return new frmTabVQConPer; });
    core::registraTela(QStringLiteral("frmGridConFun"), [] { return new frmGridConFun; });
    core::registraTela(QStringLiteral("frmConTabCon"), [] { return new frmConTabCon; });
    core::registraTela(QStringLiteral("frmTabVQFun"), [] { return new frmTabVQFun; });
    core::registraTela(QStringLiteral("frmTabVQPSt"), [] { return new frmTabVQPSt; });
    core::registraTela(QStringLiteral("frmTabVQPer"), [] { return new frmTabVQPer; });
    core::registraTela(QStringLiteral("frmTabVQPerEmp"), [] { return new frmTabVQPerEmp; });
}

} // namespace acesso
