/*
 * Builds the calendar dialog and its drawing area. The dialog keeps the shown date, today's server
 * date and whether the user confirmed; PainelMes draws the days and, as a friend, passes every
 * key, click and double-click back to the dialog. GetDate creates the dialog, seeds it with the
 * caller's date, shows it modally and learns the outcome through the fechado signal, which
 * closeEvent emits only for an accepted close. Every movement goes through MoveData, which
 * repaints only the panel within a month and calls defineData to rewrite the caption when the
 * month changes. Cell sizes are computed from the panel's current size each time, so painting and
 * click hit-testing agree.
 */
#include "core/dialogos/frmCalendar.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/Sql.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

namespace core {

namespace {

TelaBase::Definicao definicaoTela() {
    return dialogoSimples(QStringLiteral("frmCalendar"), QStringLiteral("Calendário"), 2310, 1695, false);
}

QLabel* rotuloMes(TelaBase* tela, const char* nome, const QString& texto, int x, int y, int l, int a) {
    QLabel* r = tela->rotulo(texto, x, y, l, a);
    r->setObjectName(QString::fromLatin1(nome));
    r->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    r->setFont(f);
    return r;
}

} // namespace

// The lambda writes into these locals by reference. If fechado never fires they stay false and
// null, and `data` is left as it was.
bool frmCalendar::GetDate(QDate& data, QWidget* chamador) {
    if (!chamador)
        chamador = telaChamadora();
    // With a caller, the parent is the caller's top-level window.
    auto* calendario = new frmCalendar(chamador, chamador ? chamador->window() : nullptr);
    calendario->defineData(data);
    bool confirmado = false;
    QDate escolhida;
    connect(calendario, &frmCalendar::fechado, calendario, [&](bool c, const QDate& d) {
        confirmado = c;
        escolhida = d;
    });
    calendario->executaModal();
    if (confirmado)
        data = escolhida;
    return confirmado;
}

frmCalendar::frmCalendar(QWidget* chamador, QWidget* parent)
    : TelaBase(definicaoTela(), parent), chamador_(chamador ? chamador : telaChamadora()) {
    lblComentario->hide();
    // The arrows sit at either end of the top row and the caption sits between them. rotuloMes
    // gives all three the same bold, centred font.
    lblPrev = rotuloMes(this, "lblPrev", QStringLiteral("<<"), 0, 120, 375, 255);
    lblMonth = rotuloMes(this, "lblMonth", QString(), 360, 120, 1575, 255);
    lblNext = rotuloMes(this, "lblNext", QStringLiteral(">>"), 1920, 120, 375, 255);
    // The arrows are plain labels, so their clicks reach the dialog through its own eventFilter.
    lblPrev->installEventFilter(this);
    lblNext->installEventFilter(this);
    picMonth = new PainelMes(this);
    picMonth->setObjectName(QStringLiteral("picMonth"));
    picMonth->setGeometry(twips(120), twips(360), twips(2055), twips(1215));
    // With the focus on the panel, arrow and page keys go to PainelMes::keyPressEvent.
    picMonth->setFocus(Qt::OtherFocusReason);

    // The server's date is read once, here. It marks today in bold and is the starting date until
    // GetDate calls defineData with the caller's date.
    hoje_ = ObtemDataHoraServidor().date();
    defineData(hoje_);

    // Below the field that called it: at the field's left, and at the calling
    // window's top plus the field's top and height plus 1000 twips, about what
    // the main window's title and menu bars take above a child window.
    if (chamador_) {
        // Without a focused control in the caller, the window keeps the place TelaBase gave it.
        if (QWidget* campo = chamador_->focusWidget()) {
            const QPoint naTela = campo->mapTo(chamador_, QPoint(0, 0));
            // In an MDI child, the caller's own y is relative to its sub-window, so the
            // sub-window's y is used as the top.
            QWidget* janela = qobject_cast<QMdiSubWindow*>(chamador_->parentWidget());
            const int topo = janela ? janela->y() : chamador_->y();
            move(naTela.x(), topo + naTela.y() + campo->height() + twips(1000));
        }
    }
}

// An invalid date is ignored, so the previous month and frame stay as they were.
void frmCalendar::defineData(const QDate& data) {
    if (!data.isValid())
        return;
    atual_ = data;
    lblMonth->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(atual_.month()) + QLatin1Char(' ') +
                      QString::number(atual_.year()));
    picMonth->update();
}

// Inside the shown month only the frame moves; otherwise the caption is rebuilt. For example,
// Right on 31 January gives 1 February, a new month, so the caption changes.
void frmCalendar::MoveData(const QDate& data) {
    if (!data.isValid())
        return;
    if (data.year() == atual_.year() && data.month() == atual_.month()) {
        atual_ = data;
        picMonth->update();
    } else {
        defineData(data);
    }
}

// The panel, less one pixel, is split into 7 columns and 6 rows, never below 1 pixel, so clique
// never divides by zero. For example, a width of 137 gives 136 / 7 = 19 pixels per column.
int frmCalendar::larguraCelula() const { return std::max(1, (picMonth->width() - 1) / 7); }
int frmCalendar::alturaCelula() const { return std::max(1, (picMonth->height() - 1) / 6); }
// Qt numbers the days 1 for Monday to 7 for Sunday; modulo 7 turns Sunday into 0, so Sunday is the
// first column.
int frmCalendar::diaDaSemanaDoPrimeiro() const { return QDate(atual_.year(), atual_.month(), 1).dayOfWeek() % 7; }

