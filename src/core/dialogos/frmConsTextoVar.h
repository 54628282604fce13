#pragma once
// The memo viewer: one long text (an observation, a history) read by the
// caller's statement (gSqlConsulta, caption gTituloConsulta), shown read-only.

#include "core/frames/TelaBase.h"

class QPlainTextEdit;
class QPushButton;

namespace core {

// What the two memo viewers share; each gives its sizes and whether the text
// is shown as one line.
class ConsultaTextoBase : public TelaBase {
    Q_OBJECT
public:
    struct Medidas {
        const char* nome;
        int largura, altura;       // window
        int larguraTexto, alturaTexto;
        int xBotao, yBotao;
        int yComentario;
        bool umaLinha;
    };
    ConsultaTextoBase(const Medidas& m, QWidget* parent);

    QPlainTextEdit* txtObservacoes;
    QPushButton* cmdFim;

private:
    void Carrega(bool umaLinha);
};

class frmConsTextoVar : public ConsultaTextoBase {
    Q_OBJECT
public:
    explicit frmConsTextoVar(QWidget* parent = nullptr);
};

} // namespace core
