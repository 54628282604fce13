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

// Held by an action that runs nested event loops while it works (a batch
// that keeps its screen painted): while one is held the main window does not
// close, so that no action goes on over a closed database or a destroyed
// screen. A close asked meanwhile (a fatal error box, a failed registration
// at an activation) happens once the last one is released.
class AcaoEmCurso {
public:
    AcaoEmCurso();
    ~AcaoEmCurso();
    AcaoEmCurso(const AcaoEmCurso&) = delete;
    AcaoEmCurso& operator=(const AcaoEmCurso&) = delete;

    static bool existe();
};

} // namespace core
