/*
 * Maintains PERMISSAOVQ rows, one per user and company. The constructor lays out the controls and
 * describes the table, its two-part key and its grid columns in a Declaracao that montaCadastro
 * takes over. The key is the registration number, then the company; confereEmpresa checks the
 * company against VIEWEMPUNIDS and fills in its short name. sqlGrade lists every company the typed
 * user holds. After each write, AposGravar reloads that grid and puts the focus back on the
 * company part of the key.
 */
#include "access/frmTabVQPerEmp.h"

#include "access/AcessoComum.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoPerEmp() {
    return definicaoAcesso(QStringLiteral("frmTabVQPerEmp"), QStringLiteral("Permissão de Acesso a Empresas"),
                           QStringLiteral("113"), 9120, 7560);
}

} // namespace

frmTabVQPerEmp::frmTabVQPerEmp() : CadastroPorMatricula(definicaoPerEmp()) {
    lblMatricula = rotulo(QStringLiteral("Matrícula"), 120, 150, 1800, 240);
    lblMatricula->setObjectName(QStringLiteral("lblMatricula"));
    lblCodigoEmpresa = rotulo(QStringLiteral("Empresa"), 120, 750, 1800, 240);
    lblCodigoEmpresa->setObjectName(QStringLiteral("lblCódigoEmpresa"));

    txtMatricula = caixa("txtMatricula", 120, 390, 1800, 285,
                         QStringLiteral("Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Consulta usúarios com permissão"));
    // Bordered label for the user's name; LimpaTela clears it along with the company description.
    lblNomeUsuario = rotuloComBorda(*this, "lblNomeUsuario", 2040, 390, 6960, 285);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 120, 990, 600, 285, QStringLiteral("Informe o código da Empresa. F2 - Consulta Empresas"));
    lblDescricao = rotuloComBorda(*this, "lblDescrição", 840, 990, 8160, 285);

    colocaBotoes(6480, 450, {{Botao::Incluir, 1170, 1500, QStringLiteral("Incluir um novo registro na tabela Permissões")},
                             {Botao::Excluir, 2760, 1500, QStringLiteral("Excluir um registro da tabela de Permissões")},
                             {Botao::Alterar, 4350, 1500, QStringLiteral("Alterar um registro da tabela de Permissões")},
                             {Botao::Limpar, 5940, 1500},
                             {Botao::Fim, 7500, 1500}});
    colocaGrade(120, 1440, 8880, 4920);
    // Puts lblComentario at the bottom, below the grid, which ends at 1440 + 4920 = 6360, and
    // below the buttons at 6480.
    lblComentario->setGeometry(twips(120), twips(7080), twips(8880), twips(285));

    Declaracao d;
    d.tabela = QStringLiteral("PERMISSAOVQ");
    // Key order matters: part 0 is the registration number and part 1 the company, and
    // confereEmpresa and AposGravar reach the company as part 1.
    d.chave = {parteMatricula(false),
               {.controle = txtCodigoEmpresa,
                .rotulo = lblCodigoEmpresa,
                .descricao = lblDescricao,
                .coluna = QStringLiteral("CODIGOEMP"),
                .largura = 2,
                .tamanhoMaximo = 3,
                .mensagemBranco = QStringLiteral("Código de Empresa inválido. Corrija e tente novamente."),
                .confere = [this](const QString& modo) { return confereEmpresa(modo); },
                // Its label stays red from the check while a write brings the focus back.
                .rotuloNormalAoFocar = false,
                .celula = 0}};
    // The same two columns that sqlGrade reads back as DataAtual and Matricula for the grid's date
    // and updater columns.
    d.colunaData = QStringLiteral("DATAATUAL");
    d.colunaMatricula = QStringLiteral("MATRATUAL");

    // Each .campo or .valor names an alias of sqlGrade's select list (Empresa, Nome, Matricula,
    // DataAtual), so renaming one needs the other. Counting from 0, the hidden fifth column is
    // index 4, the key the date column sorts by.
    d.colunas = {
        {.titulos = {QStringLiteral("Empresa")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("Empresa")},
        {.titulos = {QStringLiteral("Descrição")}, .valor = aparado(QStringLiteral("Nome"))},
        {.titulos = {QStringLiteral("Matr. Atual.")}, .valor = aparado(QStringLiteral("Matricula"))},
        // Sorted by the hidden day key, descending while the text columns do.
        {.titulos = {QStringLiteral("Data")}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 4,
         .tipoOrdem = plat::TipoOrdem::Numero, .amostra = QStringLiteral("99/99/9999"),
         .valor = data(QStringLiteral("DataAtual"), QString(10, QLatin1Char(' ')))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DataAtual"))},
    };
    // Index 1 is the Descrição column.
    d.colunaEstica = 1;
    d.mensagemRelacionados = QStringLiteral("Permissão não pode ser excluída, há registros associados a ela");
    montaCadastro(std::move(d));

    // The query is built once, with the login company in force when the screen is made. It lists
    // only users with a row in PERMISSAOVQ for that company.
    armaMatricula(QStringLiteral("Selecione uma Matrícula com permissão para a Empresa atual"),
                  QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM GRLAMATR, PERMISSAOVQ "
                                 "WHERE PERMISSAOVQ.CODIGOEMP = ") +
                      literalEmpresa() + QStringLiteral(" AND GRLAMATR.AMATR_MATRICULA = PERMISSAOVQ.MATRICULA ORDER BY 1"));
    // F2 offers every company of VIEWEMPUNIDS; DISTINCT folds repeated rows of a company in the
    // view into one entry.
    aoF2(txtCodigoEmpresa, [this] {
        consultaCodigo(QStringLiteral("Selecione uma Empresa "),
                       QStringLiteral(" SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1 "));
    });
    // F3 narrows the list to companies with a PERMISSAOVQ row for any user, not only the one in
    // the box.
    aoF3(txtCodigoEmpresa, [this] {
        consultaCodigo(QStringLiteral("Selecione uma Empresa com permissão previamente cadastrada"),
                       QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS WHERE EXISTS "
                                      "(SELECT * FROM PERMISSAOVQ WHERE PERMISSAOVQ.CODIGOEMP = VIEWEMPUNIDS.EMPRESA) ORDER BY 1"));
    });
}

