#pragma once
// The definitions of the small windows captioned with their title alone: the
// modal boxes and the screens opened over a parent. A menu screen needs no
// helper: `{nome, titulo, funcao, largura, altura}` declares it.

#include "core/frames/TelaBase.h"

namespace core {

// A modal box: Esc closes it. A lookup box (`registraPrograma` false) leaves
// the screen that opened it as the active program.
inline TelaBase::Definicao dialogoSimples(const QString& nome, const QString& titulo, int larguraTwips, int alturaTwips,
                                          bool registraPrograma = true) {
    TelaBase::Definicao d{.nome = nome, .titulo = titulo, .larguraTwips = larguraTwips, .alturaTwips = alturaTwips};
    d.dialogo = true;
    d.registraPrograma = registraPrograma;
    d.legendaSimples = true;
    return d;
}

// A screen opened over its parent. `focaLimparDoPai` false: closing it only
// gives the parent back as it stood, nothing queried again.
inline TelaBase::Definicao filhaSimples(const QString& nome, const QString& titulo, int larguraTwips, int alturaTwips,
                                        bool focaLimparDoPai = true) {
    TelaBase::Definicao d{.nome = nome, .titulo = titulo, .larguraTwips = larguraTwips, .alturaTwips = alturaTwips};
    d.legendaSimples = true;
    d.focaLimparDoPai = focaLimparDoPai;
    return d;
}

} // namespace core
