/*
 * Changes the expected delivery date of the selected delivery lines behind the picking screen's
 * rows. The three date boxes are checked on Enter. The new date must be today or later by the
 * server clock and a productive day in the calendar table, and its check rewrites it as ddMMyyyy.
 * Grava then reads the parent's upper grid and builds one UPDATE per filled row, with the optional
 * start and end dates as bounds on the expected date.
 */
#include "picking/frmMovVQSepPAje.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "picking/frmMovVQSepP.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDate>
#include <QLineEdit>

namespace separacao {

namespace {

// "DDMMYYYY" (or "DDMMYY", or as the calendar writes it) as a date; invalid
// when it is none.
QDate dataDe(QLineEdit* caixa) {
    // Slashes are dropped so that a calendar-written date and a typed one both reach
    // core::CompletaAnoData as digits only.
    QString t = caixa->text().trimmed();
    t.remove(QLatin1Char('/'));
    core::CompletaAnoData(t);
    return core::dataDaCaixa(t);
}

// Year first and zero-padded, so as text these sort like the dates themselves and the >= and <=
// bounds built in Grava compare correctly on the database.
QString banco(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

frmMovVQSepPAje::frmMovVQSepPAje()
    : FrameFaixa(definicaoAlteracao(QStringLiteral("frmMovVQSepPAje"), QStringLiteral("Alteração de Datas de Entrega")), Modo::Altera) {
    cede_ = true;
    rotulo(QStringLiteral("Faixa de Datas de Entrega"), 120, 120, 3000, 240);
    rotulo(QStringLiteral("Inicial"), 120, 420, 900, 240);
    txtInicial = caixaData("txtInicial", 1080, 390, 1300, 300,
                           QStringLiteral("Informe a data de entrega inicial, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(QStringLiteral("Final"), 2520, 420, 700, 240);
    txtFinal = caixaData("txtFinal", 3240, 390, 1300, 300,
                         QStringLiteral("Informe a data de entrega final, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(QStringLiteral("Nova Data de Entrega"), 120, 960, 2200, 240);
    txtNovaData = caixaData("txtNovaData", 2400, 930, 1300, 300,
                            QStringLiteral("Informe a nova data de entrega para a faixa de datas informada. F2 - Consulta Calendário."));
    colocaBotoes(kBotoesX, kBotoesY, 1200, 450, 1260, {Botao::Alterar, Botao::Fim, Botao::Limpar},
                 QStringLiteral("Alterar as datas de entrega das parcelas dos pedidos selecionados a partir de parâmetros informados"));
    faixaDatas(txtInicial, txtFinal, txtNovaData);
    aoEnter(txtNovaData, [this](const QString& m) { return ChecaNovaData(m); });
    for (QLineEdit* d : {txtInicial, txtFinal, txtNovaData})
        core::calendarioF2(*this, d);
}

void frmMovVQSepPAje::valoresIniciais() {
    for (QLineEdit* d : {txtInicial, txtFinal, txtNovaData})
        d->clear();
}

bool frmMovVQSepPAje::ChecaNovaData(const QString& modo) {
    // The checks run in order and stop at the first refusal: empty, unparsable, before today, then
    // not productive. Only a date that passes all of them reaches liberaAlteracao.
    if (txtNovaData->text().trimmed().isEmpty())
        return recusa(QStringLiteral("A nova data de entrega deverá ser informada. Corrija e tente novamente."), txtNovaData);
    const QDate d = dataDe(txtNovaData);
    if (!d.isValid())
        return recusa(QStringLiteral("Data inválida. Corrija e tente novamente."), txtNovaData);
    // Written back before the later checks, so the box shows, and Grava re-reads, the full
    // ddMMyyyy form.
    txtNovaData->setText(d.toString(QStringLiteral("ddMMyyyy")));
    // Compared with the server's date, not the workstation's.
    if (d < core::ObtemDataHoraServidor().date())
        return recusa(QStringLiteral("Data deverá ser maior ou igual a hoje. Corrija e tente novamente."), txtNovaData);
    const bool util = leituraSegura([&] {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = %1 AND ACALE_SEQ_PROD <> '000'")
                .arg(core::literalTexto(banco(d))));
        // A calendar row for the date with a sequence other than '000' makes it a working day.
        // recusa returns false, so with no such row the lambda yields false and the method returns
        // false.
        return !rs.eof() || recusa(QStringLiteral("Data improdutiva. Corrija e tente novamente."), txtNovaData);
    });
    if (!util)
        return false;
    return liberaAlteracao(modo);
}

bool frmMovVQSepPAje::ValidaParametros() {
    // Short-circuit order: both range boxes are verified before the new date, which is checked in
    // verify mode.
    return verifica(txtInicial) && verifica(txtFinal) && ChecaNovaData(core::kModoVerifica);
}

bool frmMovVQSepPAje::Grava() {
    auto* selecao = qobject_cast<frmMovVQSepP*>(pai());
    // Without the picking screen as parent there is no grid to read; nothing is written and the
    // save still counts as done.
    if (!selecao)
        return true;
    const plat::Grade* g = selecao->grdconsultaT;
    QString faixa;
    // An empty start or end box adds no bound, so that side of the range stays open.
    if (!txtInicial->text().trimmed().isEmpty())
        faixa += QStringLiteral(" AND APEPC_DATA_PREV >= %1").arg(core::literalTexto(banco(dataDe(txtInicial))));
    if (!txtFinal->text().trimmed().isEmpty())
        faixa += QStringLiteral(" AND APEPC_DATA_PREV <= %1").arg(core::literalTexto(banco(dataDe(txtFinal))));
    const QString nova = core::literalTexto(banco(dataDe(txtNovaData)));
    QStringList comandos;
    // Row 0 is the header, and rows with an empty company cell are skipped. Columns 0, 1, 2 and 25
    // give company, unit, order and delivery location. The EXISTS limits the change to lines held
    // in AUXORVVQPED.
    for (int l = 1; l < g->Rows(); ++l) {
        if (g->TextMatrix(l, 0).trimmed().isEmpty())
            continue;
        comandos << QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = %1 WHERE APEPC_EMPRESA = %2 AND APEPC_UNIDADE = %3 "
                                   "AND APEPC_PEDIDO = %4 AND APEPC_LOC_ENTREGA = %5")
                            .arg(nova, core::literalTexto(g->TextMatrix(l, 0)), core::literalTexto(g->TextMatrix(l, 1)),
                                 core::literalTexto(g->TextMatrix(l, 2)), core::literalTexto(g->TextMatrix(l, 25))) +
                        faixa +
                        QStringLiteral(" AND EXISTS (SELECT * FROM AUXORVVQPED WHERE AUXORVVQPED.EMPRESA = VNDAPEPC.APEPC_EMPRESA "
                                       "AND AUXORVVQPED.UNIDADE = VNDAPEPC.APEPC_UNIDADE AND AUXORVVQPED.PEDIDO = VNDAPEPC.APEPC_PEDIDO "
                                       "AND AUXORVVQPED.LINHA = VNDAPEPC.APEPC_LINHA AND AUXORVVQPED.PARCELA = VNDAPEPC.APEPC_PARCELA)");
    }
    GravaAlteracoes(comandos);
    return true;
}

} // namespace separacao
