#pragma once
// The record-maintenance screen: one record at a time in input boxes above a
// grid that lists the table, keyed by one or more boxes checked on Enter, with
// Incluir, Alterar and Excluir armed by what the key check finds, Anterior and
// Próximo that wrap around, a heading-click sort and a double-click that loads
// a row. A screen declares its key boxes, its inputs, its grid columns and its
// SQL; the frame runs the checks, the buttons, the writes and their refusals.
//
// The frame finds its buttons and grid by their control names: cmdIncluir,
// cmdAlterar, cmdExcluir, cmdAnterior, cmdPróximo, cmdLimpar, cmdFim and
// grdconsulta. A screen without Excluir, or without Anterior and Próximo,
// simply does not create them.

#include "core/MostraErro.h"
#include "core/PreencheGrade.h"
#include "core/TelaBase.h"
#include "platform/Dialogos.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace plat {
class Erro;
class Grade;
class Recordset;
} // namespace plat

namespace core {

class FrameCadastro : public TelaBase {
    Q_OBJECT
public:
    enum Acao { Incluir, Alterar, Excluir };

    // One box of the key, in the order the user fills them. The last one
    // looks the record up.
    struct ParteChave {
        QWidget* controle = nullptr;  // a QLineEdit or an editable QComboBox
        QLabel* rotulo = nullptr;     // red from its check until this box gets the focus (or Limpar)
        QString coluna;               // column CarregaRegistro writes back into it ("" none)
        int largura = 0;              // blank-padded and cut to this width (0: as typed)
        bool maiusculas = false;
        QString mensagemBranco;       // the box shown for a blank value
        int iconeBranco = plat::vbExclamation;
        // Further checks of the padded value (a reference table, an active
        // user): show their own box and return false to refuse. In the
        // check-only mode they must not move the focus.
        std::function<bool(const QString& modo)> confere;
        bool recarregaGrade = false;  // getting the focus rebuilds the grid
        // Getting the focus puts the label back to its normal colour. A box
        // without it keeps the red of its last check until Limpar.
        bool rotuloNormalAoFocar = true;
        int celula = -1;              // grid cell copied in by a double-click (-1 none)
    };

    // An input of the record.
    struct CampoDados {
        QWidget* controle = nullptr;  // a QLineEdit or a QCheckBox
        QString coluna;               // column loaded by CarregaRegistro ("" none)
        int largura = 0;              // text: blank-padded and cut by ValidaRegistro
        bool textoLivre = false;      // apostrophes become blanks when the box is left
        QString obrigatorio;          // refused blank with this message ("" may be blank)
        QWidget* focoSeVazio = nullptr; // where a blank required field sends the focus (itself)
        // Check boxes: the value written ticked and unticked. A value read
        // ticks the box when it equals `marcado`, or, with marcadoSeDiferente,
        // whenever it is not `desmarcado`.
        QString marcado = QStringLiteral("S");
        QString desmarcado = QStringLiteral("N");
        bool marcadoSeDiferente = false;
        int celula = -1;              // grid cell copied in by a double-click (-1 none)
        bool naCadeia = true;         // Enter from the previous input comes here
    };

    struct Declaracao {
        std::vector<ParteChave> chave;
        std::vector<CampoDados> campos;
        // The grid's columns: each row's values from the grid's SQL, widths
        // measured, and a heading click sorts as the column says.
        std::vector<ColunaGrade> colunas;
        int colunaEstica = 1;         // widened to what the others leave of the grid
        int colunasFixas = 0;
        // ValidaRegistro cleans the inputs before the key check (false: after).
        bool limpaAntesDaChave = true;
        QString mensagemBloqueio = kMsgRegistroBloqueado;
        QString mensagemBloqueioExclusao = kMsgRegistroBloqueado;
        QString mensagemRelacionados = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
        QString mensagemCapacidade = kMsgCapacidadeDelimite;
        // Key values Anterior and Próximo start again from when they find nothing.
        QString chaveAlta, chaveBaixa;
        bool ignora3420NaExclusao = false;
        // Enter in the last input goes to Incluir, else Alterar, else Fim;
        // without it Fim is left out and the focus stays when neither is armed.
        bool enterAteFim = true;
    };

    explicit FrameCadastro(const Definicao& d, QWidget* parent = nullptr);

    // The standard buttons and the grid, when the screen has them.
    QPointer<QPushButton> cmdIncluir, cmdAlterar, cmdExcluir, cmdAnterior, cmdProximo, cmdLimpar, cmdFim;
    plat::Grade* grdconsulta = nullptr;

