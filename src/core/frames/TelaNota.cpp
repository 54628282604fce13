/*
 * Lays out and checks the parts shared by the invoice detail screens: the invoice row, the carrier
 * and date fields, and the row of action buttons. The carrier box's Enter handler looks up the
 * typed code in SUPAEMPR through recusaTransportadora, then runs the screen's own extra check. It
 * moves the focus to the date box only outside the check-only mode. A write is bracketed by
 * comecaGravacao and terminaGravacao, which switch the standard buttons off and on. The first
 * close hands "Voltar" to the parent.
 */
#include "core/frames/TelaNota.h"

#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace core {

QString recusaTransportadora(const QString& tipo, QString& codigo, QString& nome, bool& inativa) {
    // The outputs are reset first, so a refusal never leaves an earlier name or inactive flag
    // behind.
    nome.clear();
    inativa = false;
    QString t = codigo;
    TrocaApostrofos(t);
    t = t.trimmed();
    // Empty text is not numeric, and every character must be a digit, so a sign or an inner space
    // is refused.
    bool numerico = !t.isEmpty();
    for (QChar c : t)
        numerico = numerico && c.isDigit();
    // A code of more than five digits would name another carrier once cut.
    if (!numerico || t.toLongLong() > 99999)
        return QString::fromUtf8("Código da Transportadora inválido. Deve ser > 0 e < 99999");
    // The write takes the code alone: a partner of another kind would be
    // stored as a code that is no carrier.
    if (tipo != QLatin1String("T"))
        return QString::fromUtf8("Tipo da Empresa inválido, deve ser T-Transportadora ");
    // The code is zero-filled only after it passes, so a refused code comes back as typed: " 42 "
    // trims to "42", "00000"+"42" is "0000042", and right(5) gives "00042".
    codigo = (QStringLiteral("00000") + t).right(5);
    plat::Recordset rs = gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
            .arg(literalTexto(tipo), literalTexto(codigo)));
    // No row for this kind and code means a refusal, and the name stays empty.
    if (rs.eof())
        return QString::fromUtf8("Empresa não cadastrada. Verifique e corrija");
    nome = rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed();
    inativa = VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS")));
    return QString();
}

void TelaNota::colocaNota(const char* dados, int maximoCodigo, const char* rotuloData, const char* dicaData) {
    using C = Controle;
    colocaControles({
        {C::Rotulo, nullptr, "Empresa", 120, 60, 900, 225},
        {C::CaixaFixa, "txtEmpresa", nullptr, 120, 300, 600, 300, &txtEmpresa, 2},
        {C::Rotulo, nullptr, "Unidade", 900, 60, 1200, 225},
        {C::CaixaFixa, "txtUnidade", nullptr, 900, 300, 1200, 300, &txtUnidade, 8},
        {C::Rotulo, nullptr, "Nº da Nota Fiscal", 2280, 60, 1600, 225},
        {C::CaixaFixa, "txtNF", nullptr, 2280, 300, 1400, 300, &txtNF, 10},
        {C::Rotulo, nullptr, "Emissão", 3900, 60, 1200, 225},
        {C::DataFixa, "txtEmissão", nullptr, 3900, 300, 1250, 300, &txtEmissao},
        {C::Rotulo, nullptr, dados, 120, 720, 3000, 225},
        {C::Rotulo, nullptr, "Transportadora", 120, 1020, 1600, 225},
        {C::Caixa, "txtTipoEmpresa", nullptr, 120, 1260, 300, 300, &txtTipoEmpresa, 1},
    });
    // The kind box is fixed at "T" and hidden at the code box's place, so the check's kind test
    // always sees the carrier kind.
    txtTipoEmpresa->setText(QStringLiteral("T"));
    txtTipoEmpresa->hide();
    colocaControles({
        {C::Caixa, "txtCódigoEmpresa", "Informe o código da Transportadora. F2- Consulta Empresa ", 120, 1260, 800, 300,
         &txtCodigoEmpresa, maximoCodigo},
        {C::Rotulo, "lblNomeEmpresa", nullptr, 1020, 1260, 5000, 300, &lblNomeEmpresa},
        {C::Rotulo, nullptr, rotuloData, 6200, 1020, 1600, 225},
        {C::Data, "txtCadastro", dicaData, 6200, 1260, 1250, 300, &txtCadastro},
    });
}

