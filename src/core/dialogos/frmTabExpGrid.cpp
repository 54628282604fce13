/*
 * Exports a screen's result grid to a text file. AbreExportacaoGrade refuses a grid with under two
 * rows, allows only one exporter at a time through the gExportacao guarded pointer, and opens it
 * in the main area with the calling screen as its source. The user picks the file name by
 * double-click or Enter on the read-only name box, which enables Gera Arquivo. Gera validates the
 * delimiter, looks up the source's grdconsulta grid again at that moment and passes it to
 * exportaGrade with the ticked options.
 */
#include "core/dialogos/frmTabExpGrid.h"

#include "core/frames/ModCMDFoc.h"
#include "core/grade/ExportaGrade.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace core {

namespace {
// The QPointer clears itself when the exporter is destroyed, so instancia then returns null and a
// new exporter can be opened.
QPointer<frmTabExpGrid> gExportacao;
}

frmTabExpGrid::frmTabExpGrid(QWidget* origem)
    : TelaBase({QStringLiteral("frmTabExpGrid"), QStringLiteral("Gera Arquivo da Consulta"), QString(), 7800, 3600, false,
                true, 15}),
      origem_(origem) {
    gExportacao = this;
    rotulo(QStringLiteral("Nome do Arquivo"), 240, 180, 3000, 280);
    txtArqLog = caixa("txtArqLog", 240, 460, 7200, 345,
                      QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."));
    // The name is set only through the file dialog; the grey base shows that it is not typed in.
    txtArqLog->setReadOnly(true);
    QPalette p = txtArqLog->palette();
    p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtArqLog->setPalette(p);
    chkSemAcento = marca("chkSemAcento", QStringLiteral("Texto sem acentos"), 240, 1000, 2600, 300, QString());
    chkDelimitar = marca("chkDelimitar", QStringLiteral("Campos delimitados"), 240, 1400, 2600, 300, QString());
    rotulo(QStringLiteral("Delimitador"), 3200, 1420, 1300, 280);
    txtDelimitador = caixa("txtDelimitador", 4500, 1380, 500, 345, QStringLiteral("Informe o simbolo delimitador ser usado."), 1);
    cmdIncluir = botao("cmdIncluir", QStringLiteral("&Gera Arquivo"), 1200, 2300, 1700, 450,
                       QStringLiteral("Gera Arquivo da Consulta conforme parâmetro informado"));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 3050, 2300, 1700, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 4900, 2300, 1700, 450, QStringLiteral("Terminar a execução do programa"));

    // The file box shows its hint without the focus colour.
    txtArqLog->setProperty("semCorFoco", true);
    aoDuploClique(txtArqLog, [this] { escolheArquivo(); });
    aoEnter(txtArqLog, [this](const QString&) {
        escolheArquivo();
        (cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir) : txtArqLog)->setFocus();
        return true;
    });
    // On Enter the delimiter is checked; a false result keeps the focus in the box.
    aoEnter(txtDelimitador, [this](const QString& modo) { return verificaDelimitador(modo); });
    // F2 does nothing here.
    for (QWidget* w : findChildren<QWidget*>())
        aoF2(w, [] {});
    aoF2(this, [] {});

    // Gera Arquivo stays off until a non-blank file name is chosen.
    cmdIncluir->setEnabled(false);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabExpGrid::Gera);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabExpGrid::LimpaTela);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    const QSize tela = plat::tamanhoTela();
    move((tela.width() - width()) / 6, (tela.height() - height()) / 6);
}

frmTabExpGrid::~frmTabExpGrid() = default;

frmTabExpGrid* frmTabExpGrid::instancia() { return gExportacao.data(); }

void frmTabExpGrid::escolheArquivo() {
    plat::PedidoArquivo p;
    p.tipo = plat::PedidoArquivo::Salvar;
    p.titulo = QStringLiteral("Nome do Arquivo");
    p.filtro = QStringLiteral("Todos os Arquivos (*.*);;Arquivos Texto(*.txt);;Arquivos de Troca de Dados(*.csv)");
    p.filtroSelecionado = QStringLiteral("Arquivos Texto(*.txt)");
    p.substituiSemPerguntar = true;
    p.pastaInicial = QFileInfo(txtArqLog->text()).absolutePath();
    const QString nome = plat::dialogos().arquivo(p);
    // A null name means the dialog was cancelled. An empty but non-null name is handled below by
    // switching Gera Arquivo off.
    if (nome.isNull())
        return; // cancelled: nothing changes
    if (plat::recusaArquivoDoBanco(nome)) {
        // As a cancel: the name chosen before stays, to be chosen again.
        txtArqLog->setFocus();
        return;
    }
    txtArqLog->setText(nome);
    if (nome.trimmed().isEmpty()) {
        cmdIncluir->setEnabled(false);
        txtArqLog->setFocus();
        return;
    }
    cmdIncluir->setEnabled(true);
    cmdIncluir->setFocus();
}

