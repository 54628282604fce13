/*
 * Draws a frameless, always-on-top white splash window, half the screen's width and a third of its
 * height, centred. A blue band crosses its middle third, and the product name and version sit at
 * the top right.
 */
#include "core/aplicacao/frmSplash.h"

#include "core/servicos/Programa.h"
#include "platform/Sistema.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace core {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Showing the splash doesn't take activation from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    plat::restauraPonteiro();
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    resize(tela.width() / 2, tela.height() / 3);
    move(tela.center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The fixed picture: a band in the program's colours.
    p.fillRect(QRect(0, height() / 3, width(), height() / 3), QColor(0, 0, 192));
    QFont f = font();
    f.setPointSize(10);
    p.setFont(f);
    // Here the minor version and the revision are joined with no separator between them, unlike
    // the About box.
    const QString texto = nomeProduto() + QLatin1Char(' ') +
                          QStringLiteral("%1.%2%3").arg(kVersaoMaior).arg(kVersaoMenor).arg(kVersaoRevisao);
    // 180 twips from the right edge, 90 from the top.
    const int direita = width() - 12;
    const int topo = 6;
    p.setPen(Qt::black);
    p.drawText(QRect(0, topo, direita, p.fontMetrics().height()), Qt::AlignRight | Qt::AlignTop, texto);
}

} // namespace core
