/*
 * Reports the function grants in AUTORIZAMATVQ by user and company, filtered by ranges of company,
 * user and function. declaraConsultaPermissoes describes the screen, the three range filters with
 * their F2 lookups and seven grid columns. SqlConsulta joins each grant to the user's name, the
 * company's short name and, when one exists, the function's catalogue entry. MontaConsulta walks
 * the rows in user, company and function order and writes user and company headings, one line per
 * grant and a count per company. CabecalhoImpressao and LinhasImpressas print the grid, putting
 * any observation on a second line.
 */
#include "access/frmTabVQConPer.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QLineEdit>

namespace acesso {

using namespace core;

namespace {

DefinicaoConsulta declaraConsultaPermissoes() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmTabVQConPer"), QStringLiteral("Consulta Autorizações a Funções"), QStringLiteral("114"),
              15120, 8400};
    d.tela.corteNomeEmpresa = 15;
    d.itemMenu = QStringLiteral("mnuTabVQConPer");
    d.filtros = {
        {.rotulo = QStringLiteral("Empresa"),
         .inicial = QStringLiteral("txtEmpresaInicial"),
         .final = QStringLiteral("txtEmpresaFinal"),
         .tamanho = 2,
         .largura = 2,
         .padraoInicial = QStringLiteral("00"),
         .padraoFinal = QStringLiteral("99"),
         .mensagem = QStringLiteral("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
         .dicaInicial = QStringLiteral("Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."),
         .dicaFinal = QStringLiteral("Informe o código da empresa Final. F2 - Consulta códigos de Empresas."),
         .resumo = QStringLiteral("EMPRESA"),
         // The companies the logged-in user may work on.
         .tituloConsulta = QStringLiteral("Selecione uma Empresa"),
         .sqlConsulta =
             [](const FrameConsulta&) {
                 // This F2 lookup offers only the companies that the logged-in user holds in
                 // PermissaoVQ.
                 return QStringLiteral("SELECT DISTINCT PermissaoVQ.CodigoEmp AS CODIGO, VIEWEMPUNIDS.NomeAbrev AS NOME "
                                       "FROM PermissaoVQ,VIEWEMPUNIDS WHERE PermissaoVQ.Matricula = ") +
                        literalUsuario() +
                        QStringLiteral(" AND PermissaoVQ.CodigoEmp = VIEWEMPUNIDS.EMPRESA ORDER BY 1");
             }},
        {.rotulo = QStringLiteral("Matrícula"),
         .nomeRotulo = QStringLiteral("lblNumReg"),
         .inicial = QStringLiteral("txtMatriculaInicial"),
         .final = QStringLiteral("txtMatriculaFinal"),
         .tamanho = 15,
         .largura = 15,
         .padraoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ"),
         .mensagem = QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."),
         .dicaInicial = QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"),
         .dicaFinal = QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"),
         .resumo = QStringLiteral("MATRÍCULA"),
         // Every user with company access.
         .tituloConsulta = QStringLiteral("Selecione uma Matrícula"),
         .sqlConsulta =
             [](const FrameConsulta&) {
                 // This lookup reads PERMISSAOVQ rather than the grant table, so it can offer
                 // users who hold no function grant at all.
                 return QStringLiteral("SELECT DISTINCT PERMISSAOVQ.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                                       "FROM PERMISSAOVQ,GRLAMATR WHERE PERMISSAOVQ.MATRICULA = GRLAMATR.AMATR_MATRICULA "
                                       "ORDER BY 1");
             },
         .trocaApostrofosAoSair = true},
        {.rotulo = QStringLiteral("Função"),
         .inicial = QStringLiteral("txtFuncaoInicial"),
         .final = QStringLiteral("txtFuncaoFinal"),
         .tamanho = 8,
         .largura = 8,
         .padraoFinal = QStringLiteral("ZZZZZZZZ"),
         .mensagem = QStringLiteral("Função inicial deverá ser menor ou igual a final. Verifique e corrija."),
         .dicaInicial = QStringLiteral("Informe a função inicial. F2 - Consulta Funções"),
         .dicaFinal = QStringLiteral("Informe a função final. F2 - Consulta Funções"),
         .resumo = QStringLiteral("FUNÇÃO"),
         // Every function granted in any company.
         .tituloConsulta = QStringLiteral("Selecione uma Função"),
         .sqlConsulta =
             [](const FrameConsulta&) {
                 // Function codes come from the grants themselves, not from the catalogue, with a
                 // blank name.
                 return QStringLiteral("SELECT DISTINCT FUNCAO AS CODIGO, ' ' AS NOME FROM AUTORIZAMATVQ ORDER BY 1");
             },
         .trocaApostrofosAoSair = true},
    };
    constexpr auto esquerda = plat::AlinhaEsquerdaCentro;
    // Column 0 holds either the user code or the company code, depending on the kind of row.
    // Column 2 likewise holds a name or a description.
    d.colunas = {
        {.titulos = {QStringLiteral("Matr./Empresa")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Função")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Nome/Descrição")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Módulo")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Observação")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Data Atual.")}, .alinhamento = plat::AlinhaCentro},
        {.titulos = {QStringLiteral("Matr. Atual.")}, .alinhamento = esquerda},
    };
    d.geraArquivo = false;
    // This is the text for a selection larger than the grid can hold.
    d.mensagemCapacidade =
        QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
    // LinhasImpressas returns at most two lines for one grid row; reservaLinhas is 2.
    d.linhasCabecalhoRelatorio = 10;
    d.reservaLinhas = 2;
    return d;
}

// A 155-column line with each text at its 1-based column.
QString linhaDeColunas(std::initializer_list<std::pair<int, const char*>> textos) {
    // fromUtf8 makes accented texts such as "FUNÇÃO" count in characters, not bytes. Each text
    // overwrites exactly its own length in blanks, so later entries do not shift earlier ones. For
    // example, {26, "OBSERVAÇÃO"} fills indices 25 through 34.
    QString l(plat::kColunasPagina, QLatin1Char(' '));
    for (const auto& [coluna, texto] : textos) {
        const QString t = QString::fromUtf8(texto);
        l.replace(coluna - 1, t.size(), t);
    }
    return l;
}

} // namespace

