/*
 * Shows one row of the picking selection: the order's header boxes, a hidden delivery-location
 * box, and a grid of the products still to deliver at that location among the selected lines. Both
 * actions go through executa, which first checks the carrier box. Alterar writes the new carrier
 * on the order header, and Excluir removes the row's lines from the AUXORVVQPED selection. Closing
 * hands "Voltar" back through devolve.
 */
#include "picking/frmMovVQSepPDet.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameConsulta.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace separacao {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 6600;

// Built once, on the first call; the fifth column has no title and is hidden.
const std::vector<core::ColunaGrade>& colunasItens() {
    static const std::vector<core::ColunaGrade> c = [] {
        std::vector<core::ColunaGrade> v(5);
        v[0].titulos = {QStringLiteral("Produto")};
        v[1].titulos = {QStringLiteral("Descrição")};
        v[2].titulos = {QStringLiteral("U/M")};
        v[3].titulos = {QStringLiteral("Quantidade")};
        v[3].alinhamento = plat::AlinhaDireitaCentro;
        v[4].titulos = {QString()};
        v[4].oculta = true;
        return v;
    }();
    return c;
}

} // namespace

frmMovVQSepPDet::frmMovVQSepPDet()
    : DetalheSeparacao(core::filhaSimples(QStringLiteral("frmMovVQSepPDet"), QStringLiteral("Detalhe do Pedido"), kLargura, kAltura)) {
    titulo(QStringLiteral("Dados do Pedido "), 120, kLargura - 240, 330);
    // In tab order: the carrier, the buttons, then what is only shown.
    rotulo(QStringLiteral("Transportadora"), 120, 1140, 1500, 240);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 1680, 1110, 900, 300,
                             QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa "), 8);
    const int y = topoBotoes(*this);
    // With width 9600 the buttons sit at x 4500 (Alterar), 5760 (Excluir), 7020 (Limpar) and 8280
    // (Voltar). Each is 1200 wide with 60 between, so the row ends 120 from the right edge.
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), kLargura - 120 - 2 * 1200 - 60, y, 1200, 450, QString());
    cmdAlterar = botao("cmdAlterar", QStringLiteral("&Alterar"), kLargura - 120 - 4 * 1200 - 3 * 60, y, 1200, 450, QString());
    cmdExcluir = botao("cmdExcluir", QStringLiteral("&Excluir"), kLargura - 120 - 3 * 1200 - 2 * 60, y, 1200, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), kLargura - 120 - 1200, y, 1200, 450, QStringLiteral("Termina o programa"));
    colocaDocumento(*this, QStringLiteral("Nº Pedido"), "txtPedido", txtEmpresa, txtUnidade, txtPedido, txtEmissao, txtTipoEmpresa,
                    lblNomeEmpresa);
    // Holds the delivery location that both MontaConsulta and Excluir use to pick this row's
    // parcels; it is read-only and hidden.
    txtParamEnd = caixa("txtParamEnd", 2640, 1110, 300, 300, QString(), 2);
    txtParamEnd->setReadOnly(true);
    txtParamEnd->hide();
    colocaGrade(1560);
    lblComentario->setFrameShape(QFrame::Box);
    // All three start disabled; executa turns Alterar and Excluir back on after a write and does
    // not touch Limpar.
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdLimpar})
        b->setEnabled(false);

    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    aoF2(grdconsulta, [this] { core::CopiaSelecaoGrade(grdconsulta); });
    // The click writes nothing: it shows the hourglass while cede() runs, then yields once more
    // after the hourglass is gone.
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        const core::AcaoEmCurso acao(this);
        {
            plat::Ampulheta a;
            cede();
        }
        cede();
    });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQSepPDet::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovVQSepPDet::cmdExcluir_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdLimpar->installEventFilter(this);
    txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
}

