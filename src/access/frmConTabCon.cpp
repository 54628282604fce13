/*
 * Lists the connections recorded in INFOCONEX, joined to GRLAMATR for each user's name, filtered
 * by a range of user codes and a range of applications. declaraConexoes describes the screen, the
 * two range filters with their F2 lookups and the five grid columns. The constructor binds the
 * filter boxes and adds two count labels below the grid. SqlVerificacao checks that the ranges
 * match any row. MontaConsulta fills the grid grouped by user and counts connections and distinct
 * users, and CabecalhoImpressao and LinhasImpressas turn the grid rows back into report lines.
 */
#include "access/frmConTabCon.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QLabel>
#include <QLineEdit>

namespace acesso {

using namespace core;

namespace {

DefinicaoConsulta declaraConexoes() {
    // The default top of both ranges is fifteen Z's, the full length of either filter, so an empty
    // final box lets the range reach every code that sorts at or below it.
    const QString maximo = QStringLiteral("ZZZZZZZZZZZZZZZ");
    DefinicaoConsulta d;
    // Name, title, code and the size in twips; the height of 8400 is read back in the constructor
    // to place the totals.
    d.tela = {QStringLiteral("frmConTabCon"), QStringLiteral("Consulta Conexões Ativas"), QStringLiteral("115"), 15120,
              8400};
    d.itemMenu = QStringLiteral("mnuConTabCon");
    d.filtros = {
        {.rotulo = QStringLiteral("Matrícula"),
         .inicial = QStringLiteral("txtMatriculaInicial"),
         .final = QStringLiteral("txtMatriculaFinal"),
         .tamanho = 15,
         .largura = 15,
         .padraoFinal = maximo,
         .mensagem = QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."),
         .dicaInicial = QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas conectadas"),
         .dicaFinal = QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas conectadas"),
         .resumo = QStringLiteral("MATRÍCULA"),
         .tituloConsulta = QStringLiteral("Selecione uma Matrícula conectada"),
         .sqlConsulta =
             [](const FrameConsulta&) {
                 // The join to INFOCONEX means F2 offers only users that have a recorded
                 // connection.
                 return QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                                       "FROM INFOCONEX,GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA "
                                       "ORDER BY 1 ");
             },
         .trocaApostrofosAoSair = true,
         .recusaFocoOcupado = true},
        {.rotulo = QStringLiteral("Aplicativo"),
         .inicial = QStringLiteral("txtFuncaoInicial"),
         .final = QStringLiteral("txtFuncaoFinal"),
         .tamanho = 15,
         .largura = 15,
         .padraoFinal = maximo,
         .mensagem = QStringLiteral("Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija."),
         .dicaInicial = QStringLiteral("Informe o aplicativo inicial. F2 - Consulta Aplicativos em uso"),
         .dicaFinal = QStringLiteral("Informe o aplicativo final. F2 - Consulta Aplicativos em uso"),
         .resumo = QStringLiteral("APLICATIVO"),
         .tituloConsulta = QStringLiteral("Selecione um Aplicativo em uso"),
         .sqlConsulta =
             [](const FrameConsulta&) {
                 // Applications have no name table, so NOME is a blank literal that fills the
                 // lookup's second column.
                 return QStringLiteral("SELECT DISTINCT APLICACAO AS CODIGO, ' ' AS NOME FROM INFOCONEX ORDER BY 1 ");
             },
         .trocaApostrofosAoSair = true,
         .recusaFocoOcupado = true},
    };
    constexpr auto esquerda = plat::AlinhaEsquerdaCentro;
    // The order of these entries must follow the Coluna enum. The second heading is empty because
    // the name sits right beside the user code under the "Matrícula" heading.
    d.colunas = {
        {.titulos = {QStringLiteral("Matrícula")}, .alinhamento = esquerda},
        {.titulos = {QString()}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Aplicativo")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("IP de Conexão")}, .alinhamento = esquerda},
        {.titulos = {QStringLiteral("Data")}, .alinhamento = plat::AlinhaCentro},
    };
    // The name takes up what the other columns leave of the grid.
    d.colunaElastica = frmConTabCon::ColNome;
    // After printing, focus goes back to the first filter box.
    d.focoAposImprimir = QStringLiteral("txtMatriculaInicial");
    return d;
}

} // namespace

frmConTabCon::frmConTabCon(QWidget* parent) : FrameConsulta(declaraConexoes(), parent) {
    // filtro fetches the boxes built from d.filtros by object name, so these strings must match
    // the .inicial and .final names declared above.
    txtMatriculaInicial = filtro(QStringLiteral("txtMatriculaInicial"));
    txtMatriculaFinal = filtro(QStringLiteral("txtMatriculaFinal"));
    txtFuncaoInicial = filtro(QStringLiteral("txtFuncaoInicial"));
    txtFuncaoFinal = filtro(QStringLiteral("txtFuncaoFinal"));

    // The totals stand at the left of the buttons.
    const int y = consulta().tela.alturaTwips - 120 - 450 + 90;
    // With the height of 8400, y = 8400 − 120 − 450 + 90 = 7920. Each value box starts 30 higher
    // and is 30 taller than its caption, so both end at 8205.
    rotulo(QStringLiteral("Nº de conexões"), 120, y, 1500, 285);
    lblTotalConexao = rotulo(QString(), 1650, y - 30, 1100, 315);
    rotulo(QStringLiteral("Nº de usuários"), 3000, y, 1500, 285);
    lblTotalUsuario = rotulo(QString(), 4530, y - 30, 1100, 315);
    for (QLabel* l : {lblTotalConexao, lblTotalUsuario}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    lblTotalConexao->setObjectName(QStringLiteral("lblTotalConexao"));
    lblTotalUsuario->setObjectName(QStringLiteral("lblTotalUsuario"));
    // The indices returned here are what MontaConsulta passes to soma. Both totals start at 0.
    somaConexoes_ = totais_.adiciona(lblTotalConexao, 0);
    somaUsuarios_ = totais_.adiciona(lblTotalUsuario, 0);
    acompanha(totais_);
}

// Only whether a row exists matters here. Filter 0 is the user range and filter 1 the application
// range, the same indices SqlConsulta uses.
QString frmConTabCon::SqlVerificacao() {
    return QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS EMPRESA FROM INFOCONEX WHERE ") +
           faixaSql(QStringLiteral("CODIGOMATRICULA"), 0) + QStringLiteral(" AND ") +
           faixaSql(QStringLiteral("APLICACAO"), 1);
}

// ORDER BY 1, 5 DESC sorts by user and then newest connection first. MontaConsulta depends on each
// user's rows being consecutive.
QString frmConTabCon::SqlConsulta() const {
    return QStringLiteral("SELECT INFOCONEX.CODIGOMATRICULA  AS MATRICULA,"
                          " GRLAMATR.AMATR_NOME AS NOMEMATR,"
                          " INFOCONEX.APLICACAO AS APLICATIVO,"
                          " INFOCONEX.CONEXAO   AS CONEXAO,"
                          " INFOCONEX.DATAATUAL AS DATAATUAL"
                          " FROM INFOCONEX, GRLAMATR "
                          " WHERE ") +
           faixaSql(QStringLiteral("INFOCONEX.CODIGOMATRICULA"), 0) + QStringLiteral("  AND  ") +
           faixaSql(QStringLiteral("INFOCONEX.APLICACAO"), 1) +
           QStringLiteral("  AND  INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA "
                          " ORDER BY 1, 5 DESC ");
}

void frmConTabCon::MontaConsulta() {
    IniciaGrade();
    // Both counts are kept in totais_; the local conexoes only tells the first row and the empty
    // case apart.
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    QString anterior;
    int conexoes = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int l = NovaLinha();
        const QString matricula = aparaDireita(rs.text(QStringLiteral("MATRICULA")));
        // A user is counted and labelled only on their first row. For rows A, A, B the grid gets
        // code and name on rows 1 and 3, the user total is 2 and the connection total is 3.
        if (conexoes == 0 || matricula != anterior) {
            totais_.soma(somaUsuarios_, 1);
            Escreve(l, ColMatricula, matricula);
            Escreve(l, ColNome, aparaDireita(rs.text(QStringLiteral("NOMEMATR"))));
        }
        anterior = matricula;
        Escreve(l, ColAplicativo, aparaDireita(rs.text(QStringLiteral("APLICATIVO"))));
        Escreve(l, ColConexao, aparaDireita(rs.text(QStringLiteral("CONEXAO"))));
        Escreve(l, ColData, formataDataBanco(rs.text(QStringLiteral("DATAATUAL")), QStringLiteral("dd/MM/yyyy HH:mm")));
        ++conexoes;
        totais_.soma(somaConexoes_, 1);
        // Printing is enabled only once a real row has arrived, so the "Sem movimento" row alone
        // is not printable.
        temDados(true);
    }
    // The rows went away after the pre-check.
    if (conexoes == 0)
        Escreve(NovaLinha(), ColMatricula, QStringLiteral("Sem movimento"));
}

CabecalhoRelatorio frmConTabCon::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA");
    // The numbers are 1-based print columns, and the same layout applies in the lines below.
    c.filtros = {{{1, resumoFiltro(0)}, {53, resumoFiltro(1)}}};
    c.titulosColunas = {{{1, QStringLiteral("MATRÍCULA")},
                         {17, QStringLiteral("NOME")},
                         {98, QStringLiteral("APLICATIVO")},
                         {114, QStringLiteral("IP DA CONEXÃO")},
                         {130, QStringLiteral("DATA ATUAL.")}}};
    return c;
}

LinhasImpressao frmConTabCon::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    LinhaImpressao l;
    // Continuation rows of a user have an empty code cell, so they print only application, address
    // and date, as in the grid.
    if (!g.TextMatrix(linha, ColMatricula).trimmed().isEmpty()) {
        l.push_back({1, g.TextMatrix(linha, ColMatricula)});
        l.push_back({17, g.TextMatrix(linha, ColNome)});
    }
    l.push_back({98, g.TextMatrix(linha, ColAplicativo)});
    l.push_back({114, g.TextMatrix(linha, ColConexao)});
    l.push_back({130, g.TextMatrix(linha, ColData)});
    return {l};
}

} // namespace acesso
