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

core::TelaBase::Definicao definicaoDet() {
    core::TelaBase::Definicao d;
    d.nome = QStringLiteral("frmMovVQNftDet");
    d.titulo = QStringLiteral("Detalhe da Entrega");
    d.funcao = QStringLiteral("26");
    d.larguraTwips = 9000;
    d.alturaTwips = 4950;
    d.legendaSimples = true;
    return d;
}

} // namespace

bool DiaUtil(const QDate& dia) {
    return existe(QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = %1 AND (ACALE_SEQ_PROD <> '000' OR ACALE_SEQ_ADM <> '000')")
                      .arg(core::literalTexto(dia.toString(QStringLiteral("yyyyMMdd")))));
}

bool ChecaTransportadoraEntrega(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome) {
    const auto recusa = [codigo](const QString& m) {
        plat::MsgBox(m, plat::vbExclamation);
        codigo->setFocus(Qt::OtherFocusReason);
        return false;
    };
    nome->clear();
    QString t = codigo->text();
    core::TrocaApostrofos(t);
    t = t.trimmed();
    const QString kInvalido = u("Código da Transportadora inválido. Deve ser > 0 e < 99999");
    bool numerico = !t.isEmpty();
    for (QChar c : t)
        numerico = numerico && c.isDigit();
    // A code of more than five digits would name another carrier once cut.
    if (!numerico || t.toLongLong() > 99999)
        return recusa(kInvalido);
    // The partner search may bring another kind of partner: only carriers are stored.
    if (tipo->text() != QLatin1String("T"))
        return recusa(u("Tipo da Empresa inválido, deve ser T-Transportadora "));
    codigo->setText((QStringLiteral("00000") + t).right(5));
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
            .arg(core::literalTexto(tipo->text()), core::literalTexto(codigo->text())));
    if (rs.eof())
        return recusa(u("Empresa não cadastrada. Verifique e corrija"));
    nome->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed());
    if (core::VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
        plat::MsgBox(u("Atenção, Empresa Inativa."), plat::vbExclamation);
    return true;
}

