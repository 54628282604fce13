#include "db/Esquema.h"

#include "platform/Database.h"

namespace db {

void geraDemoParametros(plat::Database& b) {
    // A family every station gets with the program; the pick printouts print
    // the order numbers in it between asterisks.
    b.execute(QStringLiteral("INSERT INTO PARAMVQCB VALUES (%1, %2, %3, %4)")
                  .arg(literalDemo(QStringLiteral("Liberation Mono"), 80), literalDemo(QStringLiteral("12"), 2),
                       literalDemo(QStringLiteral("*"), 1), literalDemo(QStringLiteral("*"), 1)));
}

} // namespace db
