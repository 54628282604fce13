#pragma once
// Printed pages as text, from the test printer that keeps its page model.

#include "platform/Impressora.h"
#include "platform/Pagina.h"

#include <QPrinter>
#include <QStringList>
#include <vector>

namespace teste {

// The texts of the last printout, page by page, each line right-trimmed.
inline std::vector<QStringList> paginas(const plat::ImpressaoRoteirizada& impressao) {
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
inline int linhasPorPagina(plat::ImpressaoRoteirizada& impressao) {
    return plat::GeometriaPagina::mede(impressao.impressora()).linhasPorPagina;
}

} // namespace teste
