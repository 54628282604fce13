/*
 * Builds the pick-list preview from AuxVOrvVQPed joined with the product master. Each company,
 * unit and product gets one row, followed by its location and lot rows from LocaisVerificacao and,
 * when the record carries a message, a red shortage row. The fill enables printing and file export
 * only when rows came back, and the shortage printout only when a message was seen. Closing
 * deletes the two auxiliary tables for the company and unit ranges read from the parent picking
 * screen's boxes, then hands "VoltarVer" back.
 */
#include "picking/frmMovVQSepPVer.h"

#include "core/dialogos/frmTabExpGrid.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/grade/ModAjuG.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "picking/LocaisVerificacao.h"
#include "picking/frmMovVQSepP.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace separacao {

namespace {

using core::ColunaGrade;
using core::Medida;
using core::coluna;
using core::u;

constexpr int kLargura = 15120;
constexpr int kAltura = 10350;

// A short product's text: the colour value 255 of the old screens.
const QColor kVermelho(255, 0, 0);

// Ten columns: the first seven come from each record, the last three from its locations.
const std::vector<ColunaGrade>& colunasGrade() {
    static const std::vector<ColunaGrade> c = {
        coluna("Emp"),
        coluna("Unidade", plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("Produto"),
        coluna("Descrição"),
        coluna("U/M"),
        coluna("Qtde. a Transferir", plat::AlinhaDireitaCentro),
        coluna("Volumes", plat::AlinhaDireitaCentro),
        coluna("Localização"),
        coluna("Lote"),
        coluna("Qtde. Localização", plat::AlinhaDireitaCentro),
    };
    return c;
}

double numero(const plat::Recordset& rs, const char* campo) {
    return core::numeroDe(core::ConverteNumero(rs.field(QString::fromLatin1(campo)).toDouble()));
}

} // namespace

// Prefix and suffix are added as typed, but only when they are not blank. For example "*", "123",
// "*" gives "*123*", while an all-space prefix gives "123*".
QString textoCodigoBarras(const ParametrosCodigoBarras& p, const QString& pedido) {
    QString t;
    if (!p.inicial.trimmed().isEmpty())
        t += p.inicial;
    t += pedido;
    if (!p.final.trimmed().isEmpty())
        t += p.final;
    return t;
}

// Fourteen lines up to a length of 7, then one more for each full 8: length 8 gives 15, and 16 and
// 20 both give 16.
int linhasCabecalhoPedido(int tamanho) { return tamanho >= 8 ? 14 + tamanho / 8 : 14; }

frmMovVQSepPVer::frmMovVQSepPVer()
    : DetalheSeparacao(core::filhaSimples(QStringLiteral("frmMovVQSepPVer"), QStringLiteral("Impressão da Separação"), kLargura, kAltura)) {
    titulo(QStringLiteral("Impressão da Separação "), kLargura - 120 - 4000, 4000, 300)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colocaGrade(420);

    // The buttons, left to right in their tab order; they take no focus colour.
    const struct {
        QPushButton** botao;
        const char* nome;
        const char* legenda;
        int largura;
        const char* dica;
    } botoes[] = {
        {&cmdGeraArq, "cmdGeraArq", "&Gera Arq.", 1150, ""},
        {&cmdImprimirL, "cmdImprimirL", "Imp. Prod. por &Local/Lote", 2150, "Imprimir separação por Localização/Lote."},
        {&cmdImprimirTransp, "cmdImprimirTransp", "Imp. Separação por &Transportadora", 2700,
         "Imprimir separação por Transportadora."},
        {&cmdImprimirPV, "cmdImprimirPV", "Imp. &Separação por PV", 1950, "Imprimir separação por Pedido de Vendas."},
        {&cmdImprimirF, "cmdImprimirF", "Imp. &Prod. em falta", 1800, "Imprimir resultado da verificação para produtos em falta."},
        {&cmdImprimir, "cmdImprimir", "&Imp. Separação", 1450, "Imprimir resultado da verificação."},
        {&cmdLimpar, "cmdLimpar", "&Limpar", 1150, ""},
        {&cmdFim, "cmdFim", "&Voltar", 1150, "Termina o programa"},
    };
    // The button widths sum to 13500; adding 60 after each of the eight gives 13980. x starts at
    // 15120 - 120 - 13980 + 60 = 1080, where the +60 drops the gap after the last button, so the
    // row ends at 15000, 120 from the right edge.
    int largura = 0;
    for (const auto& b : botoes)
        largura += b.largura + 60;
    int x = kLargura - 120 - largura + 60;
    for (const auto& b : botoes) {
        *b.botao = botao(b.nome, u(b.legenda), x, topoBotoes(*this), b.largura, 450, u(b.dica));
        x += b.largura + 60;
    }
    // These three wait for a fill that finds records.
    cmdGeraArq->setEnabled(false);
    cmdImprimir->setEnabled(false);
    cmdImprimirF->setEnabled(false);

    connect(cmdGeraArq, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdGeraArq_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdImprimir_Click);
    connect(cmdImprimirF, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdImprimirF_Click);
    connect(cmdImprimirL, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdImprimirL_Click);
    connect(cmdImprimirPV, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdImprimirPV_Click);
    connect(cmdImprimirTransp, &QPushButton::clicked, this, &frmMovVQSepPVer::cmdImprimirTransp_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        // The grid was rebuilt when the button took the focus.
        const core::AcaoEmCurso acao(this);
        plat::Ampulheta a;
        cede();
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    aoF2(grdconsulta, [this] { core::CopiaSelecaoGrade(grdconsulta); });
    cmdLimpar->installEventFilter(this);
}

frmMovVQSepPVer::~frmMovVQSepPVer() = default;

frmMovVQSepP* frmMovVQSepPVer::selecao() const { return qobject_cast<frmMovVQSepP*>(pai()); }

// Finds the picking screen's box by object name. It is empty when the parent is not that screen or
// has no such box.
QString frmMovVQSepPVer::caixaSelecao(const char* nome) const {
    frmMovVQSepP* p = selecao();
    if (!p)
        return QString();
    auto* c = p->findChild<QLineEdit*>(QString::fromUtf8(nome));
    return c ? c->text() : QString();
}

void frmMovVQSepPVer::primeiraAtivacao() {
    // The focus falls on "&Limpar", whose focus builds the grid.
    cmdLimpar->setFocus(Qt::OtherFocusReason);
}

void frmMovVQSepPVer::MontaConsulta() {
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    // The buttons and the shortage flag are reset first, so a refill with fewer results does not
    // keep the earlier state.
    cmdImprimir->setEnabled(false);
    cmdImprimirF->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    temFalta_ = false;
    core::PreencheGrade p(*grdconsulta, font(), colunasGrade());
    p.inicia();
    bool algum = false;
    if (!le(ampulheta, [&] {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AuxVOrvVQPed.EMPRESA, AuxVOrvVQPed.UNIDADE, AuxVOrvVQPed.COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                           "ENGAITCD.AITCD_UNID_MEDIDA, AuxVOrvVQPed.QUANTIDADE, AuxVOrvVQPed.VOLUMES, AuxVOrvVQPed.MATR_VER, "
                           "AuxVOrvVQPed.DATA_VER, AuxVOrvVQPed.MENSAGEM FROM AuxVOrvVQPed, ENGAITCD "
                           "WHERE AuxVOrvVQPed.COD_ITEM = ENGAITCD.AITCD_COD_ITEM ORDER BY 1,2,3"));
        algum = !rs.eof();
        const LocaisVerificacao locais;
        for (; !rs.eof(); rs.moveNext()) {
            const QString empresa = rs.text(QStringLiteral("EMPRESA"));
            const QString unidade = rs.text(QStringLiteral("UNIDADE"));
            const QString item = rs.text(QStringLiteral("COD_ITEM"));
            const QString mensagem = rs.text(QStringLiteral("MENSAGEM")).trimmed();
            // A record with a message has its whole product row in red.
            const core::EstiloCelula estilo{.cor = mensagem.isEmpty() ? QColor() : kVermelho};
            const int r = p.novaLinha();
            const QString textos[] = {empresa,
                                      unidade,
                                      item,
                                      core::aparaDireita(rs.text(QStringLiteral("AITCD_DESCRICAO"))),
                                      rs.text(QStringLiteral("AITCD_UNID_MEDIDA")),
                                      core::formataNumero(numero(rs, "QUANTIDADE"), 3),
                                      core::formataNumero(numero(rs, "VOLUMES"), 0)};
            for (int c = 0; c < 7; ++c)
                p.escreve(r, c, textos[c], estilo);
            // The first location shares the product row. Setting linha to -1 makes each later
            // location open a new row, so a product with three locations takes three rows.
            int linha = r;
            for (const LocalLote& l : locais.de(empresa, unidade, item)) {
                if (linha < 0)
                    linha = p.novaLinha();
                p.escreve(linha, 7, core::aparaDireita(l.local));
                p.escreve(linha, 8, core::aparaDireita(l.lote));
                p.escreve(linha, 9, core::formataNumero(l.quantidade, 3));
                linha = -1;
            }
            if (!mensagem.isEmpty()) {
                const int m = p.novaLinha();
                // The message row goes under the description column, with the text read again from
                // the record.
                p.escreve(m, 3, core::aparaDireita(rs.text(QStringLiteral("MENSAGEM"))), {.cor = kVermelho});
                temFalta_ = true;
            }
        }
    }))
        return;
    // With no records every button stays disabled; "Imp. Prod. em falta" also needs a shortage.
    if (algum) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
        cmdImprimirF->setEnabled(temFalta_);
    }
    conclui(p, 3, false, false);
    // Released only after conclui, so the hourglass covers the whole fill.
    ampulheta.reset();
}

