#pragma once
// What every screen and dialog shares: the caption, the activation record, one
// rescale, focus colour and hint, the Enter chain with its check-only mode,
// F1/F2/F3, Esc on dialogs and the hand-back of a child screen to its parent.
// A screen declares its controls, its chain and its lookups; nothing else.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace core {

class AcaoEmCurso;

// The check-only mode of the Enter handlers: flag errors, do not move on.
inline const QString kModoVerifica = QStringLiteral("V");

class TelaBase : public QWidget {
    Q_OBJECT
public:
    struct Definicao {
        QString nome;          // screen name (objectName and gPrograma)
        QString titulo;        // caption before the login part
        QString funcao;        // function code: F1 help topic
        int larguraTwips = 15360;
        int alturaTwips = 11940;
        bool dialogo = false;  // modal dialog: Esc closes; caption as given
        bool registraPrograma = true; // sets gPrograma on activation
        int corteNomeEmpresa = 0;     // licensee's name cut to n characters (0: whole)
        bool legendaSimples = false;  // the caption is the title alone
        // A child screen closing hands the focus to its parent's Limpar (whose
        // focus re-runs the parent's query); without it the parent's focus
        // stays where it was when the child opened.
        bool focaLimparDoPai = true;
    };

    explicit TelaBase(const Definicao& d, QWidget* parent = nullptr);
    ~TelaBase() override;

    const Definicao& definicao() const { return def_; }

    // Controls, placed in twips of the 1024 x 796 design.
    QLineEdit* caixa(const char* nome, int x, int y, int l, int a, const QString& dica, int tamanhoMaximo = 0);
    QLineEdit* caixaData(const char* nome, int x, int y, int l, int a, const QString& dica);
    // An hour box "##:##": its value is the four digits HHMM.
    QLineEdit* caixaHora(const char* nome, int x, int y, int l, int a, const QString& dica);
    QPushButton* botao(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica);
    QCheckBox* marca(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica);
    QRadioButton* opcao(const char* nome, const QString& legenda, int x, int y, int l, int a, const QString& dica);
    QLabel* rotulo(const QString& texto, int x, int y, int l, int a);
    // Any other control: placed, named and given its hint.
    void coloca(QWidget* w, const char* nome, int x, int y, int l, int a, const QString& dica);
    // A text of several lines: Tab leaves it, a paste past `maximo`
    // characters (0: any) is cut.
    QPlainTextEdit* caixaTexto(const char* nome, int x, int y, int l, int a, const QString& dica, int maximo);
    // A label framed as a sunken panel, named: it shows a value.
    QLabel* painelValor(const char* nome, int x, int y, int l, int a);

    // A screen's labels, boxes and buttons as data, one row each in tab
    // order, placed in twips and handed back through `destino`. Texts are
    // UTF-8: a label's or button's caption, a box's hint.
    struct Controle {
        enum Tipo {
            Rotulo,    // a caption (named only when `nome` is given)
            Moldura,   // a sunken panel that shows a value
            Caixa,     // a text box taking at most `maximo` characters (0: any)
            Data,      // a date box "##/##/####"
            Hora,      // an hour box "##:##"
            CaixaFixa, // a box that only shows: read-only, never focused
            DataFixa,
            Texto,     // a text of several lines, at most `maximo` characters
            Botao,
        };
        Tipo tipo = Rotulo;
        const char* nome = nullptr;
        const char* texto = nullptr;
        int x = 0, y = 0, l = 0, a = 0;
        std::variant<std::monostate, QLabel**, QLineEdit**, QPlainTextEdit**, QPushButton**> destino;
        int maximo = 0;
        const char* dica = nullptr; // a button's hint
    };
    void colocaControles(std::initializer_list<Controle> controles);

    QLabel* lblComentario = nullptr;
    QLineEdit* PChave = nullptr;

    // Enter moves along the chain; the last input focuses `principal`.
    void cadeia(const std::vector<QWidget*>& controles, QPushButton* principal = nullptr);
    // A field that checks itself on Enter: returns false when it flagged an
    // error. In the check-only mode it must not move the focus.
    void aoEnter(QWidget* controle, std::function<bool(const QString& modo)> tratador);
    // Runs a field's Enter handler in check-only mode.
    bool verifica(QWidget* controle);
    // Moves on from a field as Enter does.
    void avanca(QWidget* controle);
    void aoF2(QWidget* controle, std::function<void()> acao);
    void aoF3(QWidget* controle, std::function<void()> acao);
    void aoDuploClique(QWidget* controle, std::function<void()> acao);

    // Child screens: the parent steps aside while its child is open. A child
    // opened without `comItemMenu` leaves the parent's menu item as it is.
    void abreFilha(TelaBase* filha, bool comItemMenu = true);
    // Called on the child as it closes: "Voltar" or "VoltarVer".
    void devolve(const QString& chave);
    TelaBase* pai() const { return pai_; }
    // The child screen open over this one, if any.
    TelaBase* filha() const { return filha_; }

    // The menu item that opened the screen (disabled while a child is open).
    void defineItemMenu(QAction* item) { item_ = item; }

    // Shows the screen as a modal box and returns when it has closed.
    void executaModal();

    // Caption with the server's clock, as the screen sets it on loading.
    void atualizaLegenda();
    bool reescalada() const { return reescalada_; }

    // One of the screen's own actions is running (an AcaoEmCurso of it is
    // held): its close waits for the last one to return.
    bool emAcao() const { return !acoes_.empty(); }

protected:
    // The parent's query runs again when the child has handed back.
    virtual void aoVoltar(const QString& chave) {}
    // The child has closed and this screen is the active one again: the
    // focus goes to Limpar (else to the first control).
    virtual void aoFecharFilha();
    // First activation, after the rescale.
    virtual void primeiraAtivacao() {}
    virtual void aoAtivar() {}
    // Return false to keep the screen open.
    virtual bool podeFechar() { return true; }

    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class AcaoEmCurso;
    void iniciaAcao(AcaoEmCurso* acao);
    void terminaAcao(AcaoEmCurso* acao);
    // A close asked while an action of the screen runs: remembered, and the
    // actions that stop part-way told at once.
    void adiaFecho();

    QLineEdit* caixaMascarada(const QString& mascara, const char* nome, int x, int y, int l, int a, const QString& dica);
    void ativa();
    void reescala();
    // A screen never waits without a focused control: the first of its Enter
    // chain, else the first control in tab order.
    void focaPrimeiro();
    void soltaDoPai();
    // The focus back on the control that had it when the child opened.
    void retomaFoco();
    void instala(QWidget* w, const QString& dica);
    bool tecla(QWidget* w, int k);

    Definicao def_;
    std::vector<QWidget*> cadeia_;
    QPointer<QPushButton> principal_;
    QHash<QWidget*, std::function<bool(const QString&)>> enter_;
    QHash<QWidget*, std::function<void()>> f2_, f3_, duplo_;
    QPointer<TelaBase> pai_;
    QPointer<TelaBase> filha_;
    QPointer<QWidget> focoAntesFilha_; // the control that had the focus when the child opened
    QPointer<QAction> item_;
    bool filhaTravaItem_ = true;
    int proximoTab_ = 0;
    bool reescalada_ = false;
    bool primeira_ = true;
    bool conectadaArea_ = false;
    std::vector<AcaoEmCurso*> acoes_; // the screen's actions running, innermost last
    bool fechaAposAcoes_ = false;     // a close was asked while they run
};

} // namespace core