frmTabVQConPer::frmTabVQConPer(QWidget* parent) : FrameConsulta(declaraConsultaPermissoes(), parent) {
    // filtro finds each box by the object name given in d.filtros.
    txtEmpresaInicial = filtro(QStringLiteral("txtEmpresaInicial"));
    txtEmpresaFinal = filtro(QStringLiteral("txtEmpresaFinal"));
    txtMatriculaInicial = filtro(QStringLiteral("txtMatriculaInicial"));
    txtMatriculaFinal = filtro(QStringLiteral("txtMatriculaFinal"));
    txtFuncaoInicial = filtro(QStringLiteral("txtFuncaoInicial"));
    txtFuncaoFinal = filtro(QStringLiteral("txtFuncaoFinal"));
}

// These are the three range conditions, qualified by table, that both halves of the union share.
// Filters 0, 1 and 2 are company, user and function.
QString frmTabVQConPer::faixas() const {
    return faixaSql(QStringLiteral("AUTORIZAMATVQ.CODIGOEMP"), 0) + QStringLiteral(" AND ") +
           faixaSql(QStringLiteral("AUTORIZAMATVQ.MATRICULA"), 1) + QStringLiteral(" AND ") +
           faixaSql(QStringLiteral("AUTORIZAMATVQ.FUNCAO"), 2);
}

QString frmTabVQConPer::SqlVerificacao() {
    return QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM AUTORIZAMATVQ WHERE ") +
           faixaSql(QStringLiteral("CODIGOEMP"), 0) + QStringLiteral(" AND ") + faixaSql(QStringLiteral("MATRICULA"), 1) +
           QStringLiteral(" AND ") + faixaSql(QStringLiteral("FUNCAO"), 2);
}

