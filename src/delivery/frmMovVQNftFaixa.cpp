#include "delivery/frmMovVQNftFaixa.h"

#include "core/ConsultasF2.h"
#include "core/Globais.h"
#include "core/ModCMDFoc.h"
#include "core/MostraErro.h"
#include "core/Sql.h"
#include "delivery/ConfirmacaoEntrega.h"
#include "delivery/frmMovVQNftDet.h"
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

QString s(const char* t) { return QString::fromUtf8(t); }

QString digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

core::TelaBase::Definicao definicaoFaixa(const char* nome, const char* titulo) {
    core::TelaBase::Definicao d;
    d.nome = QString::fromLatin1(nome);
    d.titulo = QString::fromUtf8(titulo);
    d.funcao = QStringLiteral("26");
    d.larguraTwips = 6600;
    d.alturaTwips = 2700;
    d.corteNomeEmpresa = 15;
    return d;
}

// A date box's value DDMMYY or DDMMYYYY as a date; invalid when it is none.
QDate dataDe(QLineEdit* c) {
    QString v = digitos(c->text());
    core::CompletaAnoData(v);
    return v.size() == 8 ? QDate::fromString(v, QStringLiteral("ddMMyyyy")) : QDate();
}

} // namespace

// --- Common -----------------------------------------------------------------------------

FaixaEntrega::FaixaEntrega(const Definicao& d, plat::Grade* confirmadas) : TelaBase(d), confirmadas_(confirmadas) {}

