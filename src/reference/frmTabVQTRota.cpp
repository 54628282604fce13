/*
 * Links carriers to delivery routes, one row per carrier and route, with a range screen that gives
 * a carrier, or takes from it, every route whose code lies in a span. frmTabVQTRota declares a
 * carrier-and-route key, the observation and a grid of the current carrier's routes, and
 * confereRota checks each code against GRLAROTA and shows its description. criaFaixa hands out
 * frmTabVQTRotaC, whose ValidaParametros normalizes both bounds and checks their order before
 * copia() describes the table, the route source and the bounds of the operation.
 */
#include "reference/frmTabVQTRota.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

using namespace core;

namespace referencia {

namespace {

// Shared by the F2 lookups of both screens.
const QString kTituloRotas = QStringLiteral("Selecione uma rota de entrega");
const QString kListaRotas = QStringLiteral("SELECT AROTA_CODIGO as Codigo, AROTA_DESCRICAO as Nome FROM GRLAROTA ORDER BY 1 ");

TelaBase::Definicao definicaoRota() {
    return {QStringLiteral("frmTabVQTRota"), QStringLiteral("Transportadora x Rota de Entrega"),
            QStringLiteral("152"), 9720, 9000};
}

TelaBase::Definicao definicaoRotaC() {
    return filhaSimples(QStringLiteral("frmTabVQTRotaC"), QStringLiteral("Associar Rotas de Entrega a Transportadora por faixa"),
                        7200, 3300);
}

// Apostrophes become blanks; blank-padded and cut to the code's width.
QString rota(QString t) {
    TrocaApostrofos(t);
    return completaBrancos(t, 10);
}

} // namespace

frmTabVQTRota::frmTabVQTRota() : FrameTransportadora(definicaoRota()) {
    colocaCodigo({QStringLiteral("Rota de Entrega"), "lblRotaEntrega", 1500, "lblDescRota", 1500, 6000},
                 [this](int x, int y) {
                     return caixa("txtRotaEntrega", x, y, 1300, 285,
                                  QStringLiteral("Informe o código da Rota de Entrega. F2 - Consulta Rotas de Entrega, "
                                                 "F3 - Consulta Rotas de Entrega com Transportadora"),
                                  10);
                 },
                 lblRotaEntrega, txtRotaEntrega, lblDescRota);

    Declaracao d;
    d.tabela = QStringLiteral("TranspRotaVQ");
    // Carrier, then route; the route may be blank, has the all-Z high value and is checked by
    // confereRota, which reads the box itself rather than the passed text. Its grid cell 0 is the
    // ROTA column.
    d.chave = {parteTransportadora(),
               {.controle = txtRotaEntrega,
                .rotulo = lblRotaEntrega,
                .coluna = QStringLiteral("ROTA_ENTREGA"),
                .largura = 10,
                .alta = QStringLiteral("ZZZZZZZZZZ"),
                .aceitaBranco = true,
                .confere = [this](const QString&) { return confereRota(); },
                .celula = 0}};
    CampoDados obs = campoObservacao();
    // Cell 2 is the OBSERVACAO column.
    obs.celula = 2;
    d.campos = {obs};
    d.colunas = {
        // Measured on the spelled-out heading, written without its blanks.
        {.titulos = {QStringLiteral("Rota de Entrega")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("ROTA")},
        {.titulos = {QString()}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("DESCROTA")},
        {.titulos = {QStringLiteral("Observação")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("OBSERVACAO")},
        {.titulos = {QStringLiteral("Ult. Atual.")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("MATRATUAL")},
        {.titulos = {QString()}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 5, .tipoOrdem = plat::TipoOrdem::Numero,
         .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"), .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
    };
    d.colunaEstica = 2;
    montaTransportadora(std::move(d), QStringLiteral("TranspRotaVQ "));

    consultaCodigoF2(*this, txtRotaEntrega, kTituloRotas, kListaRotas);
    // Lists only routes already linked to some carrier, ordered by name instead of by code.
    consultaCodigoF3(*this, txtRotaEntrega, kTituloRotas, [] {
        return QStringLiteral("SELECT AROTA_CODIGO as Codigo, AROTA_DESCRICAO as Nome FROM GRLAROTA "
                                    " WHERE EXISTS (SELECT 1 FROM TranspRotaVQ "
                                    " WHERE ROTA_ENTREGA = AROTA_CODIGO ) "
                                    "ORDER BY 2 ");
    });
}

bool frmTabVQTRota::confereRota() {
    // The code is looked up padded to ten; on a miss the description label keeps its old text.
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral(" SELECT * FROM GRLAROTA WHERE AROTA_CODIGO = ") +
                                                     literalTexto(txtRotaEntrega->text(), 10));
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("Rota de Entrega não cadastrada, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    lblDescRota->setText(rs.text(QStringLiteral("AROTA_DESCRICAO")).trimmed());
    return true;
}

// Only the current carrier's routes, chosen by its type and code literals and joined for the route
// description.
QString frmTabVQTRota::sqlGrade() const {
    return QStringLiteral("SELECT TranspRotaVQ.ROTA_ENTREGA AS ROTA, "
                          "       GRLAROTA.AROTA_DESCRICAO  AS DESCROTA, "
                          "       TranspRotaVQ.OBSERVACAO   AS OBSERVACAO, "
                          "       TranspRotaVQ.MATRATUAL    AS MATRATUAL, "
                          "       TranspRotaVQ.DATAATUAL    AS DATAATUAL "
                          " FROM TranspRotaVQ, GRLAROTA "
                          " WHERE TranspRotaVQ.TIPO_TRANSP = ") +
           literalTipo() + QStringLiteral("  AND  TranspRotaVQ.TRANSP      = ") + literalCodigo() +
           QStringLiteral("  AND  TranspRotaVQ.ROTA_ENTREGA = GRLAROTA.AROTA_CODIGO "
                          " ORDER BY 1 ");
}

// After each load the first heading is overwritten with the unspaced form; the record count is
// unused.
void frmTabVQTRota::AposCarregarGrade(int) { grdconsulta->setTextMatrix(0, 0, QStringLiteral("RotaEntrega")); }

core::FrameFaixa* frmTabVQTRota::criaFaixa() { return new frmTabVQTRotaC; }

// --- The range screen ---------------------------------------------------------------

frmTabVQTRotaC::frmTabVQTRotaC() : FrameFaixa(definicaoRotaC(), Modo::IncluiExclui) {
    std::tie(txtRotaEntregaInicial, txtRotaEntregaFinal) = colocaFaixaCodigos(
        QStringLiteral("Rota de Entrega"),
        {"txtRotaEntregaInicial", QStringLiteral("Informe Rota de Entrega inicial para a copia. F2 - Consulta Rota de Entrega.")},
        {"txtRotaEntregaFinal", QStringLiteral("Informe a Rota de Entrega final para a copia. F2 - Consulta Rota de Entrega.")},
        [this](const char* nome, int x, int y, const QString& dica) { return caixa(nome, x, y, 1300, 285, dica, 10); });
    // The all-Z final bound, the key's high value, is the default, so the range starts out
    // covering every code that sorts at or below it.
    txtRotaEntregaFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    consultaCodigoF2(*this, txtRotaEntregaInicial, kTituloRotas, kListaRotas);
    consultaCodigoF2(*this, txtRotaEntregaFinal, kTituloRotas, kListaRotas);
}

// Restores the constructor's defaults: an empty start and the all-Z end.
void frmTabVQTRotaC::valoresIniciais() {
    txtRotaEntregaInicial->clear();
    txtRotaEntregaFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
}

bool frmTabVQTRotaC::ValidaParametros() {
    txtRotaEntregaInicial->setText(rota(txtRotaEntregaInicial->text()));
    txtRotaEntregaFinal->setText(rota(txtRotaEntregaFinal->text()));
    // Both bounds are already padded, so an empty start is ten blanks and sorts below "A1"
    // followed by blanks. A start above the end is refused with the focus on the final box.
    if (txtRotaEntregaInicial->text() > txtRotaEntregaFinal->text())
        return recusa(QStringLiteral("Rota de Entrega inicial deverá ser menor ou igual a final. Verifique e corrija."),
                      txtRotaEntregaFinal);
    return true;
}

// Routes are taken from GRLAROTA between the two padded code literals and matched to TranspRotaVQ
// rows by route code equal to AROTA_CODIGO.
core::FrameFaixa::Copia frmTabVQTRotaC::copia() const {
    return {.tabela = QStringLiteral("TranspRotaVQ"),
            .origem = QStringLiteral("GRLAROTA"),
            .chaveOrigem = QStringLiteral("AROTA_CODIGO"),
            .chaveTabela = QStringLiteral("TranspRotaVQ.ROTA_ENTREGA"),
            .inicial = literalTexto(txtRotaEntregaInicial->text(), 10),
            .final_ = literalTexto(txtRotaEntregaFinal->text(), 10),
            .colunas = QStringLiteral("AROTA_CODIGO, AROTA_DESCRICAO"),
            .mesmaLinha = QStringLiteral("TranspRotaVQ.ROTA_ENTREGA = AROTA_CODIGO")};
}

} // namespace referencia
