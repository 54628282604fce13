#include "core/dialogos/frmGridAll.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/Sessao.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

TelaBase::Definicao definicaoTela(const QString& titulo) {
    return dialogoSimples(QStringLiteral("frmGridAll"), titulo, 7035, 4710, false);
}

QString descricao(const plat::Recordset& rs) {
    const plat::Campo nome = rs.field(QStringLiteral("NOME"));
    return nome.isNull() ? QStringLiteral(" ") : nome.toString();
}

} // namespace

frmGridAll::frmGridAll(QWidget* chamador, QWidget* parent) : frmGridAll(gTituloConsulta, gSqlConsulta, chamador, parent) {}

frmGridAll::frmGridAll(const QString& titulo, const QString& sql, QWidget* chamador, QWidget* parent)
    : FrameBusca(definicaoTela(titulo), chamador, parent), sql_(sql) {
    plat::Ampulheta ampulheta;
    Declaracao d;
    d.colunas = {
        {.titulos = {QStringLiteral("Código")}, .tipoOrdem = plat::TipoOrdem::Generico, .campo = QStringLiteral("CODIGO")},
        {.titulos = {QStringLiteral("Descricão")}, .tipoOrdem = plat::TipoOrdem::Generico, .valor = descricao},
    };
    d.grade = QRect(0, 0, 7050, 4155);
    d.fim = QRect(6000, 4200, 950, 450);
    // Widths start from the grid's default; the description takes the rest.
    d.inicio = {.largurasPadrao = true};
    d.conclusao = {.estica = 1};
    d.mensagemCapacidade = kMsgCapacidadeParcial;
    d.cedeAoConsultar = false;
    d.gradeOcultaAteConsultar = false;
    montaBusca(std::move(d));

    // The list keeps its colours when it has the focus.
    grdconsulta->setProperty("semCorFoco", true);
    lblMensagem = rotulo(QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."), 75, 4283, 5850, 285);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFrameShape(QFrame::Panel);
    lblMensagem->setFrameShadow(QFrame::Sunken);
    // The instruction is read whole: a wider system font gets a smaller size.
    QFont fonte = lblMensagem->font();
    while (fonte.pointSizeF() > 6 &&
           QFontMetrics(fonte).horizontalAdvance(lblMensagem->text()) > lblMensagem->contentsRect().width() - 4)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.25);
    lblMensagem->setFont(fonte);
    // The status line sits below the visible area.
    lblComentario->setGeometry(twips(240), twips(4920), twips(3765), twips(285));

    // Enter reaches the default button: it leaves without a choice.
    aoEnter(grdconsulta, [this](const QString&) { close(); return true; });
}

void frmGridAll::showEvent(QShowEvent* e) {
    FrameBusca::showEvent(e);
    cmdFim->setFocus(Qt::OtherFocusReason);
    cmdFim_GotFocus();
}

void frmGridAll::cmdFim_GotFocus() {
    if (!pendente_)
        return;
    pendente_ = false;
    cmdConsultar_Click();
}

void frmGridAll::primeiraAtivacao() {
    // The window may have grown to the display after the fill.
    if (!pendente_)
        esticaGrade();
}

bool frmGridAll::Escolhe(int linha) {
    const QString codigo = grdconsulta->TextMatrix(linha, 0);
    if (codigo.isEmpty())
        return false;
    if (chamador_) {
        if (auto* campo = qobject_cast<QLineEdit*>(chamador_->focusWidget()))
            campo->setText(codigo);
    }
    return true;
}

} // namespace core
