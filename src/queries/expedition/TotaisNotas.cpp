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
    return {colunaNumero(QStringLiteral("Quantidade"), 0, chave).imprime(93, 13),
            colunaNumero(QStringLiteral("Volumes"), 0, chave + 1).imprime(107, 13),
            colunaNumero(QStringLiteral("Peso Bruto"), 3, chave + 2).imprime(121, 17),
            colunaNumero(QStringLiteral("Cubagem"), 3, chave + 3).imprime(139, 17)};
}

void TotaisNotas::colocaSobGrade(TelaBase& tela, plat::Grade& grade) {
    const QRect g = grade.geometry();
    grade.setGeometry(g.adjusted(0, 0, 0, -twips(420)));
    int x = g.x() * plat::kTwipsPorPixel + 6000;
    const int y = (g.bottom() + 1) * plat::kTwipsPorPixel - 390;
    constexpr int kRotulo = 1000, kValor = 1500, kAltura = 285, kEspaco = 240;
    const auto par = [&](const char* legenda, const char* nome) {
        tela.rotulo(QString::fromUtf8(legenda), x, y, kRotulo, kAltura)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* l = tela.rotulo(QString(), x + kRotulo + 60, y, kValor, kAltura);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        x += kRotulo + 60 + kValor + kEspaco;
        return l;
    };
    lblTotalVolumes = par("Volumes", "lblTotalVolumes");
    lblTotalPeso = par("Peso Bruto", "lblTotalPeso");
    lblTotalCubagem = par("Cubagem", "lblTotalCubagem");
}

void TotaisNotas::reinicia() {
    limpa();
    zera();
}

void TotaisNotas::zera() { volumes_ = peso_ = cubagem_ = 0; }

void TotaisNotas::soma(const VolumesNota& v) {
    volumes_ += v.volumes;
    peso_ += v.pesoBruto;
    cubagem_ += v.cubagem;
}

void TotaisNotas::mostra() {
    lblTotalVolumes->setText(formataNumero(volumes_, 0));
    lblTotalPeso->setText(formataNumero(peso_, 3));
    lblTotalCubagem->setText(formataNumero(cubagem_, 3));
}

void TotaisNotas::limpa() {
    for (QLabel* l : {lblTotalVolumes, lblTotalPeso, lblTotalCubagem})
        l->clear();
}

LinhaImpressao TotaisNotas::linhaTotal() const {
    return {{76, QStringLiteral("TOTAL GERAL:")},
            {107, AlinhaDireita(lblTotalVolumes->text(), 13)},
            {121, AlinhaDireita(lblTotalPeso->text(), 17)},
            {139, AlinhaDireita(lblTotalCubagem->text(), 17)}};
}

} // namespace consultaexp
