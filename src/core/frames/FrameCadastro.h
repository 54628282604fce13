#pragma once
// The record-maintenance screen: one record at a time in input boxes above a
// grid that lists the table, keyed by one or more boxes checked on Enter, with
// Incluir, Alterar and Excluir armed by what the key check finds, Anterior and
// Próximo that wrap around, a heading-click sort and a double-click that loads
// a row. A screen declares its table, its key boxes and inputs with their
// columns and widths, its grid columns and its button row; from that the
// frame derives the key read, the writes, the navigation and the audit
// columns, and runs the checks, the buttons and the refusals. A screen gives
// only the SQL that differs (always the grid's).
//
// A screen builds, in its constructor and in tab order: its boxes, the button
// row (colocaBotoes), the grid (colocaGrade); and last calls montaCadastro
// with the declaration. A screen whose buttons ask for a write it neither
// gives nor lets the frame derive throws ErroDeclaracao from montaCadastro.

#include "core/frames/TelaBase.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/MostraErro.h"
#include "platform/Dialogos.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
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

// A declaration the frame cannot work with: a programming fault of the
// screen, raised while it is built so that any test that opens it fails.
class ErroDeclaracao : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The common hint of a record screen's grid.
inline const QString kDicaGradeCadastro =
    QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");

class FrameCadastro : public TelaBase {
    Q_OBJECT
public:
    enum Acao { Incluir, Alterar, Excluir };

    // A key column that no box holds: the login company, a value the screen
    // keeps. It is part of every key condition and of every INSERT.
    struct ColunaFixa {
        QString coluna;
        int largura = 0;
        std::function<QString()> valor;
    };
    // CODIGOEMP: the login company.
    static ColunaFixa empresaLogada(const QString& coluna = QStringLiteral("CODIGOEMP"));

    // One box of the key, in the order the user fills them. The last one
    // looks the record up.
    struct ParteChave {
        QWidget* controle = nullptr;  // a QLineEdit or an editable QComboBox
        QLabel* rotulo = nullptr;     // red from its check until this box gets the focus (or Limpar)
        // What the check shows of the value (a name, a description): emptied
        // as the check of this box starts, so that a refused value shows none.
        QLabel* descricao = nullptr;
        QString coluna;               // the table's column of this part of the key
        int largura = 0;              // blank-padded and cut to this width (0: as typed)
        int tamanhoMaximo = 0;        // what the box takes, when not the width
        bool carrega = true;          // CarregaRegistro writes the column back into the box
        bool maiusculas = false;
        // The padding of the typed value when it is not blanks to the width
        // (a code zero-filled on the left); apostrophes are already blanks.
        std::function<QString(const QString&)> preenche;
        // The value the SQL takes when it is not the box's text (a box that
        // shows a caption for a code).
        std::function<QString()> valor;
        // Where Anterior (alta) and Próximo (baixa) start again when they
        // find nothing; empty: Zs and blanks of the width.
        QString alta, baixa;
        QString mensagemBranco;       // the box shown for a blank value
        int iconeBranco = plat::vbExclamation;
        // A blank value is not refused by itself: padded, it goes to the
        // checks like any other (a reference table that has no blank code).
        bool aceitaBranco = false;
        // Further checks of the padded value (a reference table, an active
        // user): show their own box and return false to refuse. In the
        // check-only mode they must not move the focus.
        std::function<bool(const QString& modo)> confere;
        bool recarregaGrade = false;  // getting the focus rebuilds the grid
        // Getting the focus puts the label back to its normal colour. A box
        // without it keeps the red of its last check until Limpar.
        bool rotuloNormalAoFocar = true;
        int celula = -1;              // grid cell copied in by a double-click (-1 none)
        // Anterior and Próximo step over this box's column; without it the
        // steps leave the box alone (a last part that only picks a row of
        // the record the steps run over).
        bool navega = true;
    };

    // An input of the record.
    struct CampoDados {
        QWidget* controle = nullptr;  // a QLineEdit or a QCheckBox
        QString coluna;               // its column: loaded by CarregaRegistro, written by the writes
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
        // The value as written when it is not padded text (a number, a folder).
        std::function<QString()> literal;
        int celula = -1;              // grid cell copied in by a double-click (-1 none)
        bool naCadeia = true;         // Enter from the previous input comes here
    };

