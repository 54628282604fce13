#pragma once
// Windows and modal dialogs as a user meets them: a test acts on a window
// only once it is the active one and its focus has settled, whatever order
// a busy machine delivers the window system's events in.

#include "support/QtGTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <gtest/gtest.h>

// The window is the application's active window and the window system's
// focus window, and no other modal window stands above it. The test
// library's own wait also counts a dialog as active while its caller still
// is, which lets a test type into a dialog that has not got the keyboard yet.
inline bool janelaAtiva(QWidget* w) {
    QWidget* j = w->window();
    QWidget* modal = QApplication::activeModalWidget();
    return j->isVisible() && QApplication::activeWindow() == j && j->windowHandle() &&
           QGuiApplication::focusWindow() == j->windowHandle() && (!modal || modal == j);
}

// Waits until `w`'s window is active and a further turn of the event loop
// leaves the focus where it was.
inline bool esperaAtiva(QWidget* w, int ms = 5000) {
    QPointer<QWidget> vivo(w);
    return esperaAte(
        [&] {
            if (!vivo || !janelaAtiva(vivo))
                return false;
            QWidget* foco = QApplication::focusWidget();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return vivo && janelaAtiva(vivo) && QApplication::focusWidget() == foco;
        },
        ms);
}

// Shows a window and makes it the active one, so focus moves as for a user.
inline bool ativaJanela(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return esperaAtiva(w);
}

namespace teste {

namespace detalhe {
// How long a test waits for the dialog it expects before it gives up.
constexpr qint64 kEsperaDialogoMs = 10000;
// Polls for a dialog until the test that asked for it ends.
QTimer* relogioDeDialogo();
} // namespace detalhe

// Runs `acao` on the dialog of type T that the test's next step opens (an F2,
// a click), once that dialog is active and its focus has settled; that step
// stays blocked in the dialog's modal loop meanwhile. `executou`, if given,
// tells whether it ran. A dialog that never becomes active, or another modal
// window where T was awaited, is a failure, and that window is closed so the
// test goes on instead of hanging.
template <class T>
void quandoAbrir(std::function<void(T*)> acao, bool* executou = nullptr) {
    if (executou)
        *executou = false;
    QTimer* relogio = detalhe::relogioDeDialogo();
    auto desde = std::make_shared<QElapsedTimer>();
    desde->start();
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao, executou, desde] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QPointer<T> d = qobject_cast<T*>(w);
            if (!d || !d->isVisible())
                continue;
            relogio->stop();
            relogio->deleteLater();
            if (!esperaAtiva(d)) {
                ADD_FAILURE() << "the dialog " << d->objectName().toStdString() << " never became the active window";
                if (d)
                    d->close();
                return;
            }
            if (executou)
                *executou = true;
            acao(d);
            return;
        }
        if (desde->elapsed() > detalhe::kEsperaDialogoMs) {
            relogio->stop();
            relogio->deleteLater();
            QWidget* outra = QApplication::activeModalWidget();
            ADD_FAILURE() << "no dialog of type " << T::staticMetaObject.className() << " opened"
                          << (outra ? ", but " + outra->objectName().toStdString() : std::string());
            if (outra)
                outra->close();
        }
    });
    relogio->start();
}

} // namespace teste
