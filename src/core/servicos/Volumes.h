#pragma once
// How much an outgoing invoice weighs on a truck: units, packages, gross
// weight and cubage, estimated from its lines and the item master, with the
// declared packages and weight in place of the estimate when the invoice has
// them. Every screen that shows these figures reads them here.

#include <QString>

namespace core {

struct VolumesNota {
    double qtde = 0;
    double volumes = 0;
    double pesoBruto = 0;
    double cubagem = 0;
};

// The key as the caller holds it (padded as read from the invoice header).
// A database error shows the error box and gives what had been added up so
// far; the caller goes on.
VolumesNota CalculaVolumes(const QString& empresa, const QString& unidade, const QString& numNota);

} // namespace core