void frmMovVQSepPVer::cmdGeraArq_Click() {
    // Fewer than two rows means the grid holds only its header.
    if (grdconsulta->Rows() < 2) {
        plat::MsgBox(QStringLiteral("Dados insuficientes para gerar arquivo"), plat::vbOKOnly);
        return;
    }
    frmMovVQSepP* p = selecao();
    // The picking screen is disabled while the export dialog is open and re-enabled after it.
    if (p)
        p->setEnabled(false);
    core::AbreExportacaoGrade(this);
    if (p)
        p->setEnabled(true);
}

void frmMovVQSepPVer::closeEvent(QCloseEvent* e) {
    // Nothing is deleted when the database is closed. A failure is shown by MostraErroFatal and
    // the close goes on.
    if (core::gBancoDados().isOpen()) {
        try {
            const QString faixa = QStringLiteral(" WHERE EMPRESA >= %1 AND EMPRESA <= %2 AND UNIDADE >= %3 AND UNIDADE <= %4")
                                      .arg(core::literalTexto(caixaSelecao("txtEmpresaInicial")),
                                           core::literalTexto(caixaSelecao("txtEmpresaFinal")),
                                           core::literalTexto(caixaSelecao("txtUnidadeInicial")),
                                           core::literalTexto(caixaSelecao("txtUnidadeFinal")));
            // Deletes only with the picking screen as parent, whose boxes give the inclusive
            // company and unit bounds; without it those bounds would all be empty.
            if (selecao()) {
                core::gBancoDados().execute(QStringLiteral("DELETE FROM AUXVDORVVQPED") + faixa);
                core::gBancoDados().execute(QStringLiteral("DELETE FROM AUXVORVVQPED") + faixa);
            }
        } catch (const std::exception& erro) {
            core::MostraErroFatal(erro);
        }
    }
    devolve(QStringLiteral("VoltarVer"));
    TelaBase::closeEvent(e);
}

} // namespace separacao