// literalChave(1) is the company part of the key. A miss warns and returns false; a hit puts the
// company's NOMEABREV into the description label.
bool frmTabVQPerEmp::confereEmpresa(const QString&) {
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM VIEWEMPUNIDS WHERE EMPRESA = ") +
                                                     literalChave(1));
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("Empresa não cadastrada, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    lblDescricao->setText(rs.text(QStringLiteral("NOMEABREV")));
    return true;
}

// Joins each PERMISSAOVQ row of the user to VIEWEMPUNIDS for the short name. DISTINCT again
// collapses repeated view rows, and the rows are ordered by company code.
QString frmTabVQPerEmp::sqlGrade() const {
    // The number as it stands in the box, typed so far.
    return QStringLiteral("SELECT DISTINCT PERMISSAOVQ.CODIGOEMP AS Empresa, VIEWEMPUNIDS.NOMEABREV AS Nome, "
                          "PERMISSAOVQ.MATRATUAL AS Matricula, PERMISSAOVQ.DATAATUAL AS DataAtual "
                          "FROM PERMISSAOVQ, VIEWEMPUNIDS WHERE PERMISSAOVQ.CODIGOEMP = VIEWEMPUNIDS.EMPRESA "
                          "AND PERMISSAOVQ.MATRICULA = ") +
           literalTexto(txtMatricula->text()) + QStringLiteral(" ORDER BY PERMISSAOVQ.CODIGOEMP");
}

// After the base loads the row, the description label takes column 1 of the same grid row, the
// short name.
void frmTabVQPerEmp::CarregaLinha(int linha) {
    FrameCadastro::CarregaLinha(linha);
    lblDescricao->setText(grdconsulta->TextMatrix(linha, 1));
}

// Reloads the grid to show the write and keeps the user in the box, with the focus on the company,
// ready for the next one.
void frmTabVQPerEmp::AposGravar(Acao) {
    CarregaGrade();
    FocaChave(1);
}

// Clears the name and description labels, then lets the base clear the rest.
void frmTabVQPerEmp::LimpaTela() {
    lblNomeUsuario->clear();
    lblDescricao->clear();
    FrameCadastro::LimpaTela();
}

} // namespace acesso
