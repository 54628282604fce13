/*
 * Implements the two range-change frames that act on the confirmations listed in the parent
 * screen's grid. Each frame checks its own boxes; Grava then hands alteraConfirmadas a builder
 * that turns each listed invoice key, together with the typed range and new value, into one SQL
 * statement. core::executaLinhas is given the row count and a function that yields a statement, or
 * none, for each row index. The grid is held through a QPointer, so a grid destroyed in the
 * meantime gives zero rows and nothing is written.
 */
#include "delivery/frmMovVQNftFaixa.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/TelaNota.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Escritas.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "delivery/ConfirmacaoEntrega.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace entrega {

namespace {

using core::digitos;
using core::u;

// Both frames share the function code, the size in twips and the name cut; only their name and
// title differ.
core::TelaBase::Definicao definicaoFaixa(const char* nome, const char* titulo) {
    return {.nome = QString::fromLatin1(nome), .titulo = QString::fromUtf8(titulo), .funcao = QStringLiteral("26"), .larguraTwips = 6600,
            .alturaTwips = 2700, .corteNomeEmpresa = 15};
}

// A date box's value DDMMYY or DDMMYYYY as a date; invalid when it is none.
QDate dataDe(QLineEdit* c) {
    // CompletaAnoData works on the digits in place. A result of any length other than eight gives
    // an invalid QDate, as do eight digits that name no real day.
    QString v = digitos(c->text());
    core::CompletaAnoData(v);
    return v.size() == 8 ? QDate::fromString(v, QStringLiteral("ddMMyyyy")) : QDate();
}

// Runs `linha` for each confirmation the parent listed when it was last
// filled; false when it stopped after the fatal error box.
bool alteraConfirmadas(plat::Grade* confirmadas,
                       const std::function<QString(const QString& empresa, const QString& unidade, const QString& numNota)>& linha) {
    // Row 0 of the grid is the heading, so the count is Rows() - 1 and index i reads row i + 1: a
    // heading and three invoices give indexes 0 to 2 over rows 1 to 3. A null grid gives a count
    // of 0.
    return core::executaLinhas(confirmadas ? confirmadas->Rows() - 1 : 0, [&](int i) -> std::optional<QString> {
        const int r = i + 1;
        // A row with an empty first column yields no statement. Columns 0, 1 and 2 give the
        // company, unit and invoice of the key.
        if (!confirmadas || confirmadas->TextMatrix(r, 0).trimmed().isEmpty())
            return std::nullopt;
        return linha(confirmadas->TextMatrix(r, 0), confirmadas->TextMatrix(r, 1), confirmadas->TextMatrix(r, 2));
    }, {.relacionados = u("Não pode ser excluído, há registros associados a ele.")});
}

} // namespace

// --- Delivery dates ------------------------------------------------------------------

