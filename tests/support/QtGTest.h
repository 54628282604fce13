#pragma once
// Readable QString values in test failure messages.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a window and makes it the active one, so focus moves as for a user.
inline bool ativaJanela(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w, 1000);
}

#include <QElapsedTimer>
#include <functional>

// Runs the event loop until the condition holds or the time runs out.
inline bool esperaAte(const std::function<bool()>& condicao, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return true;
}
