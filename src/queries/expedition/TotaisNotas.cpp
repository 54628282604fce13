/*
 * Builds the four figure columns the invoice listings share, and the totals row under their grid.
 * colocaSobGrade shrinks the grid, places three caption-and-label pairs beneath it and hands the
 * totals to the screen. soma adds an invoice's volumes, weight and cubage into slots 0 to 2.
 * rodape prints the labels' current text as the closing line.
 */
#include "queries/expedition/TotaisNotas.h"

#include "core/frames/TelaBase.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"
#include "platform/Grade.h"

#include <QLabel>

namespace consultaexp {

using namespace core;

std::vector<ColunaGrade> colunasVolumes(int chave) {
    // Printed from column 93 at widths 13, 13, 17 and 17, each one column past the last:
    // 93+13=106, so the next starts at 107. The second argument is 0 for the counts and 3 for
    // weight and cubage.
    return {colunaNumero(QStringLiteral("Quantidade"), 0, chave).imprime(93, 13),
            colunaNumero(QStringLiteral("Volumes"), 0, chave + 1).imprime(107, 13),
            colunaNumero(QStringLiteral("Peso Bruto"), 3, chave + 2).imprime(121, 17),
            colunaNumero(QStringLiteral("Cubagem"), 3, chave + 3).imprime(139, 17)};
}

void TotaisNotas::colocaSobGrade(FrameConsulta& tela) {
    plat::Grade& grade = *tela.grdconsulta;
    const QRect g = grade.geometry();
    // The grid gives up 420 twips at its foot. `g` keeps the old geometry, so the row below is
    // placed from the grid's former bottom.
    grade.setGeometry(g.adjusted(0, 0, 0, -twips(420)));
    int x = g.x() * plat::kTwipsPorPixel + 6000;
    // The 285-twip labels run from 390 to 105 twips above the old bottom, inside the 420 freed.
    const int y = (g.bottom() + 1) * plat::kTwipsPorPixel - 390;
    constexpr int kRotulo = 1000, kValor = 1500, kAltura = 285, kEspaco = 240;
    const auto par = [&](const char* legenda, const char* nome) {
        tela.rotulo(QString::fromUtf8(legenda), x, y, kRotulo, kAltura)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* l = tela.rotulo(QString(), x + kRotulo + 60, y, kValor, kAltura);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // Each pair moves x by 1000+60+1500+240 = 2800 twips, so the three pairs start 6000, 8800
        // and 11600 twips right of the grid's left edge.
        x += kRotulo + 60 + kValor + kEspaco;
        return l;
    };
    lblTotalVolumes = par("Volumes", "lblTotalVolumes");
    lblTotalPeso = par("Peso Bruto", "lblTotalPeso");
    lblTotalCubagem = par("Cubagem", "lblTotalCubagem");
    // Here the order is volumes, weight, cubage, and soma's slots 0, 1 and 2 follow the same
    // order. Keep the two in step when changing either.
    adiciona(lblTotalVolumes, 0);
    adiciona(lblTotalPeso, 3);
    adiciona(lblTotalCubagem, 3);
    tela.acompanha(*this);
}

void TotaisNotas::soma(const VolumesNota& v) {
    SomasConsulta::soma(0, v.volumes);
    SomasConsulta::soma(1, v.pesoBruto);
    SomasConsulta::soma(2, v.cubagem);
}

// Reads the labels' text, so the printed totals are whatever the screen last showed. Columns 107,
// 121 and 139, with widths 13, 17 and 17, match colunasVolumes, so each total sits under its
// column.
LinhasImpressao TotaisNotas::rodape() const {
    return {{},
            {{76, QStringLiteral("TOTAL GERAL:")},
             {107, AlinhaDireita(lblTotalVolumes->text(), 13)},
             {121, AlinhaDireita(lblTotalPeso->text(), 17)},
             {139, AlinhaDireita(lblTotalCubagem->text(), 17)}}};
}

} // namespace consultaexp
