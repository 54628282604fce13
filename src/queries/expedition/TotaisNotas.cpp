#include "queries/expedition/TotaisNotas.h"

#include "core/frames/TelaBase.h"
#include "core/servicos/Sql.h"

#include <QLabel>

namespace consultaexp {

using namespace core;

void TotaisNotas::coloca(TelaBase& tela, int x, int y) {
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