bool frmTabExpGrid::verificaDelimitador(const QString& modo) {
    // When delimiting is unticked, any delimiter typed is dropped and the check passes.
    if (!chkDelimitar->isChecked()) {
        txtDelimitador->clear();
        return true;
    }
    if (txtDelimitador->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Simbolo delimitador deverá ser informado"), plat::vbOKOnly);
        txtDelimitador->setFocus();
        return false;
    }
    // In check mode the focus is left where it is; from Enter it moves on to Gera Arquivo when
    // enabled, otherwise to the file box.
    if (modo != kModoVerifica)
        (cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir) : txtArqLog)->setFocus();
    return true;
}

// The check mode keeps the focus from moving while Gera runs.
bool frmTabExpGrid::ValidaParametros() { return verificaDelimitador(kModoVerifica); }

void frmTabExpGrid::Gera() {
    const AcaoEmCurso acao(this);
    // The standard buttons are disabled for the run and re-enabled at the end, whether validation
    // passed or not.
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (ValidaParametros()) {
        plat::Ampulheta ampulheta;
        // Events other than user input are processed, so the window repaints before the export
        // without accepting clicks.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // After every run Gera Arquivo is off until a file is chosen again.
        cmdIncluir->setEnabled(false);
        // The grid is looked up at run time. A missing source or grid gives a warning instead of
        // an export.
        auto* grade = origem_ ? origem_->findChild<plat::Grade*>(QStringLiteral("grdconsulta")) : nullptr;
        if (!grade) {
            plat::restauraPonteiro();
            plat::MsgBox(QStringLiteral("A consulta de origem foi fechada; não há dados para gerar o arquivo."),
                         plat::vbExclamation);
        } else {
            OpcoesExportacao o;
            o.delimitado = chkDelimitar->isChecked();
            o.delimitador = txtDelimitador->text();
            o.semAcentos = chkSemAcento->isChecked();
            QString erro;
            // The reason from exportaGrade follows the file name on a new line.
            if (!exportaGrade(*grade, o, txtArqLog->text(), &erro)) {
                plat::restauraPonteiro();
                plat::MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + txtArqLog->text() +
                                 QStringLiteral(".\r") + erro,
                             plat::vbExclamation);
            }
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

void frmTabExpGrid::LimpaTela() {
    // Clearing the name also disables Gera Arquivo, matching the rule in escolheArquivo.
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    chkSemAcento->setChecked(false);
    chkDelimitar->setChecked(false);
    txtDelimitador->clear();
    txtArqLog->setFocus();
}

void AbreExportacaoGrade(QWidget* tela) {
    auto* grade = tela->findChild<plat::Grade*>(QStringLiteral("grdconsulta"));
    // Under two rows, or no grdconsulta grid at all, is refused before any window opens.
    if (!grade || grade->Rows() < 2) {
        plat::MsgBox(QStringLiteral("Dados insuficientes para gerar arquivo"), plat::vbOKOnly);
        return;
    }
    if (frmTabExpGrid::instancia())
        return; // stays bound to the screen it was first opened from
    // The source screen is disabled only while the exporter is created and placed.
    tela->setEnabled(false);
    auto* janela = new frmTabExpGrid(tela);
    Principal* m = Principal::instancia();
    if (m) {
        QMdiSubWindow* j = m->area()->addSubWindow(janela);
        // Closing the sub-window deletes the exporter, which clears gExportacao.
        j->setAttribute(Qt::WA_DeleteOnClose);
        j->show();
        // The area places a new child where it likes; the window keeps its
        // own place, a sixth of the free room from the top left corner.
        const QSize tela = plat::tamanhoTela();
        j->move((tela.width() - j->width()) / 6, (tela.height() - j->height()) / 6);
    } else {
        // Without a main window, the exporter is shown as a top-level window.
        janela->show();
    }
    tela->setEnabled(true);
}

} // namespace core
