#include "core/frames/ModRemonta.h"

#include "core/servicos/Escala.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Sistema.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace core {

bool CalculaEscala() {
    const QSize t = plat::tamanhoTela();
    if (t.width() == 1024 && t.height() == 796)
        return false;
    gFatorLargura = ConverteValor(t.width() / 1024.0);
    gFatorAltura = std::round(t.height() / 796.0 * 100.0) / 100.0;
    return true;
}

bool RemontaForm(QWidget* janela) {
    if (gResAjustada == QLatin1String("N"))
        return true;
    if (!CalculaEscala())
        return false;
    double fl = gFatorLargura, fa = gFatorAltura;
    // A screen inside the main window stretches no further than its work
    // area: a display wider or taller in proportion than the design would
    // carry it past the area's edge. It then moves as far up and left as it
    // needs to stand whole in the area.
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    QSize moldura, livre;
    if (area && janela->width() > 0 && janela->height() > 0) {
        moldura = sub->size() - janela->size();
        livre = area->viewport()->size() - moldura;
        fl = std::min(fl, livre.width() / double(janela->width()));
        fa = std::min(fa, livre.height() / double(janela->height()));
    }
    const double ff = (fl + fa) / 2.0;
    // Design geometry of every control first: a parent resized before its
    // children would move them.
    struct Desenho {
        QWidget* w;
        QRect r;
        double fonte;
    };
    std::vector<Desenho> desenho;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        const bool interno = qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                             w->parentWidget()->inherits("QAbstractScrollArea") ||
                             w->parentWidget()->inherits("QComboBox") || w->parentWidget()->inherits("QAbstractSpinBox");
        if (interno)
            continue;
        desenho.push_back({w, w->geometry(), w->font().pointSizeF()});
    }
    const QSize novo(static_cast<int>(std::lround(janela->width() * fl)), static_cast<int>(std::lround(janela->height() * fa)));
    if (janela->minimumSize() == janela->maximumSize())
        janela->setFixedSize(novo);
    else
        janela->resize(novo);
    if (area && !livre.isEmpty()) {
        const QSize ocupa = novo + moldura;
        const QSize vista = area->viewport()->size();
        sub->move(std::max(0, std::min(sub->x(), vista.width() - ocupa.width())),
                  std::max(0, std::min(sub->y(), vista.height() - ocupa.height())));
    }
    for (const auto& d : desenho) {
        QRect r(static_cast<int>(std::lround(d.r.x() * fl)), static_cast<int>(std::lround(d.r.y() * fa)),
                static_cast<int>(std::lround(d.r.width() * fl)), static_cast<int>(std::lround(d.r.height() * fa)));
        // Grids keep their font; list boxes grow with the rest.
        if (d.fonte > 0 && !qobject_cast<QTableView*>(d.w)) {
            QFont f = d.w->font();
            f.setPointSizeF(d.fonte * ff);
            d.w->setFont(f);
        }
        // A combo box's height is its font's, not the display's.
        if (qobject_cast<QComboBox*>(d.w))
            r.setHeight(d.w->sizeHint().height());
        d.w->setGeometry(r);
    }
    return true;
}

} // namespace core
