/*
 * Holds the checks and writes that the picking's carrier-change screens share.
 * ValidaTransportadora looks a typed code up in SUPAEMPR inside leituraSegura, which turns a
 * no-current-record error into success and shows any other error in the fatal error box.
 * GravaAlteracoes hands the change statements to core::executaLinhas. definicaoAlteracao and
 * lugaresFaixaTransportadora set the screen's size and control places, and TrocaTransportadora
 * joins them with the carrier range, its check and three buttons.
 */
#include "picking/AlteracaoTransportadora.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Escritas.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace separacao {

namespace {

// Shows the warning, then raises the box's window and focuses the box so the code can be corrected
// at once.
void recusa(QLineEdit* caixa, const QString& mensagem) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    if (QWidget* tela = caixa->window())
        tela->activateWindow();
    caixa->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool ValidaTransportadora(QLineEdit* codigo, QLineEdit* tipo, QLabel* nome) {
    // Cleared first, so a refused code leaves no earlier name on screen.
    nome->clear();
    QString texto = codigo->text().trimmed();
    bool numero = false;
    // Only parsing counts here: "12" passes and "A1" is refused.
    texto.toDouble(&numero);
    if (!numero) {
        recusa(codigo, QStringLiteral("Código da Transportadora inválido. Deve ser > 0 e < 99999"));
        return false;
    }
    core::TrocaApostrofos(texto);
    // Zero-fills to five characters: "42" becomes "00042", which is also written back and used in
    // the lookup.
    const QString cod = (QStringLiteral("00000") + texto).right(5);
    codigo->setText(cod);
    return leituraSegura([&] {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 "
                           "AND AEMPR_CODIGO = %2")
                .arg(core::literalTexto(tipo->text()), core::literalTexto(cod)));
        if (rs.eof()) {
            recusa(codigo, QStringLiteral("Empresa não cadastrada. Verifique e corrija"));
            return false;
        }
        nome->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")));
        // An inactive carrier only warns; the check still returns true.
        if (core::VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
            plat::MsgBox(QStringLiteral("Atenção, Empresa Inativa."), plat::vbExclamation);
        return true;
    });
}

bool leituraSegura(const std::function<bool()>& leitura) {
    try {
        return leitura();
    } catch (const plat::Erro& e) {
        // A no-current-record error falls through to the final true even though leitura did not
        // finish.
        if (e.numero != plat::ErroSemRegistroCorrente) {
            core::MostraErroFatal(e);
            return false;
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    return true;
}

bool GravaAlteracoes(const QStringList& comandos) {
    // Each statement is handed out by index; kMsgGravacaoRecusada is the message shown when
    // related rows refuse a write.
    return core::executaLinhas(int(comandos.size()), [&](int i) -> std::optional<QString> { return comandos[i]; },
                               {.relacionados = kMsgGravacaoRecusada, .restauraPonteiro = true, .cede = true});
}

core::TelaBase::Definicao definicaoAlteracao(const QString& nome, const QString& titulo) {
    return {.nome = nome, .titulo = titulo, .larguraTwips = 9000, .alturaTwips = 3300, .corteNomeEmpresa = 15};
}

TrocaTransportadora::TrocaTransportadora(const QString& nome, const QString& dicaAlterar)
    : FrameFaixa(definicaoAlteracao(nome, QStringLiteral("Alteração de Transportadora")), Modo::Altera) {
    cede_ = true;
    colocaFaixaTransportadora(lugaresFaixaTransportadora(),
                              [this] { return separacao::ValidaTransportadora(txtCodigoEmpresa, txtTipoEmpresa, lblNomeEmpresa); });
    // Three buttons of 1200 x 450 spaced 1260 apart: from kBotoesX = 5160 the last ends at 8880,
    // 120 twips from the 9000 edge, and from kBotoesY = 2730 they end at 3180.
    colocaBotoes(kBotoesX, kBotoesY, 1200, 450, 1260, {Botao::Alterar, Botao::Fim, Botao::Limpar}, dicaAlterar);
}

core::FrameFaixa::LugaresTransportadoras lugaresFaixaTransportadora() {
    // The name label is 9000 - 3180 - 120 = 5700 twips wide, so it also ends 120 twips from the
    // right edge.
    return {.titulo = {120, 120, 3000, 240}, .rotuloInicial = {120, 420, 900, 240}, .inicial = {1080, 390, 900, 300},
            .rotuloFinal = {2160, 420, 700, 240}, .final_ = {2880, 390, 900, 300}, .rotuloNova = {120, 960, 2000, 240},
            .nova = {2160, 930, 900, 300}, .nome = {3180, 930, 9000 - 3180 - 120, 300}, .nomeComBorda = true};
}

} // namespace separacao
