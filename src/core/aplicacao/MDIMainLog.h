#pragma once
// The login window of the interactive road: a connection file, then the
// user's registration number and password.

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {

class MDIMainLog : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMainLog(QWidget* parent = nullptr);
    ~MDIMainLog() override;

    static MDIMainLog* instancia();

    QLabel* lblIdentificacao;
    QLabel* lblConexao;
    QListWidget* flConexao;
    QLabel* lblNome;
    QLineEdit* txtNome;
    QLabel* lblSenha;
    QLineEdit* txtSenha;
    QPushButton* cmdAlterarSenha;
    QLabel* lblComentario;
    QAction* mnuConfig;
    QAction* mnuSai;

    // The steps a user's keys and clicks run.
    void atualizaLista();
    void teclaLista(QChar c);
    void abreConexao();
    void enterNome();
    void enterSenha();
    bool ValidaUsuario();
    void alteraSenha();

    int tentativas() const { return tentativas_; }
    bool conectado() const { return conectado_; }
    // The window ended the program (or would have, in a test).
    bool encerrado() const { return encerrado_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void falhaLogin();
    void encerra();
    void vermelho(QLabel* l);

    int tentativas_ = 0;
    bool conectado_ = false;
    bool reescalada_ = false;
    bool encerrado_ = false;
    bool emLista_ = false;
    bool listaCedeuJanela_ = false;
};

} // namespace core
