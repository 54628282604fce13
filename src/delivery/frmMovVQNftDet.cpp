/*
 * Runs the delivery detail screen. CarregaRegistro fills the carrier, date, hour and observation
 * boxes from the confirmation keyed by the invoice in txtEmpresa, txtUnidade and txtNF, and each
 * action button writes back under that same key. Alterar checks the boxes, rewrites the
 * confirmation and rereads it. Excluir deletes it, with its occurrences after a question when it
 * has any, and closes the screen. Each write goes through executaUma, whose Escrita result decides
 * whether the buttons come back and whether the boxes are reread.
 */
#include "delivery/frmMovVQNftDet.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "delivery/frmMovVQNftAco.h"
#include "delivery/OcorrenciaEntrega.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace entrega {

namespace {

using core::digitos;
using core::u;

// One statement under the hourglass; `linhas` gets the rows it touched. A
// failed row TrataErroEscrita lets pass is Bloqueada; one it does not, or any
// other error, is Falhou.
Escrita executaUma(const QString& sql, long long* linhas = nullptr) {
    // The hourglass is declared before the try, so it stays up through both handlers, including
    // while their error boxes show.
    plat::Ampulheta ampulheta;
    try {
        const long long n = core::gBancoDados().execute(sql);
        if (linhas)
            *linhas = n;
        return Escrita::Feita;
    } catch (const plat::Erro& e) {
        return core::TrataErroEscrita(e) ? Escrita::Bloqueada : Escrita::Falhou;
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return Escrita::Falhou;
    }
}

} // namespace

frmMovVQNftDet::frmMovVQNftDet()
    : TelaNota({.nome = QStringLiteral("frmMovVQNftDet"), .titulo = QStringLiteral("Detalhe da Entrega"), .funcao = QStringLiteral("26"),
                .larguraTwips = 9000, .alturaTwips = 4950, .legendaSimples = true}) {
    colocaNota("Dados da Entrega ", 8, "Data da Entrega", "Informe a data de entrega. F2 - Consulta o Calendário.");
    using C = Controle;
    colocaControles({
        {C::Hora, "txtInicio", "Informe a hora.", 7560, 1260, 700, 300, &txtInicio},
        {C::Rotulo, nullptr, "Observações", 120, 1680, 1600, 225},
        {C::Caixa, "txtHistorico", "Registre uma observação.", 120, 1920, 8760, 1500, &txtHistorico, 255},
    });
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(9);
    txtHistorico->setFont(courier);
    txtHistorico->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colocaAcoes(120, 4200, {{&cmdOcorrencia, "cmdOcorrencia", "&Ocorrências"}, {&cmdAlterar, "cmdAlterar", "&Alterar"},
                            {&cmdExcluir, "cmdExcluir", "&Excluir"}, {&cmdLimpar, "cmdLimpar", "&Limpar"}, {&cmdFim, "cmdFim", "&Voltar"}});
    lblComentario->setGeometry(core::twips(120), core::twips(3600), core::twips(8760), core::twips(300));
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQNftDet::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovVQNftDet::cmdExcluir_Click);
    connect(cmdOcorrencia, &QPushButton::clicked, this, &frmMovVQNftDet::cmdOcorrencia_Click);
    ligaLimparVoltar();

    cadeia({txtCodigoEmpresa, txtCadastro, txtInicio, txtHistorico});
    checaTransportadora();
    // The checks tied to Enter here move focus only when the mode is not kModoVerifica, so the
    // same functions can also run as plain validations.
    aoEnter(txtCadastro, [this](const QString& m) { return ChecaData(m); });
    aoEnter(txtInicio, [this](const QString& m) { return ChecaHora(m); });
    // Enter on the observation never refuses; it only moves on to Alterar or Voltar.
    aoEnter(txtHistorico, [this](const QString& m) {
        if (m != core::kModoVerifica)
            focaAlterarOuVoltar();
        return true;
    });
    aoF2(txtCadastro, [this] {
        // An empty day starts from the server's moment, its time included.
        if (digitos(txtCadastro->text()).isEmpty()) {
            const QDateTime agora = core::ObtemDataHoraServidor();
            txtCadastro->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
            txtInicio->setText(agora.toString(QStringLiteral("HH:mm")));
        }
        core::AbreCalendario(txtCadastro);
        txtCadastro->setFocus(Qt::OtherFocusReason);
    });
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
}

NotaEntrega frmMovVQNftDet::nota() const { return {txtEmpresa->text(), txtUnidade->text(), txtNF->text()}; }

