#pragma once
// Readable QString values in test failure messages, and waiting for a state.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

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

// Runs the event loop until it has nothing left to do: what the program had
// queued (a key sent back, a deferred focus) has been delivered. Then a test
// can check that something did not happen.
inline bool esperaOcioso(int ms = 5000) {
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendPostedEvents();
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
        if (t.elapsed() > ms)
            return false;
    return true;
}
