/*
 * Builds a fixed-size modal dialog that browses mounted volumes and folders for .ini files, loads
 * one into four edit boxes and writes the edited values back. The constructor places every control
 * by absolute geometry, fills the volume list and opens the program's folder. Double-clicks then
 * drive mudaPasta and carregaArquivo, which keep the current folder in pasta_ and the chosen file
 * in arquivo_. Altera writes only after a file was loaded and ValidaRegistro passed. The event
 * filter moves focus from box to box on Enter.
 */
#include "core/aplicacao/frmConfiguracao.h"

#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModRemonta.h"
#include "core/servicos/Configuracao.h"
#include "core/servicos/MostraErro.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace core {

frmConfiguracao::frmConfiguracao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConfiguração"));
    setWindowTitle(QStringLiteral("Configurações"));
    setModal(true);
    setFixedSize(620, 400);

    auto* titulo = new QLabel(QStringLiteral("Configuração "), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    titulo->setFont(ft);
    titulo->setGeometry(12, 8, 400, 28);

    auto* lblLocal = new QLabel(QStringLiteral("Localização do Arquivo de Configurações:"), this);
    lblLocal->setGeometry(12, 44, 300, 20);
    DriveLocal = new QComboBox(this);
    DriveLocal->setObjectName(QStringLiteral("DriveLocal"));
    DriveLocal->setGeometry(12, 66, 290, 24);
    DirLocal = new QListWidget(this);
    DirLocal->setObjectName(QStringLiteral("DirLocal"));
    DirLocal->setGeometry(12, 96, 290, 120);
    FileLocal = new QListWidget(this);
    FileLocal->setObjectName(QStringLiteral("FileLocal"));
    FileLocal->setGeometry(12, 222, 290, 110);

    // Each call makes a caption at y and its edit box 20 pixels below it, both at x 320; for
    // example, y 60 puts the box at y 80.
    auto caixa = [this](const char* nome, const QString& rotulo, int y) {
        auto* l = new QLabel(rotulo, this);
        l->setGeometry(320, y, 280, 18);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setGeometry(320, y + 20, 285, 24);
        return e;
    };
    txtServidor = caixa("txtServidor", QStringLiteral("Servidor de Dados SQL"), 60);
    txtConexao = caixa("txtConexão", QStringLiteral("String de Conexão"), 110);
    txtIndicativo = caixa("txtIndicativo", QStringLiteral("Separador Decimal"), 160);
    // The separator is one character, so the box accepts one and is narrowed to fit it.
    txtIndicativo->setMaxLength(1);
    txtIndicativo->setFixedWidth(30);
    txtRotEsp = caixa("txtRotEsp", QStringLiteral("Rotinas Específicas"), 210);

    cmdAltera = new QPushButton(QStringLiteral("&Altera"), this);
    cmdAltera->setObjectName(QStringLiteral("cmdAltera"));
    cmdAltera->setGeometry(320, 290, 130, 32);
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    cmdFim->setGeometry(475, 290, 130, 32);
    // With autoDefault off, no button becomes the dialog's default, so Enter in a box is left to
    // the event filter rather than pressing Altera or Fim.
    for (QPushButton* b : {cmdAltera, cmdFim})
        b->setAutoDefault(false);

    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->setGeometry(0, 370, 620, 30);
    lblComentario->setFrameShape(QFrame::Panel);
    lblComentario->setFrameShadow(QFrame::Sunken);

    instalaFocoDica(DriveLocal, QStringLiteral("Selecione o volume onde se encontra o arq. de configurações."));
    instalaFocoDica(DirLocal, QStringLiteral("Selecione o caminho onde se encontra o arq. de configurações."));
    instalaFocoDica(FileLocal, QStringLiteral("Clique dua vezes para selecionar o arq. de configurações."));
    instalaFocoDica(txtServidor, QStringLiteral("Informe o Nome Comercial do Banco de Dados."));
    instalaFocoDica(txtConexao, QStringLiteral("Informe o string de conexão para o Banco de Dados."));
    instalaFocoDica(txtIndicativo, QStringLiteral("Informe o símbolo de separação decimal do Banco de Dados."));
    instalaFocoDica(txtRotEsp, QStringLiteral("Informe o nome da Rotina Especifica, se usada."));
    // eventFilter casts the watched object to QLineEdit, so only line edits may be added to this
    // list.
    for (QLineEdit* e : {txtServidor, txtConexao, txtIndicativo, txtRotEsp})
        e->installEventFilter(this);

    // Altera stays disabled until carregaArquivo has read a file.
    cmdAltera->setEnabled(false);
    cmdFim->setEnabled(true);

    // Volumes stand for the drives of the list.
    const QString programa = plat::pastaPrograma();
    // Selects the volume whose root is the longest prefix of the program folder, so a nested mount
    // wins over "/". For example, roots "/" (length 1) and "/home" (length 5) with the program
    // under /home/x select "/home". If no root matches, index 0 stays selected.
    int escolhido = 0;
    int maior = -1;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        DriveLocal->addItem(v.rootPath());
        const QString raiz = v.rootPath();
        if (programa.startsWith(raiz) && raiz.size() > maior) {
            maior = static_cast<int>(raiz.size());
            escolhido = DriveLocal->count() - 1;
        }
    }
    DriveLocal->setCurrentIndex(escolhido);
    // Opens the program folder itself, not the selected volume's root.
    mudaPasta(programa);
    connect(DriveLocal, &QComboBox::activated, this, &frmConfiguracao::mudaVolume);
    connect(DirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        // Item text is a name relative to pasta_, including "..". absoluteFilePath joins it, and
        // mudaPasta then normalises the result through absolutePath.
        mudaPasta(QDir(pasta_).absoluteFilePath(it->text()));
    });
    connect(FileLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { carregaArquivo(it->text()); });
    connect(cmdAltera, &QPushButton::clicked, this, &frmConfiguracao::Altera);
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::close);
}

