/*
 * Implements instalaFocoDica with an event filter owned by the control it watches. On focus-in it
 * colours the text dark blue, selects a line edit's contents and shows the hint. On focus-out it
 * restores black and, for buttons and item views only, clears the hint line.
 */
#include "core/Foco.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace core {

namespace {

class FiltroFoco : public QObject {
public:
    // The filter is parented to the control, so it is deleted together with it.
    FiltroFoco(QWidget* controle, QLabel* dicaLinha, QString dica)
        : QObject(controle), linha_(dicaLinha), dica_(std::move(dica)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            cor(w, kCorFoco);
            if (auto* le = qobject_cast<QLineEdit*>(w)) {
                QPointer<QLineEdit> p(le);
                // The selection runs on a later event-loop pass, after the focus event has
                // finished; the QPointer skips it if the edit was destroyed meanwhile.
                QTimer::singleShot(0, le, [p] { if (p) p->selectAll(); });
            }
            // The hint label is held by a QPointer, so a label deleted before the control is
            // simply skipped.
            if (linha_)
                linha_->setText(dica_);
        } else if (e->type() == QEvent::FocusOut) {
            cor(w, Qt::black);
            if (linha_ && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)))
                linha_->clear();
        }
        // Returning false passes every event on to the control, so the filter only watches.
        return false;
    }

private:
    static void cor(QWidget* w, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
        p.setColor(QPalette::WindowText, c);
        w->setPalette(p);
    }
    QPointer<QLabel> linha_;
    QString dica_;
};

} // namespace

void instalaFocoDica(QWidget* controle, QLabel* linhaDica, const QString& dica) {
    controle->installEventFilter(new FiltroFoco(controle, linhaDica, dica));
}

} // namespace core
