/*
 * Edits the exit data of one outgoing invoice: its carrier, its exit date, and a transport note
 * made of truck plate, plate UF and observation. The constructor lays out the boxes, chains them
 * for Enter and wires the Enter checks and F2 lookups. CarregaRegistro reads the invoice's
 * VNDANFCD row into the boxes and keeps the fiscal type and series, which nota() bundles with
 * company, unit and number. cmdAlterar_Click validates, turns the date into YYYYMMDD and hands
 * everything to GravaSaida, then reads the row again so the boxes show what was stored. LeFiscal
 * refreshes only the type and series.
 */
#include "dispatch/frmMovVQNfEDet.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>
#include <optional>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace despacho {

namespace {

using core::digitos;
using core::u;

// The UF's name; empty when the table does not have it.
QString nomeUF(const QString& uf, bool* achou = nullptr) {
    // The UF is quoted as a text literal. achou comes from whether any row came back, because an
    // empty name cannot tell a missing UF from one with a blank description.
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = %1 ORDER BY UNIDADE_FEDERACAO").arg(core::literalTexto(uf)));
    if (achou)
        *achou = !rs.eof();
    return rs.eof() ? QString() : core::aparaDireita(rs.text(QStringLiteral("DESCRICAO_UF")));
}

} // namespace

// No help topic: F1 does nothing here.
frmMovVQNfEDet::frmMovVQNfEDet()
    : TelaNota({.nome = QStringLiteral("frmMovVQNfEDet"), .titulo = u("Detalhe da Saída da Nota Fiscal"), .larguraTwips = 9000,
                .alturaTwips = 3900, .legendaSimples = true}) {
    // Places the inherited invoice header. ChecaData and the F2 handler below treat txtCadastro as
    // the exit-date box this caption names.
    colocaNota("Dados da Saída da Nota Fiscal ", 5, "Data da Saída", "Informe a data de saída da NF. F2 - Consulta o Calendário.");
    // Only the carrier code is typed; the type arrives with the record or with the F2 lookup.
    txtTipoEmpresa->setFocusPolicy(Qt::NoFocus);
    using C = Controle;
    // Each entry gives kind, object name, caption or hint, then left, top, width and height in
    // twips. Boxes also get their member and a length; 8 and 45 match the padding widths in
    // ValidaParametros, and 2 matches ChecaUF.
    colocaControles({
        {C::Rotulo, nullptr, "Placa", 120, 1680, 1000, 225},
        {C::Caixa, "txtPlaca", "Registre o número da placa do caminhão.", 120, 1920, 1100, 300, &txtPlaca, 8},
        {C::Rotulo, nullptr, "UF", 1340, 1680, 500, 225},
        {C::Caixa, "txtUF", "Informe a unidade de federação da placa", 1340, 1920, 500, 300, &txtUF, 2},
        {C::Rotulo, "lblDescUF", nullptr, 1960, 1920, 2400, 300, &lblDescUF},
        {C::Rotulo, nullptr, "Observação", 4440, 1680, 1600, 225},
        {C::Caixa, "txtHistorico", "Registre uma observação.", 4440, 1920, 4440, 300, &txtHistorico, 45},
    });
    colocaAcoes(3780, 3150, {{&cmdAlterar, "cmdAlterar", "&Alterar"}, {&cmdLimpar, "cmdLimpar", "&Limpar"}, {&cmdFim, "cmdFim", "&Voltar"}});
    lblComentario->setGeometry(core::twips(120), core::twips(2640), core::twips(8760), core::twips(300));
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQNfEDet::cmdAlterar_Click);
    ligaLimparVoltar();
    // Leaving the plate or the observation blanks what may not be stored.
    connect(txtPlaca, &QLineEdit::editingFinished, this, &frmMovVQNfEDet::limpaPlaca);
    connect(txtHistorico, &QLineEdit::editingFinished, this, &frmMovVQNfEDet::limpaHistorico);

    // Sets the order in which Enter moves through the boxes.
    cadeia({txtCodigoEmpresa, txtCadastro, txtPlaca, txtUF, txtHistorico});
    // An invoice in a load keeps its load's carrier.
    checaTransportadora([this] {
        const auto carga = CargaDaNota(nota());
        // Passes when the invoice is in no load, or when the load's type plus code equals the
        // boxes'. For example, load "T"+"00012" matches boxes "T" and "00012". Otherwise the
        // result is avisa's, shown with the load message.
        return !carga || carga->tipo + carga->codigo == txtTipoEmpresa->text() + txtCodigoEmpresa->text() ||
               avisa(mensagemCarga(*carga), txtCodigoEmpresa);
    });
    // In kModoVerifica, as ValidaParametros runs the checks, every handler here leaves the focus
    // where it is.
    aoEnter(txtCadastro, [this](const QString& m) { return ChecaData(m); });
    aoEnter(txtPlaca, [this](const QString& m) {
        if (m != core::kModoVerifica)
            txtUF->setFocus(Qt::OtherFocusReason);
        return true;
    });
    aoEnter(txtUF, [this](const QString& m) { return ChecaUF(m); });
    aoEnter(txtHistorico, [this](const QString& m) {
        if (m != core::kModoVerifica)
            focaAlterarOuVoltar();
        return true;
    });
    aoF2(txtCadastro, [this] {
        // An empty date, or the no-exit value, starts the calendar on the server's today rather
        // than on nothing.
        if (digitos(txtCadastro->text()).isEmpty() || digitos(txtCadastro->text()) == kSemSaida)
            txtCadastro->setText(core::ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")));
        core::AbreCalendario(txtCadastro);
        txtCadastro->setFocus(Qt::OtherFocusReason);
    });
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    // F2 on the UF box lists every UF code with its description.
    core::consultaCodigoF2(*this, txtUF, u("Selecione uma Unidade de Federação"),
                           QStringLiteral("SELECT UNIDADE_FEDERACAO AS CODIGO, DESCRICAO_UF AS NOME FROM GRLAUFED ORDER BY 1 "));
}