QRect frmCalendar::celula(int dia) const {
    // n is the day's slot, counted from the top-left cell. For a month starting on Wednesday (3),
    // day 10 gives n = 12: column 5 (Friday), row 1. The largest slot is 6 + 31 - 1 = 36, which is
    // row 5, so six rows always suffice.
    const int n = diaDaSemanaDoPrimeiro() + dia - 1;
    return QRect((n % 7) * larguraCelula(), (n / 7) * alturaCelula(), larguraCelula(), alturaCelula());
}

bool frmCalendar::negrito(int dia) const {
    return atual_.year() == hoje_.year() && atual_.month() == hoje_.month() && dia == hoje_.day();
}

void frmCalendar::confirma() {
    // The flag is set before close, so closeEvent reports the date as confirmed.
    confirmado_ = true;
    EnviaTecla(vbKeyReturn, true);
    close();
}

void frmCalendar::tecla(int k) {
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirma();
        break;
    case Qt::Key_Escape:
        // The box still gets its Enter and checks the date it already had.
        EnviaTecla(vbKeyReturn, true);
        close();
        break;
    // addMonths clamps the day to the target month's length, so 31 March moves to the last day of
    // February.
    case Qt::Key_PageUp:
        MoveData(atual_.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        MoveData(atual_.addMonths(1));
        break;
    case Qt::Key_Left:
        MoveData(atual_.addDays(-1));
        break;
    case Qt::Key_Right:
        MoveData(atual_.addDays(1));
        break;
    case Qt::Key_Up:
        MoveData(atual_.addDays(-7));
        break;
    case Qt::Key_Down:
        MoveData(atual_.addDays(7));
        break;
    default:
        break;
    }
}

void frmCalendar::clique(const QPoint& p) {
    // This inverts celula. Blank cells before or after the month's days are ignored. For example,
    // with the first day on Wednesday (3), the top-left cell gives 0 - 3 + 1 = -2.
    const int dia = p.x() / larguraCelula() + (p.y() / alturaCelula()) * 7 - diaDaSemanaDoPrimeiro() + 1;
    if (dia >= 1 && dia <= atual_.daysInMonth())
        MoveData(QDate(atual_.year(), atual_.month(), dia));
}

bool frmCalendar::eventFilter(QObject* o, QEvent* e) {
    if ((o == lblPrev || o == lblNext) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            MoveData(atual_.addMonths(o == lblPrev ? -1 : 1));
        return true;
    }
    return TelaBase::eventFilter(o, e);
}

void frmCalendar::closeEvent(QCloseEvent* e) {
    // When the base refuses the close, nothing is reported and the dialog stays open.
    TelaBase::closeEvent(e);
    if (e->isAccepted())
        Q_EMIT fechado(confirmado_, atual_);
}

PainelMes::PainelMes(frmCalendar* calendario) : QWidget(calendario), cal_(calendario) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The panel's background takes the button colour, the same colour paintEvent fills with.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void PainelMes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QDate& atual = cal_->atual_;
    if (!atual.isValid())
        return;
    // Day numbers fit their cells, whatever the system font.
    QFont normal = font();
    // The font shrinks in steps of 0.25 point until a line fits the cell height, stopping at 5
    // points.
    while (normal.pointSizeF() > 5 && QFontMetrics(normal).height() > cal_->alturaCelula())
        normal.setPointSizeF(normal.pointSizeF() - 0.25);
    QFont forte = normal;
    forte.setBold(true);
    p.setPen(palette().color(QPalette::ButtonText));
    for (int dia = 1; dia <= atual.daysInMonth(); ++dia) {
        p.setFont(cal_->negrito(dia) ? forte : normal);
        p.drawText(cal_->celula(dia), Qt::AlignCenter, QString::number(dia));
    }
    // The sunken frame on the current day, from its bottom-left corner: up and
    // along the top in the shadow colour, down and back in the highlight.
    const QRect c = cal_->celula(atual.day());
    // The right and bottom edges are at width - 1 and height - 1, so all four lines fall inside
    // the cell.
    const QPoint bl(c.left(), c.top() + c.height() - 1), tl(c.left(), c.top());
    const QPoint tr(c.left() + c.width() - 1, c.top()), br(c.left() + c.width() - 1, c.top() + c.height() - 1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(bl, tl);
    p.drawLine(tl, tr);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(tr, br);
    p.drawLine(br, bl);
}

void PainelMes::keyPressEvent(QKeyEvent* e) {
    // Every key stops here: none reaches the window's own Esc.
    cal_->tecla(e->key());
    e->accept();
}

// The fractional position is truncated to whole pixels before the cell is worked out.
void PainelMes::mousePressEvent(QMouseEvent* e) { cal_->clique(e->position().toPoint()); }

// Qt delivers a press before the double-click, so the frame is already on the clicked day when
// confirma runs.
void PainelMes::mouseDoubleClickEvent(QMouseEvent*) { cal_->confirma(); }

} // namespace core
