/*
 * Shows and changes the carrier of one packing order. CarregaRegistro reads the carrier code from
 * VNDAOECD by the company, unit and order boxes, and the carrier's name from SUPAEMPR. A code
 * confirmed with Enter passes ValidaTransportadora, which enables Alterar. cmdAlterar_Click writes
 * the code with an UPDATE limited to orders in status ' ' or 'I', then calls CarregaRegistro, so
 * the boxes show what the table holds after the write. Limpar reloads from the table, and closing
 * hands "Voltar" back through devolve.
 */
#include "picking/frmMovVQOeTDet.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "picking/DetalheSeparacao.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace separacao {

namespace {

constexpr int kLargura = 8400;
constexpr int kAltura = 3000;

} // namespace

frmMovVQOeTDet::frmMovVQOeTDet()
    : TelaBase(core::filhaSimples(QStringLiteral("frmMovVQOeTDet"), QStringLiteral("Transportadora da Ordem de Empacotamento"), kLargura,
                                  kAltura)) {
    tituloVermelho(*this, QStringLiteral("Dados da OE "), 120, kLargura - 240, 330);
    const int y = topoBotoes(*this);
    rotulo(QStringLiteral("Transportadora"), 120, 1140, 1500, 240);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 1680, 1110, 900, 300,
                             QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa "), 5);
    // Three buttons 1200 wide with 60 between them, right-aligned 120 from the edge: x = 8400 -
    // 120 - 3600 - 120 = 4560. That puts them at 4560, 5820 and 7080, and the last ends at 8280.
    const int x = kLargura - 120 - 3 * 1200 - 2 * 60;
    cmdAlterar = botao("cmdAlterar", QStringLiteral("&Alterar"), x, y, 1200, 450, QString());
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), x + 1260, y, 1200, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), x + 2520, y, 1200, 450, QStringLiteral("Termina o programa"));
    colocaDocumento(*this, QStringLiteral("Nº da OE"), "txtNF", txtEmpresa, txtUnidade, txtNF, txtEmissao, txtTipoEmpresa,
                    lblNomeEmpresa);
    colocaComentario(*this);
    // Alterar stays off until ValidaTransportadora accepts a code.
    cmdAlterar->setEnabled(false);
    cmdLimpar->setEnabled(false);

    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        const core::AcaoEmCurso acao(this);
        CarregaRegistro();
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQOeTDet::cmdAlterar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
}

// In verify mode the carrier check runs without moving focus; otherwise focus goes on to Alterar.
bool frmMovVQOeTDet::ValidaTransportadora(const QString& modo) {
    if (!separacao::ValidaTransportadora(txtCodigoEmpresa, txtTipoEmpresa, lblNomeEmpresa))
        return false;
    cmdAlterar->setEnabled(true);
    if (modo != core::kModoVerifica)
        cmdAlterar->setFocus(Qt::OtherFocusReason);
    return true;
}

// If the order is not found, the code box is cleared. The name label is cleared before either
// branch, so a code with no SUPAEMPR match leaves it empty.
void frmMovVQOeTDet::CarregaRegistro() {
    {
        plat::Ampulheta a;
        cede();
        try {
            plat::Recordset rs = core::gBancoDados().openRecordset(
                QStringLiteral("SELECT TRANSPORTADORA FROM VNDAOECD WHERE EMPRESA = %1 AND UNIDADE = %2 AND NUMERO_OE = %3")
                    .arg(core::literalTexto(txtEmpresa->text()), core::literalTexto(txtUnidade->text()),
                         core::literalTexto(txtNF->text())));
            lblNomeEmpresa->clear();
            if (rs.eof()) {
                txtCodigoEmpresa->clear();
            } else {
                txtCodigoEmpresa->setText(rs.text(QStringLiteral("TRANSPORTADORA")));
                plat::Recordset nome = core::gBancoDados().openRecordset(
                    QStringLiteral("SELECT AEMPR_RAZAO_SOCIAL FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
                        .arg(core::literalTexto(txtTipoEmpresa->text()), core::literalTexto(txtCodigoEmpresa->text())));
                if (!nome.eof())
                    lblNomeEmpresa->setText(nome.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")));
            }
        } catch (const plat::Erro& e) {
            // A "no current record" error is ignored and the method falls through to the final
            // cede. Any other error is reported as fatal and the method returns early.
            if (e.numero != plat::ErroSemRegistroCorrente) {
                core::MostraErroFatal(e);
                return;
            }
        } catch (const std::exception& e) {
            core::MostraErroFatal(e);
            return;
        }
    }
    // Runs after the inner block has ended `a`.
    cede();
}

void frmMovVQOeTDet::cmdAlterar_Click() {
    const core::AcaoEmCurso acao(this);
    // The standard buttons are disabled for the whole action and re-enabled at the end whether or
    // not the code passed verifica.
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (verifica(txtCodigoEmpresa)) {
        cmdAlterar->setEnabled(false);
        {
            plat::Ampulheta a;
            cede();
            // Orders whose status is neither ' ' nor 'I' match no row, so nothing changes for
            // them. The reload below then shows their old carrier again.
            GravaAlteracoes({QStringLiteral("UPDATE VNDAOECD SET TRANSPORTADORA = %1 WHERE VNDAOECD.EMPRESA = %2 AND VNDAOECD.UNIDADE = %3 "
                                            "AND VNDAOECD.NUMERO_OE = %4 AND VNDAOECD.STATUS_OE IN (' ', 'I')")
                                 .arg(core::literalTexto(txtCodigoEmpresa->text(), 5), core::literalTexto(txtEmpresa->text()),
                                      core::literalTexto(txtUnidade->text()), core::literalTexto(txtNF->text()))});
        }
        CarregaRegistro();
        cmdAlterar->setEnabled(true);
    }
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void frmMovVQOeTDet::closeEvent(QCloseEvent* e) {
    // The parent receives "Voltar" before the base class handles the close.
    devolve(QStringLiteral("Voltar"));
    TelaBase::closeEvent(e);
}

} // namespace separacao