frmMovVQNftEnt::frmMovVQNftEnt(plat::Grade* confirmadas)
    : FrameFaixa(definicaoFaixa("frmMovVQNftEnt", "Alteração de Datas de Entrega"), Modo::Altera), confirmadas_(confirmadas) {
    rotulo(u("Faixa de Datas de Entrega"), 120, 60, 3000, 225);
    rotulo(u("Inicial"), 120, 330, 1200, 225);
    txtInicial = caixaData("txtInicial", 120, 570, 1250, 300, u("Informe a data de entrega inicial, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(u("Final"), 1500, 330, 1200, 225);
    txtFinal = caixaData("txtFinal", 1500, 570, 1250, 300, u("Informe a data de entrega final, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(u("Nova Data de Entrega"), 3300, 330, 2400, 225);
    txtNovaData = caixaData("txtNovaData", 3300, 570, 1250, 300,
                            u("Informe a nova data de entrega para a faixa de datas informada. F2 - Consulta Calendário."));
    txtInicio = caixaHora("txtInicio", 4680, 570, 700, 300, u("Informe a hora."));
    colocaBotoes(1200, 2100, 1500, 450, 1620, {Botao::Alterar, Botao::Limpar, Botao::Fim},
                 u("Alterar as datas de entrega a partir de parâmetros informados"));
    cadeia({txtInicial, txtFinal, txtNovaData, txtInicio});
    faixaDatas(txtInicial, txtFinal, txtNovaData);
    aoEnter(txtNovaData, [this](const QString& m) { return ChecaNovaData(m); });
    aoEnter(txtInicio, [this](const QString& m) { return ChecaHora(m); });
    for (QLineEdit* d : {txtInicial, txtFinal, txtNovaData})
        core::calendarioF2(*this, d);
}
bool frmMovVQNftEnt::ChecaNovaData(const QString& modo) {
    // An empty new date is refused outright, unlike the range boxes, whose prompts offer <Enter>
    // for all dates.
    if (digitos(txtNovaData->text()).isEmpty())
        return recusa(u("A nova data de entrega deverá ser informada. Corrija e tente novamente."), txtNovaData);
    const QDate d = dataDe(txtNovaData);
    if (!d.isValid())
        return recusa(u("Data inválida. Corrija e tente novamente."), txtNovaData);
    // The box is rewritten with a four-digit year, so a six-digit entry is kept and sent as eight
    // digits.
    txtNovaData->setText(d.toString(QStringLiteral("ddMMyyyy")));
    try {
        // DiaUtil can throw; the error then shows as fatal, and the check fails without moving
        // focus.
        if (!core::DiaUtil(d))
            return recusa(u("Data improdutiva. Corrija e tente novamente."), txtNovaData);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // The hour is padded before it is checked: 930 becomes 0930, an empty box 0000, and five or
    // more digits keep their last four.
    txtInicio->setText((QStringLiteral("0000") + digitos(txtInicio->text())).right(4));
    if (modo != core::kModoVerifica)
        txtInicio->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftEnt::ChecaHora(const QString& modo) {
    QString h = digitos(txtInicio->text());
    // Only shorter entries are padded here, so a five-digit hour reaches horaValida unchanged.
    if (h.size() < 4)
        h = (QStringLiteral("0000") + h).right(4);
    txtInicio->setText(h);
    if (!core::horaValida(h))
        return recusa(u("Hora inválida. Corrija e tente novamente."), txtInicio);
    // The hour is the last box of the chain; a valid one passes the mode on to liberaAlteracao.
    return liberaAlteracao(modo);
}

bool frmMovVQNftEnt::ValidaParametros() {
    // The boxes are checked in chain order, and the checking stops at the first refusal.
    return verifica(txtInicial) && verifica(txtFinal) && verifica(txtNovaData) && verifica(txtInicio);
}

void frmMovVQNftEnt::valoresIniciais() {
    for (QLineEdit* c : {txtInicial, txtFinal, txtNovaData, txtInicio})
        c->clear();
}

bool frmMovVQNftEnt::Grava() {
    return alteraConfirmadas(confirmadas_, [this](const QString& empresa, const QString& unidade, const QString& numNota) {
        // Each statement gets the new moment as eight date digits followed by four hour digits.
        // The range goes as bare digits, which stay empty when the range boxes were left blank.
        return sqlAlteraDataEntrega({empresa, unidade, numNota}, digitos(txtNovaData->text()) + digitos(txtInicio->text()),
                                    digitos(txtInicial->text()), digitos(txtFinal->text()));
    });
}

// --- Carrier --------------------------------------------------------------------------

frmMovVQNftTra::frmMovVQNftTra(plat::Grade* confirmadas)
    : FrameFaixa(definicaoFaixa("frmMovVQNftTra", "Alteração de Transportadora"), Modo::Altera), confirmadas_(confirmadas) {
    const LugaresTransportadoras l{.titulo = {120, 60, 3000, 225}, .rotuloInicial = {120, 330, 1200, 225}, .inicial = {120, 570, 900, 300},
                                   .rotuloFinal = {1200, 330, 1200, 225}, .final_ = {1200, 570, 900, 300},
                                   .rotuloNova = {120, 1020, 2400, 225}, .nova = {120, 1260, 900, 300}, .nome = {1140, 1260, 5300, 300},
                                   .aparaCodigos = true, .enterPelaCadeia = true};
    colocaFaixaTransportadora(l, [this] { return core::confereTransportadora(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa); });
    colocaBotoes(1200, 2100, 1500, 450, 1620, {Botao::Alterar, Botao::Limpar, Botao::Fim});
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
}

bool frmMovVQNftTra::Grava() {
    return alteraConfirmadas(confirmadas_, [this](const QString& empresa, const QString& unidade, const QString& numNota) {
        // The new carrier is the code box alone, while the range uses type and code at both ends.
        // All these texts are passed as typed, not reduced to digits.
        return sqlAlteraTransportadora({empresa, unidade, numNota}, txtCodigoEmpresa->text(), txtTipoEmpresaInicial->text(),
                                       txtCodigoEmpresaInicial->text(), txtTipoEmpresaFinal->text(), txtCodigoEmpresaFinal->text());
    });
}

} // namespace entrega
