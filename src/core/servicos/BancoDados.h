#pragma once
// The one connection of the process.

namespace plat { class Database; }

namespace core {

// The connection, also its transaction scope. How it begins its write
// transactions and what it runs once opened follow the configured dialect
// (gServidorSQL).
plat::Database& gBancoDados();

} // namespace core
