#pragma once
// A masked edit box. The box shows its mask ("##/##/####": each "#" a digit
// place, every other character printed as it stands) with a blank in each
// place not typed yet, and the digits typed fill the places in order, over
// what stood there. What the program reads and writes is the value without the
// mask's literals ("01112026"); a value written with them ("01/11/2026") is
// kept as written and shown the same way.

#include <QLineEdit>
#include <QString>

class QPainter;

namespace plat {

class CaixaMascarada : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaMascarada(const QString& mascara, QWidget* parent = nullptr);

    const QString& mascara() const { return mascara_; }
    // The text the box shows.
    QString textoExibido() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // Where the shown text starts, and the line it stands on.
    QRect linhaTexto(int* inicio) const;
    // The position in the value nearest to a point of the box.
    int posicaoNoPonto(const QPoint& p) const;

    QString mascara_;
    int ancora_ = 0;
};

// What a box with this mask shows for a value: digits fill the places in
// order; a value laid out like the mask shows as it stands, the rest of the
// mask after it; anything else shows as it is.
QString exibeNaMascara(const QString& mascara, const QString& valor);
// A position in the value (0 to its length) as a position in the shown text;
// `fim` places the end of a selection right after the last digit it covers.
int posicaoExibida(const QString& mascara, const QString& valor, int posicao, bool fim = false);
// A position in the shown text as the position in the value.
int posicaoDoValor(const QString& mascara, const QString& valor, int exibida);

// What a box shows: the filled mask of a masked box, else its text.
QString textoExibido(const QLineEdit* caixa);

} // namespace plat
