/*
 * Builds the layout options and the totals panel of the freight query screens. Each option's click
 * runs escolhe, which writes the chosen index into the shared `modo` and then calls the change
 * callback. garanteEscolha and reinicia both fall back to index 0. The totals panel registers
 * itself with the query frame (prepara), which then calls limpa and mostra, while rodape reads
 * back whatever the labels show.
 */
#include "freight/ConsultasFrete.h"

#include "core/frames/TelaBase.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

namespace frete {

using namespace core;

OpcoesResumo::OpcoesResumo(TelaBase& tela, std::span<QRadioButton*> botoes, std::span<const Opcao> opcoes, int y, int altura,
                           int& modo, std::function<void()> mudou)
    : botoes_(botoes), modo_(modo), mudou_(std::move(mudou)) {
    // The group is parented to the screen, so it is freed with it, and it keeps only one option
    // checked at a time.
    auto* grupo = new QButtonGroup(&tela);
    for (const Opcao& o : opcoes) {
        const int i = o.indice;
        const QByteArray nome = QStringLiteral("optResumo(%1)").arg(i).toLatin1();
        QRadioButton* b = tela.opcao(nome.constData(), QString::fromUtf8(o.legenda), o.x, y, o.largura, altura, QString::fromUtf8(o.dica));
        // `indice` addresses `botoes` directly, so each index must be below its size. Slot 0 is
        // read by every fallback, so an option with index 0 must be among `opcoes`.
        botoes_[size_t(i)] = b;
        grupo->addButton(b, i);
        QObject::connect(b, &QRadioButton::clicked, &tela, [this, i] { escolhe(i); });
        tela.aoEnter(b, [b](const QString&) {
            b->click();
            return true;
        });
    }
    botoes_[0]->setChecked(true);
}

void OpcoesResumo::escolhe(int indice) {
    // If the clicked option did not end up checked, the first layout is checked and used, so
    // `modo` never names an unchecked option.
    if (!botoes_[size_t(indice)]->isChecked()) {
        botoes_[0]->setChecked(true);
        indice = 0;
    }
    modo_ = indice;
    mudou_();
}

void OpcoesResumo::garanteEscolha() {
    for (QRadioButton* b : botoes_)
        if (b->isChecked())
            return;
    reinicia();
}

void OpcoesResumo::reinicia() {
    botoes_[0]->setChecked(true);
    modo_ = 0;
}

void TotaisTela::prepara(FrameConsulta& tela) {
    ctes->setObjectName(QStringLiteral("lblTotalCTE"));
    frete->setObjectName(QStringLiteral("lblTotalFrete"));
    despesa->setObjectName(QStringLiteral("lblTotalDespFrete"));
    for (QLabel* l : {ctes, frete, despesa}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    tela.acompanha(*this);
}

void TotaisTela::limpa() {
    for (QLabel* l : {ctes, frete, despesa})
        l->clear();
}

void TotaisTela::mostra() {
    const std::array<QString, 3> t = textos();
    ctes->setText(t[0]);
    frete->setText(t[1]);
    despesa->setText(t[2]);
}

// Positions are print columns. The CT-e count is right-aligned in 11 characters at 130, and
// freight and expenses in 14 at 142, so the expense total prints under freight.
LinhasImpressao TotaisTela::rodape() const {
    return {{},
            {{91, QStringLiteral("TOTAL GERAL:")}, {130, AlinhaDireita(ctes->text(), 11)}, {142, AlinhaDireita(frete->text(), 14)}},
            {{142, AlinhaDireita(despesa->text(), 14)}}};
}

} // namespace frete
