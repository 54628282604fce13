#pragma once
// The filter rows of the search dialogs: a caption with its box beside it,
// one row each in tab order, placed in twips. The caption stands 45 twips
// below the box's top so that both texts share a baseline.

#include <initializer_list>

class QLineEdit;

namespace core {

class TelaBase;

struct LinhaFiltroBusca {
    const char* rotulo;        // the caption, UTF-8
    int xRotulo, larguraRotulo;
    const char* nome;          // the box's name
    int x, y, largura;         // the box
    const char* dica;          // its hint, UTF-8
    int maximo;                // what it takes
    QLineEdit** destino;
};

void colocaFiltrosBusca(TelaBase& tela, std::initializer_list<LinhaFiltroBusca> linhas);

} // namespace core
