#pragma once
// The single-row parameter screen: a table that holds at most one row,
// edited in place, with no key, no grid and no navigation. The buttons follow
// the table's content (a stored row arms Alterar and Excluir, none arms
// Incluir), and Limpar and every write end by reading the stored row again, so
// what the screen shows is always what is stored. The writes have no WHERE:
// the table's one row is the record.
//
// A screen builds its boxes and its button row (colocaBotoes), then calls
// montaParametros with its inputs in Enter order; it gives its read and write
// SQL, CarregaRegistro and ValidaRegistro.

#include "core/frames/TelaBase.h"

#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class QLineEdit;
class QPushButton;

namespace plat {
class Erro;
class Recordset;
} // namespace plat

namespace core {

inline const QString kMsgDiretorioInvalido = QStringLiteral("Diretorio inválido");

class FrameParametros : public TelaBase {
    Q_OBJECT
public:
    enum Acao { Incluir, Alterar, Excluir };

    explicit FrameParametros(const Definicao& d, QWidget* parent = nullptr);

    QPointer<QPushButton> cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim;

    // Reads the row: a row fills the boxes and arms Alterar and Excluir, no
    // row empties them and arms Incluir.
    void BuscaParametros();
    void GravaRegistro(Acao acao);
    // Limpar: the typed values are dropped and the stored row shown again.
    void LimpaTela();

    // A folder as written: the text, backslashes doubled where they escape,
    // blank-padded to 80, quoted. Empty when it does not fit the 80 places:
    // a cut folder would name another place.
    static QString literalPasta(const QString& texto);

protected:
    // The row of Incluir, Excluir, Alterar, Limpar and Fim at `y` (twips),
    // 950 x 450 each, at the left edges given in that order, with the
    // screen's hints for the three writes.
    void colocaBotoes(int y, const std::array<int, 5>& x, const QString& dicaIncluir, const QString& dicaExcluir,
                      const QString& dicaAlterar);
    // The inputs in Enter order (the first gets the focus after Limpar); the
    // boxes in `semApostrofos` turn their apostrophes into blanks on leaving.
    void montaParametros(std::vector<QWidget*> entradas, std::vector<QLineEdit*> semApostrofos);

    virtual QString sqlLeitura() const = 0;
    // Empty when a value cannot be written (ValidaRegistro refuses it first).
    virtual QString sqlGravacao(Acao acao) const = 0;
    virtual void CarregaRegistro(plat::Recordset& rs) = 0;
    virtual bool ValidaRegistro() = 0;
    // After a write that succeeded, before the row is read again.
    virtual void AposGravar(Acao acao) {}

    // Enter in a folder box: blank, missing or too long for its column is
    // refused with "Diretorio inválido" and the focus stays; else, outside
    // the check mode, the focus goes to `proximo` (null: the first action).
    bool confereCaminho(QLineEdit* caixa, bool& erro, const QString& modo, QWidget* proximo);
    // The first enabled of Incluir, Alterar and Fim gets the focus.
    void focaPrimeiraAcao();

    void primeiraAtivacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void armaAcoes(bool registro);

    std::vector<QWidget*> entradas_;
    std::vector<QLineEdit*> semApostrofos_;
};

} // namespace core
