#pragma once
// The single-row parameter screen: a table that holds at most one row,
// edited in place, with no key, no grid and no navigation. The buttons follow
// the table's content (a stored row arms Alterar and Excluir, none arms
// Incluir), and Limpar and every write end by reading the stored row again, so
// what the screen shows is always what is stored. The writes have no WHERE:
// the table's one row is the record.
//
// A screen builds its boxes and its button row (colocaBotoes), then calls
// montaParametros with the table and its columns, one box each, in Enter
// order; the frame reads, checks and writes the row from them.

#include "core/frames/TelaBase.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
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
    // A column of the row and the box that shows it.
    struct CampoParametro {
        QLineEdit* caixa = nullptr;
        const char* coluna = nullptr;
        // A text is written blank-padded to `largura`; a folder is written
        // as literalPasta does, read back without its escapes, its
        // apostrophes turned into blanks on leaving the box, and checked on
        // Enter as confereCaminho does.
        int largura = 0;
        bool pasta = false;
        // A text's apostrophes turned into blanks on leaving the box.
        bool semApostrofos = false;
        // The box's own Enter check; without one a text box moves on to the
        // next box, the last to the first action.
        std::function<bool(const QString& modo)> confere;
    };

    // The row of Incluir, Excluir, Alterar, Limpar and Fim at `y` (twips),
    // 950 x 450 each, at the left edges given in that order, with the
    // screen's hints for the three writes.
    void colocaBotoes(int y, const std::array<int, 5>& x, const QString& dicaIncluir, const QString& dicaExcluir,
                      const QString& dicaAlterar);
    // The table's columns in Enter order (the first box gets the focus after
    // Limpar); then the stored row is read.
    void montaParametros(const QString& tabela, std::vector<CampoParametro> campos);

    QString sqlLeitura() const;
    // Empty when a folder cannot be written (ValidaRegistro refuses it first).
    QString sqlGravacao(Acao acao) const;
    void CarregaRegistro(plat::Recordset& rs);
    // Every box's Enter check in the check-only mode, in order.
    virtual bool ValidaRegistro();
    // After a write that succeeded, before the row is read again.
    virtual void AposGravar(Acao acao) {}

    // Enter in a folder box: blank, missing or too long for its column is
    // refused with "Diretorio inválido" and the focus stays; else, outside
    // the check mode, the focus goes to `proximo` (null: the first action).
    bool confereCaminho(QLineEdit* caixa, const QString& modo, QWidget* proximo);
    // The first enabled of Incluir, Alterar and Fim gets the focus.
    void focaPrimeiraAcao();

    void primeiraAtivacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void armaAcoes(bool registro);
    // Outside the check mode, the focus to `proximo` (null: the first action).
    void segue(const QString& modo, QWidget* proximo);
    bool limpaApostrofos(const CampoParametro& c) const { return c.pasta || c.semApostrofos; }

    QString tabela_;
    std::vector<CampoParametro> campos_;
};

} // namespace core
