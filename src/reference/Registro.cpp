/*
 * Puts the nine shipping reference screens into the registry through core::registraTela. Each is
 * registered under its class name, paired with a factory lambda that builds a fresh screen each
 * time it is called. The last three names are the same ones registraParametros registers.
 */
#include "reference/Registro.h"

#include "core/servicos/Telas.h"
#include "reference/frmTabVQCB.h"
#include "reference/frmTabVQImp.h"
#include "reference/frmTabVqImpEmail.h"
#include "reference/frmTabVQSto.h"
#include "reference/frmTabVQTCEP.h"
#include "reference/frmTabVQTDesp.h"
#include "reference/frmTabVQTDest.h"
#include "reference/frmTabVQTInfo.h"
#include "reference/frmTabVQTRota.h"

namespace referencia {

void registraTelas() {
    core::registraTela(QStringLiteral("frmTabVQTDesp"), [] { return new frmTabVQTDesp; });
    core::registraTela(QStringLiteral("frmTabVQTRota"), [] { return new frmTabVQTRota; });
    core::registraTela(QStringLiteral("frmTabVQTCEP"), [] { return new frmTabVQTCEP; });
    core::registraTela(QStringLiteral("frmTabVQTDest"), [] { return new frmTabVQTDest; });
    core::registraTela(QStringLiteral("frmTabVQTInfo"), [] { return new frmTabVQTInfo; });
    core::registraTela(QStringLiteral("frmTabVQSto"), [] { return new frmTabVQSto; });
    core::registraTela(QStringLiteral("frmTabVQImp"), [] { return new frmTabVQImp; });
    core::registraTela(QStringLiteral("frmTabVQCB"), [] { return new frmTabVQCB; });
    core::registraTela(QStringLiteral("frmTabVqImpEmail"), [] { return new frmTabVqImpEmail; });
}

} // namespace referencia
