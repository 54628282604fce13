/*
 * Registers the picking module's ten screens with the core screen registry, each under its own
 * class name with a factory that constructs it.
 */
#include "picking/Registro.h"

#include "core/servicos/Telas.h"
#include "picking/frmImpObsPV.h"
#include "picking/frmMovVQOeT.h"
#include "picking/frmMovVQOeTDet.h"
#include "picking/frmMovVQOeTTra.h"
#include "picking/frmMovVQSepP.h"
#include "picking/frmMovVQSepPAje.h"
#include "picking/frmMovVQSepPDet.h"
#include "picking/frmMovVQSepPTra.h"
#include "picking/frmMovVQSepPVer.h"
#include "picking/frmSelImpSep.h"

namespace separacao {

void registraTelas() {
    // Each lambda builds a new instance only when invoked, so this function creates no screen
    // itself; in every entry, the registered name is the class name.
    core::registraTela(QStringLiteral("frmMovVQSepP"), [] { return new frmMovVQSepP; });
    core::registraTela(QStringLiteral("frmMovVQSepPVer"), [] { return new frmMovVQSepPVer; });
    core::registraTela(QStringLiteral("frmImpObsPV"), [] { return new frmImpObsPV; });
    core::registraTela(QStringLiteral("frmSelImpSep"), [] { return new frmSelImpSep; });
    core::registraTela(QStringLiteral("frmMovVQSepPDet"), [] { return new frmMovVQSepPDet; });
    core::registraTela(QStringLiteral("frmMovVQSepPTra"), [] { return new frmMovVQSepPTra; });
    core::registraTela(QStringLiteral("frmMovVQSepPAje"), [] { return new frmMovVQSepPAje; });
    core::registraTela(QStringLiteral("frmMovVQOeT"), [] { return new frmMovVQOeT; });
    core::registraTela(QStringLiteral("frmMovVQOeTDet"), [] { return new frmMovVQOeTDet; });
    core::registraTela(QStringLiteral("frmMovVQOeTTra"), [] { return new frmMovVQOeTTra; });
}

} // namespace separacao
