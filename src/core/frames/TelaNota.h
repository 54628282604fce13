#pragma once
// The detail screens opened on one invoice of a parent's grid: the invoice
// shown (company, unit, number, emission), the carrier and date typed below
// it, Alterar, Limpar and Voltar; closing hands the parent "Voltar" so that
// it lists again what the detail changed.

#include "core/frames/TelaBase.h"

#include <QString>
#include <functional>
#include <optional>

class QDate;

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// The carrier code typed in a carrier box: a number of at most five digits,
// zero-filled to five, of a registered partner of the kind "T". Empty when
// accepted (`codigo` zero-filled, `nome` the legal name, `inativa` its
// status), else the refusal's message. A database error is thrown.
QString recusaTransportadora(const QString& tipo, QString& codigo, QString& nome, bool& inativa);
// The same check of a carrier box with its messages: the code written back
// zero-filled, the name into `nome`, an inactive carrier warned about. False
// after the refusal's message, the window active again and the focus given
// back to `codigo`.
bool confereTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome);

class TelaNota : public TelaBase {
    Q_OBJECT
public:
    using TelaBase::TelaBase;

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtUnidade = nullptr;
    QLineEdit* txtNF = nullptr;
    QLineEdit* txtEmissao = nullptr;       // txtEmissão
    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr; // txtCódigoEmpresa
    QLabel* lblNomeEmpresa = nullptr;
    QLineEdit* txtCadastro = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    // The invoice as stored.
    virtual void CarregaRegistro() = 0;

protected:
    // The invoice's row, the heading of the data below (`dados`), and the
    // carrier and date row: the carrier box takes `maximoCodigo` characters,
    // the date box is captioned `rotuloData` with the hint `dicaData`.
    void colocaNota(const char* dados, int maximoCodigo, const char* rotuloData, const char* dicaData);
    // The buttons in a row from (x, y), 1500 x 450 twips every 1740; Voltar
    // (cmdFim) with its hint.
    struct Acao {
        QPushButton** botao;
        const char* nome;
        const char* legenda;
    };
    void colocaAcoes(int x, int y, std::initializer_list<Acao> acoes);
    // Limpar reads the invoice again and goes back to the carrier; Voltar closes.
    void ligaLimparVoltar();
    // The carrier check with its messages; its name shown. False after the
    // message, the focus given back to the carrier box.
    bool confereTransportadora();
    // The carrier box's Enter: the carrier check, then the screen's own
    // (`confereMais`, none when empty); on success, outside the check mode,
    // the date box gets the focus. A database error ends the program.
    void checaTransportadora(std::function<bool()> confereMais = {});
    // The date box's day, its digits DDMMYYYY with the year completed into
    // `digitado`; none after "Data Inválida. Verifique e corrija.".
    std::optional<QDate> dataDigitada(QString& digitado);
    // A day that is no working day is refused with "Data improdutiva. Corrija
    // e tente novamente."; a database error ends the program.
    bool confereDiaUtil(const QDate& dia);
    // The focus to Alterar when it is enabled, else to Voltar when it is.
    void focaAlterarOuVoltar();
    // The message, then the focus to `foco`; false.
    bool avisa(const QString& mensagem, QLineEdit* foco);
    // A write's start: the buttons off, then `valida`; a refusal puts the
    // buttons back with the focus on Voltar (false). A write's end: the same.
    bool comecaGravacao(const std::function<bool()>& valida);
    void terminaGravacao();

    bool podeFechar() override;

private:
    bool fechando_ = false;
};

} // namespace core
