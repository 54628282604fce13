/*
 * Builds the freight expense types screen over DespesasVQ. The constructor lays out the code, the
 * name, an inactive flag inside a Status frame, the buttons and the grid. It then describes key,
 * fields, audit columns and grid columns in a Declaracao taken over by montaCadastro. The
 * FrameCadastro base reads, saves and deletes from that declaration; only the grid query is
 * written here, and its column aliases are the names the grid columns read.
 */
#include "reference/frmTabVQTDesp.h"

#include "reference/CodigoCadastro.h"
#include "core/frames/ModCMDFoc.h"
#include "platform/Grade.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace core;

namespace referencia {

namespace {

// Screen definition passed to the FrameCadastro base; its numbers go through as given.
TelaBase::Definicao definicaoTDesp() {
    return {QStringLiteral("frmTabVQTDesp"), QStringLiteral("Tipos de Despesas de frete"),
            QStringLiteral("151"), 8640, 9405};
}

} // namespace

frmTabVQTDesp::frmTabVQTDesp() : FrameCadastro(definicaoTDesp()) {
    lblCodigo = rotulo(QStringLiteral("Despesa"), 120, 120, 1200, 240);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    txtCodigo = caixa("txtCódigo", 120, 360, 645, 285, QStringLiteral("Informe o Código da Despesa, F2 - Consulta Despesas "));
    rotulo(QStringLiteral("Descrição"), 120, 720, 1200, 240)->setObjectName(QStringLiteral("lblDescrição"));
    txtDescricao = caixa("txtDescrição", 120, 960, 6600, 285, QStringLiteral("Descrição da Despesa."));

    // The check box is placed in screen coordinates offset from the frame's origin: 6840 + 360
    // across and 600 + 260 down.
    auto* moldura = new QGroupBox(QStringLiteral("Status"), this);
    moldura->setGeometry(twips(6840), twips(600), twips(1575), twips(675));
    chkInativa = marca("chkInativa", QStringLiteral("Inativa"), 6840 + 360, 600 + 260, 975, 255,
                       QStringLiteral("Selecione para bloquear lançamentos para esta Despesa."));

    // Each entry gives the button, its left position and width, and for some a hint.
    colocaBotoes(8835, 450, {{Botao::Anterior, 120, 950},
                             {Botao::Proximo, 1200, 950},
                             {Botao::Incluir, 3120, 950, QStringLiteral("Incluir uma nova Despesa de frete no cadastro")},
                             {Botao::Excluir, 4200, 950, QStringLiteral("Excluir a Despesa de frete")},
                             {Botao::Alterar, 5280, 950, QStringLiteral("Alterar os dados da Despesa de frete no cadastro")},
                             {Botao::Limpar, 6360, 950},
                             {Botao::Fim, 7440, 950}});
    colocaGrade(120, 1440, 8415, 6825);
    lblComentario->setGeometry(twips(120), twips(8430), twips(8415), twips(285));

    Declaracao d;
    d.tabela = QStringLiteral("DespesasVQ");
    // The key is the single code part, refused when blank with the given message.
    d.chave = {parteCodigo(txtCodigo, lblCodigo, QStringLiteral("Código inválido, não pode estar em branco."))};
    // Enter in the name or in the check box goes straight to the buttons;
    // the check box is reached with Tab or the mouse.
    d.campos = {{.controle = txtDescricao,
                 .coluna = QStringLiteral("Nome"),
                 .largura = 50,
                 .textoLivre = true,
                 .obrigatorio = QStringLiteral("Descrição inválida, não pode estar em branco"),
                 .celula = 1},
                {.controle = chkInativa, .coluna = QStringLiteral("Inativa"), .celula = 2, .naCadeia = false}};
    // The base stamps the change date and user into these two columns; the grid shows them as
    // "Ult. Alteração" and the date column.
    d.colunaData = QStringLiteral("DataAtual");
    d.colunaMatricula = QStringLiteral("CodigoMatricula");
    d.colunas = {
        {.titulos = {QStringLiteral("Despesa")}, .campo = QStringLiteral("CODIGO")},
        {.titulos = {QStringLiteral("Descrição")}, .valor = aparado(QStringLiteral("NOME"))},
        {.titulos = {QStringLiteral("Inativa")}, .alinhamento = plat::AlinhaCentro, .campo = QStringLiteral("INATIVA")},
        {.titulos = {QStringLiteral("Ult. Alteração")}, .alinhamento = plat::AlinhaCentro,
         .valor = aparado(QStringLiteral("CODIGOMATRICULA"))},
        // The date sorts through its hidden "YYYYMMDD" key, oldest first on
        // the grid's first sort.
        {.titulos = {QString()}, .chaveOrdem = 5, .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso,
         .amostra = QStringLiteral("99/99/9999"), .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
    };
    // The description column takes the spare width, and the code column stays fixed when scrolling
    // sideways.
    d.colunaEstica = 1;
    d.colunasFixas = 1;
    // The first message is shown when related rows stop a deletion; the second when the record is
    // blocked.
    d.mensagemRelacionados = QStringLiteral("Despesa de frete não pode ser excluída, há registros associados a ela.");
    d.mensagemBloqueioExclusao = kMsgRegistroBloqueado + QLatin1Char('.');
    d.ignoraObjetoInvalidoNaExclusao = true;
    d.semCaixaControle = true;
    montaCadastro(std::move(d));

    // Lists every expense type, inactive ones included, ordered by code.
    aoF2(txtCodigo, [this] {
        consultaCodigo(QStringLiteral("Selecione uma Despesa de frete"),
                       QStringLiteral("SELECT Codigo  as Codigo, Nome as Nome FROM DespesasVQ ORDER BY Codigo "));
    });
}

// The upper-case aliases are the names the grid columns read through campo, aparado, data and
// chaveDeData.
QString frmTabVQTDesp::sqlGrade() const {
    return QStringLiteral("SELECT DespesasVQ.Codigo AS CODIGO, "
                          "       DespesasVQ.Nome AS NOME, "
                          "       DespesasVQ.Inativa AS INATIVA, "
                          "       DespesasVQ.DataAtual AS DATAATUAL, "
                          "       DespesasVQ.CodigoMatricula AS CODIGOMATRICULA "
                          " FROM DespesasVQ "
                          " ORDER BY 1 ");
}

} // namespace referencia