    // The key check of one box (Enter in it). `modo` kModoVerifica: flag
    // errors, load nothing, move no focus. False when it refused the box.
    bool ValidaChave(int parte, const QString& modo = QString());
    bool erroChave(int parte) const;
    void GravaRegistro(Acao acao);
    void NavegaRegistro(bool anterior);
    void CarregaGrade();
    void OrdenaGrade(int coluna);
    void DuploCliqueGrade(int linha);
    // Focus to a key box; its refresh runs even when it already had the focus.
    void FocaChave(int parte = 0);
    // F2 on a code box: the code lookup with its caption and statement; the
    // chosen code comes back into the focused box followed by an Enter.
    void consultaCodigo(const QString& titulo, const QString& sql);

    // The value a check box or a text input holds for the SQL.
    QString valorCampo(const QWidget* controle) const;

    // The box's text: a line edit's or a combo box's.
    static QString textoDe(const QWidget* controle);
    static void defineTexto(QWidget* controle, const QString& texto);
    QString textoChave(int parte) const { return textoDe(declaracao_.chave.at(size_t(parte)).controle); }

    // A database error a handler did not expect: the error box, then the
    // main window closes (which ends the program).
    static void erroFatal(const std::exception& e);

    // Today's server date as the dialect's date literal (audit columns).
    static QString hojeSQL();
    // A stored date as "DD/MM/YYYY" or "YYYYMMDD"; empty when there is none.
    static QString dataTela(const QString& armazenada);
    static QString dataChave(const QString& armazenada);

    // Cell sources of the usual columns.
    static std::function<QString(const plat::Recordset&)> comoGravado(const QString& campo);
    static std::function<QString(const plat::Recordset&)> aparado(const QString& campo);
    static std::function<QString(const plat::Recordset&)> data(const QString& campo, const QString& vazia = QString());
    static std::function<QString(const plat::Recordset&)> chaveDeData(const QString& campo,
                                                                      const QString& vazia = QStringLiteral("00000000"));

protected:
    // Called at the end of the screen's constructor: wires the declaration.
    void montaCadastro(Declaracao d);
    const Declaracao& declaracao() const { return declaracao_; }

    // --- SQL of the screen -----------------------------------------------------
    virtual QString sqlChave() const = 0;          // the record of the key boxes
    virtual QString sqlGrade() const = 0;          // the rows of the list, in order
    virtual QString sqlGravacao(Acao acao) const;  // INSERT, UPDATE, DELETE
    // The first row below (above) `chave` in descending (ascending) order.
    virtual QString sqlNavegacao(bool anterior, const QString& chave) const;

    // --- Hooks where screens differ ----------------------------------------------
    // Start of a box's check (before the blank test): empty its name label.
    virtual void IniciaChave(int parte) {}
    // Writes the read row into the boxes (the declared columns by default).
    virtual void CarregaRegistro(plat::Recordset& rs);
    // Copies a grid row into the boxes before the key check (declared cells).
    virtual void CarregaLinha(int linha);
    virtual bool ValidaRegistro();
    // A check before a delete: shows its own box and returns false to refuse.
    virtual bool PodeExcluir() { return true; }
    // Runs the write. By default one statement in its own transaction.
    virtual void ExecutaGravacao(Acao acao);
    virtual void DesabilitaAcoes();
    // After the key check: found arms Alterar and Excluir, else Incluir.
    virtual void ArmaAcoes(bool encontrado);
    // Where the focus goes after a passed check of the last key box.
    virtual void FocaAposChave();
    // The end of a write, successful or refused: the focus back on the key.
    virtual void AposGravar(Acao acao);
    // The navigation's key, read and written.
    virtual QString chaveNavegacao();
    virtual void defineChaveNavegacao(const QString& chave);
    virtual void AposNavegar();
    virtual void AposCarregarGrade(int registros) {}
    virtual void LimpaTela();

    void primeiraAtivacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The refusals of a write: true when handled (the action goes on to its
    // last steps), false after a fatal error.
    bool trataErroGravacao(const plat::Erro& e, Acao acao);
    void marcaRotulo(QLabel* rotulo, bool vermelho);
    // The first enabled of Incluir, Alterar and Fim gets the focus.
    void focaPrimeiraAcao();
    QString bandeiraPadrao() const;

private:
    void aoFocarChave(int parte);
    void avancaCampo(size_t i);
    void limpaCampos();
    bool marcaLida(const CampoDados& c, const QString& valor) const;

    Declaracao declaracao_;
    std::vector<bool> erros_;
    // Set while a write or a grid rebuild disables the widget that may have
    // the focus: the window system then hands the focus on, which is no
    // visit of a key box.
    bool semRefresco_ = false;
};

} // namespace core
