/*
 * Places each filter row in list order: a caption through TelaBase::rotulo, then a box through
 * TelaBase::caixa, with the box's pointer written through destino.
 */
#include "core/dialogos/FiltrosBusca.h"

#include "core/frames/TelaBase.h"

namespace core {

void colocaFiltrosBusca(TelaBase& tela, std::initializer_list<LinhaFiltroBusca> linhas) {
    constexpr int alturaRotulo = 285, alturaCaixa = 330, descida = 45;
    for (const LinhaFiltroBusca& l : linhas) {
        tela.rotulo(QString::fromUtf8(l.rotulo), l.xRotulo, l.y + descida, l.larguraRotulo, alturaRotulo);
        *l.destino = tela.caixa(l.nome, l.x, l.y, l.largura, alturaCaixa, QString::fromUtf8(l.dica), l.maximo);
    }
}

} // namespace core