    // The standard buttons; Proprio is a screen's own button that stands in
    // the row, in its tab place among them.
    enum class Botao { Anterior, Proximo, Incluir, Excluir, Alterar, Limpar, Fim, Proprio };
    struct BotaoLinha {
        Botao tipo = Botao::Proprio;
        int x = 0;
        int largura = 0;
        QString dica;                 // "": the common hint (Anterior, Próximo, Limpar, Fim)
        QPushButton** proprio = nullptr; // Proprio: where the button goes,
        const char* nome = nullptr;      // its name
        QString legenda;                 // and its caption
    };

    struct Declaracao {
        QString tabela;               // the table the writes and reads derive from
        std::vector<ColunaFixa> chaveFixa; // before the key boxes in every key condition
        std::vector<ParteChave> chave;
        std::vector<CampoDados> campos;
        // Audit columns, written by Incluir and Alterar: today's server date
        // and the user's registration number ("" none).
        QString colunaData, colunaMatricula;
        // The screen's own writes, when one statement derived from the table
        // cannot do them (several rows per record); they run in place of it.
        // False when a change or a deletion found no record to touch (another
        // station deleted it): the frame says so, as for its own writes.
        std::function<bool(Acao)> gravacao;
        // The grid's columns: each row's values from the grid's SQL, widths
        // measured, and a heading click sorts as the column says.
        std::vector<ColunaGrade> colunas;
        int colunaEstica = 1;         // widened to what the others leave of the grid
        int colunasFixas = 0;
        int linhasCabecalho = 1;      // one per title of the columns
        // ValidaRegistro cleans the inputs before the key check (false: after).
        bool limpaAntesDaChave = true;
        QString mensagemBloqueio = kMsgRegistroBloqueado;
        QString mensagemBloqueioExclusao = kMsgRegistroBloqueado;
        QString mensagemRelacionados = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
        QString mensagemCapacidade = kMsgCapacidadeDelimite;
        bool ignoraObjetoInvalidoNaExclusao = false;
        // An Incluir the database refuses because another station stored the
        // same key since the key check; empty: that refusal is an error like
        // any other.
        QString mensagemDuplicada = QStringLiteral("Registro já cadastrado por outro usuário");
        // A fixed window without a close box: it closes through Fim or with
        // the main window.
        bool semCaixaControle = false;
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

    // The derived SQL. Each throws ErroDeclaracao when the declaration does
    // not give what it needs.
    // A key box's value as the SQL takes it: padded to its width, quoted.
    QString literalChave(int parte) const;
    // "COL = 'v' AND ...": of the fixed key columns (the rows a grid of one
    // company, one carrier lists), and of the whole key.
    QString condicaoFixa() const;
    QString condicaoChave() const;
    // The statement of an action; an INSERT may take further columns (a
    // screen that writes one row per choice).
    QString sqlDerivado(Acao acao) const;
    QString sqlInclusao(const std::vector<ColunaFixa>& outras = {}) const;

    // The box's text: a line edit's or a combo box's.
    static QString textoDe(const QWidget* controle);
    static void defineTexto(QWidget* controle, const QString& texto);

    // A database error a handler did not expect: the error box, then the
    // main window closes (which ends the program).
    static void erroFatal(const std::exception& e);

    // Today's server date as the dialect's date literal (audit columns).
    static QString hojeSQL();
    // A stored date as "DD/MM/YYYY" or "YYYYMMDD"; empty when there is none.
    static QString dataTela(const QString& armazenada);
    static QString dataChave(const QString& armazenada);

