/*
 * Shared pieces of the picking child screens. The layout helpers place the foot of a screen from
 * its definition's height in twips, and colocaDocumento places the document's boxes for display
 * only. DetalheSeparacao builds the grid between a given top and the comment line. `le` runs a
 * fill's read and sorts its errors, and `conclui` ends the fill. The event filter starts the
 * subclass's `MontaConsulta` when the clerk really moves onto Limpar.
 */
#include "picking/DetalheSeparacao.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace separacao {

// Every pending event is handled here, input included, so the screen can be acted on while the
// caller is between steps.
void cede() { QCoreApplication::processEvents(); }

QLabel* tituloVermelho(core::TelaBase& t, const QString& texto, int x, int largura, int altura) {
    QLabel* l = t.rotulo(texto, x, 60, largura, altura);
    QFont f = l->font();
    f.setBold(true);
    f.setItalic(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); border-bottom: 2px solid rgb(255, 0, 0);"));
    return l;
}

// Example: a screen 6000 twips high puts its buttons at 6000 - 570 = 5430 and its comment line at
// 5430 - 360 = 5070.
int topoBotoes(const core::TelaBase& t) { return t.definicao().alturaTwips - 120 - 450; }

int topoComentario(const core::TelaBase& t) { return topoBotoes(t) - 60 - 300; }

void colocaComentario(core::TelaBase& t) {
    // Comment line with a 120-twip margin on each side, so its width is the screen's width less
    // 240.
    t.lblComentario->setGeometry(core::twips(120), core::twips(topoComentario(t)), core::twips(t.definicao().larguraTwips - 240),
                                 core::twips(300));
}

void colocaDocumento(core::TelaBase& t, const QString& rotuloNumero, const char* caixaNumero, QLineEdit*& empresa,
                     QLineEdit*& unidade, QLineEdit*& numero, QLineEdit*& emissao, QLineEdit*& tipoEmpresa, QLabel*& nomeEmpresa) {
    t.rotulo(QStringLiteral("Empresa"), 120, 480, 900, 240);
    empresa = t.caixa("txtEmpresa", 120, 720, 900, 300, QString(), 8);
    t.rotulo(QStringLiteral("Unidade"), 1140, 480, 1300, 240);
    unidade = t.caixa("txtUnidade", 1140, 720, 1300, 300, QString(), 8);
    t.rotulo(rotuloNumero, 2560, 480, 1500, 240);
    numero = t.caixa(caixaNumero, 2560, 720, 1500, 300, QString(), 10);
    t.rotulo(QStringLiteral("Emissão"), 4180, 480, 1300, 240);
    emissao = t.caixaData("txtEmissão", 4180, 720, 1300, 300, QString());
    // With click focus only, Tab passes over these read-only boxes, while a click can still select
    // their text.
    for (QLineEdit* c : {empresa, unidade, numero, emissao}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::ClickFocus);
    }
    // The hidden type box and the name label share one position; only the label is seen, and it
    // stretches to 120 twips from the right edge.
    tipoEmpresa = t.caixa("txtTipoEmpresa", 2640, 1110, 300, 300, QString(), 1);
    tipoEmpresa->setText(QStringLiteral("T"));
    tipoEmpresa->hide();
    nomeEmpresa = new QLabel;
    nomeEmpresa->setFrameShape(QFrame::Box);
    t.coloca(nomeEmpresa, "lblNomeEmpresa", 2640, 1110, t.definicao().larguraTwips - 2640 - 120, 300, QString());
}

void DetalheSeparacao::colocaGrade(int topo) {
    grdconsulta = new plat::Grade;
    const int largura = definicao().larguraTwips;
    // The grid stops 80 twips above the comment line: with `topo` 1500 and the comment line at
    // 5070, its height is 3490.
    coloca(grdconsulta, "grdconsulta", 120, topo, largura - 240, topoComentario(*this) - 80 - topo,
           QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    // It stays hidden and disabled until `conclui` finds rows, so an empty fill never shows a
    // blank grid.
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    colocaComentario(*this);
}

bool DetalheSeparacao::le(std::unique_ptr<plat::Ampulheta>& ampulheta, const std::function<void()>& leitura) {
    try {
        leitura();
    } catch (const plat::Erro& e) {
        // No-current-record is taken as an empty read, and a capacity error handled by
        // trataCapacidade keeps the rows read so far; both return true. Any other error removes
        // the hourglass before the error box.
        if (e.numero != plat::ErroSemRegistroCorrente && !core::PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeParcial)) {
            ampulheta.reset();
            core::MostraErroFatal(e);
            return false;
        }
    } catch (const std::exception& e) {
        ampulheta.reset();
        core::MostraErroFatal(e);
        return false;
    }
    return true;
}

void DetalheSeparacao::conclui(core::PreencheGrade& p, int estica, bool mostraVazia, bool primeiraColuna) {
    // Row 0 is the header, so more than one row means at least one data row.
    const bool linhas = grdconsulta->Rows() > 1;
    // With no rows, -1 stretches no column.
    p.conclui({.linhaVazia = true, .estica = linhas ? estica : -1, .mostra = linhas || mostraVazia, .foco = false});
    if (!linhas)
        return;
    grdconsulta->setRow(1);
    if (primeiraColuna)
        grdconsulta->setCol(0);
    grdconsulta->setEnabled(true);
    grdconsulta->show();
    grdconsulta->setFocus(Qt::OtherFocusReason);
}

bool DetalheSeparacao::eventFilter(QObject* o, QEvent* e) {
    // Focus coming back when the window is reactivated or a popup closes is not a move by the
    // clerk, so it builds nothing.
    if (o == cmdLimpar && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // The guard is held across both the base filter and the rebuild, because the fill
            // hands control to the event loop part-way.
            const core::AcaoEmCurso acao(this); // the fill yields to the event loop
            // The base filter handles the event before the rebuild, and its answer is what is
            // returned.
            const bool tratado = TelaBase::eventFilter(o, e);
            MontaConsulta();
            return tratado;
        }
    }
    return TelaBase::eventFilter(o, e);
}

} // namespace separacao
