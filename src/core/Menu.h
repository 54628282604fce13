#pragma once
// The main window's menu tree as data: every item with its caption, function
// code (gated items only) and the screen it opens.

#include <QString>
#include <vector>

namespace core {

struct ItemMenu {
    const char* controle;   // control name (objectName of the action)
    const char* legenda;    // caption exactly as shown
    const char* codigo;     // function code without dots; empty outside the gate
    const char* tela;       // screen opened; empty for a parent or a special action
    const char* pai;        // control of the parent item; empty for a top menu
    bool separadorDepois;   // a submenu that ends with a separator line
};

// The gated items, in menu order (the order the gate visits them).
const std::vector<ItemMenu>& itensMenuControlados();
// The items outside the gate, in menu order after item 4.
const std::vector<ItemMenu>& itensMenuLivres();

// The function code blank-padded to 8, as the grant tables key it.
QString codigoFuncao(const char* codigo);

} // namespace core
