#pragma once
// The key of the small reference tables coded by two characters: blank-padded,
// wrapping at "ZZ" and "  ", the grid reloaded once its check passes.

#include "core/frames/FrameCadastro.h"

namespace referencia {

inline core::FrameCadastro::ParteChave parteCodigo(QLineEdit* caixa, QLabel* rotulo, const QString& mensagemBranco) {
    return {.controle = caixa,
            .rotulo = rotulo,
            .coluna = QStringLiteral("Codigo"),
            .largura = 2,
            .alta = QStringLiteral("ZZ"),
            .baixa = QStringLiteral("  "),
            .mensagemBranco = mensagemBranco,
            .recarregaGrade = true,
            .celula = 0};
}

} // namespace referencia
