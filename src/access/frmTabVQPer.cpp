/*
 * Maintains AUTORIZAMATVQ, the functions granted to each user in the login company, keyed by
 * registration number and function code, on top of CadastroPorMatricula. The grid lists the
 * number's grants, with the catalogue description and module where the code exists in
 * ORVVQMENUSEL. Three extra buttons act on the number last accepted: they delete all its grants,
 * open the copy screen or open the by-module screen. matriculaValidada_ and haConcessoes_ decide
 * when those buttons are enabled, and acceptance, editing, writes, grid loads and clearing update
 * them.
 */
#include "access/frmTabVQPer.h"

#include "access/AcessoComum.h"
#include "access/frmTabVQPerCop.h"
#include "access/frmTabVQPerMod.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoPer() {
    return definicaoAcesso(QStringLiteral("frmTabVQPer"), QStringLiteral("Cadastro de Autorizações"),
                           QStringLiteral("112"), 12600, 8520);
}

// The window that moves a screen: its child window inside the main window.
QWidget* janela(QWidget* tela) {
    // A screen hosted in the MDI area has a QMdiSubWindow parent, and that window is the one to
    // move; otherwise the screen itself is moved.
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : tela;
}

} // namespace

frmTabVQPer::frmTabVQPer() : CadastroPorMatricula(definicaoPer()) {
    lblNota = notaAcesso(*this, QStringLiteral("Usuários com autorização plena ao sistema não deverão ser cadastrados"), 120, 90,
                         12360, 285);

    lblMatricula = rotulo(QStringLiteral("Matrícula"), 120, 450, 1800, 240);
    lblMatricula->setObjectName(QStringLiteral("lblMatricula"));
    lblFuncao = rotulo(QStringLiteral("Função"), 120, 1050, 1200, 240);
    lblFuncao->setObjectName(QStringLiteral("lblFunção"));
    rotulo(QStringLiteral("Observação"), 1440, 1050, 3000, 240)->setObjectName(QStringLiteral("lblDescrição"));

    txtMatricula = caixa("txtMatricula", 120, 690, 1800, 285,
                         QStringLiteral("Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Usuários com "
                                        "autorizações previamente cadastradas"));
    lblNomeUsuario = rotuloComBorda(*this, "lblNomeUsuario", 2040, 690, 10440, 285);
    txtFuncao = caixa("txtFunção", 120, 1290, 1200, 285,
                      QStringLiteral("Código da Função do Sistema (Seqüência Numérica no Seletor). F2 - Consulta Funções cadastradas"));
    txtDescricao = caixa("txtDescrição", 1440, 1290, 4200, 285, QStringLiteral("Registre alguma observação se necessário."));

    // Tab order: Incluir, Excluir, Excluir Todas, Alterar, Limpar, Fim,
    // Copiar Autorizações, Autorização por Módulo.
    colocaBotoes(7440, 450,
                 {{Botao::Incluir, 4920, 1140, QStringLiteral("Incluir uma nova Autorização no cadastro")},
                  {Botao::Excluir, 6120, 1140, QStringLiteral("Excluir os dados de uma Autorização do cadastro")},
                  {Botao::Proprio, 7320, 1500, QStringLiteral("Excluir todas as Autorizações da matrícula/empresa"), &cmdExcluirT,
                   "cmdExcluirT", QStringLiteral("&Excluir Todas")},
                  {Botao::Alterar, 8880, 1140, QStringLiteral("Alterar os dados de uma Autorização no cadastro")},
                  {Botao::Limpar, 10080, 1140},
                  {Botao::Fim, 11280, 1200},
                  {Botao::Proprio, 120, 2160, QString(), &cmdCopia, "cmdCopia", QStringLiteral("&Copiar Autorizações")},
                  {Botao::Proprio, 2340, 2520, QString(), &cmdAutoMod, "cmdAutoMod", QStringLiteral("Autorização por &Módulo")}});
    colocaGrade(120, 1740, 12360, 5580);
    lblComentario->setGeometry(twips(120), twips(8040), twips(12360), twips(285));

    Declaracao d;
    d.tabela = QStringLiteral("AUTORIZAMATVQ");
    // The fixed key is the login company alone. The editable key is the registration number part
    // from parteMatricula followed by the eight-wide function code.
    d.chaveFixa = {empresaLogada()};
    d.chave = {parteMatricula(true),
               {.controle = txtFuncao,
                .rotulo = lblFuncao,
                .coluna = QStringLiteral("FUNCAO"),
                .largura = 8,
                .mensagemBranco = QStringLiteral("Função inválida, não pode estar em branco"),
                .celula = 0}};
    // The only field is the observation, 30 wide, filled from grid cell 2.
    d.campos = {{.controle = txtDescricao, .coluna = QStringLiteral("DESCRICAO"), .largura = 30, .celula = 2}};
    d.colunaData = QStringLiteral("DATAATUAL");
    d.colunaMatricula = QStringLiteral("MATRATUAL");

    // The columns are: 0 code, 1 description, 2 observation, 3 date, 4 updater, 5 module, and 6
    // the hidden day key that sorts column 3.
    d.colunas = {
        {.titulos = {QStringLiteral("Função")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("CFUNCAO")},
        {.titulos = {QStringLiteral("Descrição")}, .eComercial = true, .valor = aparado(QStringLiteral("DESCFUNCAO"))},
        {.titulos = {QStringLiteral("Observação")}, .valor = aparado(QStringLiteral("OBSERVACAO"))},
        // Sorted by the hidden day key: ascending while the text columns descend.
        {.titulos = {QStringLiteral("Data Atual.")}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 6,
         .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso, .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QStringLiteral("Matr. Atual.")}, .valor = aparado(QStringLiteral("MATRATUAL"))},
        {.titulos = {QStringLiteral("Módulo")}, .valor = aparado(QStringLiteral("MODULO"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
    };
    // The module column absorbs the spare width.
    d.colunaEstica = 5;
    // Enter in the observation arms nothing by itself: without Incluir or
    // Alterar to go to, the focus stays.
    d.enterAteFim = false;
    montaCadastro(std::move(d));

    // All three extra buttons stay off until a number is accepted and its grid is loaded.
    cmdAutoMod->setEnabled(false);
    cmdCopia->setEnabled(false);
    cmdExcluirT->setEnabled(false);
    // The lookup offers only numbers that are in PermissaoVQ for the login company and also hold
    // at least one grant there.
    armaMatricula(QStringLiteral("Selecione uma Matrícula com autorizações"),
                  QStringLiteral("SELECT PERMISSAOVQ.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM PERMISSAOVQ, GRLAMATR "
                                 "WHERE PERMISSAOVQ.CODIGOEMP = ") +
                      literalEmpresa() +
                      QStringLiteral(" AND PERMISSAOVQ.MATRICULA = GRLAMATR.AMATR_MATRICULA AND EXISTS (SELECT * FROM "
                                     "AUTORIZAMATVQ WHERE PERMISSAOVQ.CODIGOEMP = AUTORIZAMATVQ.CODIGOEMP AND "
                                     "PERMISSAOVQ.MATRICULA = AUTORIZAMATVQ.MATRICULA) ORDER BY 1"));
    connect(cmdExcluirT, &QPushButton::clicked, this, &frmTabVQPer::ExcluiTodas);
    connect(cmdCopia, &QPushButton::clicked, this, [this] { AbreTelaFilha(false); });
    connect(cmdAutoMod, &QPushButton::clicked, this, [this] { AbreTelaFilha(true); });

    // F2 offers every catalogue function; F3 offers only functions already granted to some user in
    // the login company.
    aoF2(txtFuncao, [this] {
        consultaCodigo(QStringLiteral("Selecione uma Função"),
                       QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ORVVQMENUSEL ORDER BY FUNCAO"));
    });
    aoF3(txtFuncao, [this] {
        consultaCodigo(QStringLiteral("Selecione uma Função previamente usada em autorizações"),
                       QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ORVVQMENUSEL WHERE EXISTS (SELECT * FROM "
                                      "AUTORIZAMATVQ WHERE AUTORIZAMATVQ.CODIGOEMP = ") +
                           literalEmpresa() +
                           QStringLiteral(" AND ORVVQMENUSEL.FUNCAO = AUTORIZAMATVQ.FUNCAO) ORDER BY FUNCAO"));
    });
}

// --- Registration number --------------------------------------------------------------

bool frmTabVQPer::confereMatricula() {
    // Once the base check passes, the accepted text is remembered and by-module is enabled at
    // once. Copy is enabled only if grants are loaded.
    if (!CadastroPorMatricula::confereMatricula())
        return false;
    matriculaValidada_ = txtMatricula->text();
    cmdAutoMod->setEnabled(true);
    armaCopia();
    return true;
}

void frmTabVQPer::matriculaEditada() {
    // The children work on the number last accepted, so a number typed since
    // keeps them closed until it is accepted in its turn.
    if (matriculaValidada_.isEmpty() || txtMatricula->text() == matriculaValidada_)
        return;
    matriculaValidada_.clear();
    cmdAutoMod->setEnabled(false);
    cmdCopia->setEnabled(false);
}

// Copy needs both an accepted number and at least one grant in the grid.
void frmTabVQPer::armaCopia() { cmdCopia->setEnabled(haConcessoes_ && !matriculaValidada_.isEmpty()); }

// --- SQL ------------------------------------------------------------------------------------

QString frmTabVQPer::sqlGrade() const {
    // The number as it stands in the box, typed so far.
        const QString matricula = literalTexto(txtMatricula->text());
    // The first branch joins the catalogue for description and module. The second branch brings in
    // grants whose code is missing from the catalogue, with empty description and module, so no
    // grant drops out of the grid. ORDER BY 1 sorts the combined rows by code.
    return QStringLiteral("SELECT AUTORIZAMATVQ.FUNCAO AS CFUNCAO, ORVVQMENUSEL.DESCRICAO AS DESCFUNCAO, "
                          "AUTORIZAMATVQ.DESCRICAO AS OBSERVACAO, AUTORIZAMATVQ.DATAATUAL AS DATAATUAL, "
                          "AUTORIZAMATVQ.MATRATUAL AS MATRATUAL, ORVVQMENUSEL.MODULO AS MODULO "
                          "FROM AUTORIZAMATVQ, ORVVQMENUSEL WHERE CODIGOEMP = ") +
           literalEmpresa() + QStringLiteral(" AND MATRICULA = ") + matricula +
           QStringLiteral(" AND ORVVQMENUSEL.FUNCAO = AUTORIZAMATVQ.FUNCAO "
                          "UNION ALL SELECT AUTORIZAMATVQ.FUNCAO AS CFUNCAO, '' AS DESCFUNCAO, "
                          "AUTORIZAMATVQ.DESCRICAO AS OBSERVACAO, AUTORIZAMATVQ.DATAATUAL AS DATAATUAL, "
                          "AUTORIZAMATVQ.MATRATUAL AS MATRATUAL, '' AS MODULO FROM AUTORIZAMATVQ WHERE CODIGOEMP = ") +
           literalEmpresa() + QStringLiteral(" AND MATRICULA = ") + matricula +
           QStringLiteral(" AND NOT EXISTS (SELECT * FROM ORVVQMENUSEL WHERE ORVVQMENUSEL.FUNCAO = AUTORIZAMATVQ.FUNCAO) "
                          "ORDER BY 1");
}

// --- Writes ----------------------------------------------------------------------------------

void frmTabVQPer::ExecutaGravacao(Acao acao) {
    // Copy and delete-all stay off during the write, and AposGravar arms them again.
    cmdCopia->setEnabled(false);
    cmdExcluirT->setEnabled(false);
    FrameCadastro::ExecutaGravacao(acao);
}

void frmTabVQPer::AposGravar(Acao acao) {
    cmdExcluirT->setEnabled(true);
    armaCopia();
    FrameCadastro::AposGravar(acao);
}

void frmTabVQPer::ExcluiTodas() {
    // Only a Yes goes on; any other answer returns focus to the number box.
    const int resposta = plat::MsgBox(QStringLiteral("Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? "),
                                      plat::vbYesNo | plat::vbExclamation, QStringLiteral("ATENÇÃO!!!"));
    if (resposta != plat::vbYes) {
        FocaChave(0);
        return;
    }
    DesabilitaAcoes();
    cmdCopia->setEnabled(false);
    cmdExcluirT->setEnabled(false);
    try {
        plat::Ampulheta ampulheta;
        // Deletes every grant of the number in key box 0 within the login company, whatever the
        // function box holds.
        gBancoDados().execute(QStringLiteral("DELETE FROM AUTORIZAMATVQ WHERE ") + condicaoFixa() +
                              QStringLiteral(" AND MATRICULA = ") + literalChave(0));
    } catch (const plat::Erro& e) {
        // When trataErroGravacao returns false, the method stops with both buttons left off; when
        // it returns true, the method carries on as after a success.
        if (!trataErroGravacao(e, Excluir))
            return;
    }
    cmdExcluirT->setEnabled(true);
    armaCopia();
    FocaChave(0);
}

// --- Grid --------------------------------------------------------------------------------------

void frmTabVQPer::AposCarregarGrade(int registros) {
    CadastroPorMatricula::AposCarregarGrade(registros);
    // Delete-all follows whether the grid has rows, and copy depends on that as well.
    haConcessoes_ = registros > 0;
    cmdExcluirT->setEnabled(haConcessoes_);
    armaCopia();
}

// --- Children ---------------------------------------------------------------------------------

void frmTabVQPer::AbreTelaFilha(bool porModulo) {
    // Nothing opens without an accepted number. The child receives that number and the name
    // currently shown.
    if (matriculaValidada_.isEmpty())
        return;
    plat::Ampulheta ampulheta;
    TelaBase* filha = porModulo ? static_cast<TelaBase*>(new frmTabVQPerMod(matriculaValidada_, lblNomeUsuario->text()))
                                : static_cast<TelaBase*>(new frmTabVQPerCop(matriculaValidada_, lblNomeUsuario->text()));
    abreFilha(filha);
    // The by-module child is placed 200 by 300 twips down and right of this screen's window. The
    // copy child instead triggers a cascade of all sub-windows when the main window exists.
    if (porModulo)
        janela(filha)->move(janela(this)->pos() + QPoint(twips(200), twips(300)));
    else if (Principal* principal = Principal::instancia())
        principal->area()->cascadeSubWindows();
}

void frmTabVQPer::LimpaTela() {
    // All three buttons go off and the user name is cleared before the base frame clears the rest.
    cmdCopia->setEnabled(false);
    cmdExcluirT->setEnabled(false);
    cmdAutoMod->setEnabled(false);
    lblNomeUsuario->clear();
    FrameCadastro::LimpaTela();
}

} // namespace acesso
