#pragma once
// The children of the grants screen: the user they work on shown read-only at
// the top, Incluir, Limpar and Fim in a row with the comment line under it,
// and the write behind Incluir run as one step that a failed row ends.

#include "core/frames/TelaBase.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace acesso {

class ConcessaoFilha : public core::TelaBase {
    Q_OBJECT
public:
    using core::TelaBase::TelaBase;

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    virtual void LimpaTela() = 0;

protected:
    // The user's number and name, as the grants screen accepted them.
    void colocaUsuario(const QString& matricula, const QString& nome);
    // The button row at `y` (Incluir hinted `dicaIncluir`), the comment line
    // at `yComentario`; Limpar clears, Fim closes.
    void colocaBotoes(int y, const QString& dicaIncluir, int yComentario);
    // Incluir disabled while `escreve` runs under the hourglass; false when
    // a failed write ended it and the screen must stay as it is.
    bool grava(const std::function<void()>& escreve);
    // The standard buttons back and the focus on Fim.
    void conclui();
};

} // namespace acesso
