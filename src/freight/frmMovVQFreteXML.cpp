/*
 * Lets the clerk pick a folder and import all its CT-e files in one batch. A combo holding the
 * root volume roots a folder tree built on a file-system model. Choosing a tree folder sets pasta_
 * and refills the file list from arquivosCTe. pastaPedida_ holds a folder the program chose; a
 * zero-interval timer reapplies it whenever the model reports new listings, until the clerk
 * clicks, scrolls or presses a key in the tree. cmdProcessar validates, saves the folder for the
 * user and passes pasta_ to ImportaPastaCTe, whose log lines land in lstOcorrencias.
 */
#include "freight/frmMovVQFreteXML.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "freight/ImportaCTe.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"
#include "platform/VistaArquivos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

using namespace core;

namespace frete {

namespace {

TelaBase::Definicao definicaoImportacao() {
    return {QStringLiteral("frmMovVQFreteXML"), QStringLiteral("Importação de Despesas de Frete da NF-e - Arquivos XML"),
            QStringLiteral("281"), 11400, 8160};
}

// Linux has no drives: the one volume is the root of the tree.
const QString kRaiz = QStringLiteral("/");

} // namespace

frmMovVQFreteXML::frmMovVQFreteXML() : TelaBase(definicaoImportacao()) {
    plat::Ampulheta ampulheta;
    rotulo(QStringLiteral("Disco"), 120, 120, 2000, 240);
    rotulo(QStringLiteral("Pasta"), 120, 840, 2000, 240);
    rotulo(QStringLiteral("Arquivo"), 4680, 120, 2000, 240);
    rotulo(QStringLiteral("Ocorrências de Processamento"), 120, 4080, 4000, 240);

    Drive1 = new QComboBox;
    Drive1->addItem(kRaiz);
    coloca(Drive1, "Drive1", 120, 360, 4400, 315, QStringLiteral("Selecione o Volume onde se encontra o arquivo a importar"));

    pastas_ = new plat::ModeloPastas(this);
    // Folders only, without the '.' and '..' entries; the files are listed by File1 instead.
    pastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    pastas_->setRootPath(kRaiz);
    Dir1 = new QTreeView;
    Dir1->setModel(pastas_);
    Dir1->setRootIndex(pastas_->index(kRaiz));
    // Every column after the name is hidden, leaving a plain folder tree.
    for (int c = 1; c < pastas_->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    coloca(Dir1, "Dir1", 120, 1080, 4400, 2880, QStringLiteral("Selecione o local onde se encontra o arquivo a importar"));

    File1 = new QListWidget;
    coloca(File1, "File1", 4680, 360, 6600, 3120, QStringLiteral("Selecione o arquivo a importar"));

    chkGeraCPA = marca("chkGeraCPA", QStringLiteral("Gera Compromisso no Contas a Pagar"), 4680, 3600, 6600, 315, QString());

    lstOcorrencias = new QListWidget;
    coloca(lstOcorrencias, "lstOcorrências", 120, 4320, 11160, 2700, QString());

    cmdProcessar = botao("cmdProcessar", QStringLiteral("&Processar"), 6960, 7140, 1320, 420,
                         QStringLiteral("Critica do arquivo de CTE-e selecionado"));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 8400, 7140, 1320, 420, QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 9840, 7140, 1320, 420, QStringLiteral("Termina o programa"));
    lblComentario->setGeometry(twips(120), twips(7680), twips(11160), twips(315));

    // The focus only shows the hint; no control changes colour here.
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, Dir1, File1, chkGeraCPA, lstOcorrencias, cmdProcessar, cmdLimpar, cmdFim})
        w->setProperty("semCorFoco", true);

    connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString& volume) {
        // A new volume re-roots the tree and moves the focus to it when the screen is showing.
        Dir1->setRootIndex(pastas_->index(volume));
        Dir1->setEnabled(true);
        if (Dir1->isVisible())
            Dir1->setFocus();
    });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (!atual.isValid())
            return;
        // Any current-folder change, whether by click, key or the program, sets pasta_ and refills
        // the file list.
        pasta_ = pastas_->filePath(atual);
        atualizaArquivos();
        File1->setEnabled(true);
        // Only a folder clicked hands the focus on: the arrow keys and typed
        // names walk the tree, and the program's own choice moves no focus.
        if (File1->isVisible() && cliqueArvore_)
            File1->setFocus();
    });
    // The tree lists each folder in the background and sorts a listing only
    // after it has arrived: the folder put on the tree moves down as the
    // branches above it fill in. After each change it is brought back into
    // view, until the clerk uses the tree; from then on only the clerk moves
    // the selection and the scrolling.
    mostraPedida_ = new QTimer(this);
    // Single-shot with no delay: several model signals in one pass restart the same timer, so the
    // folder is reselected once after control returns to the event loop.
    mostraPedida_->setSingleShot(true);
    mostraPedida_->setInterval(0);
    connect(mostraPedida_, &QTimer::timeout, this, [this] { mostraPastaPedida(); });
    // Nothing is scheduled once pastaPedida_ is empty, that is, after the clerk has taken over the
    // tree.
    const auto agendaPedida = [this] {
        if (!pastaPedida_.isEmpty())
            mostraPedida_->start();
    };
    connect(pastas_, &QFileSystemModel::directoryLoaded, this, agendaPedida);
    connect(pastas_, &QAbstractItemModel::layoutChanged, this, agendaPedida);
    connect(pastas_, &QAbstractItemModel::rowsInserted, this, agendaPedida);
    connect(pastas_, &QAbstractItemModel::rowsRemoved, this, agendaPedida);
    // The viewport receives the mouse, wheel and resize events that eventFilter uses to spot the
    // clerk's own use of the tree.
    Dir1->viewport()->installEventFilter(this);
    // A scroll bar moved by the clerk (dragged, clicked or by the wheel); the
    // program's own scrolling triggers no action.
    for (QScrollBar* barra : {Dir1->verticalScrollBar(), Dir1->horizontalScrollBar()})
        connect(barra, &QAbstractSlider::actionTriggered, this, [this] { largaPastaPedida(); });
    // A double click on a file only enables Processar; the batch still imports the whole folder,
    // not the file clicked.
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { cmdProcessar->setEnabled(true); });
    connect(chkGeraCPA, &QCheckBox::clicked, this, [this] { chkGeraCPA_Click(); });
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { cmdProcessar_Click(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { cmdLimpar_Click(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    // The remembered folder, when it still names an existing folder.
    const QString lembrada = BuscaDiretorioUsuario(gMatricula, kOpcaoRetornoXml);
    QString pasta = lembrada;
    // Trailing spaces are cut, so "/a/b   " becomes "/a/b"; the folder must then be absolute,
    // exist and be a directory, or else the working directory is used.
    while (!pasta.isEmpty() && pasta.back().isSpace())
        pasta.chop(1);
    if (!pasta.isEmpty() && QDir::isAbsolutePath(pasta) && ExisteCaminho(pasta) && QFileInfo(pasta).isDir())
        definePasta(pasta);
    else
        definePasta(QDir::currentPath());
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim})
        b->setEnabled(true);
}

bool frmMovVQFreteXML::eventFilter(QObject* o, QEvent* e) {
    // Keys on the tree other than Tab and Backtab end the program's hold on the folder.
    if (o == Dir1 && e->type() == QEvent::KeyPress) {
        // Tab only leaves the tree.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab)
            largaPastaPedida();
    } else if (o == Dir1->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            largaPastaPedida();
            // cliqueArvore_ stays true from press to release, so only a folder chosen with the
            // mouse hands the focus to the file list.
            cliqueArvore_ = true;
            break;
        case QEvent::MouseButtonRelease: cliqueArvore_ = false; break;
        case QEvent::Wheel: largaPastaPedida(); break;
        // A resize can scroll the folder out of view, so it is shown again while it is still held.
        case QEvent::Resize:
            if (!pastaPedida_.isEmpty())
                mostraPedida_->start();
            break;
        default: break;
        }
    }
    // F2 looks nothing up here and never reaches a list: no item is renamed.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
        return true;
    return TelaBase::eventFilter(o, e);
}