// Type and series come from the last CarregaRegistro or LeFiscal, not from the screen.
NotaSaida frmMovVQNfEDet::nota() const { return {txtEmpresa->text(), txtUnidade->text(), txtNF->text(), tipoNf_, serieNf_}; }

// Sets the box only when cleaning changed the text, so an untouched box keeps its undo history.
void frmMovVQNfEDet::limpaPlaca() {
    QString t = txtPlaca->text();
    core::TrocaApostrofos(t);
    if (t != txtPlaca->text())
        txtPlaca->setText(t);
}

void frmMovVQNfEDet::limpaHistorico() {
    QString t = txtHistorico->text();
    core::LimpaQuebrasLinha(t);
    core::TrocaApostrofos(t);
    if (t != txtHistorico->text())
        txtHistorico->setText(t);
}

// --- Checks ----------------------------------------------------------------------------

bool frmMovVQNfEDet::ChecaData(const QString& modo) {
    QString v = digitos(txtCadastro->text());
    // A blank date and kSemSaida both mean no exit, and both are stored as kSemSaida.
    if (v.isEmpty() || v == kSemSaida) {
        txtCadastro->setText(kSemSaida);
        if (modo != core::kModoVerifica)
            txtPlaca->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const auto d = dataDigitada(v);
    if (!d)
        return false;
    try {
        // Compared with the server's date, so a workstation clock set ahead cannot let a future
        // exit through.
        if (*d > core::ObtemDataHoraServidor().date())
            return avisa(u("Data maior que hoje. Corrija e tente novamente."), txtCadastro);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // The accepted date stays in the box as its eight digits, the form cmdAlterar_Click
    // rearranges.
    txtCadastro->setText(v);
    if (!confereDiaUtil(*d))
        return false;
    if (modo != core::kModoVerifica)
        txtPlaca->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNfEDet::ChecaUF(const QString& modo) {
    // Cleared first, so a refused UF leaves no stale name beside the box.
    lblDescUF->clear();
    if (txtUF->text().isEmpty()) {
        // An empty UF is kept as two blanks, which the branch below treats as no UF.
        txtUF->setText(QStringLiteral("  "));
    } else {
        QString uf = txtUF->text();
        core::TrocaApostrofos(uf);
        uf = core::completaBrancos(uf, 2);
        txtUF->setText(uf);
        // A UF of blanks was given as none.
        if (!uf.trimmed().isEmpty()) {
            try {
                bool achou = false;
                // Looked up as typed: a state in small letters is no state.
                const QString nome = nomeUF(uf, &achou);
                if (!achou)
                    return avisa(u("UF inválida, verifique e corrija"), txtUF);
                lblDescUF->setText(nome);
            } catch (const std::exception& e) {
                core::MostraErroFatal(e);
                return false;
            }
        }
    }
    if (modo != core::kModoVerifica)
        txtHistorico->setFocus(Qt::OtherFocusReason);
    return true;
}

// Apostrophes are replaced and the plate and observation padded to their stored widths before the
// checks run. The && stops at the first failing check, leaving its message and focus.
bool frmMovVQNfEDet::ValidaParametros() {
    QString placa = txtPlaca->text();
    core::TrocaApostrofos(placa);
    txtPlaca->setText(core::completaBrancos(placa, 8));
    limpaHistorico();
    txtHistorico->setText(core::completaBrancos(txtHistorico->text(), 45));
    return verifica(txtCodigoEmpresa) && verifica(txtCadastro) && verifica(txtUF);
}

// --- Saving and reading ------------------------------------------------------------------

void frmMovVQNfEDet::cmdAlterar_Click() {
    // eu becomes null if the screen is destroyed while the save runs, so nothing below touches a
    // deleted widget.
    QPointer<frmMovVQNfEDet> eu(this);
    if (!comecaGravacao([this] { return ValidaParametros(); }))
        return;
    cmdAlterar->setEnabled(false);
    // DDMMYYYY of the box as YYYYMMDD; "00000000" stays.
    const QString d = digitos(txtCadastro->text());
    const QString data = d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : kSemSaida;
    Escrita feita;
    {
        plat::Ampulheta ampulheta;
        // notaTransporteGravada packs plate, UF and observation into the one stored note that
        // notaTransporteLida splits again in CarregaRegistro.
        feita = GravaSaida(nota(), txtCodigoEmpresa->text(), data,
                           notaTransporteGravada({txtPlaca->text(), txtUF->text(), txtHistorico->text()}));
    }
    if (feita == Escrita::Falhou || !eu)
        return;
    // After a save and after a lock alike, the invoice as stored.
    CarregaRegistro();
    cmdAlterar->setEnabled(true);
    terminaGravacao();
}

// The row is keyed by company, unit and number among outgoing notes (TIPO_NOTA 'S'). A missing row
// empties every box, label, type and series.
void frmMovVQNfEDet::CarregaRegistro() {
    plat::Ampulheta ampulheta;
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT ANFCD_TRANSP, ANFCD_OBS_TRNS, ANFCD_DATA_ENT_SAI, ANFCD_TIPO_NF, ANFCD_SERIE_NF FROM VNDANFCD "
                           "WHERE ANFCD_EMPRESA = %1 AND ANFCD_UNIDADE = %2 AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = %3 ORDER BY 1")
                .arg(core::literalTexto(txtEmpresa->text()), core::literalTexto(txtUnidade->text()), core::literalTexto(txtNF->text())));
        if (rs.eof()) {
            for (QLineEdit* c : {txtCodigoEmpresa, txtCadastro, txtPlaca, txtUF, txtHistorico})
                c->clear();
            lblNomeEmpresa->clear();
            lblDescUF->clear();
            tipoNf_.clear();
            serieNf_.clear();
            return;
        }
        txtCodigoEmpresa->setText(rs.text(QStringLiteral("ANFCD_TRANSP")));
        const QString saida = rs.text(QStringLiteral("ANFCD_DATA_ENT_SAI"));
        // Stored YYYYMMDD becomes DDMMYYYY for the box, the reverse of cmdAlterar_Click. kSemSaida
        // passes through unchanged.
        txtCadastro->setText(saida == kSemSaida ? kSemSaida : saida.mid(6, 2) + saida.mid(4, 2) + saida.left(4));
        const NotaTransporte n = notaTransporteLida(rs.text(QStringLiteral("ANFCD_OBS_TRNS")));
        txtPlaca->setText(n.placa);
        txtUF->setText(n.uf);
        txtHistorico->setText(n.texto);
        tipoNf_ = rs.text(QStringLiteral("ANFCD_TIPO_NF"));
        serieNf_ = rs.text(QStringLiteral("ANFCD_SERIE_NF"));
        lblNomeEmpresa->setText(core::BuscaNomeParceiro(txtTipoEmpresa->text(), txtCodigoEmpresa->text(), QStringLiteral("R")));
        // A blank UF skips the lookup and leaves the label empty.
        lblDescUF->setText(n.uf.trimmed().isEmpty() ? QString() : nomeUF(n.uf));
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

void frmMovVQNfEDet::LeFiscal() {
    try {
        // No row leaves both type and series empty.
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlLeFiscal(nota()));
        tipoNf_ = rs.eof() ? QString() : rs.text(QStringLiteral("TIPO_NF"));
        serieNf_ = rs.eof() ? QString() : rs.text(QStringLiteral("SERIE_NF"));
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

} // namespace despacho
