/*
 * Runs the lookup dialogs. montaBusca places the buttons and grid after the lookup's own filter
 * boxes and wires clicks, Enter and F2. cmdConsultar_Click runs the lookup's MontaConsulta
 * statement and fills the grid through PreencheGrade. A double-click on a data row has Escolhe
 * write the choice into the caller, then sends Enter and closes the window.
 */
#include "core/frames/FrameBusca.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QPushButton>

namespace core {

// Without an explicit caller the frame binds to telaChamadora(). The window is a dialog whose
// frame shows only its title bar.
FrameBusca::FrameBusca(const Definicao& d, QWidget* chamador, QWidget* parent)
    : TelaBase(d, parent), chamador_(chamador ? chamador : telaChamadora()) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void FrameBusca::montaBusca(Declaracao d) {
    declaracao_ = std::move(d);
    const Declaracao& dc = declaracao_;
    // A null rectangle in the declaration means no Processar button. Enter on the button runs the
    // search just as a click does.
    if (!dc.consultar.isNull()) {
        const QRect& r = dc.consultar;
        cmdConsultar = botao("cmdConsultar", QStringLiteral("&Processar"), r.x(), r.y(), r.width(), r.height(), QString());
        connect(cmdConsultar, &QPushButton::clicked, this, &FrameBusca::cmdConsultar_Click);
        aoEnter(cmdConsultar, [this](const QString&) { cmdConsultar_Click(); return true; });
    }
    const QRect& f = dc.fim;
    cmdFim = botao("cmdFim", QStringLiteral("&Cancelar"), f.x(), f.y(), f.width(), f.height(), QString());
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    aoEnter(cmdFim, [this](const QString&) { close(); return true; });

    grdconsulta = new plat::Grade;
    const QRect& g = dc.grade;
    coloca(grdconsulta, "grdconsulta", g.x(), g.y(), g.width(), g.height(), dc.dicaGrade);
    // Ascending on the first heading click.
    grdconsulta->setProximaOrdemDescendente(false);
    // When so declared, the grid stays hidden until the first search fills it.
    if (dc.gradeOcultaAteConsultar)
        grdconsulta->hide();
    aoF2(grdconsulta, [this] { CopiaSelecaoGrade(grdconsulta); });
    connect(grdconsulta, &plat::Grade::clique, this, &FrameBusca::grdconsulta_Click);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    centraNaTela(this);
}

void FrameBusca::cmdConsultar_Click() {
    // AcaoEmCurso covers the whole search, which may yield to the event loop; the hourglass goes
    // away when the scope ends.
    const AcaoEmCurso acao(this);
    plat::Ampulheta ampulheta;
    // processEvents without user input lets the window repaint before the statement runs, without
    // taking new clicks or keys.
    if (declaracao_.cedeAoConsultar)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PreencheGrade p(*grdconsulta, font(), declaracao_.colunas);
    try {
        plat::Leitura leitura = gBancoDados().abreLeitura(MontaConsulta());
        p.inicia(declaracao_.inicio);
        try {
            // A capacity error keeps the rows read so far. Any other error is rethrown to the
            // outer handler.
            p.registros(leitura);
        } catch (const plat::Erro& e) {
            if (!PreencheGrade::trataCapacidade(e, declaracao_.mensagemCapacidade))
                throw;
        }
    } catch (const plat::Erro& e) {
        // A no-current-record error is not shown and falls through to the column check below.
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErro(e);
            return;
        }
    } catch (const std::exception& e) {
        plat::restauraPonteiro();
        MostraErro(e);
        return;
    }
    // If the grid's column count does not match the declaration, the fill never laid it out, so
    // there is nothing to conclude.
    if (grdconsulta->Cols() != int(declaracao_.colunas.size()))
        return; // nothing was laid out
    PreencheGrade::Conclusao c = declaracao_.conclusao;
    // The declared conclusion is used with foco always set.
    c.foco = true;
    p.conclui(c);
}

void FrameBusca::esticaGrade() {
    PreencheGrade(*grdconsulta, font()).estica(declaracao_.conclusao.estica, declaracao_.conclusao.cedem);
}

void FrameBusca::grdconsulta_Click(int linha, int coluna) {
    // Row 0 is the heading: a click there sorts by that column.
    if (linha == 0)
        ordenaPelaColuna(*grdconsulta, declaracao_.colunas, coluna);
}

void FrameBusca::grdconsulta_DblClick(int linha) {
    plat::Grade& g = *grdconsulta;
    // Nothing happens when either the clicked row or the current row is a fixed row.
    if (linha < g.FixedRows() || g.Row() < g.FixedRows())
        return;
    if (!Escolhe(g.Row()))
        return;
    // Enter is sent before the window closes, so the caller goes on as if the user had confirmed
    // the field.
    EnviaTecla(vbKeyReturn, true);
    close();
}

} // namespace core
