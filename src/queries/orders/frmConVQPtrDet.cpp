/*
 * Shows the open items of one order and delivery address in a child window opened by the carrier
 * list's double-click. The opener writes the order key, the address and the delivery bounds into
 * boxes here that are either read-only or hidden. The fill waits until the Voltar button first
 * receives focus. Then SqlDetalhe builds the query from those boxes, and MontaConsulta writes one
 * grid row per item with its summed open quantity.
 */
#include "queries/orders/frmConVQPtrDet.h"

#include "queries/orders/SqlPedidos.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "platform/CaixaMascarada.h"
#include "platform/Database.h"
#include "platform/Erro.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace ordens {

using namespace core;

namespace {

// Message passed to PreencheGrade::trataCapacidade when the grid cannot hold every row.
const QString kMsgCapacidadeDetalhe =
    QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");

TelaBase::Definicao definicaoDetalhe() {
    // Closing only gives the order list back, as it stood: no query, no focus moved.
    return filhaSimples(QStringLiteral("frmConVQPtrDet"), QStringLiteral("Detalhe do Pedido"), 8895, 6720, false);
}

// Builds five columns: product, description, unit, a right-aligned quantity, and an untitled
// hidden fifth column; MontaConsulta writes only the first four.
std::vector<ColunaGrade> colunas() {
    std::vector<ColunaGrade> c(5);
    const char* titulos[] = {"Produto", "Descrição", "U/M", "Quantidade", ""};
    for (int i = 0; i < 5; ++i)
        c[size_t(i)].titulos = {QString::fromUtf8(titulos[i])};
    c[3].alinhamento = plat::AlinhaDireitaCentro;
    c[4].oculta = true;
    return c;
}

} // namespace

frmConVQPtrDet::frmConVQPtrDet(QWidget* parent) : TelaBase(definicaoDetalhe(), parent) {
    // The only button comes first in the tab order: it takes the focus on
    // showing, and that runs the fill.
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), 7770, 6180, 950, 450, QStringLiteral("Termina o programa"));
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // The filter on the button both triggers the delayed fill and swallows F1.
    cmdFim->installEventFilter(this);

    QLabel* dados = rotulo(QStringLiteral("Dados do Pedido "), 6780, 90, 2010, 240);
    dados->setObjectName(QStringLiteral("lblDadosdoDocumento"));
    dados->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = dados->font();
    f.setBold(true);
    f.setItalic(true);
    dados->setFont(f);
    QPalette p = dados->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    dados->setPalette(p);
    auto* linha = new QLabel(this);
    linha->setObjectName(QStringLiteral("linDadosdoDocumento"));
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: red"));
    linha->setGeometry(twips(120), twips(200), twips(6600), twips(20));

    rotulo(QStringLiteral("Empresa"), 120, 360, 700, 240);
    rotulo(QStringLiteral("Unidade"), 840, 360, 1150, 240);
    rotulo(QStringLiteral("Nº Pedido"), 2115, 360, 1150, 240);
    rotulo(QStringLiteral("Emissão"), 3390, 360, 1095, 240);
    rotulo(QStringLiteral("Cliente"), 120, 960, 1000, 240);
    // Display boxes are read-only and take no focus, which leaves cmdFim as the window's focus
    // target.
    const auto fixa = [this](const char* nome, int x, int y, int l, int tamanho) {
        QLineEdit* c = caixa(nome, x, y, l, 285, QString(), tamanho);
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        return c;
    };
    txtEmpresa = fixa("txtEmpresa", 120, 600, 555, 8);
    txtUnidade = fixa("txtUnidade", 840, 600, 1150, 8);
    txtPedido = fixa("txtPedido", 2115, 600, 1150, 10);
    txtEmissao = caixaData("txtEmissão", 3390, 600, 1095, 285, QString());
    txtEmissao->setReadOnly(true);
    txtEmissao->setFocusPolicy(Qt::NoFocus);
    txtTipoEmpresa = fixa("txtTipoEmpresa", 120, 1200, 255, 1);
    txtCodigoEmpresa = fixa("txtCódigoEmpresa", 480, 1200, 720, 8);
    lblNomeEmpresa = rotulo(QString(), 1320, 1200, 6060, 285);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    // These three boxes stay hidden; they only carry the address code (at most two characters) and
    // the delivery bounds from the opener into SqlDetalhe.
    txtParamEnd = new QLineEdit(this);
    txtEntregaInicial = new plat::CaixaMascarada(QStringLiteral("##/##/####"), this);
    txtEntregaFinal = new plat::CaixaMascarada(QStringLiteral("##/##/####"), this);
    for (QLineEdit* c : {txtParamEnd, txtEntregaInicial, txtEntregaFinal})
        c->hide();
    txtParamEnd->setObjectName(QStringLiteral("txtParamEnd"));
    txtParamEnd->setMaxLength(2);
    txtEntregaInicial->setObjectName(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal->setObjectName(QStringLiteral("txtEntregaFinal"));

    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", 120, 1717, 8685, 3945,
           QStringLiteral("Consultando detalhamento do pedido. F2-Copia seleção"));
    grdconsulta->hide();
    lblComentario->setGeometry(twips(120), twips(5775), twips(8685), twips(300));
}

