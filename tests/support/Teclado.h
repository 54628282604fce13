#pragma once
// The keyboard of a user: typing into a box and confirming with Enter.

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace teste {

// Types into a box as a user does: focus, whole text replaced.
inline void digita(QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    // The key table of the test library knows only ASCII keys.
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(caixa, texto);
    else
        caixa->insert(texto);
}

inline void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Typed and confirmed with Enter.
inline void informa(QLineEdit* caixa, const QString& texto) {
    digita(caixa, texto);
    enter(caixa);
}

} // namespace teste