bool frmMovVQNftDet::ChecaData(const QString& modo) {
    QString v;
    // dataDigitada gives the date and its normalized text in v, or nothing, which ends the check
    // with false; the box is rewritten only for a date that parsed.
    const auto d = dataDigitada(v);
    if (!d)
        return false;
    txtCadastro->setText(v);
    if (!confereDiaUtil(*d))
        return false;
    // The hour is padded here even before it is checked: digits 930 become 0930 and an empty box
    // 0000, while five or more digits keep only their last four.
    txtInicio->setText((QStringLiteral("0000") + digitos(txtInicio->text())).right(4));
    if (modo != core::kModoVerifica)
        txtInicio->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftDet::ChecaHora(const QString& modo) {
    QString h = digitos(txtInicio->text());
    // Only shorter input is padded, so 7 becomes 0007, while five or more digits stay whole and
    // are left to horaValida to judge.
    if (h.size() < 4)
        h = (QStringLiteral("0000") + h).right(4);
    txtInicio->setText(h);
    if (!core::horaValida(h))
        return avisa(u("Hora inválida. Corrija e tente novamente."), txtInicio);
    if (modo != core::kModoVerifica)
        txtHistorico->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftDet::ValidaRegistro() {
    txtHistorico->setText(observacaoGravada(txtHistorico->text()));
    // Padded to its width, the text would show scrolled to its blank end and
    // look gone after a refused change.
    txtHistorico->setCursorPosition(0);
    // The checks run in this order and stop at the first refusal, so later boxes go unchecked.
    return verifica(txtCodigoEmpresa) && verifica(txtCadastro) && verifica(txtInicio);
}

void frmMovVQNftDet::DesabilitaAcoes() {
    for (QPushButton* b : {cmdExcluir, cmdAlterar, cmdOcorrencia})
        b->setEnabled(false);
}

void frmMovVQNftDet::habilitaAcoes() {
    for (QPushButton* b : {cmdExcluir, cmdAlterar, cmdOcorrencia})
        b->setEnabled(true);
}

void frmMovVQNftDet::CarregaRegistro() {
    plat::Ampulheta ampulheta;
    try {
        // The row is found by the invoice key alone; the carrier and moment in the boxes play no
        // part in finding it.
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlLeConfirmacao(nota()));
        if (rs.eof()) {
            // Deleted meanwhile by another station.
            for (QLineEdit* c : {txtCodigoEmpresa, txtCadastro, txtInicio, txtHistorico})
                c->clear();
            lblNomeEmpresa->clear();
            return;
        }
        // When the stored moment does not parse, the date and hour boxes are emptied. Otherwise
        // they get digits only, ddMMyyyy and HHmm, the forms ChecaData and ChecaHora work on.
        const QDateTime m = momentoLido(rs.text(QStringLiteral("DATA_ENTREGA")));
        txtCodigoEmpresa->setText(rs.text(QStringLiteral("TRANSP")));
        txtCadastro->setText(m.isValid() ? m.toString(QStringLiteral("ddMMyyyy")) : QString());
        txtInicio->setText(m.isValid() ? m.toString(QStringLiteral("HHmm")) : QString());
        txtHistorico->setText(observacaoLida(rs.text(QStringLiteral("OBSERVACAO"))));
        lblNomeEmpresa->setText(core::BuscaNomeParceiro(txtTipoEmpresa->text(), txtCodigoEmpresa->text(), QStringLiteral("R")));
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

void frmMovVQNftDet::cmdAlterar_Click() {
    // comecaGravacao runs ValidaRegistro; a refusal returns before any button is touched.
    if (!comecaGravacao([this] { return ValidaRegistro(); }))
        return;
    DesabilitaAcoes();
    // The moment sent is the date's eight digits followed by the hour's four, twelve digits in
    // all: a valid day with hour 0930 gives a value ending in 0930.
    const QString sql = sqlAlteraConfirmacao(nota(), txtCodigoEmpresa->text(),
                                             digitos(txtCadastro->text()) + digitos(txtInicio->text()), txtHistorico->text());
    long long alteradas = 0;
    const Escrita feita = executaUma(sql, &alteradas);
    if (feita == Escrita::Falhou)
        return;
    // No row changed: another station deleted the confirmation since it was
    // read. The boxes then show it gone, with nothing left to change, delete
    // or record occurrences on.
    const bool excluida = feita == Escrita::Feita && alteradas == 0;
    if (excluida)
        core::MostraRegistroExcluido();
    // A blocked write rereads nothing but still gives the buttons back. A completed one rereads
    // the row, which after a zero-row change empties the boxes through the eof branch of
    // CarregaRegistro.
    if (feita == Escrita::Feita)
        CarregaRegistro();
    if (!excluida)
        habilitaAcoes();
    terminaGravacao();
}

void frmMovVQNftDet::cmdExcluir_Click() {
    // The guard tells whether the screen still exists once a modal box returns, so a destroyed
    // screen is never touched afterwards.
    QPointer<frmMovVQNftDet> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    try {
        int ocorrencias = 0;
        {
            plat::Ampulheta ampulheta;
            ocorrencias = ContaOcorrencias(nota());
        }
        if (ocorrencias > 0) {
            if (plat::MsgBox(u("Existem Ocorrências para a Entrega. Deseja prosseguir com a exclusão? \n\rConfirma?"),
                             plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton1) != plat::vbYes) {
                if (!eu)
                    return;
                plat::MsgBox(u("Operação cancelada pelo usuário"), plat::vbOKOnly);
                core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
                habilitaAcoes();
                return;
            }
            // ExcluiComOcorrencias removes the occurrences along with the confirmation. Only
            // Falhou stops here, so a blocked deletion still goes on to reread and close.
            if (ExcluiComOcorrencias(nota()) == Escrita::Falhou)
                return;
        } else if (executaUma(sqlExcluiConfirmacao(nota())) == Escrita::Falhou) {
            return;
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return;
    }
    if (!eu)
        return;
    // The reread finds no row and empties the boxes before the screen closes.
    CarregaRegistro();
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    close();
}

void frmMovVQNftDet::cmdOcorrencia_Click() { frmMovVQNftAco::abreComoFilha(this, txtEmpresa->text(), txtUnidade->text(), txtNF->text()); }

} // namespace entrega
