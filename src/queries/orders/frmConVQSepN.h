#pragma once
// Invoices with material reservations: the outgoing-invoice lines the user
// may see that hold reserved stock, with their value, summarised by carrier,
// invoice or product, and under every item the stock reserved for it by
// location and lot.

#include "queries/orders/DocumentosAgrupados.h"

namespace ordens {

class frmConVQSepN : public DocumentosAgrupados {
    Q_OBJECT
public:
    explicit frmConVQSepN(QWidget* parent = nullptr);
};

} // namespace ordens
