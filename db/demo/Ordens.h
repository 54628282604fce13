#pragma once
// Packing orders made from the sales orders, at any scale: several carriers,
// companies and units, statuses the queries may show and one they may not,
// lines invoiced and not yet invoiced, and the stock reserved for the latter
// over several locations and lots. Customers are delivered at their main
// address or a numbered one, one of them in a city whose name begins with an
// accented letter; one order's customer is missing from the partner table.
// The benchmarks build their data with the same function.

namespace plat { class Database; }

namespace db {

struct EscalaOrdens {
    int linhas = 900;     // packing-order lines
    int reservas = 1200;  // reservation rows (location and lot) at most
    int transportadoras = 8; // the first carriers of the partner table
};

// Needs the sales orders, items, customers and carriers.
void geraOrdens(plat::Database& banco, const EscalaOrdens& escala);

} // namespace db
