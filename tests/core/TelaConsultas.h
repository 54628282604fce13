#pragma once
// A screen that declares every shared lookup on its fields, as later screens
// do, and records the Enter key strokes its fields receive; and a way to act
// inside a modal dialog while the F2 that opened it waits.

#include "core/ConsultasF2.h"
#include "core/TelaBase.h"
#include "platform/Grade.h"
#include "support/QtGTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace teste {

class TelaConsultas : public core::TelaBase {
public:
    TelaConsultas() : TelaBase({"frmTesteConsultas", "Tela de Teste", "", 12000, 6000}) {
        txtEmpresaIni = caixa("txtEmpresaIni", 120, 120, 600, 300, "Empresa inicial", 2);
        txtDataIni = caixaData("txtDataIni", 120, 520, 1400, 300, "Data inicial");
        txtTipoEmpresaInicial = caixa("txtTipoEmpresaInicial", 120, 920, 400, 300, "Tipo inicial", 1);
        txtCodigoEmpresaInicial = caixa("txtCódigoEmpresaInicial", 600, 920, 900, 300, "Código inicial", 5);
        txtTipoEmpresaFinal = caixa("txtTipoEmpresaFinal", 120, 1320, 400, 300, "Tipo final", 1);
        txtCodigoEmpresaFinal = caixa("txtCódigoEmpresaFinal", 600, 1320, 900, 300, "Código final", 5);
        txtTipoEmpresa = caixa("txtTipoEmpresa", 120, 1720, 400, 300, "Tipo", 1);
        txtCodigoEmpresa = caixa("txtCódigoEmpresa", 600, 1720, 900, 300, "Código", 5);
        txtCEP = caixa("txtCEP", 120, 2120, 1200, 300, "CEP", 8);
        cmdConsultar = botao("cmdConsultar", "&Consultar", 120, 4000, 1200, 400, "");
        const std::vector<QWidget*> campos = {txtEmpresaIni, txtDataIni, txtTipoEmpresaInicial, txtCodigoEmpresaInicial,
                                              txtTipoEmpresaFinal, txtCodigoEmpresaFinal, txtTipoEmpresa, txtCodigoEmpresa, txtCEP};
        cadeia(campos, cmdConsultar);
        for (QWidget* c : campos) {
            aoEnter(c, [this, c](const QString& modo) {
                enters << c->objectName() + "=" + static_cast<QLineEdit*>(c)->text();
                if (modo != core::kModoVerifica)
                    avanca(c);
                return true;
            });
        }
        core::consultaCodigoF2(*this, txtEmpresaIni, "Selecione um código de Empresa",
                               "SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
        core::calendarioF2(*this, txtDataIni);
        core::buscaParceiroF2(*this,
                              {txtTipoEmpresaInicial, txtCodigoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaFinal,
                               txtTipoEmpresa, txtCodigoEmpresa},
                              core::BuscaTransportadoras);
        core::buscaCEPF2(*this, txtCEP);
    }
    QLineEdit *txtEmpresaIni, *txtDataIni, *txtTipoEmpresaInicial, *txtCodigoEmpresaInicial, *txtTipoEmpresaFinal,
        *txtCodigoEmpresaFinal, *txtTipoEmpresa, *txtCodigoEmpresa, *txtCEP;
    QPushButton* cmdConsultar;
    QStringList enters; // "field=text" for each Enter a field handled
};

// Runs `acao` on the dialog of type T once it is on screen: the test's F2 is
// blocked in the dialog's modal loop meanwhile. Returns whether it ran.
template <class T>
void quandoAbrir(std::function<void(T*)> acao, bool* executou = nullptr) {
    auto* relogio = new QTimer(qApp);
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao, executou] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<T*>(w);
            if (d && d->isVisible()) {
                relogio->stop();
                relogio->deleteLater();
                if (executou)
                    *executou = true;
                acao(d);
                return;
            }
        }
    });
    relogio->start();
}

// Centre of a grid's cell (data rows and the heading row 0).
inline QPoint centroCelula(plat::Grade* g, int linha, int coluna) {
    QApplication::processEvents();
    return g->visualRect(g->model()->index(linha - g->FixedRows(), coluna)).center();
}

// As a user double-clicks: the first click, then the double-click.
inline void duploClique(plat::Grade* g, int linha, int coluna = 0) {
    const QPoint p = centroCelula(g, linha, coluna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

inline void cliqueCabecalho(plat::Grade* g, int coluna) {
    QApplication::processEvents();
    QHeaderView* h = g->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

inline void duploCliqueCabecalho(plat::Grade* g, int coluna) {
    QApplication::processEvents();
    QHeaderView* h = g->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

inline QStringList coluna(plat::Grade* g, int c) {
    QStringList l;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        l << g->TextMatrix(r, c);
    return l;
}

} // namespace teste
