#pragma once
// Pieces the access administration's screens share.

#include "core/frames/TelaBase.h"

#include <QString>

class QGroupBox;
class QLabel;

namespace acesso {

// A screen of the access administration: its caption cuts the licensee's name to 15.
inline core::TelaBase::Definicao definicaoAcesso(const QString& nome, const QString& titulo, const QString& funcao,
                                                 int larguraTwips, int alturaTwips) {
    return {.nome = nome, .titulo = titulo, .funcao = funcao, .larguraTwips = larguraTwips, .alturaTwips = alturaTwips,
            .corteNomeEmpresa = 15};
}

// The code lookup of the active users.
inline const QString kSqlUsuariosAtivos = QStringLiteral(
    "SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' ORDER BY 1");

// A bordered label beside a key box, for the name of what it holds.
QLabel* rotuloComBorda(core::TelaBase& tela, const char* nome, int x, int y, int l, int a);

// The screen's note at its top, "lblNota": bold and red.
QLabel* notaAcesso(core::TelaBase& tela, const QString& texto, int x, int y, int l, int a);

// A titled frame drawn behind the controls placed over it.
QGroupBox* molduraAcesso(core::TelaBase& tela, const QString& titulo, int x, int y, int l, int a);

// The registration number belongs to an active user; otherwise a box without
// an icon says so and the answer is false.
bool usuarioAtivo(const QString& matricula);

} // namespace acesso
