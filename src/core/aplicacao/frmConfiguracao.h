/*
 * Declares the configuration dialog. Its browsing and editing controls are public members, beside
 * the steps that change folder, load a file and save it. Private state holds the current folder,
 * the chosen file and whether the form was rescaled.
 */
#pragma once
// The editor of connection configuration files, reached from the login
// window's configuration mode.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {

class frmConfiguracao : public QDialog {
    Q_OBJECT
public:
    explicit frmConfiguracao(QWidget* parent = nullptr);

    QComboBox* DriveLocal;
    QListWidget* DirLocal;
    QListWidget* FileLocal;
    QLineEdit* txtServidor;
    QLineEdit* txtConexao;
    QLineEdit* txtIndicativo;
    QLineEdit* txtRotEsp;
    QPushButton* cmdAltera;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void mudaPasta(const QString& pasta);
    void carregaArquivo(const QString& nome);
    void Altera();
    bool ValidaRegistro();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void mudaVolume(int indice);
    QString pasta_;
    // Stays empty until a file is read; Altera does nothing while it is empty.
    QString arquivo_;
    bool reescalada_ = false;
};

} // namespace core
