#pragma once
// Every message box and file/folder question goes through this service. The
// program shows Qt's dialogs; tests install a scripted answerer that records
// each box exactly and gives the planned answer.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace plat {

// Button sets, icons and default-button flags are combined as in a message box
// call: vbYesNo | vbQuestion | vbDefaultButton2.
enum FlagsMensagem : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum Resposta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct Mensagem {
    QString texto;
    int flags = vbOKOnly;
    QString titulo;
    int botoes() const { return flags & 0x0F; }
    int icone() const { return flags & 0xF0; }
    int padrao() const { return flags & 0xF00; }
};

struct PedidoArquivo {
    enum Tipo { Abrir, Salvar, Pasta } tipo = Abrir;
    QString titulo;
    QString pastaInicial;
    QString filtro;
    QString filtroSelecionado;
    // The name a save starts with, in the starting folder.
    QString arquivoProposto;
    // Added to a typed name that has no extension, before the question on
    // replacing a file.
    QString extensaoPadrao;
    // Saving over an existing file without a question.
    bool substituiSemPerguntar = false;
};

class ServicoDialogos {
public:
    virtual ~ServicoDialogos() = default;
    virtual int mensagem(const Mensagem& m) = 0;
    // Returns the chosen path, or an empty text when the user cancelled.
    virtual QString arquivo(const PedidoArquivo& p) = 0;
};

ServicoDialogos& dialogos();

// Title of boxes that have none of their own.
void defineTituloPadrao(const QString& titulo);

int MsgBox(const QString& texto, int flags = vbOKOnly, const QString& titulo = QString());

// The answerer for tests: answers in order from the queue; with the queue empty
// it answers the box's default button.
class DialogosRoteirizados : public ServicoDialogos {
public:
    DialogosRoteirizados();
    ~DialogosRoteirizados() override;
    int mensagem(const Mensagem& m) override;
    QString arquivo(const PedidoArquivo& p) override;

    void responde(int resposta) { respostas.push_back(resposta); }
    void respondeArquivo(const QString& caminho) { arquivos.push_back(caminho); }
    QStringList textos() const;
    void limpa() { mensagens.clear(); pedidos.clear(); }

    std::vector<Mensagem> mensagens;
    std::vector<PedidoArquivo> pedidos;
    std::deque<int> respostas;
    std::deque<QString> arquivos;

private:
    ServicoDialogos* anterior_ = nullptr;
};

} // namespace plat
