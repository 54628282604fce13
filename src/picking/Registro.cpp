#include "picking/Registro.h"

#include "core/Telas.h"
#include "picking/frmImpObsPV.h"
#include "picking/frmMovVQSepP.h"
#include "picking/frmMovVQSepPVer.h"
#include "picking/frmSelImpSep.h"

namespace separacao {

void registraTelas() {
    core::registraTela(QStringLiteral("frmMovVQSepP"), [] { return new frmMovVQSepP; });
    core::registraTela(QStringLiteral("frmMovVQSepPVer"), [] { return new frmMovVQSepPVer; });
    core::registraTela(QStringLiteral("frmImpObsPV"), [] { return new frmImpObsPV; });
    core::registraTela(QStringLiteral("frmSelImpSep"), [] { return new frmSelImpSep; });
}

} // namespace separacao
