#pragma once
// The main window as the frames, services and screens reach it. The window
// itself belongs to the application shell; everything below it goes through
// this, so that nothing below includes the window's own header.

#include <QString>

class QAction;
class QMdiArea;
class QWidget;

namespace core {

class Principal {
public:
    // The open main window, or null (the login window alone, a screen under
    // test).
    static Principal* instancia();

    virtual QWidget* janela() = 0;
    virtual QMdiArea* area() const = 0;
    // The menu item named by its control, or null.
    virtual QAction* item(const QString& controle) const = 0;
    virtual QWidget* telaAtiva() const = 0;
    // Closes the window after a fatal error, from inside any handler.
    virtual void encerra() = 0;

protected:
    ~Principal() = default;
};

// Closes the main window after a fatal error, when one is open.
void encerraPrincipal();

} // namespace core
