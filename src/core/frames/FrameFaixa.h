#pragma once
// A screen that works on a range at once. Two kinds:
//
// - IncluiExclui (the carrier tables of reference): for the one carrier the
//   parent hands over, Incluir adds in one statement a row for every code of
//   a reference table within the range that the carrier lacks; Excluir counts
//   the carrier's rows in the range, asks, and removes them in one statement.
// - Altera (delivery confirmations, picking): Alterar changes the rows of the
//   range. It is enabled only by a successful check of the screen's last box
//   (`liberaAlteracao`), disabled at the start, by Limpar and by every change;
//   closing hands the parent "VoltarVer".
//
// A screen builds, in tab order: its boxes (or the carrier range,
// `colocaFaixaTransportadora`), the button row (`colocaBotoes`) and, on the
// reference screens, `colocaTransportadora` last. It gives its first box,
// its Limpar values, its check (`ValidaParametros`) and its write: what the
// range of IncluiExclui copies (`copia`), or `Grava` of Altera.

#include "core/frames/TelaBase.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class FrameFaixa : public TelaBase {
    Q_OBJECT
public:
    enum class Modo { IncluiExclui, Altera };
    enum class Botao { Incluir, Excluir, Alterar, Limpar, Fim };

    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdCalcular = nullptr; // "&Alterar"
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    // The carrier: on IncluiExclui the one handed over (read-only), on the
    // carrier-range changes the new one. The range boxes exist only there.
    QLineEdit* txtCodigoEmpresa = nullptr; // txtCódigoEmpresa
    QLineEdit* txtTipoEmpresa = nullptr;
    QLabel* lblNomeEmpresa = nullptr;
    QLabel* lblTransportadora = nullptr;
    QLineEdit* txtCodigoEmpresaInicial = nullptr; // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal = nullptr;   // txtCódigoEmpresaFinal
    QLineEdit* txtTipoEmpresaInicial = nullptr;
    QLineEdit* txtTipoEmpresaFinal = nullptr;

    void Incluir();
    void Excluir();
    void cmdCalcular_Click();
    void LimpaTela();
    void DesabilitaAcoes();
    // Pads the boxes and checks them; false after its message, with the focus
    // on the box to correct. The default checks the carrier range and the new
    // carrier.
    virtual bool ValidaParametros();

    static const QString kMsgSemInformacao;
    static const QString kMsgCancelada;

    // Where the carrier range's controls stand, in twips.
    struct Lugar {
        int x = 0, y = 0, largura = 0, altura = 0;
    };
    struct LugaresTransportadoras {
        Lugar titulo, rotuloInicial, inicial, rotuloFinal, final_, rotuloNova, nova, nome;
        bool nomeComBorda = false;
        // A range code is trimmed before its zero fill.
        bool aparaCodigos = false;
        // Enter moves along the boxes as the tab chain does (the next box's
        // text selected), not by a plain focus change.
        bool enterPelaCadeia = false;
    };

protected:
    FrameFaixa(const Definicao& d, Modo modo, QWidget* parent = nullptr);

    // The button row in tab order, `passo` twips apart. Fim reads "&Fim" on
    // IncluiExclui, "&Voltar" on Altera; there the hint line stands just
    // above the row.
    void colocaBotoes(int x, int y, int largura, int altura, int passo, std::initializer_list<Botao> ordem,
                      const QString& dicaAlterar = QString());
    // The carrier handed over: label, code, hidden type "T" and name.
    void colocaTransportadora(int x, int y);
    // The carrier range "T"+"00000" to "T"+"99999", the new carrier (checked
    // on Enter by `confere`, which fills its name) and its name; F2 in each
    // code box is the partner search over the carriers.
    void colocaFaixaTransportadora(const LugaresTransportadoras& l, std::function<bool()> confere);
    // The code range of a carrier table's copy: `legenda` over the two boxes
    // `cria` makes at (1080, 360) and (1080, 720), captioned "Inicial" and
    // "Final"; the button row Incluir, Excluir, Limpar, Fim; the carrier
    // handed over and the comment line. Enter moves along the boxes.
    struct CaixaFaixa {
        const char* nome;
        QString dica;
    };
    using CriaCaixa = std::function<QLineEdit*(const char* nome, int x, int y, const QString& dica)>;
    std::pair<QLineEdit*, QLineEdit*> colocaFaixaCodigos(const QString& legenda, const CaixaFaixa& inicial, const CaixaFaixa& final_,
                                                         const CriaCaixa& cria);
    // Enter moves along `caixas`; in the last one it goes to Incluir when it
    // is enabled, else to Fim.
    void cadeiaFaixa(const std::vector<QLineEdit*>& caixas);
    // Two date boxes of a range: each blank (no bound) or a date, written
    // back as DDMMYYYY, the final one not before the initial one. Enter in the
    // first moves to the second, in the second to `seguinte`.
    void faixaDatas(QLineEdit* inicial, QLineEdit* final_, QWidget* seguinte);
    // The last box passed its check: Alterar is enabled, and outside the
    // check mode it takes the focus.
    bool liberaAlteracao(const QString& modo);

    void primeiraAtivacao() override;
    // The first box, and the boxes as Limpar leaves them; the defaults serve
    // the carrier range.
    virtual QWidget* primeiraCaixa() const;
    virtual void valoresIniciais();

    // IncluiExclui: what the range spans, as the boxes stand, in SQL. The
    // frame derives from it the codes of the range in the reference table,
    // the insert of those the carrier lacks, and the count and the delete of
    // the carrier's rows in the range.
    struct Copia {
        QString tabela;      // the carrier's table
        QString origem;      // the reference table whose codes the range spans
        QString chaveOrigem; // the range's column in `origem`
        QString chaveTabela; // the same in `tabela`
        QString inicial, final_;
        // An added row's columns between the carrier and the user and date,
        // in the table's order (the insert has no column list).
        QString colunas;
        // The row of `tabela` that an `origem` row adds.
        QString mesmaLinha;
        // What every row of the carrier's range also meets (empty: nothing).
        QString fixas;
    };
    virtual Copia copia() const { return {}; }
    // Altera: the write, with its text on the hint line while it runs. False
    // when it stopped after a fatal error box: the screen is left as it is.
    virtual bool Grava() { return true; }
    virtual QString progresso() const { return QString(); }

    QString literalTipo() const;
    QString literalCodigo() const;
    // A refused value: the message, then the screen and `foco` get the focus.
    bool recusa(const QString& mensagem, QWidget* foco);

    // The check-only mode of a key the screen checks again before a write.
    QString modo_;
    // The window repaints around Limpar and the write (the picking screens).
    bool cede_ = false;

    bool eventFilter(QObject* o, QEvent* e) override;
    bool podeFechar() override;

private:
    // Runs one statement in its own transaction; false when it was refused
    // and reported (a locked row, a key another station stored meanwhile),
    // or after the fatal error box.
    bool executa(const QString& sql);
    // Incluir and Excluir: buttons off, the check, the hourglass, then
    // `corpo`, which returns false when it stopped with a message.
    void acao(const std::function<bool()>& corpo);
    bool desiste(const QString& mensagem);
    void conclui();
    void cede() const;
    // The carrier's rows: its key, then `Copia::fixas`.
    QString condicaoCarreira(const Copia& c) const;
    QString faixaCopia(const QString& coluna, const Copia& c) const;

    Modo tipo_;
    LugaresTransportadoras lugares_;
    bool fechando_ = false;
};

} // namespace core
