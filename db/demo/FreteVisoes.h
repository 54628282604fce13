#pragma once
// Freight read through the freight views at a chosen scale: customers on
// delivery routes (one route missing from the route table, one city with an
// apostrophe), items with a unit cubage, invoices with their lines, carriers
// (by CNPJ root, the first with two establishments) and their CT-e with
// expense components. The benchmarks of the freight reports build on it.

#include <cstdint>

namespace plat { class Database; }

namespace db {

struct EscalaFreteVisoes {
    int notas = 5000;          // invoices the CT-e cover
    int ctes = 2000;           // CT-e over those invoices
    int grupos = 30;           // carrier roots
    // The CT-e over `notas` all belong to the first carrier; each other
    // carrier gets `ctesOutras` CT-e of its own, one invoice each.
    bool umaTransportadora = false;
    int ctesOutras = 0;
    int clientes = 200;
    int rotas = 40;
    int linhasPorNota = 4;
    int tiposDespesa = 15;
    int itens = 120;
    std::uint64_t semente = 20261213;
};

// Writes under company "01", unit "FRETEVIS", and gives `matricula` the company.
void geraFreteVisoes(plat::Database& banco, const EscalaFreteVisoes& escala, const char* matricula);

} // namespace db
