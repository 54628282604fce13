/*
 * Maintains ORVVQMENUSEL, the catalogue of system functions, as a FrameCadastro screen. The
 * constructor lays out the note, labels, boxes, buttons and grid, then hands a Declaracao with the
 * table, key, fields and grid columns to montaCadastro, which drives the generic include, change,
 * delete and navigation. sqlGrade feeds the grid with every catalogue row. PodeExcluir refuses a
 * delete while AUTORIZAMATVQ still holds grants for the code. F2 on the code box opens a lookup of
 * the catalogue.
 */
#include "access/frmTabVQFun.h"

#include "access/AcessoComum.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoFun() {
    // The screen name, caption, the "111" string and the size in twips all go through
    // definicaoAcesso, the same builder the other access screens use.
    return definicaoAcesso(QStringLiteral("frmTabVQFun"), QStringLiteral("Códigos de Funções do Sistema"),
                           QStringLiteral("111"), 10800, 8460);
}

} // namespace

frmTabVQFun::frmTabVQFun() : FrameCadastro(definicaoFun()) {
    lblNota = notaAcesso(*this,
                         QStringLiteral("As informações desta tabela podem ser incluídas automaticamente pela opção "
                                        "\"Incluir/Atualizar Funções\" na opção do menu \"? - Sobre\". "
                                        "Deverá ser executado módulo a módulo."),
                         120, 90, 10560, 540);
    lblNota->setAlignment(Qt::AlignCenter);
    lblNota->setWordWrap(true);

    lblCodigo = rotulo(QStringLiteral("Código da Função"), 120, 720, 1800, 240);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    rotulo(QStringLiteral("Descrição"), 2040, 720, 3000, 240)->setObjectName(QStringLiteral("lblDescrição"));
    rotulo(QStringLiteral("Nome interno da Função"), 120, 1320, 3000, 240)->setObjectName(QStringLiteral("lblNome"));
    rotulo(QStringLiteral("Módulo"), 5460, 1320, 3000, 240)->setObjectName(QStringLiteral("lblModulo"));

    txtCodigo = caixa("txtCódigo", 120, 960, 1500, 285, QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções"));
    txtDescricao = caixa("txtDescrição", 2040, 960, 8640, 285, QStringLiteral("Descrição do menu"));
    txtNome = caixa("txtNome", 120, 1560, 5220, 285, QStringLiteral("Nome interno da função"));
    txtModulo = caixa("txtModulo", 5460, 1560, 5220, 285, QStringLiteral("Módulo da função"));

    // Tab order: Incluir, Excluir, Alterar, Limpar, Fim, Anterior, Próximo;
    // left to right they stand Anterior, Próximo, Incluir, Excluir, Alterar,
    // Limpar, Fim.
    colocaBotoes(7380, 450, {{Botao::Incluir, 3120, 1350, QStringLiteral("Incluir um Código de Função do Sistema")},
                             {Botao::Excluir, 4620, 1350, QStringLiteral("Excluir um Código de Função do Sistema")},
                             {Botao::Alterar, 6120, 1350, QStringLiteral("Alterar os dados da Função do Sistema")},
                             {Botao::Limpar, 7620, 1350},
                             {Botao::Fim, 9120, 1350},
                             {Botao::Anterior, 120, 1350},
                             {Botao::Proximo, 1620, 1350}});
    colocaGrade(120, 2040, 10560, 5160);
    lblComentario->setGeometry(twips(120), twips(7980), twips(10560), twips(285));

    Declaracao d;
    d.tabela = QStringLiteral("ORVVQMENUSEL");
    // The only key part is FUNCAO, eight wide. Blank input is refused with mensagemBranco, an
    // accepted code reloads the grid, and grid cell 0 carries the code back to the box when a row
    // is picked.
    d.chave = {{.controle = txtCodigo,
                .rotulo = lblCodigo,
                .coluna = QStringLiteral("FUNCAO"),
                .largura = 8,
                .mensagemBranco = QStringLiteral("Código de Função do Sistema inválido, verifique e corrija "),
                .recarregaGrade = true,
                .celula = 0}};
    // Only the description is mandatory: when it is empty the message is shown and focus returns
    // to the code box, while name and module may stay blank. Each celula is the grid column that
    // fills the box when a row is chosen.
    d.campos = {
        {.controle = txtDescricao, .coluna = QStringLiteral("DESCRICAO"), .largura = 80, .textoLivre = true,
         .obrigatorio = QStringLiteral("Descrição inválida, não pode estar em branco"), .focoSeVazio = txtCodigo, .celula = 1},
        {.controle = txtNome, .coluna = QStringLiteral("NOME"), .largura = 80, .textoLivre = true, .celula = 2},
        {.controle = txtModulo, .coluna = QStringLiteral("MODULO"), .largura = 80, .textoLivre = true, .celula = 3},
    };

    // These columns follow the SELECT in sqlGrade one for one. The code is right-trimmed, the
    // other three are trimmed, and the description column is flagged eComercial.
    d.colunas = {
        {.titulos = {QStringLiteral("Função")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("FUNCAO")},
        {.titulos = {QStringLiteral("Descrição")}, .eComercial = true, .valor = aparado(QStringLiteral("DESCRICAO"))},
        {.titulos = {QStringLiteral("Nome")}, .valor = aparado(QStringLiteral("NOME"))},
        {.titulos = {QStringLiteral("Módulo")}, .valor = aparado(QStringLiteral("MODULO"))},
    };
    // The description column absorbs the spare width, and one leading column, the code, is fixed.
    d.colunaEstica = 1;
    d.colunasFixas = 1;
    d.mensagemRelacionados = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    montaCadastro(std::move(d));

    aoF2(txtCodigo, [this] {
        // The lookup aliases the columns as Codigo and Nome and sorts by code, in the same order
        // the grid uses.
        consultaCodigo(QStringLiteral("Selecione um Código"),
                       QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ORVVQMENUSEL ORDER BY FUNCAO "));
    });
}

QString frmTabVQFun::sqlGrade() const {
    // ORDER BY 1 sorts on FUNCAO, the first selected column.
    return QStringLiteral("SELECT FUNCAO, DESCRICAO, NOME, MODULO FROM ORVVQMENUSEL ORDER BY 1");
}

bool frmTabVQFun::PodeExcluir() {
    // Counts the grants for the code in the key box across every company and user, with no company
    // filter. literalChave(0) turns the box value into an SQL literal. When the recordset is empty
    // the count is taken as zero, which allows the delete.
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT count(*) AS TITULOS FROM AUTORIZAMATVQ WHERE FUNCAO = ") +
                                                     literalChave(0));
    const long long associados = rs.eof() ? 0 : rs.field(QStringLiteral("TITULOS")).toLongLong();
    if (associados <= 0)
        return true;
    // The normal pointer is restored for the message, and the hourglass is shown again before
    // false refuses the delete.
    plat::restauraPonteiro();
    plat::MsgBox(QStringLiteral("Código de Função do Sistema não pode ser excluído, há registros associados a ele"),
                 plat::vbExclamation);
    plat::mostraAmpulheta();
    return false;
}

} // namespace acesso
