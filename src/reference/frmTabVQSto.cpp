/*
 * Record screen for the delivery-occurrence status codes in table StatusEnv: a code key, a
 * description, and an inactive tick box stored in ATIVO. The constructor lays out the widgets and
 * declares the key, fields and grid columns for montaCadastro. It also wires F2 on the code box to
 * a search by code. sqlGrade fills the grid with every status. PodeExcluir refuses to delete a
 * status that rows of InfoEnvioNFh still use.
 */
#include "reference/frmTabVQSto.h"

#include "reference/CodigoCadastro.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace core;

namespace referencia {

namespace {

// Used both as the declaration's related-records message and in PodeExcluir.
const QString kMsgEmUso = QStringLiteral("Status não pode ser excluído, há registros associados a ele.");

TelaBase::Definicao definicaoSto() {
    return {QStringLiteral("frmTabVQSto"), QStringLiteral("Status de Ocorrência de Entrega de NFe"),
            QStringLiteral("17"), 8565, 5745};
}

} // namespace

frmTabVQSto::frmTabVQSto() : FrameCadastro(definicaoSto()) {
    lblCodigo = rotulo(QStringLiteral("Status"), 90, 120, 1200, 240);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    txtCodigo = caixa("txtCódigo", 90, 390, 765, 285, QStringLiteral("Sigla do Status. F2 - Consulta Status"));
    rotulo(QStringLiteral("Descrição"), 90, 750, 1200, 240)->setObjectName(QStringLiteral("lblDescrição"));
    txtDescricao = caixa("txtDescrição", 90, 1020, 5595, 285, QStringLiteral("Descrição do Status"));
    chkInativo = marca("chkInativo", QStringLiteral("Status Inativo"), 6600, 1035, 1455, 255,
                       QStringLiteral("Selecione para considerar registros associados desativados."));

    // Unlike the carrier screens, Anterior and Próximo come first here, at the left of the row.
    colocaBotoes(5190, 450, {{Botao::Anterior, 90, 950},
                             {Botao::Proximo, 1200, 950},
                             {Botao::Incluir, 2880, 950, QStringLiteral("Incluir um novo Status")},
                             {Botao::Excluir, 3997, 950, QStringLiteral("Excluir um Status")},
                             {Botao::Alterar, 5114, 950, QStringLiteral("Alterar os dados do Status")},
                             {Botao::Limpar, 6231, 950},
                             {Botao::Fim, 7350, 950}});
    colocaGrade(90, 1440, 8385, 3225);
    lblComentario->setGeometry(twips(90), twips(4770), twips(8385), twips(285));

    Declaracao d;
    d.tabela = QStringLiteral("StatusEnv");
    // A single key part: the code box, with its own invalid-code message.
    d.chave = {parteCodigo(txtCodigo, lblCodigo, QStringLiteral("Código de status inválido, verifique e corrija."))};
    // Ticked means inactive: every value other than "S" ticks it.
    d.campos = {{.controle = txtDescricao, .coluna = QStringLiteral("Descricao"), .largura = 30, .textoLivre = true, .celula = 1},
                {.controle = chkInativo,
                 .coluna = QStringLiteral("ATIVO"),
                 .marcado = QStringLiteral("N"),
                 .desmarcado = QStringLiteral("S"),
                 .marcadoSeDiferente = true,
                 .celula = 2}};
    // The three columns follow the order of the fields in sqlGrade: Codigo, Descricao, ATIVO.
    d.colunas = {
        {.titulos = {QStringLiteral("Status")}, .campo = QStringLiteral("Codigo")},
        {.titulos = {QStringLiteral("Descrição")}, .valor = aparado(QStringLiteral("Descricao"))},
        {.titulos = {QStringLiteral("Ativo")}, .alinhamento = plat::AlinhaCentro, .campo = QStringLiteral("ATIVO")},
    };
    // Column 1 is the Descrição column.
    d.colunaEstica = 1;
    d.colunasFixas = 0;
    d.limpaAntesDaChave = false;
    d.mensagemRelacionados = kMsgEmUso;
    d.semCaixaControle = true;
    montaCadastro(std::move(d));

    // A change by the user moves on to the buttons; the screen's own setting
    // of the box (a record loaded, Limpar) does not.
    connect(chkInativo, &QCheckBox::clicked, this, [this] { focaPrimeiraAcao(); });

    // The search lists every status, code first, with the description shown as its name.
    aoF2(txtCodigo, [this] {
        consultaCodigo(QStringLiteral("Selecione um Status"),
                       QStringLiteral("SELECT  Codigo, Descricao as Nome FROM StatusEnv ORDER BY Codigo "));
    });
}

// The query is not filtered: every status shows, sorted by code.
QString frmTabVQSto::sqlGrade() const {
    return QStringLiteral("SELECT Codigo, Descricao, ATIVO  FROM StatusEnv  ORDER BY Codigo ");
}

bool frmTabVQSto::PodeExcluir() {
    // Read before any write, so that a refusal begins no transaction.
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT count(*) AS TITULOS FROM InfoEnvioNFh WHERE STATUS = ") +
                                                     literalChave(0));
    // An empty result counts as zero uses, and any nonzero count refuses the delete.
    const long long emUso = rs.eof() ? 0 : rs.field(QStringLiteral("TITULOS")).toLongLong();
    if (emUso == 0)
        return true;
    // The normal pointer is restored for the message and the hourglass comes back after it, for
    // the work that follows.
    plat::restauraPonteiro();
    plat::MsgBox(kMsgEmUso, plat::vbExclamation);
    plat::mostraAmpulheta();
    return false;
}

} // namespace referencia
