#pragma once
// What the tests of the access queries share: the login values, a printer
// that keeps its page model, and the grid and the printed pages as text.

#include "core/FrameConsulta.h"
#include "core/frmGridAll.h"
#include "core/Globais.h"
#include "platform/Grade.h"
#include "platform/Impressora.h"
#include "platform/Pagina.h"
#include "support/BancoTeste.h"

#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace teste {

class ConsultaTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gResAjustada = QStringLiteral("N");
        core::gMatricula = pad(QStringLiteral("ADMIN"), 15);
        core::gCodigoEmpresa = QStringLiteral("01");
        core::gNomeEmpresa = QStringLiteral("Distribuidora Ação Ltda");
    }

    // Each row of the grid, its cells joined by "|" with trailing empty cells
    // left out.
    static QStringList linhas(const plat::Grade& g, int de = 1) {
        QStringList r;
        for (int l = de; l < g.Rows(); ++l) {
            QStringList c;
            for (int k = 0; k < g.Cols(); ++k)
                c << g.TextMatrix(l, k);
            while (!c.isEmpty() && c.last().isEmpty())
                c.removeLast();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    // The texts of the last printout, page by page, each line right-trimmed.
    std::vector<QStringList> paginas() {
        std::vector<QStringList> r;
        if (impressao.documentos.empty())
            return r;
        for (const plat::Pagina& p : impressao.documentos.back()->paginas) {
            QStringList l = p.linhas();
            for (QString& s : l)
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
            r.push_back(l);
        }
        return r;
    }

    // Lines per page of the test printer, as the report frame counts them.
    int linhasPorPagina() { return plat::GeometriaPagina::mede(impressao.impressora()).linhasPorPagina; }

    // The message boxes shown since the last call.
    QStringList mensagens() {
        QStringList r = dialogos.textos();
        dialogos.limpa();
        return r;
    }

    // What F2 in `caixa` opened: the code lookup's caption, statement and
    // listed codes. The lookup is then closed without a choice.
    struct Consulta {
        QString titulo;
        QString sql;
        QStringList codigos;
    };
    Consulta consultaF2(QLineEdit* caixa) {
        Consulta r;
        auto* relogio = new QTimer(qApp);
        relogio->setInterval(5);
        QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, &r] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<core::frmGridAll*>(w);
                if (!d || !d->isVisible())
                    continue;
                relogio->stop();
                relogio->deleteLater();
                QApplication::processEvents();
                r.titulo = d->windowTitle();
                for (int l = d->grdconsulta->FixedRows(); l < d->grdconsulta->Rows(); ++l)
                    r.codigos << d->grdconsulta->TextMatrix(l, 0).trimmed();
                d->close();
                return;
            }
        });
        relogio->start();
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
        r.sql = core::gSqlConsulta;
        return r;
    }

    plat::ImpressaoRoteirizada impressao;
};

} // namespace teste