    // Cell sources of the usual columns.
    static std::function<QString(const plat::Recordset&)> aparado(const QString& campo);
    static std::function<QString(const plat::Recordset&)> data(const QString& campo, const QString& vazia = QString());
    static std::function<QString(const plat::Recordset&)> chaveDeData(const QString& campo,
                                                                      const QString& vazia = QStringLiteral("00000000"));
    // The same two from the read's bytes (ColunaGrade::valorUtf8), for grids
    // of many rows.
    static std::function<void(const plat::Recordset&, std::string&)> dataUtf8(const QString& campo, const QString& vazia = QString());
    static std::function<void(const plat::Recordset&, std::string&)> chaveDeDataUtf8(const QString& campo,
                                                                                     const QString& vazia = QStringLiteral("00000000"));

protected:
    // The button row, in tab order, at `y` with height `altura` (twips).
    void colocaBotoes(int y, int altura, const std::vector<BotaoLinha>& botoes);
    // The grid of the table, named grdconsulta, with the common hint.
    void colocaGrade(int x, int y, int l, int a);
    // Called at the end of the screen's constructor: wires the declaration,
    // gives the boxes their maximum lengths and composes each write the
    // buttons offer once, so that a write that cannot be made fails here.
    void montaCadastro(Declaracao d);
    const Declaracao& declaracao() const { return declaracao_; }

    // --- SQL of the screen: derived unless the screen's differs ---------------------
    virtual QString sqlChave() const;              // the record of the key boxes
    virtual QString sqlGrade() const = 0;          // the rows of the list, in order
    virtual QString sqlGravacao(Acao acao) const { return sqlDerivado(acao); }
    // The first row below (above) the key `chave` (one value per key box) in
    // descending (ascending) key order, within the fixed key columns; with no
    // key, the last (first) row of all.
    virtual QString sqlNavegacao(bool anterior, const QStringList& chave) const;

    // --- Hooks where screens differ ----------------------------------------------
    // Start of a box's check (before the blank test), after its declared
    // description is emptied.
    virtual void IniciaChave(int parte) {}
    // Writes the read row into the boxes (the declared columns by default).
    virtual void CarregaRegistro(plat::Recordset& rs);
    // Copies a grid row into the boxes before the key check (declared cells).
    virtual void CarregaLinha(int linha);
    virtual bool ValidaRegistro();
    // A check before a delete: shows its own box and returns false to refuse.
    virtual bool PodeExcluir() { return true; }
    // Runs the write: the declared writes, else sqlGravacao's statement in
    // its own transaction. That statement changing or deleting no row (the
    // record was deleted by another station since it was read) is told after
    // the write, and the key check runs again.
    virtual void ExecutaGravacao(Acao acao);
    virtual void DesabilitaAcoes();
    // After the key check: found arms Alterar and Excluir, else Incluir.
    virtual void ArmaAcoes(bool encontrado);
    // The last key box's record as read: a found record is loaded outside
    // the check-only mode and arms Alterar and Excluir, else Incluir is armed.
    virtual void ChaveLida(plat::Recordset& rs, const QString& modo);
    // Where the focus goes after a passed check of the last key box.
    virtual void FocaAposChave();
    // The end of a write, successful or refused: the focus back on the key.
    virtual void AposGravar(Acao acao);
    // The navigation's key, one value per key box that steps (navega), read
    // (padded as the key check pads it, and written back) and written.
    virtual QStringList chaveNavegacao();
    virtual void defineChaveNavegacao(const QStringList& chave);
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
    const QString& tabela() const;
    static QString literalFixa(const ColunaFixa& f);
    void colunasRegistro(QStringList& colunas, QStringList& valores) const;
    QString valorChave(const ParteChave& p) const;
    QString preencheChave(const ParteChave& p, QString texto) const;
    QString literalCampo(const CampoDados& c) const;
    void aoFocarChave(int parte);
    void avancaCampo(size_t i);
    void limpaCampos();
    bool marcaLida(const CampoDados& c, const QString& valor) const;

    Declaracao declaracao_;
    // Set while a write or a grid rebuild disables the widget that may have
    // the focus: the window system then hands the focus on, which is no
    // visit of a key box.
    bool semRefresco_ = false;
    // Set while montaCadastro composes the writes only to check them.
    bool conferindo_ = false;
    // Set when an Incluir met a key stored meanwhile by another station.
    bool duplicada_ = false;
    // Set when an Alterar or Excluir found the record gone.
    bool excluido_ = false;
};

} // namespace core