void frmMovVQFreteXML::definePasta(const QString& pasta) {
    // pastaPedida_ is set before mostraPastaPedida runs, so the timer keeps reapplying it while
    // the tree's listings load.
    pastaPedida_ = pasta;
    mostraPastaPedida(); // refills the file list when the folder changes
    // pasta_ is set and the list refilled here as well: the tree may have no index for the folder
    // yet, or the folder may already be current, and then currentChanged does not fire.
    pasta_ = pasta;
    atualizaArquivos();
}

void frmMovVQFreteXML::mostraPastaPedida() {
    if (pastaPedida_.isEmpty())
        return;
    const QModelIndex i = pastas_->index(pastaPedida_);
    // No index yet means the model has not listed that far; a later directoryLoaded or
    // rowsInserted tries again.
    if (!i.isValid())
        return;
    // The index is set only when it differs, so a repeat does not refill the list again; scrollTo
    // runs each time because rows above keep shifting.
    if (Dir1->currentIndex() != i)
        Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i);
}

void frmMovVQFreteXML::largaPastaPedida() {
    pastaPedida_.clear();
    // A pending timer tick is stopped too, so nothing moves after the clerk's action.
    mostraPedida_->stop();
}

void frmMovVQFreteXML::atualizaArquivos() {
    File1->clear();
    File1->addItems(arquivosCTe(pasta_));
}

