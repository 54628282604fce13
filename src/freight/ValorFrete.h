#pragma once
// Freight values as the clerk types them and as they are written: read in the
// program's notation ("," decimal mark, "." thousands ignored) and carried as
// digits, never through a binary number, so that a value of 15 integer digits
// reaches the database whole.

#include <QString>

namespace frete {

// A typed or stored value, rounded to two decimals.
struct Valor {
    QString inteiro; // digits, no leading zeros ("0" for zero)
    QString fracao;  // two digits
    // Above the largest value a freight box takes (922337203685477).
    bool acimaDoMaximo() const;
    // "##,###,##0.00" of the program's notation: "1.234,56".
    QString formatado() const;
    // The SQL literal: two decimals, the database's decimal mark.
    QString literal() const;
};

// False for a text that holds no number, a negative one, or one wider than
// 15 integer digits.
bool leValor(const QString& texto, Valor& valor);
// A value as the database gives it back ("1234.5", "1234,50", "1.2345e3").
Valor valorGravado(const QString& texto);

} // namespace frete
