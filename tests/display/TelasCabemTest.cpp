// On a 1366 x 768 display, with the screens rescaled to it ("Ajusta Resolução
// das telas"), every screen of the menu opens whole inside the main window's
// work area, and the area shows no scroll bar. One program run opens the
// screens one after another, each closed before the next.

#include "core/servicos/Menu.h"
#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

QRect retangulo(const QJsonValue& v) {
    const QJsonArray g = v.toArray();
    return g.size() == 4 ? QRect(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt()) : QRect();
}

std::string descreve(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A message box in front holds the keyboard: Enter answers it.
bool respondeMensagem(ProgramaReal& p) {
    if (p.foco().value("classeJanela").toString() != "QMessageBox" ||
        p.janelas().value("classeModal").toString() != "QMessageBox")
        return false;
    p.tecla("Return");
    return true;
}

TEST(TelasReal, EveryMenuScreenFitsTheMainWindowOnA1366x768Display) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"), QSize(1366, 768));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // The window manager has maximised the main window.
    ASSERT_TRUE(p.espera([&] { return retangulo(p.janelas().value("area")).width() > 1300; }))
        << descreve(retangulo(p.janelas().value("area")));

    int abertas = 0;
    for (const auto* lista : {&core::itensMenuControlados(), &core::itensMenuLivres()})
        for (const core::ItemMenu& item : *lista) {
            if (item.acao != core::AcaoMenu::Tela || !*item.tela)
                continue;
            const QString tela = QString::fromLatin1(item.tela);
            SCOPED_TRACE(tela.toStdString());
            ASSERT_TRUE(p.pergunta("aciona " + QString::fromLatin1(item.controle)).value("ok").toBool());
            // Open once a control of the screen has the focus.
            ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == tela || (respondeMensagem(p), false); }))
                << p.foco().value("tela").toString().toStdString();
            ++abertas;

            const QJsonObject j = p.janelas();
            if (item.tem(core::Modal)) {
                // A modal box stands over the main window.
                EXPECT_TRUE(p.moldura("mdiMain").contains(p.moldura(tela)))
                    << descreve(p.moldura(tela)) << " in " << descreve(p.moldura("mdiMain"));
            } else {
                QRect janela;
                for (const auto& f : j.value("filhas").toArray())
                    if (f.toObject().value("nome").toString() == tela)
                        janela = retangulo(f.toObject().value("geometria"));
                const QRect area = retangulo(j.value("area"));
                EXPECT_TRUE(!janela.isEmpty() && area.contains(janela)) << descreve(janela) << " in " << descreve(area);
                EXPECT_FALSE(j.value("rolagem").toBool()) << "the work area scrolls";
            }

            ASSERT_TRUE(p.pergunta("fecha " + tela).value("ok").toBool());
            ASSERT_TRUE(p.espera([&] {
                return (p.filhas().isEmpty() && p.janelaAtiva() == "mdiMain") || (respondeMensagem(p), false);
            })) << p.janelaAtiva().toStdString();
        }
    EXPECT_GT(abertas, 40);
}

} // namespace
