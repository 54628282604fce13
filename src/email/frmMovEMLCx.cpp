/*
 * Builds an address book opened from a compose screen: a two-column grid of names and addresses
 * and three boxes for Para, Cc and Cco. The constructor lays out the controls and fills the grid
 * at once; each arrow button appends the address of the selected row to its box. The compose
 * screen is held through a QPointer, so it may be gone by the time it is used. While it exists it
 * gates the filling on its sender address, and it receives the three lists when the book closes.
 */
#include "email/frmMovEMLCx.h"

#include "core/frames/ModCMDFoc.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "email/Correio.h"
#include "email/frmMovEMLEn.h"
#include "platform/Database.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace correio {

using namespace core;

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
constexpr int kLarguraGrade = 5400;

// Both columns are trimmed on the right; colunas() builds them once on first use and shares them.
std::vector<ColunaGrade> colunasCatalogo() {
    ColunaGrade nome;
    nome.titulos = {QStringLiteral("Nome")};
    nome.medida = Medida::AparadoDireita;
    ColunaGrade endereco;
    endereco.titulos = {QStringLiteral("Endereço")};
    endereco.medida = Medida::AparadoDireita;
    return {nome, endereco};
}

const std::vector<ColunaGrade>& colunas() {
    static const std::vector<ColunaGrade> c = colunasCatalogo();
    return c;
}

} // namespace

// The grid fills the left part, and the buttons sit to its right with their boxes stretching to
// the right edge; the buttons start disabled and MontaConsulta enables them only when rows were
// read.
frmMovEMLCx::frmMovEMLCx(frmMovEMLEn* composicao, QWidget* parent)
    : TelaBase({QStringLiteral("frmMovEMLCx"), QStringLiteral("Catalogo de Endereços"), QString(), kLargura, kAltura}, parent),
      composicao_(composicao) {
    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", 240, 240, kLarguraGrade, kAltura - 240 - 1200,
           QStringLiteral("E-mails de usuários, selecione a coluna para ordenação. F2-Copia seleção"));
    const int xBotao = 240 + kLarguraGrade + 120;
    const int xCaixa = xBotao + 1000;
    // With these sizes xBotao = 240 + 5400 + 120 = 5760, xCaixa = 6760 and lCaixa = 9600 - 6760 -
    // 240 = 2600.
    const int lCaixa = kLargura - xCaixa - 240;
    cmdPara = botao("cmdPara", QStringLiteral("&Para >"), xBotao, 240, 900, 375, QString());
    txtPara = caixa("txtPara", xCaixa, 240, lCaixa, 375, QString(), entrega::kLarguraPara);
    cmdCC = botao("cmdCC", QStringLiteral("&Cc >"), xBotao, 900, 900, 375, QString());
    txtCC = caixa("txtCC", xCaixa, 900, lCaixa, 375, QString(), entrega::kLarguraCopia);
    cmdCCo = botao("cmdCCo", QStringLiteral("Cc&o >"), xBotao, 1560, 900, 375, QString());
    txtCCo = caixa("txtCCo", xCaixa, 1560, lCaixa, 375, QString(), entrega::kLarguraCopia);
    const int yBotoes = kAltura - 240 - 375;
    // Limpar starts at 9600 - 240 - 2400 - 60 = 6900 and ends 60 units before Fim at 8160.
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), kLargura - 240 - 2 * 1200 - 60, yBotoes, 1200, 375,
                      QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), kLargura - 240 - 1200, yBotoes, 1200, 375,
                   QStringLiteral("Terminar a execução do programa"));
    lblComentario->setGeometry(twips(240), twips(kAltura - 240 - 375 - 420), twips(kLargura - 480), twips(300));

    connect(cmdPara, &QPushButton::clicked, this, [this] { Acrescenta(txtPara); });
    connect(cmdCC, &QPushButton::clicked, this, [this] { Acrescenta(txtCC); });
    connect(cmdCCo, &QPushButton::clicked, this, [this] { Acrescenta(txtCCo); });
    // Limpar clears only these three boxes; the compose screen keeps its values until the book
    // closes.
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        for (QLineEdit* c : {txtPara, txtCC, txtCCo})
            c->clear();
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // One direction switch for both columns, ascending first.
    grdconsulta->setProximaOrdemDescendente(false);
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, [this](int coluna) {
        if (grdconsulta->isEnabled() && grdconsulta->Rows() > 1)
            grdconsulta->ordenaAlternando(coluna);
    });
    DesabilitaAcoes();
    MontaConsulta();
}

