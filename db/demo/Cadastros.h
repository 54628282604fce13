#pragma once
// The master data of the demo company at any scale: partners with addresses
// and valid CNPJ/CPF, and the postal-code directory. The benchmarks build
// their data with the same functions at a larger scale.

#include <QString>

namespace plat { class Database; }

namespace db {

struct EscalaParceiros {
    int clientes = 320;
    int transportadoras = 20;
    int fornecedores = 24;
    int representantes = 8;
};

// Partners of every type with their main address; about a fifth of the
// customers also get a numbered delivery address. Codes start at 00001 per
// type (at most 99,999 per type).
void geraParceiros(plat::Database& banco, const EscalaParceiros& escala);
// `quantidade` postal codes spread over the cities of the demo, street by
// street.
void geraCeps(plat::Database& banco, int quantidade);

// The check digits of a CNPJ (12 digits in) and of a CPF (9 digits in).
QString digitosCNPJ(const QString& doze);
QString digitosCPF(const QString& nove);

} // namespace db