bool frmConfiguracao::event(QEvent* e) {
    // Rescales the form on activation. RemontaForm's result is kept, so a false result is tried
    // again at the next activation.
    if (e->type() == QEvent::WindowActivate && !reescalada_)
        reescalada_ = RemontaForm(this);
    return QDialog::event(e);
}

void frmConfiguracao::mudaVolume(int indice) {
    const QString raiz = DriveLocal->itemText(indice);
    // An unreadable root leaves pasta_ and both lists as they were and returns focus to the volume
    // list.
    if (!QDir(raiz).isReadable()) {
        MostraErro(plat::ErroDiscoNaoPronto, QStringLiteral("Disco não está pronto"), QStringLiteral("expedicao"),
                   QStringLiteral("Dispositivo não esta pronto: ") + raiz);
        DriveLocal->setFocus();
        return;
    }
    mudaPasta(raiz);
}

void frmConfiguracao::mudaPasta(const QString& pasta) {
    QDir d(pasta);
    // On failure, pasta_ and both lists keep the last good folder.
    if (!d.exists() || !d.isReadable()) {
        MostraErro(plat::ErroCaminhoNaoEncontrado, QStringLiteral("Caminho não encontrado"), QStringLiteral("expedicao"),
                   QStringLiteral("Dispositivo não esta pronto: ") + pasta);
        DirLocal->setFocus();
        return;
    }
    // absolutePath never keeps redundant "..", so repeated moves up don't pile up in pasta_.
    pasta_ = d.absolutePath();
    DirLocal->clear();
    // ".." is offered only below a root, so climbing stops at the volume root.
    if (!d.isRoot())
        DirLocal->addItem(QStringLiteral(".."));
    DirLocal->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FileLocal->clear();
    // Only *.ini files are listed, sorted by name ignoring case.
    FileLocal->addItems(d.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    DirLocal->setToolTip(pasta_);
}

void frmConfiguracao::carregaArquivo(const QString& nome) {
    // arquivo_ is set before reading and cleared on failure, so Altera never writes to a file that
    // could not be read.
    arquivo_ = QDir(pasta_).filePath(nome);
    ValoresConfiguracao v;
    QString erro;
    // Only an unreadable file is refused; any other result fills the boxes. Each box changes only
    // when its key was present, so an absent key keeps what the previous file left in that box.
    if (leConfiguracao(arquivo_, &v, &erro) == LeituraConfiguracao::Ilegivel) {
        plat::MsgBox(QStringLiteral("Não foi possível ler o arquivo ") + arquivo_ + QStringLiteral(": ") + erro,
                     plat::vbOKOnly | plat::vbExclamation);
        arquivo_.clear();
        return;
    }
    if (v.temServidor)
        txtServidor->setText(v.servidor);
    if (v.temConexao)
        txtConexao->setText(v.conexao);
    if (v.temSeparador)
        txtIndicativo->setText(v.separador);
    if (v.temRotinas)
        txtRotEsp->setText(v.rotinas);
    cmdAltera->setEnabled(true);
    cmdAltera->setFocus();
}

bool frmConfiguracao::ValidaRegistro() {
    struct Regra {
        QLineEdit* caixa;
        const char* mensagem;
    };
    // Rules are checked in order and stop at the first blank box, so the user is sent to one field
    // at a time. txtRotEsp has no rule and may stay empty.
    const Regra regras[] = {
        {txtServidor, "Informe o Nome Comercial do Banco de Dados."},
        {txtConexao, "Informe o string de conexão para o Banco de Dados"},
        {txtIndicativo, "Informe o símbolo de separação decimal do Banco de Dados."},
    };
    for (const auto& r : regras) {
        // Text made only of spaces counts as blank.
        if (r.caixa->text().trimmed().isEmpty()) {
            plat::MsgBox(QString::fromUtf8(r.mensagem), plat::vbOKOnly);
            // Reactivates the dialog after the message box, so the focus set next lands in it.
            activateWindow();
            r.caixa->setFocus();
            return false;
        }
    }
    return true;
}

void frmConfiguracao::Altera() {
    // Nothing is written until a file was loaded and the three required boxes are filled.
    if (arquivo_.isEmpty() || !ValidaRegistro())
        return;
    QString erro;
    // The whole file is rewritten from the four box values. A failed write leaves Altera enabled,
    // so the write can be tried again.
    const QStringList linhas =
        linhasConfiguracao(txtServidor->text(), txtConexao->text(), txtIndicativo->text(), txtRotEsp->text());
    if (!plat::gravaLinhas1252(arquivo_, linhas, &erro)) {
        plat::MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo_ + QStringLiteral(": ") + erro,
                     plat::vbOKOnly | plat::vbExclamation);
        return;
    }
    // After a successful write, Altera stays disabled until another file is loaded.
    cmdAltera->setEnabled(false);
    cmdFim->setFocus();
}

bool frmConfiguracao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves forward only from a non-blank box, in the order Servidor, Conexao,
        // Indicativo, RotEsp. From RotEsp it moves to Altera even when RotEsp is blank. The key is
        // consumed in every case, so a blank box keeps focus.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto* caixa = static_cast<QLineEdit*>(o);
            if (caixa == txtRotEsp) {
                cmdAltera->setFocus();
            } else if (!caixa->text().trimmed().isEmpty()) {
                QLineEdit* proxima = caixa == txtServidor ? txtConexao : caixa == txtConexao ? txtIndicativo : txtRotEsp;
                proxima->setFocus();
            }
            return true;
        }
    }
    // Keys other than Enter, and all other events, take the normal path.
    return QDialog::eventFilter(o, e);
}

} // namespace core
