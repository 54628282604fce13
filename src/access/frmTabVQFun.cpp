#include "access/frmTabVQFun.h"

#include "access/AcessoComum.h"
#include "core/ModCMDFoc.h"
#include "core/Sql.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"
#include "core/Globais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoFun() {
    TelaBase::Definicao d;
    d.nome = QStringLiteral("frmTabVQFun");
    d.titulo = QStringLiteral("Códigos de Funções do Sistema");
    d.funcao = QStringLiteral("111");
    d.larguraTwips = 10800;
    d.alturaTwips = 8460;
    d.corteNomeEmpresa = 15;
    return d;
}



} // namespace

frmTabVQFun::frmTabVQFun() : FrameCadastro(definicaoFun()) {
    lblNota = rotulo(QStringLiteral("As informações desta tabela podem ser incluídas automaticamente pela opção "
                                    "\"Incluir/Atualizar Funções\" na opção do menu \"? - Sobre\". "
                                    "Deverá ser executado módulo a módulo."),
                     120, 90, 10560, 540);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setAlignment(Qt::AlignCenter);
    lblNota->setWordWrap(true);
    QFont f = lblNota->font();
    f.setBold(true);
    lblNota->setFont(f);
    QPalette p = lblNota->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lblNota->setPalette(p);

    lblCodigo = rotulo(QStringLiteral("Código da Função"), 120, 720, 1800, 240);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    rotulo(QStringLiteral("Descrição"), 2040, 720, 3000, 240)->setObjectName(QStringLiteral("lblDescrição"));
    rotulo(QStringLiteral("Nome interno da Função"), 120, 1320, 3000, 240)->setObjectName(QStringLiteral("lblNome"));
    rotulo(QStringLiteral("Módulo"), 5460, 1320, 3000, 240)->setObjectName(QStringLiteral("lblModulo"));

    txtCodigo = caixa("txtCódigo", 120, 960, 1500, 285, QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções"), 8);
    txtDescricao = caixa("txtDescrição", 2040, 960, 8640, 285, QStringLiteral("Descrição do menu"), 80);
    txtNome = caixa("txtNome", 120, 1560, 5220, 285, QStringLiteral("Nome interno da função"), 80);
    txtModulo = caixa("txtModulo", 5460, 1560, 5220, 285, QStringLiteral("Módulo da função"), 80);

    // Tab order: Incluir, Excluir, Alterar, Limpar, Fim, Anterior, Próximo;
    // left to right they stand Anterior, Próximo, Incluir, Excluir, Alterar,
    // Limpar, Fim.
    const int y = 7380, l = 1350, a = 450;
    botao("cmdIncluir", QStringLiteral("&Incluir"), 3120, y, l, a, QStringLiteral("Incluir um Código de Função do Sistema"));
    botao("cmdExcluir", QStringLiteral("&Excluir"), 4620, y, l, a, QStringLiteral("Excluir um Código de Função do Sistema"));
    botao("cmdAlterar", QStringLiteral("&Alterar"), 6120, y, l, a, QStringLiteral("Alterar os dados da Função do Sistema"));
    botao("cmdLimpar", QStringLiteral("&Limpar"), 7620, y, l, a, QStringLiteral("Cancelar a operação em andamento"));
    botao("cmdFim", QStringLiteral("&Fim"), 9120, y, l, a, QStringLiteral("Terminar a execução do programa"));
    botao("cmdAnterior", QStringLiteral("A&nterior"), 120, y, l, a, QStringLiteral("Exibir o registro anterior"));
    botao("cmdPróximo", QStringLiteral("&Próximo"), 1620, y, l, a, QStringLiteral("Exibir o próximo registro"));

    auto* grade = new plat::Grade;
    coloca(grade, "grdconsulta", 120, 2040, 10560, 5160, kDicaGradeCadastro);
    lblComentario->setGeometry(twips(120), twips(7980), twips(10560), twips(285));

    Declaracao d;
    ParteChave codigo;
    codigo.controle = txtCodigo;
    codigo.rotulo = lblCodigo;
    codigo.coluna = QStringLiteral("FUNCAO");
    codigo.largura = 8;
    codigo.mensagemBranco = QStringLiteral("Código de Função do Sistema inválido, verifique e corrija ");
    codigo.recarregaGrade = true;
    codigo.celula = 0;
    d.chave = {codigo};

    CampoDados descricao;
    descricao.controle = txtDescricao;
    descricao.coluna = QStringLiteral("DESCRICAO");
    descricao.largura = 80;
    descricao.textoLivre = true;
    descricao.obrigatorio = QStringLiteral("Descrição inválida, não pode estar em branco");
    descricao.focoSeVazio = txtCodigo;
    descricao.celula = 1;
    CampoDados nome = descricao;
    nome.controle = txtNome;
    nome.coluna = QStringLiteral("NOME");
    nome.obrigatorio.clear();
    nome.celula = 2;
    CampoDados modulo = nome;
    modulo.controle = txtModulo;
    modulo.coluna = QStringLiteral("MODULO");
    modulo.celula = 3;
    d.campos = {descricao, nome, modulo};

    d.colunas = {
        {.titulos = {QStringLiteral("Função")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("FUNCAO")},
        {.titulos = {QStringLiteral("Descrição")}, .eComercial = true, .valor = aparado(QStringLiteral("DESCRICAO"))},
        {.titulos = {QStringLiteral("Nome")}, .valor = aparado(QStringLiteral("NOME"))},
        {.titulos = {QStringLiteral("Módulo")}, .valor = aparado(QStringLiteral("MODULO"))},
    };
    d.colunaEstica = 1;
    d.colunasFixas = 1;
    d.mensagemRelacionados = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
    d.chaveAlta = QStringLiteral("ZZZZZZZZ");
    d.chaveBaixa = QString(8, QLatin1Char(' '));
    montaCadastro(std::move(d));

    aoF2(txtCodigo, [this] {
        consultaCodigo(QStringLiteral("Selecione um Código"),
                       QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ORVVQMENUSEL ORDER BY FUNCAO "));
    });
}

QString frmTabVQFun::sqlChave() const {
    return QStringLiteral("SELECT * FROM ORVVQMENUSEL WHERE FUNCAO = ") + literalTexto(txtCodigo->text(), 8) +
           QStringLiteral(" ORDER BY FUNCAO");
}

QString frmTabVQFun::sqlGrade() const {
    return QStringLiteral("SELECT FUNCAO, DESCRICAO, NOME, MODULO FROM ORVVQMENUSEL ORDER BY 1");
}

QString frmTabVQFun::sqlGravacao(Acao acao) const {
    const QString codigo = literalTexto(txtCodigo->text(), 8);
    switch (acao) {
    case Incluir:
        return QStringLiteral("INSERT INTO ORVVQMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (") + codigo +
               QStringLiteral(", ") + literalTexto(txtDescricao->text(), 80) + QStringLiteral(", ") +
               literalTexto(txtNome->text(), 80) + QStringLiteral(", ") + literalTexto(txtModulo->text(), 80) +
               QStringLiteral(")");
    case Alterar:
        return QStringLiteral("UPDATE ORVVQMENUSEL SET DESCRICAO = ") + literalTexto(txtDescricao->text(), 80) +
               QStringLiteral(", NOME = ") + literalTexto(txtNome->text(), 80) + QStringLiteral(", MODULO = ") +
               literalTexto(txtModulo->text(), 80) + QStringLiteral(" WHERE FUNCAO = ") + codigo;
    case Excluir:
        return QStringLiteral("DELETE FROM ORVVQMENUSEL WHERE FUNCAO = ") + codigo;
    }
    return {};
}

QString frmTabVQFun::sqlNavegacao(bool anterior, const QString& chave) const {
    return anterior ? QStringLiteral("SELECT * FROM ORVVQMENUSEL WHERE FUNCAO < ") + literalTexto(chave, 8) +
                          QStringLiteral(" ORDER BY FUNCAO DESC")
                    : QStringLiteral("SELECT * FROM ORVVQMENUSEL WHERE FUNCAO > ") + literalTexto(chave, 8) +
                          QStringLiteral(" ORDER BY FUNCAO");
}

bool frmTabVQFun::PodeExcluir() {
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT count(*) AS TITULOS FROM AUTORIZAMATVQ WHERE FUNCAO = ") +
                                                     literalTexto(txtCodigo->text(), 8));
    const long long associados = rs.eof() ? 0 : rs.field(QStringLiteral("TITULOS")).toLongLong();
    if (associados <= 0)
        return true;
    plat::restauraPonteiro();
    plat::MsgBox(QStringLiteral("Código de Função do Sistema não pode ser excluído, há registros associados a ele"),
                 plat::vbExclamation);
    plat::mostraAmpulheta();
    return false;
}

} // namespace acesso
