#pragma once
// The main window's menu tree as data: every item with its caption, function
// code (gated items only), the screen it opens and how it opens it. The main
// window keys nothing on an item's name.

#include <QString>
#include <vector>

namespace core {

// What an item without a screen does when clicked.
enum class AcaoMenu : unsigned char { Tela, Calculadora, Cascata, Ajuda, Volta, Sair };

// How an item opens its screen, besides the usual (a ticked item, a child window).
enum ComportamentoItem : unsigned {
    SemMarca = 1,     // no tick while the screen is open
    LimpaChamada = 2, // the screen's hidden box xChamada is emptied: opened by the menu, not by another screen
    Modal = 4,        // a modal box, not a child window; never ticked
};

struct ItemMenu {
    const char* controle;   // control name (objectName of the action)
    const char* legenda;    // caption exactly as shown
    const char* codigo;     // function code without dots; empty outside the gate
    const char* tela;       // screen opened; empty for a parent or a special action
    const char* pai;        // control of the parent item; empty for a top menu
    bool separadorDepois;   // a submenu that ends with a separator line
    unsigned comportamento = 0; // ComportamentoItem flags
    AcaoMenu acao = AcaoMenu::Tela;

    bool tem(ComportamentoItem c) const { return (comportamento & c) != 0; }
};

// The gated items, in menu order (the order the gate visits them).
const std::vector<ItemMenu>& itensMenuControlados();
// The items outside the gate, in menu order after item 4.
const std::vector<ItemMenu>& itensMenuLivres();

// The item of a control name, gated or not; null when there is none.
const ItemMenu* itemMenu(const QString& controle);
// The item holds other items: it is a menu of its own, not an action.
bool ehSubmenu(const ItemMenu& item);

// The function code blank-padded to 8, as the grant tables key it.
QString codigoFuncao(const char* codigo);

} // namespace core
