#pragma once
// The stock locations and lots of the items a verification lists, read by one
// statement for all of them instead of one per item: each item gets the rows,
// in the order, that its own statement gives.

#include <QHash>
#include <QString>

#include <vector>

namespace separacao {

struct LocalLote {
    QString local, lote; // as stored
    double quantidade = 0;
};

class LocaisVerificacao {
public:
    // Reads every location and lot of the verification's work table.
    LocaisVerificacao();
    // The item's rows, by location and lot; the key as the caller holds it
    // (the columns compare blank-padded).
    const std::vector<LocalLote>& de(const QString& empresa, const QString& unidade, const QString& item) const;

private:
    QHash<QString, std::vector<LocalLote>> porItem_;
};

} // namespace separacao