void TelaNota::colocaAcoes(int x, int y, std::initializer_list<Acao> acoes) {
    for (const Acao& a : acoes) {
        // The name's bytes are compared, so only the button named "cmdFim" gets the hint.
        const bool voltar = QByteArrayView(a.nome) == "cmdFim";
        *a.botao = botao(a.nome, QString::fromUtf8(a.legenda), x, y, 1500, 450,
                         voltar ? QStringLiteral("Termina o programa") : QString());
        // Each step is the 1500-twip width plus a 240-twip gap: starting at x=120, the buttons sit
        // at 120, 1860 and 3600.
        x += 1740;
    }
}

void TelaNota::ligaLimparVoltar() {
    // colocaNota and colocaAcoes must have run first, since cmdLimpar, cmdFim and txtCodigoEmpresa
    // are used here.
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        CarregaRegistro();
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

bool confereTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome) {
    QString c = codigo->text(), n;
    bool inativa = false;
    nome->clear();
    const QString recusa = recusaTransportadora(tipo->text(), c, n, inativa);
    // The box is rewritten only when the zero-fill changed the code, which leaves untouched boxes
    // alone.
    if (c != codigo->text())
        codigo->setText(c);
    if (!recusa.isEmpty()) {
        plat::MsgBox(recusa, plat::vbExclamation);
        // The message box took the activation, so the window is activated again before the focus
        // returns to the code box.
        codigo->window()->activateWindow();
        codigo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    nome->setText(n);
    if (inativa)
        plat::MsgBox(QString::fromUtf8("Atenção, Empresa Inativa."), plat::vbExclamation);
    return true;
}

bool TelaNota::confereTransportadora() { return core::confereTransportadora(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa); }

void TelaNota::checaTransportadora(std::function<bool()> confereMais) {
    aoEnter(txtCodigoEmpresa, [this, confereMais = std::move(confereMais)](const QString& modo) {
        try {
            // The screen's own check runs only after the carrier is accepted.
            if (!confereTransportadora() || (confereMais && !confereMais()))
                return false;
        } catch (const std::exception& e) {
            // An exception is shown as fatal, and the handler reports a failure.
            MostraErroFatal(e);
            return false;
        }
        if (modo != kModoVerifica)
            txtCadastro->setFocus(Qt::OtherFocusReason);
        return true;
    });
}

std::optional<QDate> TelaNota::dataDigitada(QString& digitado) {
    digitado = digitos(txtCadastro->text());
    // The date box's mask characters are stripped before the year is completed, and the result
    // must then be eight digits forming a real ddMMyyyy date.
    CompletaAnoData(digitado);
    const QDate d = QDate::fromString(digitado, QStringLiteral("ddMMyyyy"));
    if (digitado.size() != 8 || !d.isValid()) {
        avisa(QString::fromUtf8("Data Inválida. Verifique e corrija."), txtCadastro);
        return std::nullopt;
    }
    return d;
}

bool TelaNota::confereDiaUtil(const QDate& dia) {
    try {
        if (!DiaUtil(dia))
            return avisa(QString::fromUtf8("Data improdutiva. Corrija e tente novamente."), txtCadastro);
    } catch (const std::exception& e) {
        MostraErroFatal(e);
        return false;
    }
    return true;
}

void TelaNota::focaAlterarOuVoltar() {
    if (cmdAlterar->isEnabled())
        cmdAlterar->setFocus(Qt::OtherFocusReason);
    else if (cmdFim->isEnabled())
        cmdFim->setFocus(Qt::OtherFocusReason);
}

bool TelaNota::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TelaNota::comecaGravacao(const std::function<bool()>& valida) {
    // valida may end with the screen destroyed, so the buttons are restored only while the guarded
    // pointer still holds it.
    QPointer<TelaNota> eu(this);
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // On success the buttons stay disabled until the caller ends the write with terminaGravacao.
    if (valida())
        return true;
    if (eu)
        terminaGravacao();
    return false;
}

void TelaNota::terminaGravacao() {
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

bool TelaNota::podeFechar() {
    // fechando_ makes the hand-back to the parent happen once, however often the close is asked;
    // the screen always lets itself close.
    if (!fechando_) {
        fechando_ = true;
        devolve(QStringLiteral("Voltar"));
    }
    return true;
}

} // namespace core