QString frmTabVQConPer::SqlConsulta() const {
    // The view holds a row per unit; the grant is listed once, with its
    // company's short name.
    const QString empresas = QStringLiteral(
        "(SELECT EMPRESA, MAX(NOMEABREV) AS NOMEABREV FROM VIEWEMPUNIDS GROUP BY EMPRESA) EMPRESAS");
    // The inner joins to GRLAMATR and the grouped company view drop any grant whose user or
    // company has no row there.
    const QString comuns = QStringLiteral(
        "SELECT AUTORIZAMATVQ.MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
        "AUTORIZAMATVQ.CODIGOEMP AS EMPRESA, AUTORIZAMATVQ.FUNCAO AS FUNCAO, ");
    const QString fim = QStringLiteral(
        "AUTORIZAMATVQ.DESCRICAO AS OBSERVACAO, AUTORIZAMATVQ.DATAATUAL AS DATAATUAL, "
        "AUTORIZAMATVQ.MATRATUAL AS MATRATUAL, EMPRESAS.NOMEABREV AS NOMEEMPRESA ");
    const QString juncoes = QStringLiteral(
        "WHERE AUTORIZAMATVQ.MATRICULA = GRLAMATR.AMATR_MATRICULA AND AUTORIZAMATVQ.CODIGOEMP = EMPRESAS.EMPRESA ");
    // The first half takes grants whose function is in ORVVQMENUSEL, with description and module.
    // The second half takes grants whose function is not there, with blanks, so those grants still
    // appear. ORDER BY 1,3,4 means user, company and then function, and the grouping in
    // MontaConsulta depends on that order.
    return comuns + QStringLiteral("ORVVQMENUSEL.DESCRICAO AS DESCRICAOF, ORVVQMENUSEL.MODULO AS MODULO, ") + fim +
           QStringLiteral("FROM AUTORIZAMATVQ, GRLAMATR, ORVVQMENUSEL, ") + empresas + QLatin1Char(' ') + juncoes +
           QStringLiteral("AND AUTORIZAMATVQ.FUNCAO = ORVVQMENUSEL.FUNCAO AND ") + faixas() +
           QStringLiteral(" UNION ALL ") + comuns + QStringLiteral("' ' AS DESCRICAOF, ' ' AS MODULO, ") + fim +
           QStringLiteral("FROM AUTORIZAMATVQ, GRLAMATR, ") + empresas + QLatin1Char(' ') + juncoes +
           QStringLiteral("AND NOT EXISTS (SELECT * FROM ORVVQMENUSEL WHERE AUTORIZAMATVQ.FUNCAO = ORVVQMENUSEL.FUNCAO) "
                          "AND ") +
           faixas() + QStringLiteral(" ORDER BY 1,3,4");
}

