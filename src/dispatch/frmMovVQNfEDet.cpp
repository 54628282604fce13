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

QString semFinal(QString t) {
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

core::TelaBase::Definicao definicaoDet() {
    core::TelaBase::Definicao d;
    d.nome = QStringLiteral("frmMovVQNfEDet");
    d.titulo = u("Detalhe da Saída da Nota Fiscal");
    // No help topic: F1 does nothing here.
    d.larguraTwips = 9000;
    d.alturaTwips = 3900;
    d.legendaSimples = true;
    return d;
}

struct Parceiro {
    QString nome;
    QString status;
};

// The partner of that type and code; none when it is not registered.
std::optional<Parceiro> parceiro(const QString& tipo, const QString& codigo) {
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
            .arg(core::literalTexto(tipo), core::literalTexto(codigo)));
    if (rs.eof())
        return std::nullopt;
    return Parceiro{semFinal(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL"))), rs.text(QStringLiteral("AEMPR_STATUS"))};
}

// The UF's name; empty when the table does not have it.
QString nomeUF(const QString& uf, bool* achou = nullptr) {
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = %1 ORDER BY UNIDADE_FEDERACAO").arg(core::literalTexto(uf)));
    if (achou)
        *achou = !rs.eof();
    return rs.eof() ? QString() : semFinal(rs.text(QStringLiteral("DESCRICAO_UF")));
}

} // namespace

frmMovVQNfEDet::frmMovVQNfEDet() : TelaBase(definicaoDet()) {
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
    rot("Dados da Saída da Nota Fiscal ", 120, 720, 3000);
    rot("Transportadora", 120, 1020, 1600);
    txtTipoEmpresa = caixa("txtTipoEmpresa", 120, 1260, 300, 300, QString(), 1);
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->hide();
    txtTipoEmpresa->setFocusPolicy(Qt::NoFocus);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 120, 1260, 800, 300, u("Informe o código da Transportadora. F2- Consulta Empresa "), 5);
    lblNomeEmpresa = rotulo(QString(), 1020, 1260, 5000, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    rot("Data da Saída", 6200, 1020, 1600);
    txtCadastro = caixaData("txtCadastro", 6200, 1260, 1250, 300, u("Informe a data de saída da NF. F2 - Consulta o Calendário."));
    rot("Placa", 120, 1680, 1000);
    txtPlaca = caixa("txtPlaca", 120, 1920, 1100, 300, u("Registre o número da placa do caminhão."), 8);
    rot("UF", 1340, 1680, 500);
    txtUF = caixa("txtUF", 1340, 1920, 500, 300, u("Informe a unidade de federação da placa"), 2);
    lblDescUF = rotulo(QString(), 1960, 1920, 2400, 300);
    lblDescUF->setObjectName(QStringLiteral("lblDescUF"));
    rot("Observação", 4440, 1680, 1600);
    txtHistorico = caixa("txtHistorico", 4440, 1920, 4440, 300, u("Registre uma observação."), 45);

    int x = 3780;
    const std::pair<QPushButton**, std::pair<const char*, const char*>> botoes[] = {
        {&cmdAlterar, {"cmdAlterar", "&Alterar"}},
        {&cmdLimpar, {"cmdLimpar", "&Limpar"}},
        {&cmdFim, {"cmdFim", "&Voltar"}},
    };
    for (const auto& [b, nl] : botoes) {
        *b = botao(nl.first, u(nl.second), x, 3150, 1500, 450, nl.first == std::string("cmdFim") ? u("Termina o programa") : QString());
        x += 1740;
    }
    lblComentario->setGeometry(core::twips(120), core::twips(2640), core::twips(8760), core::twips(300));
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQNfEDet::cmdAlterar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        CarregaRegistro();
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Leaving the plate or the observation blanks what may not be stored.
    connect(txtPlaca, &QLineEdit::editingFinished, this, &frmMovVQNfEDet::limpaPlaca);
    connect(txtHistorico, &QLineEdit::editingFinished, this, &frmMovVQNfEDet::limpaHistorico);

    cadeia({txtCodigoEmpresa, txtCadastro, txtPlaca, txtUF, txtHistorico});
    aoEnter(txtCodigoEmpresa, [this](const QString& m) { return ChecaTransportadora(m); });
    aoEnter(txtCadastro, [this](const QString& m) { return ChecaData(m); });
    aoEnter(txtPlaca, [this](const QString& m) {
        if (m != core::kModoVerifica)
            txtUF->setFocus(Qt::OtherFocusReason);
        return true;
    });
    aoEnter(txtUF, [this](const QString& m) { return ChecaUF(m); });
    aoEnter(txtHistorico, [this](const QString& m) {
        if (m != core::kModoVerifica) {
            if (cmdAlterar->isEnabled())
                cmdAlterar->setFocus(Qt::OtherFocusReason);
            else if (cmdFim->isEnabled())
                cmdFim->setFocus(Qt::OtherFocusReason);
        }
        return true;
    });
    aoF2(txtCadastro, [this] {
        if (digitos(txtCadastro->text()).isEmpty() || digitos(txtCadastro->text()) == kSemSaida)
            txtCadastro->setText(core::ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")));
        core::AbreCalendario(txtCadastro);
        txtCadastro->setFocus(Qt::OtherFocusReason);
    });
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    core::consultaCodigoF2(*this, txtUF, u("Selecione uma Unidade de Federação"),
                           QStringLiteral("SELECT UNIDADE_FEDERACAO AS CODIGO, DESCRICAO_UF AS NOME FROM GRLAUFED ORDER BY 1 "));
}

NotaSaida frmMovVQNfEDet::nota() const { return {txtEmpresa->text(), txtUnidade->text(), txtNF->text(), tipoNf_, serieNf_}; }

bool frmMovVQNfEDet::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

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

bool frmMovVQNfEDet::ChecaTransportadora(const QString& modo) {
    lblNomeEmpresa->clear();
    QString t = txtCodigoEmpresa->text();
    core::TrocaApostrofos(t);
    t = t.trimmed();
    bool numerico = !t.isEmpty();
    for (QChar c : t)
        numerico = numerico && c.isDigit();
    if (!numerico)
        return avisa(u("Código da Transportadora inválido. Deve ser > 0 e < 99999"), txtCodigoEmpresa);
    // The save writes the code alone: a partner of another kind would leave
    // the invoice naming a code that is no carrier.
    if (txtTipoEmpresa->text() != QLatin1String("T"))
        return avisa(u("Tipo da Empresa inválido, deve ser T-Transportadora "), txtCodigoEmpresa);
    txtCodigoEmpresa->setText((QStringLiteral("00000") + t).right(5));
    try {
        const auto p = parceiro(txtTipoEmpresa->text(), txtCodigoEmpresa->text());
        if (!p)
            return avisa(u("Empresa não cadastrada. Verifique e corrija"), txtCodigoEmpresa);
        lblNomeEmpresa->setText(p->nome);
        if (core::VerificaEmpresaInativa(p->status))
            plat::MsgBox(u("Atenção, Empresa Inativa."), plat::vbExclamation);
        // An invoice in a load keeps its load's carrier.
        if (const auto carga = CargaDaNota(nota());
            carga && carga->tipo + carga->codigo != txtTipoEmpresa->text() + txtCodigoEmpresa->text())
            return avisa(mensagemCarga(*carga), txtCodigoEmpresa);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    if (modo != core::kModoVerifica)
        txtCadastro->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNfEDet::ChecaData(const QString& modo) {
    QString v = digitos(txtCadastro->text());
    if (v.isEmpty() || v == kSemSaida) {
        txtCadastro->setText(kSemSaida);
        if (modo != core::kModoVerifica)
            txtPlaca->setFocus(Qt::OtherFocusReason);
        return true;
    }
    core::CompletaAnoData(v);
    const QDate d = QDate::fromString(v, QStringLiteral("ddMMyyyy"));
    if (v.size() != 8 || !d.isValid())
        return avisa(u("Data Inválida. Verifique e corrija."), txtCadastro);
    try {
        if (d > core::ObtemDataHoraServidor().date())
            return avisa(u("Data maior que hoje. Corrija e tente novamente."), txtCadastro);
        txtCadastro->setText(v);
        if (!DiaUtil(d))
            return avisa(u("Data improdutiva. Corrija e tente novamente."), txtCadastro);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    if (modo != core::kModoVerifica)
        txtPlaca->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNfEDet::ChecaUF(const QString& modo) {
    lblDescUF->clear();
    if (txtUF->text().isEmpty()) {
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
    QPointer<frmMovVQNfEDet> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu) {
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
            cmdFim->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    cmdAlterar->setEnabled(false);
    // DDMMYYYY of the box as YYYYMMDD; "00000000" stays.
    const QString d = digitos(txtCadastro->text());
    const QString data = d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : kSemSaida;
    Escrita feita;
    {
        plat::Ampulheta ampulheta;
        feita = GravaSaida(nota(), txtCodigoEmpresa->text(), data,
                           notaTransporteGravada({txtPlaca->text(), txtUF->text(), txtHistorico->text()}));
    }
    if (feita == Escrita::Falhou || !eu)
        return;
    // After a save and after a lock alike, the invoice as stored.
    CarregaRegistro();
    cmdAlterar->setEnabled(true);
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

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
        txtCadastro->setText(saida == kSemSaida ? kSemSaida : saida.mid(6, 2) + saida.mid(4, 2) + saida.left(4));
        const NotaTransporte n = notaTransporteLida(rs.text(QStringLiteral("ANFCD_OBS_TRNS")));
        txtPlaca->setText(n.placa);
        txtUF->setText(n.uf);
        txtHistorico->setText(n.texto);
        tipoNf_ = rs.text(QStringLiteral("ANFCD_TIPO_NF"));
        serieNf_ = rs.text(QStringLiteral("ANFCD_SERIE_NF"));
        const auto p = parceiro(txtTipoEmpresa->text(), txtCodigoEmpresa->text());
        lblNomeEmpresa->setText(p ? p->nome : QString());
        lblDescUF->setText(n.uf.trimmed().isEmpty() ? QString() : nomeUF(n.uf));
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

void frmMovVQNfEDet::LeFiscal() {
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlLeFiscal(nota()));
        tipoNf_ = rs.eof() ? QString() : rs.text(QStringLiteral("TIPO_NF"));
        serieNf_ = rs.eof() ? QString() : rs.text(QStringLiteral("SERIE_NF"));
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
}

bool frmMovVQNfEDet::podeFechar() {
    // The exit screen lists again what this one changed.
    if (!fechando_) {
        fechando_ = true;
        devolve(QStringLiteral("Voltar"));
    }
    return true;
}

} // namespace despacho
