#pragma once
// Items in packing orders: the packing-order lines the user may see, with the
// invoice number of each line, summarised by carrier, packing order or
// product, and under every item not yet invoiced the stock reserved for it by
// location and lot.

#include "queries/orders/DocumentosAgrupados.h"

namespace ordens {

class frmConVQSepOE : public DocumentosAgrupados {
    Q_OBJECT
public:
    explicit frmConVQSepOE(QWidget* parent = nullptr);

protected:
    bool temDetalhe(const Item& item) const override;
};

} // namespace ordens
