#pragma once
// What the tests of the access queries share: the login values, a printer
// that keeps its page model, and the grid and the printed pages as text.

#include "core/FrameConsulta.h"
#include "core/Globais.h"
#include "platform/Grade.h"
#include "platform/Impressora.h"
#include "platform/Pagina.h"
#include "support/BancoTeste.h"

#include <QPrinter>
#include <QPushButton>
#include <QStringList>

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

    plat::ImpressaoRoteirizada impressao;
};

} // namespace teste