void frmMovEMLCx::DesabilitaAcoes() {
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
        b->setEnabled(false);
}

void frmMovEMLCx::SemContatos(PreencheGrade& p) {
    const int l = p.novaLinha();
    p.escreve(l, 0, QStringLiteral("Sem Contatos"));
    p.escreve(l, 1, QString());
    DesabilitaAcoes();
}

void frmMovEMLCx::MontaConsulta() {
    grdconsulta->hide();
    grdconsulta->setEnabled(false);
    PreencheGrade p(*grdconsulta, font(), colunas());
    p.inicia();
    // The catalogue is read only while the compose screen exists and has a sender address in
    // xUsuario; otherwise, or when no row comes back, a single "Sem Contatos" row is shown and the
    // buttons stay disabled.
    const bool comEndereco = composicao_ && !composicao_->xUsuario->text().trimmed().isEmpty();
    bool algum = false;
    if (comEndereco) {
        try {
            plat::Recordset rs = gBancoDados().openRecordset(SqlCatalogo());
            for (; !rs.eof(); rs.moveNext()) {
                const int l = p.novaLinha();
                p.escreve(l, 0, rs.text(QStringLiteral("AMATR_NOME")));
                p.escreve(l, 1, rs.text(QStringLiteral("AMATR_EMAIL")));
                algum = true;
            }
        } catch (const plat::Erro& e) {
            // A capacity error that trataCapacidade handles, or a missing current record, keeps
            // the rows read so far; any other error ends the fill without conclui.
            if (!PreencheGrade::trataCapacidade(e, kMsgCapacidadeDelimite) && e.numero != plat::ErroSemRegistroCorrente) {
                MostraErroFatal(e);
                return;
            }
        }
    }
    if (!algum)
        SemContatos(p);
    else
        for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
            b->setEnabled(true);
    p.conclui({.linhaVazia = false, .colunasFixas = 1, .estica = 1});
}

void frmMovEMLCx::Acrescenta(QLineEdit* caixa) {
    // A selection on the header or past the end is ignored; the address in column 1 is merged into
    // the box's current text by AcrescentaEndereco.
    const int l = grdconsulta->RowSel();
    if (l < 1 || l >= grdconsulta->Rows())
        return;
    caixa->setText(AcrescentaEndereco(caixa->text(), grdconsulta->TextMatrix(l, 1)));
    lblComentario->clear();
}

void frmMovEMLCx::primeiraAtivacao() {
    // A quarter of the display less a quarter of the book, from the top left.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QSize tela = plat::tamanhoTela();
    // The MDI sub-window is moved when there is one, otherwise this widget; e.g. a 1920x1080
    // display and a 960x720 window give (480 - 240, 270 - 180) = (240, 90), and negatives clamp to
    // 0.
    janela->move(std::max(0, tela.width() / 4 - janela->width() / 4), std::max(0, tela.height() / 4 - janela->height() / 4));
}

// Closing always goes ahead; the trimmed lists replace the compose screen's three boxes, even when
// empty, and nothing is written once that screen is gone.
bool frmMovEMLCx::podeFechar() {
    if (composicao_) {
        composicao_->txtPara->setText(txtPara->text().trimmed());
        composicao_->txtCC->setText(txtCC->text().trimmed());
        composicao_->txtCCo->setText(txtCCo->text().trimmed());
    }
    return true;
}

} // namespace correio
