/*
 * Builds a code-lookup dialog that runs the caller-supplied gSqlConsulta and lists its CODIGO and
 * NOME fields in two columns. showEvent focuses cmdFim and calls cmdFim_GotFocus, which fills the
 * grid only while pendente_ is set, so a later show does not query again. primeiraAtivacao widens
 * the description column once the fill is done. A double-click writes the row's code into the
 * caller's focused QLineEdit, calls EnviaTecla with vbKeyReturn and closes.
 */
#include "core/frmGridAll.h"

#include "core/ConsultasF2.h"
#include "core/Globais.h"
#include "core/ModAjuG.h"
#include "core/ModCMDFoc.h"
#include "core/ModHelp.h"
#include "core/MostraErro.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

TelaBase::Definicao definicaoTela() {
    TelaBase::Definicao d;
    d.nome = QStringLiteral("frmGridAll");
    // gTituloConsulta is read when the dialog is constructed, so the caller must set it
    // beforehand.
    d.titulo = gTituloConsulta;
    d.larguraTwips = 7035;
    d.alturaTwips = 4710;
    d.dialogo = true;
    d.registraPrograma = false;
    d.legendaSimples = true;
    return d;
}

} // namespace

frmGridAll::frmGridAll(QWidget* chamador, QWidget* parent)
    : TelaBase(definicaoTela(), parent), chamador_(chamador ? chamador : telaChamadora()) {
    plat::Ampulheta ampulheta;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", 0, 0, 7050, 4155, QString());
    // The list keeps its colours when it has the focus.
    grdconsulta->setProperty("semCorFoco", true);
    grdconsulta->setProximaOrdemDescendente(false);
    lblMensagem = rotulo(QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."), 75, 4283, 5850, 285);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFrameShape(QFrame::Panel);
    lblMensagem->setFrameShadow(QFrame::Sunken);
    // The instruction is read whole: a wider system font gets a smaller size.
    QFont fonte = lblMensagem->font();
    // Shrinks in 0.25-point steps while the text is wider than the label's contents less 4 pixels,
    // stopping at 6 points. A font sized in pixels reports pointSizeF() as -1, so it is left
    // alone.
    while (fonte.pointSizeF() > 6 &&
           QFontMetrics(fonte).horizontalAdvance(lblMensagem->text()) > lblMensagem->contentsRect().width() - 4)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.25);
    lblMensagem->setFont(fonte);
    cmdFim = botao("cmdFim", QStringLiteral("&Cancelar"), 6000, 4200, 950, 450, QString());
    // The status line sits below the visible area.
    lblComentario->setGeometry(twips(240), twips(4920), twips(3765), twips(285));

    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Enter reaches the default button: it leaves without a choice.
    aoEnter(cmdFim, [this](const QString&) { close(); return true; });
    // Enter on the grid also closes without a choice; only a double-click picks a code.
    aoEnter(grdconsulta, [this](const QString&) { close(); return true; });
    aoF2(grdconsulta, [this] { CopiaSelecaoGrade(grdconsulta); });
    connect(grdconsulta, &plat::Grade::clique, this, &frmGridAll::grdconsulta_Click);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    centraNaTela(this);
}

void frmGridAll::showEvent(QShowEvent* e) {
    TelaBase::showEvent(e);
    cmdFim->setFocus(Qt::OtherFocusReason);
    cmdFim_GotFocus();
}

void frmGridAll::cmdFim_GotFocus() {
    // Cleared before Preenche runs, so a failed fill is not retried on the next show.
    if (!pendente_)
        return;
    pendente_ = false;
    Preenche();
}

