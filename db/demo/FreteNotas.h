#pragma once
// Freight rows in bulk for the freight reports' benchmarks: outgoing invoices
// of one unit over a year, carriers in pairs sharing a CNPJ root, CT-e of
// two or three invoices each and their expense components.

namespace plat { class Database; }

namespace db {

struct EscalaFrete {
    int ctes = 5000;
    int notas = 12000;
    int componentes = 3; // per freight row, at most 3
    int transportadoras = 40;
    int clientes = 500;
};

// Writes them into company 01, unit MATRIZ (invoices from 0000500001,
// carriers and customers from code 80001), for the users granted company 01.
void geraFreteNotas(plat::Database& banco, const EscalaFrete& escala = {});

} // namespace db
