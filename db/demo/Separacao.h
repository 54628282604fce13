#pragma once
// Sales orders and the stock they are picked from, at any scale: items with
// package sizes, the customers' routes, open orders with their delivery
// lines, and stock over several locations and lots of different ages,
// with items that run short and items without any stock. The benchmarks
// build their data with the same function at a larger scale.

namespace plat { class Database; }

namespace db {

struct EscalaSeparacao {
    int itens = 150;
    // Delivery lines that can be picked (open, in a status allowed for
    // picking); about a tenth more are delivered, cancelled or suspended.
    int linhasAbertas = 1500;
    // Stock rows (one per location and lot).
    int lotes = 3000;
};

// Needs the companies, units, customers, carriers, routes and stock
// locations of the master data.
void geraSeparacao(plat::Database& banco, const EscalaSeparacao& escala);

} // namespace db
