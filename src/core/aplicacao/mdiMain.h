#pragma once
// The main window: holds every screen as a child window, carries the menu tree
// and gates it by the user's function grants each time it is activated.

#include "core/servicos/Principal.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace core {

struct ItemMenu;

// Shows the login window again after "&Volta" of an interactive login.
inline std::function<void()> gMostraLogin;

class mdiMain : public QMainWindow, public Principal {
    Q_OBJECT
public:
    // `linhaComando`: started by another module, so the activation steps run
    // at once from the loading.
    explicit mdiMain(bool linhaComando, QWidget* parent = nullptr);
    ~mdiMain() override;

    static mdiMain* instancia();

    QWidget* janela() override { return this; }
    QAction* item(const QString& controle) const override;
    QMdiArea* area() const override { return area_; }

    // The activation steps; runs again each time the window becomes active.
    void Ativa();
    void VerificaPermissaoFuncao(const QString& codigo, QAction* item);
    // Opens the screen of a menu item (as its click does).
    QWidget* AbreTela(const QString& controle);
    QWidget* telaAtiva() const override;

    // Thrown by a step of the activation that has already reported its error.
    struct Interrompida {};

    // The steps of the activation and of the end, replaceable in tests.
    std::function<void()> registraConexao;
    std::function<void()> mostraNotificacoes;
    std::function<void()> volta;
    std::function<void(const QString&)> mostraAjuda;
    std::function<void()> aoFechar;

    // Closes the connection and gives the parameter string of the hand-over.
    QString SetParam();
    // "&Volta" as its menu item does it.
    void Volta();
    // Closes the window after a fatal error, from inside any handler.
    void encerra() override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montaMenus();
    void executaGate();
    void clique(const ItemMenu& item);
    void abreCalculadora();
    void atualizaJanelas();

    QMdiArea* area_ = nullptr;
    QHash<QString, QAction*> acoes_;
    QMenu* menuJanela_ = nullptr;
    bool primeiraAtivacao_ = true;
    bool emAtivacao_ = false;
    bool conexaoRemovida_ = false;
};

} // namespace core