void frmMovVQFreteXML::RegistraOcorrencia(const QString& texto) {
    // Each line gets a final '.', and repaint draws it at once while the batch is still running.
    lstOcorrencias->addItem(texto + QLatin1Char('.'));
    lstOcorrencias->scrollToBottom();
    lstOcorrencias->repaint();
}

bool frmMovVQFreteXML::ValidaParametros(const QString& modo) {
    // Only mode "P" is checked; any other mode passes at once.
    if (modo != QLatin1String("P"))
        return true;
    if (File1->count() == 0) {
        plat::MsgBox(QStringLiteral("Não existem arquivos para processar no local selecionado, verifique e corrija"), plat::vbOKOnly);
        return false;
    }
    if (VerificaCaminhoInvalido(pasta_)) {
        plat::MsgBox(QStringLiteral("Diretório inválido. Verifique e corrija"), plat::vbExclamation);
        return false;
    }
    // The folder is remembered for the user only after both checks pass, and the constructor tries
    // it first next time.
    GravaDiretorioUsuario(gMatricula, kOpcaoRetornoXml, pasta_);
    return true;
}

void frmMovVQFreteXML::chkGeraCPA_Click() {
    // Only ticking the box warns; unticking says nothing.
    if (chkGeraCPA->isChecked())
        plat::MsgBox(QStringLiteral("Esta opção só poderá ser usada por empresas utilizando o módulo do Contas a Pagar devidamente "
                                    "parametrizado para importação de XML."),
                     plat::vbOKOnly);
}

void frmMovVQFreteXML::cmdLimpar_Click() {
    plat::Ampulheta ampulheta;
    lstOcorrencias->clear();
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim})
        b->setEnabled(true);
    Drive1->setFocus();
}

void frmMovVQFreteXML::cmdProcessar_Click() {
    // The batch yields to the event loop between files: the program does
    // not end under it.
    const AcaoEmCurso acao(this);
    // The standard buttons are disabled before validation and re-enabled on both exit paths.
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros(QStringLiteral("P"))) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    cmdProcessar->setEnabled(false);
    lstOcorrencias->setEnabled(false);
    {
        plat::Ampulheta ampulheta;
        // Pending paints run first, with user input left queued, so the disabled controls show
        // before the batch starts.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        LoteCTe lote;
        lote.pasta = pasta_;
        lote.geraTitulo = chkGeraCPA->isChecked();
        // One time from ObtemDataHoraServidor serves the whole batch.
        lote.hora = ObtemDataHoraServidor();
        lote.log = [this](const QString& linha) { RegistraOcorrencia(linha); };
        // Called between files, it lets paints and log lines show while user input stays queued.
        lote.cedeVez = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        ImportaPastaCTe(lote);
        // The file list is read again after the batch, and Processar and the log list are enabled
        // again.
        atualizaArquivos();
        cmdProcessar->setEnabled(true);
        lstOcorrencias->setEnabled(true);
    }
    repaint();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

} // namespace frete