void frmMovVQSepPDet::MontaConsulta() {
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    cede();
    core::PreencheGrade p(*grdconsulta, font(), colunasItens());
    p.inicia();
    if (!le(ampulheta, [&] {
        // Quantity is ordered minus delivered, summed over every parcel of the product at this
        // location that is in AUXORVVQPED. For example, a parcel of 10 with 4 delivered plus a
        // parcel of 5 with none give 11. Rows come out ordered by product code.
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT VNDAPEIT.APEIT_COD_ITEM AS CodigoItem, ENGAITCD.AITCD_DESCRICAO AS Descricao, "
                           "ENGAITCD.AITCD_UNID_MEDIDA AS UnidMedida, "
                           "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE)) AS Quantidade "
                           "FROM VNDAPECD, VNDAPEIT, VNDAPEPC, ENGAITCD WHERE VNDAPECD.APECD_EMPRESA = %1 "
                           "AND VNDAPECD.APECD_UNIDADE = %2 AND VNDAPECD.APECD_PEDIDO = %3 "
                           "AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
                           "AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO AND VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA "
                           "AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO "
                           "AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                           "AND VNDAPEPC.APEPC_LOC_ENTREGA = %4 AND EXISTS (SELECT * FROM AUXORVVQPED WHERE "
                           "AUXORVVQPED.EMPRESA = VNDAPEPC.APEPC_EMPRESA AND AUXORVVQPED.UNIDADE = VNDAPEPC.APEPC_UNIDADE "
                           "AND AUXORVVQPED.PEDIDO = VNDAPEPC.APEPC_PEDIDO AND AUXORVVQPED.LINHA = VNDAPEPC.APEPC_LINHA "
                           "AND AUXORVVQPED.PARCELA = VNDAPEPC.APEPC_PARCELA) "
                           "GROUP BY VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA ORDER BY 1")
                .arg(core::literalTexto(txtEmpresa->text()), core::literalTexto(txtUnidade->text()),
                     core::literalTexto(txtPedido->text()), core::literalTexto(txtParamEnd->text())));
        for (; !rs.eof(); rs.moveNext()) {
            const int r = p.novaLinha();
            p.escreve(r, 0, rs.text(QStringLiteral("CodigoItem")));
            p.escreve(r, 1, core::aparaDireita(rs.text(QStringLiteral("Descricao"))));
            p.escreve(r, 2, rs.text(QStringLiteral("UnidMedida")));
            p.escreve(r, 3,
                      core::formataNumero(core::numeroDe(core::ConverteNumero(rs.field(QStringLiteral("Quantidade")).toDouble())), 3));
        }
    }))
        return;
    conclui(p, 1, true, true);
}

bool frmMovVQSepPDet::ValidaTransportadora(const QString& modo) {
    if (!separacao::ValidaTransportadora(txtCodigoEmpresa, txtTipoEmpresa, lblNomeEmpresa))
        return false;
    // In verify mode the focus is left alone. From Enter it moves on to Alterar, or to Voltar when
    // Alterar is disabled.
    if (modo != core::kModoVerifica) {
        if (cmdAlterar->isEnabled())
            cmdAlterar->setFocus(Qt::OtherFocusReason);
        else if (cmdFim->isEnabled())
            cmdFim->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool frmMovVQSepPDet::ValidaRegistro() { return verifica(txtCodigoEmpresa); }

void frmMovVQSepPDet::executa(const std::function<QString()>& sql) {
    const core::AcaoEmCurso acao(this);
    // The standard buttons are off for the whole action and turned back on whether or not the
    // carrier check passed; the focus always ends on Voltar.
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (ValidaRegistro()) {
        cmdExcluir->setEnabled(false);
        // Alterar and Excluir stay off while the statement runs. sql() is only called here, after
        // the check, so it reads the boxes as the check left them.
        cmdAlterar->setEnabled(false);
        {
            plat::Ampulheta a;
            cede();
            GravaAlteracoes({sql()});
        }
        cede();
        cmdExcluir->setEnabled(true);
        cmdAlterar->setEnabled(true);
    }
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

// Only the order key is in the WHERE, so the carrier changes for the whole order, not just for
// this row's delivery location.
void frmMovVQSepPDet::cmdAlterar_Click() {
    // The code as the check leaves it, zero-filled.
    executa([this] { return QStringLiteral("UPDATE VNDAPECD SET APECD_TRANSP = %1 WHERE APECD_EMPRESA = %2 AND APECD_UNIDADE = %3 AND APECD_PEDIDO = %4")
                .arg(core::literalTexto(txtCodigoEmpresa->text(), 5), core::literalTexto(txtEmpresa->text()),
                     core::literalTexto(txtUnidade->text()), core::literalTexto(txtPedido->text())); });
}

// Only the order's selected lines whose parcel is at this row's delivery location leave
// AUXORVVQPED; lines of the same order at other locations stay selected.
void frmMovVQSepPDet::cmdExcluir_Click() {
    executa([this] { return QStringLiteral("DELETE FROM AUXORVVQPED WHERE EMPRESA = %1 AND UNIDADE = %2 AND PEDIDO = %3 AND EXISTS (SELECT * FROM "
                           "VNDAPEPC WHERE VNDAPEPC.APEPC_EMPRESA = AUXORVVQPED.EMPRESA AND VNDAPEPC.APEPC_UNIDADE = AUXORVVQPED.UNIDADE "
                           "AND VNDAPEPC.APEPC_PEDIDO = AUXORVVQPED.PEDIDO AND VNDAPEPC.APEPC_LINHA = AUXORVVQPED.LINHA "
                           "AND VNDAPEPC.APEPC_PARCELA = AUXORVVQPED.PARCELA AND VNDAPEPC.APEPC_LOC_ENTREGA = %4)")
                .arg(core::literalTexto(txtEmpresa->text()), core::literalTexto(txtUnidade->text()),
                     core::literalTexto(txtPedido->text()), core::literalTexto(txtParamEnd->text())); });
}

void frmMovVQSepPDet::closeEvent(QCloseEvent* e) {
    // Hands "Voltar" back before the base close runs.
    devolve(QStringLiteral("Voltar"));
    TelaBase::closeEvent(e);
}

} // namespace separacao