void frmGridAll::Preenche() {
    plat::Ampulheta ampulheta;
    plat::Grade& g = *grdconsulta;
    plat::Recordset rs;
    try {
        // A failing statement shows its error, except ErroSemRegistroCorrente, and leaves the grid
        // as constructed.
        rs = gBancoDados().openRecordset(gSqlConsulta);
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErro(e);
        }
        return;
    }
    g.hide();
    g.setRows(1);
    g.setCols(2);
    // Headings are written only when both cells of row 0 are blank, so headings already present
    // are kept.
    if (g.TextMatrix(0, 0).isEmpty() && g.TextMatrix(0, 1).isEmpty())
        aplicaFormato(g, QStringLiteral("<Código|<Descricão"));
    g.setColWidth(0, -1);
    g.setColWidth(1, -1);
    try {
        if (rs.eof()) {
            g.setRows(2);
        } else {
            // Fields are found by name once, so the statement must return columns named CODIGO and
            // NOME, in any position.
            const int codigo = rs.fieldIndex(QStringLiteral("CODIGO"));
            const int nome = rs.fieldIndex(QStringLiteral("NOME"));
            for (; !rs.eof(); rs.moveNext()) {
                const int l = g.Rows();
                g.setRows(l + 1);
                const QString cod = rs.field(codigo).toString();
                AjustaCelulaGradeForm(GradeConsulta, this, l, 0, plat::AlinhaEsquerdaCentro, cod);
                g.setTextMatrix(l, 0, cod);
                const plat::Campo desc = rs.field(nome);
                // A Null NOME shows a single blank and does not widen the column.
                if (desc.isNull()) {
                    g.setTextMatrix(l, 1, QStringLiteral(" "));
                } else {
                    AjustaCelulaGradeForm(GradeConsulta, this, l, 1, plat::AlinhaEsquerdaCentro, desc.toString());
                    g.setTextMatrix(l, 1, desc.toString());
                }
            }
        }
    } catch (const plat::Erro& e) {
        // Number 7 keeps the rows loaded so far and finishes normally. ErroSemRegistroCorrente
        // also finishes normally. Any other error shows the partial grid and returns without
        // setting the fixed row, current cell or focus.
        if (e.numero == 7) {
            plat::MsgBox(QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação"),
                         plat::vbOKOnly);
        } else if (e.numero != plat::ErroSemRegistroCorrente) {
            plat::restauraPonteiro();
            MostraErro(e);
            g.show();
            return;
        }
    }
    g.setFixedRows(1);
    g.setRow(1);
    g.setCol(0);
    AjustaDescricao();
    g.setEnabled(true);
    g.show();
    g.setFocus(Qt::OtherFocusReason);
}

void frmGridAll::AjustaDescricao() {
    plat::Grade& g = *grdconsulta;
    const int util = g.width() * plat::kTwipsPorPixel - 400;
    // Only widens, never narrows. Example: width 7050 twips gives util 6650. Columns of 1200 and
    // 3000 then make column 1 5450 wide.
    if (g.ColWidth(0) + g.ColWidth(1) < util)
        g.setColWidth(1, util - g.ColWidth(0));
}

void frmGridAll::primeiraAtivacao() {
    // The window may have grown to the display after the fill.
    if (!pendente_)
        AjustaDescricao();
}

void frmGridAll::grdconsulta_Click(int linha, int coluna) {
    if (linha != 0 || coluna < 0 || coluna > 1)
        return;
    grdconsulta->ordenaAlternando(coluna, plat::TipoOrdem::Generico);
}

void frmGridAll::grdconsulta_DblClick(int linha) {
    plat::Grade& g = *grdconsulta;
    if (linha < g.FixedRows() || g.Row() < g.FixedRows())
        return;
    const QString codigo = g.TextMatrix(g.Row(), 0);
    // Unlike the CEP search, this test is not trimmed. The blank row of an empty result has an
    // empty code and is ignored.
    if (codigo.isEmpty())
        return;
    if (chamador_) {
        // The caller's focusWidget is the control last focused in that window. The code is written
        // only when it is a QLineEdit.
        if (auto* campo = qobject_cast<QLineEdit*>(chamador_->focusWidget()))
            campo->setText(codigo);
    }
    EnviaTecla(vbKeyReturn, true);
    close();
}

} // namespace core
