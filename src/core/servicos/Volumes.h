#pragma once
// How much an outgoing invoice weighs on a truck: units, packages, gross
// weight and cubage, estimated from its lines and the item master, with the
// declared packages and weight in place of the estimate when the invoice has
// them. Every screen that shows these figures reads them here.

#include <QString>

#include <vector>

namespace plat { class Recordset; }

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

// The figures of every invoice a fill lists, read by a few grouped statements
// (hundreds of invoices each) instead of two per invoice: each invoice gets
// the figures CalculaVolumes gives it. The invoices of a statement that
// fails are read one by one by CalculaVolumes when the fill asks for them
// (its error box included).
class VolumesDasNotas {
public:
    // The invoices of `rs` (fields EMPRESA, UNIDADE and NUM_NOTA) from its
    // current record to the last; the read is left where it was.
    explicit VolumesDasNotas(plat::Recordset& rs);
    // The invoice at the current record of the read it was made from.
    VolumesNota de(const plat::Recordset& rs) const;

private:
    struct Nota {
        QString empresa, unidade, numero;
        VolumesNota volumes;
        bool lida = false;
    };
    std::vector<Nota> notas_;
    // The invoice of each record from the first one read.
    std::vector<int> daLinha_;
    int inicio_ = 0;
};

} // namespace core
