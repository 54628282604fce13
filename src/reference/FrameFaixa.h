#pragma once
// The range screens of the carrier screens: for the one carrier the parent
// hands over, Incluir adds in one statement a row for every code of a
// reference table within a range that the carrier lacks; Excluir counts the
// carrier's rows in the range, asks, and removes them in one statement.
//
// A screen builds, in tab order: its range boxes (and any key of its own),
// colocaBotoes, then colocaTransportadora (last in the tab order), and calls
// cadeiaFaixa with the boxes whose Enter moves along to the buttons. It
// gives its padding and order check (ValidaParametros) and its four
// statements.

#include "core/TelaBase.h"

#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace referencia {

class FrameFaixa : public core::TelaBase {
    Q_OBJECT
public:
    explicit FrameFaixa(const Definicao& d, QWidget* parent = nullptr);

    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr;
    QLabel* lblTransportadora = nullptr;
    QLabel* lblNomeEmpresa = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    void Incluir();
    void Excluir();
    void LimpaTela();
    // Pads the range boxes and checks their order; false after its message,
    // with the focus on the box to correct.
    virtual bool ValidaParametros() = 0;

    static const QString kMsgSemInformacao;
    static const QString kMsgCancelada;

protected:
    void colocaBotoes(int x, int y);
    void colocaTransportadora(int x, int y);
    // Enter moves along `caixas`; in the last one it goes to Incluir when it
    // is enabled, else to Fim.
    void cadeiaFaixa(const std::vector<QLineEdit*>& caixas);
    // The first focus.
    void primeiraAtivacao() override;
    virtual QLineEdit* primeiraCaixa() const = 0;
    // The boxes as Limpar leaves them.
    virtual void valoresIniciais() = 0;

    // The statements: the codes of the range in the reference table; the
    // insert of those the carrier lacks (`data` the date literal); the count
    // and the delete of the carrier's rows in the range.
    virtual QString sqlExiste() const = 0;
    virtual QString sqlInclui(const QString& data) const = 0;
    virtual QString sqlConta() const = 0;
    virtual QString sqlExclui() const = 0;

    void DesabilitaAcoes();
    QString literalTipo() const;
    QString literalCodigo() const;
    // A refused range: the order message and the focus on `foco`.
    bool recusa(const QString& mensagem, QWidget* foco);

    // The check-only mode of a key the screen checks again before a write.
    QString modo_;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Runs one statement in its own transaction; false when it was refused
    // and reported (a locked row, a key another station stored meanwhile),
    // or after the fatal error box.
    bool executa(const QString& sql);
    void conclui();
};

} // namespace referencia
