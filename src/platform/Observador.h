#pragma once
// Every statement a connection is asked to run (reads and writes), handed to
// the observer when one is set: the benchmarks list what a fill ran, to read
// the same statements outside our code. Unset in the program.

#include <QString>

#include <functional>

namespace plat {

void observaInstrucoes(std::function<void(const QString& sql)> observador);

} // namespace plat