frmMovVQNftDet::frmMovVQNftDet() : TelaBase(definicaoDet()) {
    const auto rot = [this](const char* texto, int x, int y, int l) { return rotulo(u(texto), x, y, l, 225); };
    rot("Empresa", 120, 60, 900);
    txtEmpresa = caixa("txtEmpresa", 120, 300, 600, 300, QString(), 2);
    rot("Unidade", 900, 60, 1200);
    txtUnidade = caixa("txtUnidade", 900, 300, 1200, 300, QString(), 8);
    rot("Nº da Nota Fiscal", 2280, 60, 1600);
    txtNF = caixa("txtNF", 2280, 300, 1400, 300, QString(), 10);
    rot("Emissão", 3900, 60, 1200);
    txtEmissao = caixaData("txtEmissão", 3900, 300, 1250, 300, QString());
    for (QLineEdit* c : {txtEmpresa, txtUnidade, txtNF, txtEmissao}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
    }
    rot("Dados da Entrega ", 120, 720, 3000);
    rot("Transportadora", 120, 1020, 1600);
    txtTipoEmpresa = caixa("txtTipoEmpresa", 120, 1260, 300, 300, QString(), 1);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->hide();
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 120, 1260, 800, 300, u("Informe o código da Transportadora. F2- Consulta Empresa "), 8);
    lblNomeEmpresa = rotulo(QString(), 1020, 1260, 5000, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    rot("Data da Entrega", 6200, 1020, 1600);
    txtCadastro = caixaData("txtCadastro", 6200, 1260, 1250, 300, u("Informe a data de entrega. F2 - Consulta o Calendário."));
    txtInicio = caixa("txtInicio", 7560, 1260, 700, 300, u("Informe a hora."), 5);
    rot("Observações", 120, 1680, 1600);
    txtHistorico = caixa("txtHistorico", 120, 1920, 8760, 1500, u("Registre uma observação."), 255);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(9);
    txtHistorico->setFont(courier);
    txtHistorico->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    int x = 120;
    const std::pair<QPushButton**, std::pair<const char*, const char*>> botoes[] = {
        {&cmdOcorrencia, {"cmdOcorrencia", "&Ocorrências"}}, {&cmdAlterar, {"cmdAlterar", "&Alterar"}},
        {&cmdExcluir, {"cmdExcluir", "&Excluir"}},           {&cmdLimpar, {"cmdLimpar", "&Limpar"}},
        {&cmdFim, {"cmdFim", "&Voltar"}},
    };
    for (const auto& [b, nl] : botoes) {
        *b = botao(nl.first, u(nl.second), x, 4200, 1500, 450, nl.first == std::string("cmdFim") ? u("Termina o programa") : QString());
        x += 1740;
    }
    lblComentario->setGeometry(core::twips(120), core::twips(3600), core::twips(8760), core::twips(300));
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQNftDet::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovVQNftDet::cmdExcluir_Click);
    connect(cmdOcorrencia, &QPushButton::clicked, this, &frmMovVQNftDet::cmdOcorrencia_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        CarregaRegistro();
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    cadeia({txtCodigoEmpresa, txtCadastro, txtInicio, txtHistorico});
    aoEnter(txtCodigoEmpresa, [this](const QString& m) { return ValidaTransportadora(m); });
    aoEnter(txtCadastro, [this](const QString& m) { return ChecaData(m); });
    aoEnter(txtInicio, [this](const QString& m) { return ChecaHora(m); });
    aoEnter(txtHistorico, [this](const QString& m) {
        if (m != core::kModoVerifica)
            (cmdAlterar->isEnabled() ? cmdAlterar : cmdFim)->setFocus(Qt::OtherFocusReason);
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

bool frmMovVQNftDet::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmMovVQNftDet::ValidaTransportadora(const QString& modo) {
    bool ok = false;
    try {
        ok = ChecaTransportadoraEntrega(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    if (ok && modo != core::kModoVerifica)
        txtCadastro->setFocus(Qt::OtherFocusReason);
    return ok;
}

bool frmMovVQNftDet::ChecaData(const QString& modo) {
    QString v = digitos(txtCadastro->text());
    core::CompletaAnoData(v);
    const QDate d = QDate::fromString(v, QStringLiteral("ddMMyyyy"));
    if (v.size() != 8 || !d.isValid())
        return avisa(u("Data Inválida. Verifique e corrija."), txtCadastro);
    txtCadastro->setText(v);
    try {
        if (!DiaUtil(d))
            return avisa(u("Data improdutiva. Corrija e tente novamente."), txtCadastro);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    txtInicio->setText((QStringLiteral("0000") + digitos(txtInicio->text())).right(4));
    if (modo != core::kModoVerifica)
        txtInicio->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftDet::ChecaHora(const QString& modo) {
    QString h = digitos(txtInicio->text());
    if (h.size() < 4)
        h = (QStringLiteral("0000") + h).right(4);
    txtInicio->setText(h);
    // Minutes past 59 would make an impossible moment.
    if (h.size() != 4 || h.toInt() >= 2400 || h.right(2).toInt() > 59)
        return avisa(u("Hora inválida. Corrija e tente novamente."), txtInicio);
    if (modo != core::kModoVerifica)
        txtHistorico->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftDet::ValidaRegistro() {
    txtHistorico->setText(observacaoGravada(txtHistorico->text()));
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
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlLeConfirmacao(nota()));
        if (rs.eof()) {
            // Deleted meanwhile by another station.
            for (QLineEdit* c : {txtCodigoEmpresa, txtCadastro, txtInicio, txtHistorico})
                c->clear();
            lblNomeEmpresa->clear();
            return;
        }
        const QDateTime m = momentoLido(rs.text(QStringLiteral("DATA_ENTREGA")));
        txtCodigoEmpresa->setText(rs.text(QStringLiteral("TRANSP")));
        txtCadastro->setText(m.isValid() ? m.toString(QStringLiteral("ddMMyyyy")) : QString());
        txtInicio->setText(m.isValid() ? m.toString(QStringLiteral("HHmm")) : QString());
        txtHistorico->setText(observacaoLida(rs.text(QStringLiteral("OBSERVACAO"))));
        plat::Recordset p = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
                .arg(core::literalTexto(txtTipoEmpresa->text()), core::literalTexto(txtCodigoEmpresa->text())));
        if (!p.eof())
            lblNomeEmpresa->setText(p.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed());
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

void frmMovVQNftDet::cmdAlterar_Click() {
    QPointer<frmMovVQNftDet> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaRegistro()) {
        if (eu) {
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
            cmdFim->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    DesabilitaAcoes();
    bool feito = false;
    {
        plat::Ampulheta ampulheta;
        try {
            core::gBancoDados().execute(
                sqlAlteraConfirmacao(nota(), txtCodigoEmpresa->text(), digitos(txtCadastro->text()) + digitos(txtInicio->text()),
                                     txtHistorico->text()));
            feito = true;
        } catch (const plat::Erro& e) {
            if (!core::TrataErroEscrita(e))
                return;
        } catch (const std::exception& e) {
            core::MostraErroFatal(e);
            return;
        }
    }
    if (feito)
        CarregaRegistro();
    habilitaAcoes();
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void frmMovVQNftDet::cmdExcluir_Click() {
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
            if (ExcluiComOcorrencias(nota()) == Escrita::Falhou)
                return;
        } else {
            try {
                plat::Ampulheta ampulheta;
                core::gBancoDados().execute(sqlExcluiConfirmacao(nota()));
            } catch (const plat::Erro& e) {
                if (!core::TrataErroEscrita(e))
                    return;
            }
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return;
    }
    if (!eu)
        return;
    CarregaRegistro();
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    close();
}

void frmMovVQNftDet::cmdOcorrencia_Click() { frmMovVQNftAco::abreComoFilha(this, txtEmpresa->text(), txtUnidade->text(), txtNF->text()); }

bool frmMovVQNftDet::podeFechar() {
    // The confirmation screen lists again what this one changed.
    if (!fechando_) {
        fechando_ = true;
        devolve(QStringLiteral("Voltar"));
    }
    return true;
}

} // namespace entrega
