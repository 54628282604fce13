#pragma once
// The program's own icon: title bars, the task list and the About box.

#include <QIcon>

namespace core {

QIcon iconePrograma();

} // namespace core
