#pragma once
// The month calendar F2 opens on a date box, below the box. Arrows, page keys,
// the mouse and the month arrows move a sunken frame over the days; Enter or a
// double-click confirms. Either way the box then receives an Enter, so it checks
// its date and moves on; Esc sends the Enter without a date.

#include "core/frames/TelaBase.h"

#include <QDate>
#include <QPointer>

class QLabel;

namespace core {

class PainelMes;

class frmCalendar : public TelaBase {
    Q_OBJECT
public:
    // Shows the calendar on `data`; true, with the chosen date in `data`, when
    // the user confirmed one. `chamador`: the screen of the date box (by
    // default the active screen).
    static bool GetDate(QDate& data, QWidget* chamador = nullptr);

    // `chamador`: the screen whose active control the calendar opens below.
    explicit frmCalendar(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    QLabel* lblPrev;
    QLabel* lblMonth;
    QLabel* lblNext;
    PainelMes* picMonth;

    QDate dataAtual() const { return atual_; }
    bool confirmado() const { return confirmado_; }
    // Moves the frame, repainting the month when it changes.
    void MoveData(const QDate& data);
    void defineData(const QDate& data);

    // The cell of a day of the month shown, in the drawing area's pixels.
    QRect celula(int dia) const;
    // Bold: today (by the server's clock), while its month is shown.
    bool negrito(int dia) const;

Q_SIGNALS:
    void fechado(bool confirmado, const QDate& data);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class PainelMes;
    void tecla(int k);
    void clique(const QPoint& p);
    void confirma();
    int larguraCelula() const;
    int alturaCelula() const;
    int diaDaSemanaDoPrimeiro() const; // 0 Sunday .. 6 Saturday

    QPointer<QWidget> chamador_;
    QDate atual_;
    QDate hoje_;
    bool confirmado_ = false;
};

// The drawing area of the days.
class PainelMes : public QWidget {
    Q_OBJECT
public:
    explicit PainelMes(frmCalendar* calendario);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    frmCalendar* cal_;
};

} // namespace core