void FaixaEntrega::colocaBotoes(int y, const QString& dicaAlterar) {
    cmdCalcular = botao("cmdCalcular", QStringLiteral("&Alterar"), 1200, y, 1500, 450, dicaAlterar);
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 2820, y, 1500, 450, s("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), 4440, y, 1500, 450, s("Terminar a execução do programa"));
    lblComentario->setGeometry(core::twips(120), core::twips(y - 360), core::twips(6360), core::twips(300));
    connect(cmdCalcular, &QPushButton::clicked, this, &FaixaEntrega::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { LimpaTela(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    DesabilitaAcoes();
}

void FaixaEntrega::DesabilitaAcoes() { cmdCalcular->setEnabled(false); }

bool FaixaEntrega::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

void FaixaEntrega::cmdCalcular_Click() {
    QPointer<FaixaEntrega> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu)
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    DesabilitaAcoes();
    lblComentario->setText(progresso());
    {
        plat::Ampulheta ampulheta;
        // The confirmations the parent listed when it was last filled.
        for (int r = 1; confirmadas_ && r < confirmadas_->Rows(); ++r) {
            if (confirmadas_->TextMatrix(r, 0).trimmed().isEmpty())
                continue;
            try {
                core::gBancoDados().execute(sqlLinha(confirmadas_->TextMatrix(r, 0), confirmadas_->TextMatrix(r, 1), confirmadas_->TextMatrix(r, 2)));
            } catch (const plat::Erro& e) {
                if (e.numero == plat::ErroRegistrosRelacionados || e.numero == plat::ErroExclusaoRelacionados) {
                    plat::MsgBox(s("Não pode ser excluído, há registros associados a ele."), plat::vbExclamation);
                    continue;
                }
                if (!core::TrataErroEscrita(e))
                    return;
            } catch (const std::exception& e) {
                core::MostraErroFatal(e);
                return;
            }
        }
    }
    if (!eu)
        return;
    lblComentario->clear();
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

bool FaixaEntrega::podeFechar() {
    if (!fechando_) {
        fechando_ = true;
        devolve(QStringLiteral("VoltarVer"));
    }
    return true;
}

// --- Delivery dates ------------------------------------------------------------------

frmMovVQNftEnt::frmMovVQNftEnt(plat::Grade* confirmadas)
    : FaixaEntrega(definicaoFaixa("frmMovVQNftEnt", "Alteração de Datas de Entrega"), confirmadas) {
    rotulo(s("Faixa de Datas de Entrega"), 120, 60, 3000, 225);
    rotulo(s("Inicial"), 120, 330, 1200, 225);
    txtInicial = caixaData("txtInicial", 120, 570, 1250, 300, s("Informe a data de entrega inicial, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(s("Final"), 1500, 330, 1200, 225);
    txtFinal = caixaData("txtFinal", 1500, 570, 1250, 300, s("Informe a data de entrega final, <Enter> para todas. F2 - Consulta Calendário."));
    rotulo(s("Nova Data de Entrega"), 3300, 330, 2400, 225);
    txtNovaData = caixaData("txtNovaData", 3300, 570, 1250, 300,
                            s("Informe a nova data de entrega para a faixa de datas informada. F2 - Consulta Calendário."));
    txtInicio = caixa("txtInicio", 4680, 570, 700, 300, s("Informe a hora."), 5);
    colocaBotoes(2100, s("Alterar as datas de entrega a partir de parâmetros informados"));
    cadeia({txtInicial, txtFinal, txtNovaData, txtInicio});
    aoEnter(txtInicial, [this](const QString& m) { return ChecaInicial(m); });
    aoEnter(txtFinal, [this](const QString& m) { return ChecaFinal(m); });
    aoEnter(txtNovaData, [this](const QString& m) { return ChecaNovaData(m); });
    aoEnter(txtInicio, [this](const QString& m) { return ChecaHora(m); });
    for (QLineEdit* d : {txtInicial, txtFinal, txtNovaData})
        core::calendarioF2(*this, d);
}

bool frmMovVQNftEnt::ChecaInicial(const QString& modo) {
    if (!digitos(txtInicial->text()).isEmpty()) {
        const QDate d = dataDe(txtInicial);
        if (!d.isValid())
            return avisa(s("Data Inválida. Verifique e corrija."), txtInicial);
        txtInicial->setText(d.toString(QStringLiteral("ddMMyyyy")));
    }
    if (modo != core::kModoVerifica)
        txtFinal->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftEnt::ChecaFinal(const QString& modo) {
    if (!digitos(txtFinal->text()).isEmpty()) {
        const QDate d = dataDe(txtFinal);
        if (!d.isValid())
            return avisa(s("Data final inválida. Verifique e corrija."), txtFinal);
        txtFinal->setText(d.toString(QStringLiteral("ddMMyyyy")));
        if (!digitos(txtInicial->text()).isEmpty()) {
            if (!ChecaInicial(core::kModoVerifica))
                return false;
            if (d < dataDe(txtInicial))
                return avisa(s("Data final deverá ser maior ou igual a inicial. Verifique e corrija."), txtFinal);
        }
    }
    if (modo != core::kModoVerifica)
        txtNovaData->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftEnt::ChecaNovaData(const QString& modo) {
    if (digitos(txtNovaData->text()).isEmpty())
        return avisa(s("A nova data de entrega deverá ser informada. Corrija e tente novamente."), txtNovaData);
    const QDate d = dataDe(txtNovaData);
    if (!d.isValid())
        return avisa(s("Data inválida. Corrija e tente novamente."), txtNovaData);
    txtNovaData->setText(d.toString(QStringLiteral("ddMMyyyy")));
    try {
        if (!DiaUtil(d))
            return avisa(s("Data improdutiva. Corrija e tente novamente."), txtNovaData);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    txtInicio->setText((QStringLiteral("0000") + txtInicio->text().trimmed()).right(4));
    if (modo != core::kModoVerifica)
        txtInicio->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftEnt::ChecaHora(const QString& modo) {
    QString h = txtInicio->text().trimmed();
    if (h.size() < 4)
        h = (QStringLiteral("0000") + h).right(4);
    txtInicio->setText(h);
    bool ok = false;
    const int n = h.toInt(&ok);
    // Minutes past 59 would make an impossible moment.
    if (!ok || h.size() != 4 || n < 0 || n >= 2400 || n % 100 > 59)
        return avisa(s("Hora inválida. Corrija e tente novamente."), txtInicio);
    cmdCalcular->setEnabled(true);
    if (modo != core::kModoVerifica)
        cmdCalcular->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftEnt::ValidaParametros() {
    return verifica(txtInicial) && verifica(txtFinal) && verifica(txtNovaData) && verifica(txtInicio);
}

void frmMovVQNftEnt::LimpaTela() {
    plat::Ampulheta ampulheta;
    DesabilitaAcoes();
    for (QLineEdit* c : {txtInicial, txtFinal, txtNovaData, txtInicio})
        c->clear();
    txtInicial->setFocus(Qt::OtherFocusReason);
}

QString frmMovVQNftEnt::sqlLinha(const QString& empresa, const QString& unidade, const QString& numNota) const {
    return sqlAlteraDataEntrega({empresa, unidade, numNota}, digitos(txtNovaData->text()) + digitos(txtInicio->text()),
                                digitos(txtInicial->text()), digitos(txtFinal->text()));
}

QString frmMovVQNftEnt::progresso() const { return QStringLiteral("Alterando datas"); }

// --- Carrier --------------------------------------------------------------------------

frmMovVQNftTra::frmMovVQNftTra(plat::Grade* confirmadas)
    : FaixaEntrega(definicaoFaixa("frmMovVQNftTra", "Alteração de Transportadora"), confirmadas) {
    rotulo(s("Faixa de Transportadoras"), 120, 60, 3000, 225);
    rotulo(s("Inicial"), 120, 330, 1200, 225);
    txtCodigoEmpresaInicial = caixa("txtCódigoEmpresaInicial", 120, 570, 900, 300, s("Informe o código inicial da Transportadora. F2 - Consulta Empresas"), 5);
    rotulo(s("Final"), 1200, 330, 1200, 225);
    txtCodigoEmpresaFinal = caixa("txtCódigoEmpresaFinal", 1200, 570, 900, 300, s("Informe o código final da Transportadora. F2 - Consulta Empresas"), 5);
    rotulo(s("Nova Transportadora"), 120, 1020, 2400, 225);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 120, 1260, 900, 300, s("Informe o código da nova Transportadora. F2- Consulta Empresa "), 8);
    lblNomeEmpresa = rotulo(QString(), 1140, 1260, 5300, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    txtTipoEmpresaInicial = caixa("txtTipoEmpresaInicial", 120, 570, 300, 300, QString(), 1);
    txtTipoEmpresaFinal = caixa("txtTipoEmpresaFinal", 120, 570, 300, 300, QString(), 1);
    txtTipoEmpresa = caixa("txtTipoEmpresa", 120, 570, 300, 300, QString(), 1);
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtTipoEmpresa}) {
        t->hide();
        t->setFocusPolicy(Qt::NoFocus);
    }
    colocaBotoes(2100, QString());
    cadeia({txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, txtCodigoEmpresa});
    aoEnter(txtCodigoEmpresa, [this](const QString& m) { return ValidaTransportadora(m); });
    core::buscaParceiroF2(*this, {txtCodigoEmpresaInicial, txtTipoEmpresaInicial}, core::BuscaTransportadoras);
    core::buscaParceiroF2(*this, {txtCodigoEmpresaFinal, txtTipoEmpresaFinal}, core::BuscaTransportadoras);
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    txtTipoEmpresaInicial->setText(QStringLiteral("T"));
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
}

bool frmMovVQNftTra::ValidaTransportadora(const QString& modo) {
    bool ok = false;
    try {
        ok = ChecaTransportadoraEntrega(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    if (!ok)
        return false;
    cmdCalcular->setEnabled(true);
    if (modo != core::kModoVerifica)
        cmdCalcular->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftTra::ValidaParametros() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal}) {
        QString v = t->text();
        core::TrocaApostrofos(v);
        t->setText(core::completaBrancos(v, 1));
    }
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}) {
        QString v = c->text();
        core::TrocaApostrofos(v);
        c->setText((QStringLiteral("00000") + v.trimmed()).right(5));
    }
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return avisa(s("Tipo de transportadora inicial deve ser menor ou igual a final."), txtCodigoEmpresaInicial);
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() > txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return avisa(s("Código de transportadora inicial deve ser menor ou igual a final."), txtCodigoEmpresaInicial);
    return verifica(txtCodigoEmpresa);
}

void frmMovVQNftTra::LimpaTela() {
    plat::Ampulheta ampulheta;
    DesabilitaAcoes();
    txtTipoEmpresaInicial->setText(QStringLiteral("T"));
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
    lblNomeEmpresa->clear();
    txtCodigoEmpresaInicial->setFocus(Qt::OtherFocusReason);
}

QString frmMovVQNftTra::sqlLinha(const QString& empresa, const QString& unidade, const QString& numNota) const {
    return sqlAlteraTransportadora({empresa, unidade, numNota}, txtCodigoEmpresa->text(), txtTipoEmpresaInicial->text(),
                                   txtCodigoEmpresaInicial->text(), txtTipoEmpresaFinal->text(), txtCodigoEmpresaFinal->text());
}

QString frmMovVQNftTra::progresso() const { return QStringLiteral("Alterando Códigos de Transportadoras"); }

} // namespace entrega