bool frmConVQPtrDet::eventFilter(QObject* o, QEvent* e) {
    // pendente_ is cleared before the fill starts, so a focus event delivered while the fill runs
    // does not start a second one.
    if (o == cmdFim && e->type() == QEvent::FocusIn && pendente_) {
        // The parent has written the key boxes by now.
        pendente_ = false;
        MontaConsulta();
    }
    // F1 has no topic here.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
        return true;
    return TelaBase::eventFilter(o, e);
}

// Sums the open balance (ordered minus delivered) per item over the order's open lines for one
// delivery address. A delivery bound is added only when dataSuite yields a date: with just a start
// date only the >= clause appears, and with both boxes empty every planned date counts. Rows come
// out sorted by item code.
QString frmConVQPtrDet::SqlDetalhe() const {
    QString s = QStringLiteral(
        " SELECT VNDAPEIT.APEIT_COD_ITEM AS CodigoItem, ENGAITCD.AITCD_DESCRICAO AS Descricao, "
        "ENGAITCD.AITCD_UNID_MEDIDA AS UnidMedida, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE)) AS Quantidade "
        " FROM VNDAPECD, VNDAPEIT, VNDAPEPC, ENGAITCD ");
    s += QStringLiteral("WHERE VNDAPECD.APECD_EMPRESA = ") + literalTexto(txtEmpresa->text(), 2) +
         QStringLiteral(" AND  VNDAPECD.APECD_UNIDADE = ") + literalTexto(txtUnidade->text(), 8) +
         QStringLiteral(" AND  VNDAPECD.APECD_PEDIDO  = ") + literalTexto(txtPedido->text(), 10);
    s += kJuncaoLinhasPedido + kParcelasAbertas + QStringLiteral(" AND  VNDAPEPC.APEPC_LOC_ENTREGA = ") +
         literalTexto(txtParamEnd->text(), 2);
    const QString de = dataSuite(txtEntregaInicial->text());
    const QString ate = dataSuite(txtEntregaFinal->text());
    if (!de.isEmpty())
        s += QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV >= ") + literalTexto(de);
    if (!ate.isEmpty())
        s += QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV <= ") + literalTexto(ate);
    s += QStringLiteral(" GROUP BY VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA "
                        " ORDER BY 1 ");
    return s;
}

// Reads the rows into the grid under an hourglass. If the grid ends up with more than one row, it
// finishes the layout and moves the focus to the grid.
void frmConVQPtrDet::MontaConsulta() {
    const core::AcaoEmCurso acao(this);
    const std::vector<ColunaGrade> cols = colunas();
    PreencheGrade p(*grdconsulta, font(), cols);
    const auto mostra = [&] {
        if (grdconsulta->Rows() <= 1)
            return;
        p.estica(1);
        p.conclui({.linhaVazia = false});
        grdconsulta->setFocus(Qt::OtherFocusReason);
    };
    {
        plat::Ampulheta ampulheta;
        // Pending non-input events are handled before the query runs, while clicks and keys wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        p.inicia();
        try {
            plat::Recordset rs = gBancoDados().openRecordset(SqlDetalhe());
            // An empty result still gets one blank row.
            if (rs.eof())
                p.novaLinha();
            for (; !rs.eof(); rs.moveNext()) {
                const int l = p.novaLinha();
                p.escreve(l, 0, rs.text(QStringLiteral("CodigoItem")));
                p.escreve(l, 1, aparaDireita(rs.text(QStringLiteral("Descricao"))));
                p.escreve(l, 2, rs.text(QStringLiteral("UnidMedida")));
                // ConverteValor is applied before the quantity is formatted with three decimals.
                p.escreve(l, 3, formataNumero(ConverteValor(rs.field(QStringLiteral("Quantidade")).toDouble()), 3));
            }
        } catch (const plat::Erro& e) {
            // A capacity error handled by trataCapacidade, or a no-current-record error, ends the
            // read but keeps the rows already written and goes on to mostra. Any other error is
            // reported as fatal, and the grid is left unfinished.
            if (!PreencheGrade::trataCapacidade(e, kMsgCapacidadeDetalhe) && e.numero != plat::ErroSemRegistroCorrente) {
                MostraErroFatal(e);
                return;
            }
        } catch (const std::exception& e) {
            MostraErroFatal(e);
            return;
        }
    }
    // The hourglass is released when the block above ends, before the grid is finished and
    // focused.
    mostra();
}

} // namespace ordens