void frmTabVQConPer::MontaConsulta() {
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    // Printing is offered even when no grant came back: it prints "Sem movimento".
    temDados(true);

    int funcoes = 0;
    QString matricula;
    QString empresa;
    // The helpers read the current row of rs, so each must run before moveNext.
    const auto cabecalhoUsuario = [&] {
        const int l = NovaLinha();
        Escreve(l, ColMatrEmpresa, rs.text(QStringLiteral("MATRICULA")));
        Escreve(l, ColNome, rs.text(QStringLiteral("NOMEMATR")).trimmed());
    };
    const auto cabecalhoEmpresa = [&] {
        const int l = NovaLinha();
        Escreve(l, ColMatrEmpresa, rs.text(QStringLiteral("EMPRESA")));
        Escreve(l, ColNome, rs.text(QStringLiteral("NOMEEMPRESA")).trimmed());
    };
    // This writes the count of the company group that just ended and resets it for the next group.
    const auto contagem = [&] {
        const int l = NovaLinha();
        Escreve(l, ColNome, QStringLiteral("Nº de Funções: ") + formataNumero(funcoes, 0));
        funcoes = 0;
    };

    bool primeira = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString m = aparaDireita(rs.text(QStringLiteral("MATRICULA")));
        const QString e = aparaDireita(rs.text(QStringLiteral("EMPRESA")));
        // For rows (A,01), (A,01), (A,02), (B,01) the grid gets: A, 01, two grants, count 2, 02,
        // one grant, count 1, a blank line, B, 01, one grant, count 1. The comparison uses
        // right-trimmed codes, while the headings are written as read.
        if (primeira) {
            cabecalhoUsuario();
            cabecalhoEmpresa();
        } else if (m != matricula) {
            contagem();
            LinhaEmBranco();
            cabecalhoUsuario();
            cabecalhoEmpresa();
        } else if (e != empresa) {
            contagem();
            cabecalhoEmpresa();
        }
        primeira = false;
        matricula = m;
        empresa = e;

        const int l = NovaLinha();
        Escreve(l, ColFuncao, rs.text(QStringLiteral("FUNCAO")).trimmed());
        QString descricao = aparaDireita(rs.text(QStringLiteral("DESCRICAOF")));
        // A caption with '&' is shown underlined and without the '&'.
        if (descricao.contains(QLatin1Char('&')))
            Escreve(l, ColNome, RemoveEComercial(descricao), Sublinhado);
        else
            Escreve(l, ColNome, descricao);
        Escreve(l, ColModulo, rs.text(QStringLiteral("MODULO")).trimmed());
        Escreve(l, ColObservacao, rs.text(QStringLiteral("OBSERVACAO")).trimmed());
        Escreve(l, ColData, formataDataBanco(rs.text(QStringLiteral("DATAATUAL")), QStringLiteral("dd/MM/yyyy")));
        Escreve(l, ColMatrAtual, rs.text(QStringLiteral("MATRATUAL")).trimmed());
        ++funcoes;
    }
    // When no row came back, only the sentinel is written. Otherwise the last company group still
    // needs its count.
    if (primeira)
        Escreve(NovaLinha(), ColMatrEmpresa, QStringLiteral("Sem movimento"));
    else
        contagem();
}

bool frmTabVQConPer::gradeMostravel() const {
    // A lone "Sem movimento" row is printed but not shown.
    return grdconsulta->Rows() > 2;
}

CabecalhoRelatorio frmTabVQConPer::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA");
    // The three filter summaries go on one line, at print columns 1, 25 and 77.
    c.filtros = {{{1, resumoFiltro(0)}, {25, resumoFiltro(1)}, {77, resumoFiltro(2)}}};
    // The second heading line puts OBSERVAÇÃO at column 26, under DESCRIÇÃO, matching where
    // LinhasImpressas prints the observation.
    c.titulosColunas = {
        {{1, linhaDeColunas({{1, "MATR./EMPRESA"}, {17, "FUNÇÃO"}, {26, "DESCRIÇÃO"}, {92, "MÓDULO"},
                             {129, "DATA ATUAL."}, {141, "MATR. ATUAL."}})}},
        {{1, linhaDeColunas({{26, "OBSERVAÇÃO"}})}},
    };
    return c;
}

LinhasImpressao frmTabVQConPer::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    // Only user and company headings fill column 0 (the sentinel row does too). Count and blank
    // rows take the detail branch, so a count prints at column 26.
    if (!g.TextMatrix(linha, ColMatrEmpresa).trimmed().isEmpty())
        return {{{1, g.TextMatrix(linha, ColMatrEmpresa)}, {17, g.TextMatrix(linha, ColNome)}}};
    QString descricao = g.TextMatrix(linha, ColNome);
    if (celulaSublinhada(linha, ColNome))
        descricao = QStringLiteral("* ") + descricao;
    LinhasImpressao linhas = {{{17, g.TextMatrix(linha, ColFuncao)},
                               {26, completaBrancos(descricao.trimmed(), 65)},
                               {92, completaBrancos(g.TextMatrix(linha, ColModulo).trimmed(), 37)},
                               {130, g.TextMatrix(linha, ColData)},
                               {141, g.TextMatrix(linha, ColMatrAtual)}}};
    const QString observacao = g.TextMatrix(linha, ColObservacao).trimmed();
    // The second line is added only when the observation has text, so most rows print as one line.
    if (!observacao.isEmpty())
        linhas.push_back({{26, observacao}});
    return linhas;
}

} // namespace acesso
