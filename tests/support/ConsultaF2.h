#pragma once
// What F2 in a box opened: the code lookup's caption, statement and codes.

#include "core/dialogos/frmGridAll.h"
#include "core/servicos/Sessao.h"
#include "support/Janelas.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace teste {

struct Consulta {
    QString titulo;
    QString sql;
    QStringList codigos;
};

// Presses F2 (or `tecla`) in `caixa`, reads the code lookup it opened and
// closes it without a choice.
inline Consulta consultaF2(QLineEdit* caixa, Qt::Key tecla = Qt::Key_F2) {
    Consulta r;
    quandoAbrir<core::frmGridAll>([&r](core::frmGridAll* d) {
        r.titulo = d->windowTitle();
        for (int l = d->grdconsulta->FixedRows(); l < d->grdconsulta->Rows(); ++l)
            r.codigos << d->grdconsulta->TextMatrix(l, 0).trimmed();
        d->close();
    });
    caixa->setFocus();
    QTest::keyClick(caixa, tecla);
    r.sql = core::gSqlConsulta;
    return r;
}

} // namespace teste
