#pragma once
// The program's main window in a test, and a screen opened through its menu
// item as a clerk opens it. The test registers the screens first
// (core::registraTelas and its subsystem's registraTelas).

#include "core/aplicacao/mdiMain.h"
#include "support/Janelas.h"

#include <QString>
#include <memory>

namespace teste {

// Builds the main window into `principal` at the tests' size, makes it
// active and opens the screen of menu item `item`; that screen once it is
// active, or nullptr when the window or the screen never became active or
// the item opened no screen of type T.
template <typename T>
T* abrePelaPrincipal(std::unique_ptr<core::mdiMain>& principal, const QString& item) {
    principal = std::make_unique<core::mdiMain>(true);
    principal->resize(1400, 1000);
    if (!ativaJanela(principal.get()))
        return nullptr;
    T* t = qobject_cast<T*>(principal->AbreTela(item));
    if (t && !esperaAtiva(t))
        return nullptr;
    return t;
}

} // namespace teste
