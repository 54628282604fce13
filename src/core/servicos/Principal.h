#pragma once
// The main window as the frames, services and screens reach it. The window
// itself belongs to the application shell; everything below it goes through
// this, so that nothing below includes the window's own header.

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMdiArea;
class QWidget;

namespace core {

class TelaBase;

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
// that keeps its screen painted), for the whole action: no action goes on
// over a closed database or a destroyed screen.
// - While one is held the main window does not close; a close asked
//   meanwhile (the clerk's, a fatal error box, a failed registration at an
//   activation) happens once the last one is released.
// - Nor does the action's own screen (found from `tela`, any control of it;
//   null for an action of no screen): its close asked meanwhile (its window's
//   button, Ctrl+F4, Fim, Esc, the main window's close) happens once, when the
//   screen's last action has returned. Other screens close as usual, so a
//   child the action opens and waits for can close.
// `aoPedirFecho` runs at once when the screen is asked to close meanwhile: an
// action that can stop part-way (a printout) stops there.
class AcaoEmCurso {
public:
    explicit AcaoEmCurso(QWidget* tela, std::function<void()> aoPedirFecho = {});
    ~AcaoEmCurso();
    AcaoEmCurso(const AcaoEmCurso&) = delete;
    AcaoEmCurso& operator=(const AcaoEmCurso&) = delete;

    static bool existe();

private:
    friend class TelaBase;
    QPointer<TelaBase> tela_;
    std::function<void()> aoPedirFecho_;
};

} // namespace core
