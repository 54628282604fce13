/*
 * Makes the registration number the first key part of an access screen and keeps the grid in step
 * with it. Typing rebuilds the grid at once; a value written by an F2 or F3 lookup skips that
 * rebuild through `passaUmaMudanca_`. The check on Enter then compares against
 * `matriculaDaGrade_`, which AposCarregarGrade sets, and rebuilds only if the two differ.
 */
#include "access/CadastroPorMatricula.h"

#include "access/AcessoComum.h"
#include "core/servicos/ModVQ.h"

#include <QLabel>
#include <QLineEdit>

using namespace core;

namespace acesso {

// Fifteen wide and upper-cased. A blank box gets the message, and a filled one is checked by
// confereMatricula.
FrameCadastro::ParteChave CadastroPorMatricula::parteMatricula(bool carrega) {
    return {.controle = txtMatricula,
            .rotulo = lblMatricula,
            .descricao = lblNomeUsuario,
            .coluna = QStringLiteral("MATRICULA"),
            .largura = 15,
            .carrega = carrega,
            .maiusculas = true,
            .mensagemBranco = QStringLiteral("Matrícula inválida, não pode estar em branco"),
            .confere = [this](const QString&) { return confereMatricula(); },
            .recarregaGrade = true};
}

void CadastroPorMatricula::armaMatricula(const QString& tituloF3, const QString& sqlF3) {
    // The hook runs on every change. The grid rebuild is skipped once when a lookup set the flag,
    // and the flag is cleared as it is used.
    connect(txtMatricula, &QLineEdit::textChanged, this, [this] {
        matriculaEditada();
        if (passaUmaMudanca_)
            passaUmaMudanca_ = false;
        else
            CarregaGrade();
    });
    // The flag is set only while the lookup runs and is cleared after it. A lookup that wrote
    // nothing therefore leaves no skip waiting for the next keystroke.
    const auto consulta = [this](const QString& titulo, const QString& sql) {
        passaUmaMudanca_ = true;
        consultaCodigo(titulo, sql);
        passaUmaMudanca_ = false;
    };
    aoF2(txtMatricula, [consulta] { consulta(QStringLiteral("Selecione uma Matrícula"), kSqlUsuariosAtivos); });
    aoF3(txtMatricula, [consulta, tituloF3, sqlF3] { consulta(tituloF3, sqlF3); });
}

// Name first, then the active check. An inactive user still has the name shown before the warning
// appears.
bool CadastroPorMatricula::confereMatricula() {
    // A number a lookup wrote in came without a rebuild of the grid.
    if (txtMatricula->text() != matriculaDaGrade_)
        CarregaGrade();
    lblNomeUsuario->setText(ObtemNomeUsuario(txtMatricula->text()));
    return usuarioAtivo(txtMatricula->text());
}

// Every grid load records the number it used; the row count is ignored.
void CadastroPorMatricula::AposCarregarGrade(int) { matriculaDaGrade_ = txtMatricula->text(); }

} // namespace acesso
